/*
 * Turns the dropdown choice, or a saved record, into a running voyage. start reads ViagemDados and
 * feeds the dropdowns from it; building the voyage updates the record and saves it again.
 * CarregarLinhas resolves the chosen template into RefMunicipio, then IniciarPartida picks
 * LinhaReference, creates the vessel and branches to IniciarViagem or ContinuarViagem. Both
 * branches put a scene copy in CarMunicipio first, then set the clock, the destination and the
 * competitors in terreno. The charter step and ConfigurarCena come last because they work on what
 * the branches stored.
 */
#include "screen/preparacao.h"

#include <string>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "records/sistema.h"
#include "voyage/enemy.h"
#include "voyage/player.h"
#include "world/concorrente_terreno.h"
#include "world/linhas.h"
#include "world/municipio.h"
#include "world/terreno.h"

namespace {

// Accepts null, so a failed template lookup or copy can be passed straight in; a missing object
// and a missing behaviour both come back as null.
template <class T>
T* comportamentoDe(engine::SceneObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

// The competitor interface of an object's behaviours, if one carries it.
ConcorrenteTerreno* concorrenteDe(engine::SceneObject& o) {
    // The cast finds the interface whatever the concrete behaviour class is; the first match in
    // component order wins.
    for (const auto& c : o.components())
        if (auto* i = dynamic_cast<ConcorrenteTerreno*>(c.get())) return i;
    return nullptr;
}

// A dropdown value from a record: an index the list does not have falls back to 0, logged.
void valorDoRegistro(engine::Dropdown* d, int valor, const char* campo) {
    if (!d) return;
    // With 24 options, 0 to 23 pass, while 24 or -1 becomes 0. An empty list rejects every value,
    // so 0 is set there too.
    if (valor < 0 || valor >= static_cast<int>(d->options.size())) {
        engine::log::warning(std::string("Preparação: ") + campo + " " + std::to_string(valor) +
                             " fora da lista salva; usa 0");
        valor = 0;
    }
    d->setValueWithoutNotify(valor);
}

}  // namespace

void Preparação::start() {
    if (Console) Console->text = TextoInicial;
    ViagemDados = Sistema::CarregarViagem();
    CarregarHorarios();
    CarregarMunicipios();
    // IniciarPartida and its helpers read the direction and the in-progress flag from sistema, not
    // from the record, so both are copied over before anything is started.
    if (sistema) {
        sistema->EmViagem = ViagemDados.EmViagem;
        sistema->Sentido = ViagemDados.Sentido;
    }
    // The municipality first, then its lines, and only then the line: set while the list still
    // held another municipality's lines, a saved line beyond the first would be lost.
    valorDoRegistro(DefMunicípio.get(), ViagemDados.Municipio, "município");
    CarregarLinhas();
    valorDoRegistro(DefinirLinha.get(), ViagemDados.Linha, "linha");
    valorDoRegistro(Embarque.get(), ViagemDados.HoraA, "hora de saída do interior");
    valorDoRegistro(Desembarque.get(), ViagemDados.HoraB, "hora de saída para o interior");
    // The saved stage has to be in terreno before IniciarPartida runs, because ContinuarViagem
    // chooses the municipality copy from terreno->Estagio.
    if (terreno) terreno->Estagio = ViagemDados.Estagio;
    if (sistema && sistema->EmViagem) IniciarPartida();
}

// The option index equals the hour, 0 to 23, so a dropdown value is stored and restored as HoraA
// or HoraB without conversion. Adding or reordering entries would change what saved records mean.
void Preparação::CarregarHorarios() {
    std::vector<std::string> a, b;
    for (int h = 0; h < 24; ++h) {
        a.push_back("Saída do Interior:\n" + std::to_string(h) + ":00");
        b.push_back("Saída para o Interior:\n" + std::to_string(h) + ":00");
    }
    if (Embarque) Embarque->addOptions(a);
    if (Desembarque) Desembarque->addOptions(b);
}

void Preparação::CarregarMunicipios() {
    std::vector<std::string> nomes;
    // An empty slot still gets an entry, with no name after the prefix, so that dropdown positions
    // and MunipSelect indexes stay equal.
    for (const auto& m : MunipSelect) nomes.push_back("Município: " + (m ? m->name() : std::string()));
    if (DefMunicípio) DefMunicípio->addOptions(nomes);
}

// When the template carries no Municipio, RefMunicipio is left null and the method returns before
// touching the line list; IniciarPartida then refuses to start.
void Preparação::CarregarLinhas() {
    engine::SceneObject* modelo = ModeloMunicipio(DefMunicípio ? DefMunicípio->value() : 0);
    RefMunicipio = comportamentoDe<Municipio>(modelo);
    if (!RefMunicipio) {
        engine::log::warning("Preparação: o modelo do município não tem Municipio");
        return;
    }
    if (Imagem) Imagem->texture = RefMunicipio->Ilustracao;
    if (!DefinirLinha) return;
    // The previous municipality's lines have to go before the new ones are added, or the list
    // would offer both.
    DefinirLinha->clearOptions();
    std::vector<std::string> linhas;
    for (const auto& l : RefMunicipio->Trajetos)
        if (l) linhas.push_back("Linha: " + l->object().name() + " - " + l->PoloMunicipio);
    DefinirLinha->addOptions(linhas);
}

// With three templates, 0 to 2 are used directly, while 3 or -1 is logged and gives template 0.
// The result is null only if there is no template at all or the first slot is empty.
engine::SceneObject* Preparação::ModeloMunicipio(int índice) const {
    if (índice >= 0 && índice < static_cast<int>(MunipSelect.size()) && MunipSelect[static_cast<std::size_t>(índice)])
        return MunipSelect[static_cast<std::size_t>(índice)].get();
    engine::log::warning("Preparação: sem modelo de município " + std::to_string(índice) + "; usa o primeiro");
    return MunipSelect.empty() ? nullptr : MunipSelect.front().get();
}

// Null means that there was no template or that the copy carries no Municipio, so code using
// CarMunicipio tests it first.
Municipio* Preparação::NovoMunicipio(int índice) {
    engine::SceneObject* modelo = ModeloMunicipio(índice);
    if (!modelo) return nullptr;
    return comportamentoDe<Municipio>(world().instantiate(*modelo));
}

// Depends on LinhaReference, so it can only be used once IniciarPartida has chosen the line. The
// line gives the port index for the vessel; an index outside PortosCidade, or an empty slot there,
// is logged and gives null, which callers store as no destination.
engine::SceneObject* Preparação::PortoDaCidade() {
    if (!terreno || !LinhaReference) return nullptr;
    const ConfBarco* barco = biblioteca ? biblioteca->BarcoDef.get() : nullptr;
    const int i = LinhaReference->IndexPortoDestino(barco);
    if (i < 0 || i >= static_cast<int>(terreno->PortosCidade.size()) || !terreno->PortosCidade[static_cast<std::size_t>(i)]) {
        engine::log::warning("Preparação: sem porto da cidade " + std::to_string(i));
        return nullptr;
    }
    return terreno->PortosCidade[static_cast<std::size_t>(i)].get();
}

void Preparação::IniciarPartida() {
    if (Console) Console->text = TextoCarregando;
    // The checks up to the line index return before anything is created, saved or destroyed, so a
    // refused start leaves this screen in place.
    if (!terreno || !RefMunicipio) {
        engine::log::error("Preparação: sem Terreno ou município; a viagem não começa");
        return;
    }
    const int linha = DefinirLinha ? DefinirLinha->value() : 0;
    if (linha < 0 || linha >= static_cast<int>(RefMunicipio->Trajetos.size()) || !RefMunicipio->Trajetos[static_cast<std::size_t>(linha)]) {
        engine::log::error("Preparação: o município " + RefMunicipio->object().name() + " não tem a linha " +
                           std::to_string(linha) + "; a viagem não começa");
        return;
    }
    LinhaReference = RefMunicipio->Trajetos[static_cast<std::size_t>(linha)];

    // ObjetoPlayer changes meaning here: it was the template and becomes the vessel in the scene.
    // With Multijogador set it becomes null, and the later steps that need a vessel skip their
    // work.
    if (!terreno->Multijogador && ObjetoPlayer) {
        ObjetoPlayer = world().instantiate(*ObjetoPlayer);
        Player& p = *ObjetoPlayer;
        ConfBarco* barco = biblioteca ? biblioteca->BarcoDef.get() : nullptr;
        p.DadosVessel = barco;
        if (barco && biblioteca) {
            // Catalog numbers count from 1: IndexMotor 1 is motores[0], and with five engines 5 is
            // the last valid number. 0 or 6 leaves MotorVessel as the template had it, which the
            // warning below then tests. Reversers follow the same rule.
            const auto& motores = biblioteca->Motores;
            const auto& reversores = biblioteca->Reversores;
            if (barco->IndexMotor >= 1 && barco->IndexMotor <= static_cast<int>(motores.size()))
                p.MotorVessel = motores[static_cast<std::size_t>(barco->IndexMotor - 1)];
            if (barco->IndexReves >= 1 && barco->IndexReves <= static_cast<int>(reversores.size()))
                p.RevesVessel = reversores[static_cast<std::size_t>(barco->IndexReves - 1)];
        }
        if (!barco || !p.MotorVessel || !p.RevesVessel)
            engine::log::warning("Preparação: embarcação sem motor ou reversor para a viagem");
        // PreçoBase receives a position, not an amount; it keeps the template's value when no city
        // port is found.
        if (engine::SceneObject* porto = PortoDaCidade()) p.PreçoBase = porto->position();
    } else {
        ObjetoPlayer = nullptr;
    }

    if (sistema && sistema->EmViagem) ContinuarViagem();
    else IniciarViagem();

    if (CarMunicipio && sistema) CarMunicipio->CarregarEmbarcaveisMuncipio(*sistema, *terreno);
    // Both values are read after the branch, which settles the stage and the competitors. The
    // count is taken before the charter slots move under Inimigos, so it does not include them.
    ViagemDados.Estagio = terreno->Estagio;
    ViagemDados.TotalInimigos = terreno->Inimigos ? static_cast<int>(terreno->Inimigos->childCount()) : 0;
    terreno->EstagiosReference = RefMunicipio->Estagios;
    // Has to follow the branch that sets Inimigos, since occupied slots are moved under it, and
    // precede ConfigurarCena, which receives the finished scene.
    ValorFretes = VerificarFretantesVessel();
    // The report shows the voyage's charter income as the vessel's EmbAluguel; nothing else
    // keeps the sum, so it is given to the vessel of a new voyage.
    if (ObjetoPlayer && !(sistema && sistema->EmViagem)) ObjetoPlayer->EmbAluguel = ValorFretes;
    if (biblioteca) terreno->ConfigurarCena(ObjetoPlayer.get(), *biblioteca, ViagemDados);
    Sistema::SalvarViagem(ViagemDados);

    world().destroy(&object());
    if (CarMunicipio) world().destroy(&CarMunicipio->object());
}

// Works on BarcoDef, the same object the vessel's DadosVessel refers to. Outbound legs start with
// every group at its Capacidade and inbound legs with every group at 0.
void Preparação::DefinirCarga(bool cheia) {
    ConfBarco* barco = biblioteca ? biblioteca->BarcoDef.get() : nullptr;
    if (!barco || !ObjetoPlayer) return;
    for (auto& g : barco->Embarcados)
        if (g) g->Quantidade = cheia ? g->Capacidade : 0;
}

void Preparação::Posicionar(const engine::Vec3& posição, float rumo, float inclinação) {
    if (!ObjetoPlayer) return;
    engine::SceneObject& o = ObjetoPlayer->object();
    o.setPosition(posição);
    o.setEulerAngles({0, rumo, inclinação});
}

void Preparação::DestinoIda() {
    const int linha = DefinirLinha ? DefinirLinha->value() : 0;
    // Two municipalities count as the same when their first stages are equal. A missing copy or an
    // empty stage list counts as different, which also keeps the else branch from reading a null
    // CarMunicipio.
    const bool outro = !CarMunicipio || CarMunicipio->Estagios.empty() || RefMunicipio->Estagios.empty() ||
                       CarMunicipio->Estagios.front() != RefMunicipio->Estagios.front();
    engine::SceneObject* destino = nullptr;
    if (outro) {
        // The destination lies in a municipality not loaded yet: a copy of its port stands in.
        if (LinhaReference && LinhaReference->PortoFinal) destino = world().instantiate(*LinhaReference->PortoFinal);
        if (RefMunicipio->Inimigos) terreno->Inimigos = world().instantiate(*RefMunicipio->Inimigos);
    } else {
        // LinhaReference moves from the template's line to the same index in the copy, so
        // PortoFinal is the loaded copy's port. If the copy has no such line, the template's line
        // stays in use.
        if (linha >= 0 && linha < static_cast<int>(CarMunicipio->Trajetos.size()) && CarMunicipio->Trajetos[static_cast<std::size_t>(linha)])
            LinhaReference = CarMunicipio->Trajetos[static_cast<std::size_t>(linha)];
        if (LinhaReference) destino = LinhaReference->PortoFinal.get();
        terreno->Inimigos = CarMunicipio->Inimigos;
    }
    if (!destino) engine::log::warning("Preparação: a linha não tem porto final; a viagem não tem destino");
    if (ObjetoPlayer) ObjetoPlayer->Destino = destino;
}

void Preparação::IniciarViagem() {
    const int municipio = DefMunicípio ? DefMunicípio->value() : 0;
    const int linha = DefinirLinha ? DefinirLinha->value() : 0;
    if (ViagemDados.Municipio != municipio || ViagemDados.Linha != linha) {
        Player::ResetarViagem();
        if (sistema) sistema->Sentido = -1;
        // The record goes out with the new direction too: kept at the old line's, a save point
        // on the new line would bring the voyage back as an inbound leg.
        ViagemDados.Sentido = -1;
    }
    // Read after the reset above, so a changed line also loads the municipality copy for the
    // outbound direction.
    const int sentido = sistema ? sistema->Sentido : -1;
    CarMunicipio = NovoMunicipio(RefMunicipio->EstagioIncial(sentido));
    ViagemDados.HoraA = Embarque ? Embarque->value() : ViagemDados.HoraA;
    ViagemDados.HoraB = Desembarque ? Desembarque->value() : ViagemDados.HoraB;
    ViagemDados.Municipio = municipio;
    ViagemDados.Linha = linha;
    const std::string classe = biblioteca && biblioteca->BarcoDef ? biblioteca->BarcoDef->Classe : std::string();

    // Only 1 means inbound; any other value is outbound. With four stages an outbound leg starts
    // at stage 3 and hour HoraB, an inbound one at stage 0 and hour HoraA.
    if (sentido != 1) {
        terreno->Hora = ViagemDados.HoraB;
        terreno->Estagio = static_cast<int>(RefMunicipio->Estagios.size()) - 1;
        DefinirCarga(true);
        DestinoIda();
        // The vector carries a heading in y, so y is passed on as rumo and the height is set to 0.
        const engine::Vec3 p = Municipio::PosiçãoInicialPolo(LinhaReference ? LinhaReference->PoloMunicipio : "", classe);
        Posicionar({p.x, 0, p.z}, p.y, -1);
    } else {
        terreno->Estagio = 0;
        terreno->Hora = ViagemDados.HoraA;
        if (RefMunicipio->Inimigos) terreno->Inimigos = world().instantiate(*RefMunicipio->Inimigos);
        if (ObjetoPlayer) ObjetoPlayer->Destino = PortoDaCidade();
        // An inbound leg starts from the position and heading held in the record, not from a
        // starting point of the line.
        Posicionar({ViagemDados.JogPosX, 0, ViagemDados.JogPosZ}, ViagemDados.JogRotY, 0);
        DefinirCarga(false);
    }
}

// Resumes from the record: the clock takes the saved hour and minute instead of a departure hour,
// and DefinirCarga is not called, so the cargo amounts are not reset.
void Preparação::ContinuarViagem() {
    CarMunicipio = NovoMunicipio(RefMunicipio->EstagioInterm(terreno->Estagio));
    if (sistema && sistema->Sentido == 1) {
        if (ObjetoPlayer) ObjetoPlayer->Destino = PortoDaCidade();
        if (RefMunicipio->Inimigos) terreno->Inimigos = world().instantiate(*RefMunicipio->Inimigos);
    } else {
        DestinoIda();
    }
    // Runs after the competitors have been placed in terreno. The child index is also the index of
    // the record's entry, so changing the order of the children would give saved states to the
    // wrong competitors.
    if (terreno->Inimigos)
        for (std::size_t i = 0; i < terreno->Inimigos->childCount(); ++i)
            // Only the entries the record holds: competitors switched on after the save set
            // out as on a fresh leg (the scene's set-up says so, once each).
            if (ConcorrenteTerreno* c = concorrenteDe(*terreno->Inimigos->child(i)); c && ViagemDados.TemEntradaConcorrente(i))
                c->DefCarregamento(ViagemDados, static_cast<int>(i));
    Posicionar({ViagemDados.JogPosX, 0, ViagemDados.JogPosZ}, ViagemDados.JogRotY, 0);
    terreno->Hora = ViagemDados.HoraSalva;
    terreno->Minuto = ViagemDados.MinSalvo;
}

int Preparação::VerificarFretantesVessel() {
    int soma = 0;
    for (std::size_t i = 0; i < Fretes.size(); ++i) {
        engine::SceneObject* vaga = Fretes[i].get();
        if (!vaga) continue;
        // Slot i belongs to Fretados[i]. A fleet list shorter than Fretes counts as having no
        // vessel there, and the unused slot is destroyed.
        ConfBarco* fretado = biblioteca && i < biblioteca->Fretados.size() ? biblioteca->Fretados[i].get() : nullptr;
        if (!fretado) {
            world().destroy(vaga);
            continue;
        }
        // The chartered vessel sails as a competitor: a copy of it in the slot, which joins the
        // competitors (and their streaming and set-up in ConfigurarCena).
        engine::SceneObject* copia = world().instantiate(fretado->object(), vaga);
        copia->setActive(true);
        if (auto* e = vaga->getComponent<Enemy>(); e && biblioteca)
            if (auto* barco = copia->getComponent<ConfBarco>())
                e->Fretar(*barco, *biblioteca, terreno ? terreno->Inimigos.get() : nullptr, static_cast<int>(i));
        if (terreno && terreno->Inimigos) vaga->setParent(terreno->Inimigos.get(), true);
        // Two vessels valued at 300 and 500 give 800 on a new voyage and 0 on a continued one, so
        // the income is not counted again.
        if (!(sistema && sistema->EmViagem) && biblioteca) soma += biblioteca->ValorFretDeEmbarcação(*fretado);
    }
    return soma;
}
