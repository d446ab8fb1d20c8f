// The player's vessel each frame: controls to power and rudder, speed, turn and advance,
// with the engine sound, the dashboard, the smoke and the water effects in step; the
// engine switch, running aground and running dry.
#include <cmath>
#include <string>

#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/truncar.h"
#include "platform/core/world.h"
#include "platform/render/particle_emitter.h"
#include "voyage/painel_viagem.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/terreno.h"

namespace {

constexpr float kAlturaEncalhe = 0.01f;  ///< the physics lifts a hull on land at least this much
constexpr float kPitchParado = 0.4f;     ///< engine sound at rest
constexpr float kLimiteRebocador = 0.41f;  ///< a tug alone is cut above this fraction of its power...
constexpr int kCorteRebocador = 4;         ///< ... to this many tenths
/// Aground within this many seconds of being put back: the safe point itself is on land.
constexpr double kTempoRepostoAoEncalhar = 0.5;

}  // namespace

PainelViagem* Player::Painel() const {
    engine::Behaviour* t = TelaPainel.get();
    if (t != painelDe_) {
        painelDe_ = t;
        painel_ = dynamic_cast<PainelViagem*>(t);
    }
    return painel_;
}

void Player::DefinirTelaPainel(engine::Behaviour* tela) {
    TelaPainel = tela;
    Painel();
}

int Player::PotenciaMotor() const { return MotorVessel ? MotorVessel->Potencia : 0; }

float Player::GiroPorSegundo(float leme) const {
    if (!DadosVessel) return 0;
    const float z = DadosVessel->object().localPosition().z;
    return z != 0 ? leme * 16 / std::fabs(4 * z) : 0.0f;
}

void Player::Informar(const std::string& texto) {
    if (PainelViagem* p = Painel()) p->InformarGanho(texto);
}

void Player::RecalcularEmpuxo() {
    if (!DadosVessel) return;
    if (Balsa) {
        DadosVessel->EmpuxoEmbarcação(Balsa->AguaRefer);
        Balsa->EmpuxoEmbarcação();
    } else {
        DadosVessel->EmpuxoEmbarcação();
    }
}

void Player::update() { PassoMovimento(world().time().deltaTime); }

void Player::PassoMovimento(float deltaTime) {
    // Paused (time scale 0) the vessel holds still: no power steps, no smoothing.
    if (deltaTime <= 0 || !DadosVessel) return;
    engine::SceneObject& eu = object();
    ConfBarco& barco = *DadosVessel;
    PainelViagem* painel = Painel();

    if (eu.position().y >= kAlturaEncalhe) {
        // Aground again straight after being put back: that safe point lies on the bank
        // (taken while the hull slid onto it); the one before it is used instead.
        const double agora = world().time().time;
        if (repostoEm_ >= 0 && agora - repostoEm_ < kTempoRepostoAoEncalhar && !anteriores_.empty()) {
            UltimaPos = anteriores_.back().posição;
            UltimaRot = anteriores_.back().rotação;
            anteriores_.pop_back();
        }
        repostoEm_ = agora;
        Potencia = PotenciaAnt = VelocidadeAnt = Velocidade = 0;
        if (RoncoMotor) RoncoMotor->pitch = kPitchParado;
        eu.setPosition(UltimaPos);
        eu.setEulerAngles(UltimaRot);
        RecalcularEmpuxo();
        barco.AguaLancha(0);
        // The vessel lies stopped: gauges left at the speed and power it ran aground with
        // would go on showing them until the player next touched the power.
        if (painel) {
            painel->Velocimetro(0);
            painel->Wattimetro(0);
        }
        ++encalhes_;
        Informar("Atenção!\nA sua embarcação encalhou, reposicionamos sua embarcação.");
        return;
    }

    if (barco.Combustivel <= 0) {
        barco.Combustivel = 0;
        MotorIgnição();
        if (painel) painel->MostrarBotãoAbast(true);
        // Reading the controls again would leave one power step on a stopped engine,
        // shown on the gauges and burnt by the clock.
        if (!MotorLigado()) return;
    }

    const int P = PotenciaMotor();
    const float Pf = static_cast<float>(P);
    float leme = 0;
    if (painel) {
        Potencia = painel->DefPotenciaPlayer(Potencia, P);
        leme = painel->DefVetorDireção(Velocidade);
    }

    // About the world's vertical: a vessel that starts with a list (the outbound start leans
    // it 1°) turned about its own axis would take the list as pitch.
    if (barco.object().localPosition().z != 0)
        eu.rotate(engine::Vec3(0, GiroPorSegundo(leme) * deltaTime, 0), engine::Space::World);
    // Ahead along the heading on the water's plane: a hull trimmed by its load (a pitch of a
    // degree) moved along its own axis would climb out of the water and be taken for aground.
    const float rumo = eu.eulerAngles().y * 3.1415927f / 180.0f;
    eu.translate(engine::Vec3(std::sin(rumo), 0, std::cos(rumo)) * (VelocidadeAnt * deltaTime), engine::Space::World);

    if (Potencia != PotenciaAnt) {
        if (barco.Classe == "RBC" && !Balsa && Potencia > kLimiteRebocador * Pf) {
            Potencia = static_cast<float>(kCorteRebocador * P / 10);
            Informar("Atenção!\nRebocador desacoplado apenas permite no máximo 40% da potencia do motor.");
        }
        PotenciaAnt = Potencia;
        Velocidade = PesoBruto > 0 ? Potencia * 55 / PesoBruto : 0;
        const float fracao = P > 0 ? Potencia / Pf : 0;
        if (painel) painel->Wattimetro(fracao);
        if (RoncoMotor) RoncoMotor->pitch = std::fabs(fracao) * 1.5f + kPitchParado;
        if (Manete) Manete->setLocalEulerAngles({std::fabs(fracao) * 120 - 60, 0, 0});
        barco.AguaLancha(Velocidade);
        if (Balsa) Balsa->AguaReboque(Velocidade);
        if (barco.Fumaça) {
            engine::Color c = barco.Fumaça->startColor;
            c.a = std::fabs(Potencia) / 20 / 255;
            barco.Fumaça->startColor = c;
            barco.Fumaça->object().setActive(std::fabs(Potencia) > 20);
        }
    }

    if (VelocidadeAnt != Velocidade) {
        VelocidadeAnt += (Velocidade - VelocidadeAnt) / 100;
        if (painel) painel->Velocimetro(VelocidadeAnt);
        if (barco.Painel)
            if (engine::SceneObject* mostrador = barco.Painel->child(1))
                if (engine::SceneObject* agulha = mostrador->child(1))
                    agulha->setLocalEulerAngles({0, Velocidade / 10 * 90 - 90, 0});
    }
}

void Player::MotorIgnição() {
    if (MotorLigado()) {
        if (std::fabs(Velocidade) < 0.5f) {
            DesligarMotor();
        } else if (DadosVessel && DadosVessel->Combustivel <= 0) {
            DesligarMotor();
            Informar("Atenção!\nAcabou o seu combustível! Use o botão de abastecer para receber combustível de "
                     "emergência.");
        } else {
            Informar("Atenção!\nDiminua a velocidade da sua embarcação para desligar o motor.");
        }
        return;
    }
    setEnabled(true);
    if (RoncoMotor) RoncoMotor->play();
}

void Player::DesligarMotor() {
    setEnabled(false);
    if (RoncoMotor) {
        RoncoMotor->stop();
        RoncoMotor->pitch = kPitchParado;
    }
    Potencia = PotenciaAnt = VelocidadeAnt = Velocidade = 0;
    if (DadosVessel) DadosVessel->AguaLancha(0);
    if (PainelViagem* p = Painel()) {
        p->Velocimetro(0);
        p->Wattimetro(0);
    }
    RecalcularEmpuxo();
    if (Balsa && Balsa->AguasObj) Balsa->AguasObj->setActive(false);
}

void Player::AtualizarVariaveis() {
    const engine::Vec3 agora = object().position();
    DistTrajeto += engine::distance(UltimaPos, agora);
    if (agora != UltimaPos) {
        anteriores_.push_back({UltimaPos, UltimaRot});
        if (anteriores_.size() > kPontosSegurosAnteriores) anteriores_.erase(anteriores_.begin());
        repostoEm_ = -1;
    }
    UltimaPos = agora;
    UltimaRot = object().eulerAngles();
    if (DadosVessel)
        if (PainelViagem* p = Painel()) p->TextoCombustivel(std::to_string(Truncar(DadosVessel->Combustivel)) + " L");
}

void Player::DefTerreno(Terreno& t) { terreno = &t; }

void Player::ConsumirCombustivel(float litros) {
    if (DadosVessel) DadosVessel->Combustivel -= litros;
    CbConsumido += litros;
}

void Player::Relogio(const std::string& texto) {
    if (PainelViagem* p = Painel()) p->Relogio(texto);
}
