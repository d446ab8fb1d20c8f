// The player's vessel touching things: the destination port, save points, fuel pontoons,
// barge triggers and uncoupling points, and the passengers and goods waiting at ports.
#include <cmath>
#include <string>
#include <vector>

#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/embarcaveis.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/mesh_renderer.h"
#include "records/sistema.h"
#include "voyage/cena_viagem.h"
#include "voyage/painel_viagem.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/concorrente_terreno.h"
#include "world/pontao.h"
#include "world/save_point.h"
#include "world/terreno.h"

namespace {

constexpr int kCamadaSavePoint = 6;
constexpr int kCamadaPontao = 8;
constexpr int kCamadaAcoplamento = 19;
constexpr int kCamadaDesacoplamento = 20;
constexpr float kPi = 3.1415927f;
/// Distance at which an outbound arrival pays for what is still on board.
constexpr float kDistanciaChegada = 100;

/// The voyage record's on-board count of a cargo layer 11..17, or nullptr.
int* CargaDoRegistro(Partida& p, int camada) {
    switch (camada) {
    case 11: return &p.JogPassageiros;
    case 12: return &p.JogMercadorias;
    case 13: return &p.JogPescados;
    case 14: return &p.JogCarretas;
    case 15: return &p.JogAnimais;
    case 16: return &p.JogGaloes;
    case 17: return &p.JogVeiculos;
    default: return nullptr;
    }
}

/// The first behaviour of `objeto` that answers as a competitor.
ConcorrenteTerreno* ConcorrenteDe(engine::SceneObject& objeto) {
    for (const auto& c : objeto.components())
        if (auto* k = dynamic_cast<ConcorrenteTerreno*>(c.get())) return k;
    return nullptr;
}

}  // namespace

void Player::onTriggerStay(engine::Volume& other) { Contato(other.object()); }

void Player::Recusar(const engine::SceneObject& tocado, const std::string& texto) {
    // Told once while the contact lasts: the handler runs every physics step, and a vessel
    // that sails on through an uncoupling point would be told 50 times a second.
    for (const auto& r : recusados_)
        if (r.get() == &tocado) return;
    recusados_.emplace_back(const_cast<engine::SceneObject*>(&tocado));
    Informar(texto);
}

void Player::onTriggerExit(engine::Volume& other) {
    const int camada = other.object().layer();
    for (auto it = recusados_.begin(); it != recusados_.end();)
        it = (!*it || it->get() == &other.object()) ? recusados_.erase(it) : it + 1;
    PainelViagem* painel = Painel();
    if (camada == kCamadaPontao) {
        dentroPontao_ = false;
        if (painel) painel->MostrarBotãoAbast(false);
    } else if (camada == kCamadaAcoplamento) {
        if (painel) painel->MostrarBotãoAcopl(false);
    } else if (camada == kCamadaDesacoplamento) {
        // Out of the uncoupling point the barge can no longer be left there: without
        // this the button would stay and leave the barge wherever the tug happened to be.
        if (Balsa && Balsa->DesAcopl.get() == &other.object()) Balsa->DesAcopl = nullptr;
        if (painel) painel->MostrarBotãoAcopl(false);
    }
}

void Player::Contato(engine::SceneObject& tocado) {
    if (std::fabs(Velocidade) > 1 || !MotorLigado()) return;
    // Once a report is up, what it shows is what "Concluir" credits; nothing more is
    // earned, saved or reported until the next leg.
    if (pernaEncerrada_) return;
    // An item already taken in an earlier physics step of this frame is still in the
    // scene until the frame ends; it must not be taken twice.
    if (tocado.destroyRequested()) return;
    if (!DadosVessel) return;
    ConfBarco& barco = *DadosVessel;
    PainelViagem* painel = Painel();
    Sistema* s = sistema.get();
    Terreno* cena = terreno.get();
    const int camada = tocado.layer();
    const int rev = RevesVessel ? RevesVessel->Reversão : 0;

    // --- the destination port -------------------------------------------------------------
    if (Destino && &tocado == Destino.get()) {
        if (Balsa) {
            Recusar(tocado, "Atenção comandante!\nPoor favor, desacople a balsa primeiro. Procure um porto adequado.");
            return;
        }
        Partida viagem = Sistema::CarregarViagem();
        const int sentido = s ? s->Sentido : -1;
        if (sentido == -1) {
            for (const auto& g : barco.Embarcados)
                if (g) ValorGanho += g->Quantidade * g->PassEmbarcaveis(kDistanciaChegada);
            viagem.Sentido = 1;
            viagem.JogPosX = object().position().x;
            viagem.JogPosZ = object().position().z;
            viagem.JogRotY = object().eulerAngles().y;
        } else {
            viagem.Sentido = -1;
        }
        for (const auto& g : barco.Embarcados)
            if (g) g->Quantidade = 0;
        pernaEncerrada_ = true;
        if (painel) painel->FinalizarPartida(0, "");
        RecalcularEmpuxo();
        viagem.EmViagem = false;
        // The menu reads the live flag: a voyage that has ended is not offered again.
        if (s) s->EmViagem = false;
        DesligarMotor();
        if (!Sistema::SalvarViagem(viagem) && s) Informar(s->TomarAvisoPendente());
    }

    // --- save points ------------------------------------------------------------------------
    if (camada == kCamadaSavePoint) {
        Partida viagem = Sistema::CarregarViagem();
        SavePoint* ponto = tocado.getComponent<SavePoint>();
        if (!ponto) {
            engine::log::warning("Player: save point " + tocado.name() + " has no SavePoint");
            return;
        }
        if (s && s->EmViagem && viagem.UltimoPS && *viagem.UltimoPS == ponto->Codigo) {
            tocado.setActive(false);
            Informar("Atenção comandante!\nVocê acabou de salvar a sua viagem usando esse ponto de salvamento, "
                     "procure outro.");
            return;
        }
        viagem.Acoplado = static_cast<bool>(Balsa);
        viagem.EmViagem = true;
        if (s) s->EmViagem = true;
        viagem.UltimoPS = ponto->Codigo;
        if (cena) {
            viagem.HoraSalva = cena->Hora;
            viagem.MinSalvo = cena->Minuto;
        }
        viagem.ValorGanho = ValorGanho;
        viagem.ExperGanho = ExperGanho;
        viagem.GemasGanho = GemasGanho;
        viagem.EmbAluguel = EmbAluguel;
        for (const auto& g : barco.Embarcados)
            if (g)
                if (int* n = CargaDoRegistro(viagem, g->LayerEmbarcavel)) *n = g->Quantidade;

        const float rumo = object().eulerAngles().y;
        if (Balsa) {
            viagem.IndexBalsa = 0;
            if (cena)
                for (std::size_t i = 0; i < cena->BalsasReboque.size(); ++i)
                    if (cena->BalsasReboque[i].get() == &Balsa->object()) viagem.IndexBalsa = static_cast<int>(i);
            const engine::Vec3 pb = Balsa->object().position();
            viagem.BalPosX = pb.x;
            viagem.BalPosZ = pb.z;
            viagem.BalRotY = Balsa->object().eulerAngles().y;
            // Where the player object would stand with the tug alone.
            const float psi = rumo * kPi / 180.0f;
            const engine::Vec3 pm = barco.object().position();
            viagem.JogPosX = pm.x + std::sin(psi) * barco.AguaRefer;
            viagem.JogPosZ = pm.z + std::cos(psi) * barco.AguaRefer;
        } else {
            viagem.JogPosX = object().position().x;
            viagem.JogPosZ = object().position().z;
        }
        viagem.JogRotY = rumo;

        viagem.ConPosX.clear();
        viagem.ConPosZ.clear();
        viagem.ConRotY.clear();
        viagem.Passageiros.clear();
        viagem.Mercadorias.clear();
        viagem.Pescados.clear();
        viagem.Carretas.clear();
        viagem.Animais.clear();
        viagem.Galoes.clear();
        viagem.Veiculos.clear();
        if (cena && cena->Inimigos)
            for (const auto& filho : cena->Inimigos->children())
                if (ConcorrenteTerreno* c = ConcorrenteDe(*filho)) c->DefSalvamento(viagem);

        // The next stage; the last match in search order wins.
        int proximo = -1;
        const int sentido = s ? s->Sentido : -1;
        if (cena) {
            const auto& estagios = cena->EstagiosReference;
            const int n = static_cast<int>(estagios.size());
            if (sentido == 1) {
                for (int i = cena->Estagio < 0 ? 0 : cena->Estagio; i < n; ++i)
                    if (estagios[static_cast<std::size_t>(i)] == ponto->MunicipioS) proximo = i;
            } else if (cena->Estagio >= 0) {
                for (int i = cena->Estagio < n ? cena->Estagio : n - 1; i >= 0; --i)
                    if (estagios[static_cast<std::size_t>(i)] == ponto->MunicipioD) proximo = i;
            }
        }
        if (proximo >= 0) {
            viagem.Estagio = proximo;
            pernaEncerrada_ = true;
            if (painel) painel->FinalizarPartida(1, cena->EstagiosReference[static_cast<std::size_t>(proximo)]);
            // The leg is over, as at the destination: a vessel left sailing behind the report
            // would burn fuel (credited short at "Concluir") for a way the continued voyage,
            // which starts from the saved position, never keeps.
            DesligarMotor();
        }
        const bool salvo = Sistema::SalvarViagem(viagem);
        if (!salvo && s) Informar(s->TomarAvisoPendente());
        if (proximo < 0) {
            if (salvo)
                Informar("Sua posição foi salva, não será carregado o próximo município pois você está fora do trjeto "
                         "recomendado.");
            return;
        }
    }

    // --- fuel pontoons ----------------------------------------------------------------------
    if (camada == kCamadaPontao) {
        PontaoRef = tocado.getComponent<Pontao>();
        dentroPontao_ = true;
        if (painel) painel->MostrarBotãoAbast(true);
    }

    // --- barge coupling triggers ------------------------------------------------------------
    if (camada == kCamadaAcoplamento) {
        if (barco.Classe != "RBC" || Balsa) {
            Recusar(tocado, "Atenção comandante!\nApenas os reboadores podem acoplar as balsas ou você já possui uma balsa "
                     "acoplada.");
            return;
        }
        const engine::SceneObject* pai = tocado.parent();
        const float rumoBalsa = pai ? pai->eulerAngles().y : tocado.eulerAngles().y;
        if (std::fabs(object().eulerAngles().y - rumoBalsa) < 1) {
            AcoplarRebocador(tocado);
        } else {
            Recusar(tocado, "O seu rebocador está em uma posição inadequada, alinhe mais ao angulo da balsa para acoplar "
                     "automaticamente.");
            return;
        }
    }

    // --- uncoupling points ------------------------------------------------------------------
    if (camada == kCamadaDesacoplamento) {
        if (barco.Classe == "RBC" && Balsa) {
            Balsa->DesAcopl = &tocado;
            if (painel) painel->MostrarBotãoAcopl(true);
        } else {
            Recusar(tocado, "Atenção comandante!\nDesacoplar balsas não é um tipo de ação projetada para essa embarcação.");
        }
        return;
    }

    // --- port items: one per contact and physics step ------------------------------------------
    const bool embarcar = s && s->Sentido == 1;
    bool levado = false;
    const float distancia = engine::distance(PreçoBase, tocado.position());
    auto mover = [&](Embarcaveis& g, bool passageiros) {
        const int tarifa = g.PassEmbarcaveis(distancia);
        if (embarcar) {
            if (g.Quantidade >= g.Capacidade) return;
            std::vector<engine::MaterialPtr> roupa;
            if (passageiros)
                if (auto* malha = tocado.getComponentInChildren<engine::MeshRenderer>(true)) roupa = malha->materials;
            world().destroy(&tocado);
            g.Quantidade += 1;
            PesoBruto += static_cast<float>(Embarcaveis::PesoEmbarcaveis(camada, rev));
            ValorGanho += tarifa;
            ExperGanho += 1;
            Informar(Embarcaveis::NomeEmbarcando(camada) + " EMBARCADO\nPassagem: R$ " + std::to_string(tarifa) +
                     "\nExperiencia: +1");
            if (passageiros) {
                const engine::SceneObject* sentada = cena_viagem::FiguraSentada(cena);
                const engine::SceneObject* rede = cena_viagem::FiguraRede(cena);
                if (sentada && rede)
                    barco.CarregarPassageiro(g.Quantidade, roupa, *sentada, *rede, &g.object());
                if (barco.Cadeira)
                    if (engine::SceneObject* assento = barco.Cadeira->child(static_cast<std::size_t>(g.Quantidade)))
                        if (!assento->compareTag("Poltrona")) assento->setActive(true);
            } else {
                g.CarregarEmbarcavel(true);
            }
        } else {
            if (g.Quantidade <= 0) return;
            world().destroy(&tocado);
            g.Quantidade -= 1;
            PesoBruto -= static_cast<float>(Embarcaveis::PesoEmbarcaveis(camada, rev));
            ValorGanho += tarifa;
            ExperGanho += 1;
            Informar(Embarcaveis::NomeEmbarcando(camada) + " DESEMBARCADO\nPassagem: R$ " + std::to_string(tarifa) +
                     "\nExperiencia: +1");
            if (passageiros) {
                if (engine::SceneObject* figura = g.object().child(static_cast<std::size_t>(g.Quantidade)))
                    world().destroy(figura);
            } else {
                g.CarregarEmbarcavel(false);
            }
        }
        levado = true;
    };
    // One port item is one item on board: the first group of its kind that can take it
    // (or give one up) does, and no other group counts it again.
    for (const auto& g : barco.Embarcados) {
        if (levado) break;
        if (g && g->LayerEmbarcavel == camada) mover(*g, camada == 11);
    }
    if (Balsa)
        for (const auto& g : Balsa->Embarcados) {
            if (levado) break;
            if (g && g->LayerEmbarcavel == camada) mover(*g, false);
        }

    // --- weight after the contact -----------------------------------------------------------
    int peso = (RevesVessel ? RevesVessel->PesoBruto : 0) + (MotorVessel ? MotorVessel->PesoBruto : 0) +
               barco.PesoAtual(rev);
    PesoBruto = static_cast<float>(peso);
    if (auto* corpo = object().getComponent<engine::Body>()) corpo->setMass(PesoBruto);
    if (painel) painel->AtualizarEmbarcados();
    if (Balsa) PesoBruto += static_cast<float>(Balsa->PesoAtual(rev));
    RecalcularEmpuxo();
}
