// Terreno's one-time scene set-up, its material pools and its frame hook.
#include "world/terreno.h"

#include "catalog/biblioteca.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "world/concorrente_terreno.h"
#include "world/jogador_terreno.h"

void Terreno::ConfigurarCena(JogadorTerreno* JogadorRef, Biblioteca& biblioteca, const Partida& Viagem) {
    // The group may still sit inside the municipality copy that is about to be removed.
    if (Inimigos) Inimigos->setParent(&object(), true);
    object().setActive(true);
    configurada_ = true;

    const Configuracoes config = Sistema::CarregarConfiguracoes();

    TerrenosNaCena.assign(TerrenosPrefab.size(), nullptr);
    TerrenoNumber = EnemyNumber = CasaNumber = AguaNumber = 0;

    jogadorRef_ = JogadorRef ? dynamic_cast<engine::Behaviour*>(JogadorRef) : nullptr;
    jogadorVisto_ = jogadorRef_.get();
    jogador_ = JogadorRef;
    if (JogadorRef) {
        JogadorRef->DefTerreno(*this);
        Jogador = JogadorRef->ObjetoJogador();
    }

    OrigemTerrenos = {250, 0, 250};
    Distancia = config.Renderização;

    engine::Light* sol = SolLight ? SolLight->getComponent<engine::Light>() : nullptr;
    if (sol) sol->setShadowResolutionIndex(config.Sombras);
    else engine::log::warning("Terreno: sem luz do sol; o relógio segue sem sol");
    if (sol) world().renderSettings().sun = sol;

    if (Multijogador || config.Inimigo != 1) {
        if (Inimigos) world().destroy(Inimigos.get());
        Inimigos = world().createObject("Inimigos Vazio", &object());
    } else if (Inimigos) {
        // Preparing a vessel may add to its own hierarchy, never to the group: a copy of the
        // list keeps the child indices those of the saved voyage.
        std::vector<engine::SceneObject*> filhos;
        for (auto& f : Inimigos->children()) filhos.push_back(f.get());
        for (std::size_t i = 0; i < filhos.size(); ++i) {
            ConcorrenteTerreno* c = ConcorrenteDe(i, *filhos[i]);
            if (!c) continue;
            if (Viagem.EmViagem) {
                if (Viagem.TemEntradaConcorrente(i)) c->DefCarregamento(Viagem, static_cast<int>(i));
                else engine::log::warning("Terreno: viagem salva sem dados do concorrente " + std::to_string(i) +
                                          " (" + filhos[i]->name() + "); parte do início");
            }
            c->PrepararEmbarcação(*this, biblioteca, config);
        }
    }

    DefinirSol(Hora >= 6 && Hora <= 17);
    RotacaoSol();
    AtualizarRelogio();
}

void Terreno::update() {
    // The object is authored inactive; should it be left active, the preparation screen's
    // frames still must not run a clock and a streaming that have nothing set up.
    if (!configurada_) return;
    OtimizaçãoInimigas();
    OtimizaçãoTerrenos();
    OtimizaçãoEdificios();
    HorárioPartida();
}

JogadorTerreno* Terreno::JogadorAtual() {
    engine::Behaviour* b = jogadorRef_.get();
    if (b != jogadorVisto_) {
        jogadorVisto_ = b;
        jogador_ = dynamic_cast<JogadorTerreno*>(b);
    }
    return b ? jogador_ : nullptr;
}

ConcorrenteTerreno* Terreno::ConcorrenteDe(std::size_t indice, engine::SceneObject& filho) {
    // Cast once per child and keep it: streaming asks for one child every frame. An entry
    // is stale when the child at that index changed or its behaviour went away.
    if (concorrentes_.size() <= indice) concorrentes_.resize(indice + 1);
    ConcorrenteVisto& v = concorrentes_[indice];
    if (v.objeto.get() == &filho && v.comportamento.get() == v.visto) return v.concorrente;
    v = ConcorrenteVisto{};
    v.objeto = &filho;
    for (auto& comp : filho.components())
        if (auto* c = dynamic_cast<ConcorrenteTerreno*>(comp.get())) {
            if (auto* b = dynamic_cast<engine::Behaviour*>(comp.get())) {
                v.comportamento = b;
                v.visto = b;
                v.concorrente = c;
            }
            break;
        }
    return v.concorrente;
}

engine::MaterialPtr Terreno::Sortear(const std::vector<engine::MaterialPtr>& lista) {
    if (lista.empty()) return nullptr;
    return lista[static_cast<std::size_t>(world().random().range(0, static_cast<int>(lista.size())))];
}

engine::MaterialPtr Terreno::Animais() { return Sortear(PelesAnimais); }
engine::MaterialPtr Terreno::Passageiro(int Index) { return Sortear(Index == 1 ? BlusaMaterials : PelesMaterials); }
engine::MaterialPtr Terreno::Conteiner() { return Sortear(ConteinerMats); }

engine::SceneObject* Terreno::TemplateEmbarcavel(int Index) const {
    if (Index >= 0 && static_cast<std::size_t>(Index) < Embarcavel.size() && Embarcavel[static_cast<std::size_t>(Index)])
        return Embarcavel[static_cast<std::size_t>(Index)].get();
    engine::log::warning("Terreno: sem modelo de embarcável " + std::to_string(Index) + "; nada é colocado");
    return nullptr;
}

engine::MaterialPtr Terreno::MaterialDesembarque(int Layer) const {
    const int i = Layer - 11;
    if (i >= 0 && static_cast<std::size_t>(i) < Desembarque.size() && Desembarque[static_cast<std::size_t>(i)])
        return Desembarque[static_cast<std::size_t>(i)];
    engine::log::warning("Terreno: sem material de desembarque da camada " + std::to_string(Layer) +
                         "; os itens mantêm a aparência");
    return nullptr;
}

engine::SceneObject* Terreno::PortoCidade(int Index) const {
    if (Index >= 0 && static_cast<std::size_t>(Index) < PortosCidade.size() && PortosCidade[static_cast<std::size_t>(Index)])
        return PortosCidade[static_cast<std::size_t>(Index)].get();
    engine::log::warning("Terreno: sem porto da cidade " + std::to_string(Index));
    return nullptr;
}
