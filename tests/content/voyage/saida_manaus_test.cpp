// Every vessel class leaves the Manaus harbour from its start position in every control
// mode without running aground: a new voyage on the authored world, the vessel sailed by a
// helmsman who works the mode's own controls of the HUD (the hold buttons, the wheel, the
// levers, the keys) and goes on until it is out in the river, 150 units down the route from
// where it set out (at least to the route's 400 mark, past the harbour's mouth).
//
// The way is the autopilot's: it says which of "w", "s", "a" and "d" it would hold, and the
// helmsman's hands turn that into the mode's controls, as a player with the mode's widgets
// would: a held key is a held button (one hand on each button a touch screen needs), the
// wheel held over to its limit or let go to come back, the throttle lever where the keys
// would have the power and the reverser flipped astern at low throttle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "catalog/biblioteca.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/ui/input.h"
#include "platform/ui/slider.h"
#include "records/sistema.h"
#include "screen/preparacao.h"
#include "screen/tela_jogo.h"
#include "voyage/botao.h"
#include "voyage/controles.h"
#include "voyage/piloto_automatico.h"
#include "voyage/player.h"
#include "voyage/volante.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"

namespace {

constexpr float kQuadro = 1.0f / 60.0f;

/// The helmsman's hands on the controls of one mode.
class Mãos {
public:
    Mãos(int modo, TelaJogo& tela) : modo_(modo), tela_(tela) {}

    /// Works the controls for the keys the pilot holds this frame.
    void Passo(const engine::Input& input, const Player& jogador) {
        const bool w = input.getKey("w"), s = input.getKey("s"), a = input.getKey("a"), d = input.getKey("d");
        switch (static_cast<ModoControle>(modo_)) {
        case ModoControle::Teclado: return;  // the keys themselves
        case ModoControle::Botões:
            Segurar(tela_.BotãoDireita.get(), d);
            Segurar(tela_.BotãoEsquerda.get(), a && !d);
            [[fallthrough]];
        case ModoControle::Básico:
            Segurar(tela_.BotãoAcelerar.get(), w);
            Segurar(tela_.BotãoDesacelerar.get(), s);
            break;
        case ModoControle::Manete: Alavancas(jogador, w, s); break;
        }
        if (modo_ == static_cast<int>(ModoControle::Básico) || modo_ == static_cast<int>(ModoControle::Manete))
            Volante(d ? 1 : a ? -1 : 0);
    }

private:
    static void Segurar(Botão* b, bool segurar) {
        if (b) b->Pressionando = segurar;
    }

    // Round the wheel's rim as the pointer would go, at most 10° a frame (a quick hand),
    // over to the limit the pilot's key asks for; let go when it asks for none.
    void Volante(int lado) {
        ::Volante* v = tela_.volante.get();
        if (!v) return;
        const engine::Vec2 c = v->centerPoint;
        auto naBorda = [&](float graus) {
            const float r = graus * 3.1415927f / 180.0f;
            return engine::Vec2(c.x + 80 * std::sin(r), c.y - 80 * std::cos(r));
        };
        if (lado == 0) {
            if (v->wheelBeingHeld) v->PointerUp(naBorda(mão_));
            return;
        }
        if (!v->wheelBeingHeld) {
            mão_ = 0;
            v->PointerDown(naBorda(mão_));
        }
        const float alvo = lado * v->maximumSteeringAngle;
        if (std::fabs(v->wheelAngle - alvo) > 0.5f) {
            mão_ += std::clamp(alvo - v->wheelAngle, -10.0f, 10.0f);
            v->Drag(naBorda(mão_));
        }
    }

    // The throttle where the keys would have taken the power this frame; the reverser only
    // moves with the throttle at 0.1 or below, as the HUD allows.
    void Alavancas(const Player& jogador, bool w, bool s) {
        engine::Slider* potência = tela_.ManetePotencia.get();
        engine::Slider* reversor = tela_.ManeteRedutor.get();
        if (!potência || !reversor) return;
        const float P = static_cast<float>(jogador.PotenciaMotor());
        if (P <= 0) return;
        float C = jogador.Potencia;
        if (w && C < P) C += 0.01f * P;
        if (s && C > -0.3f * P) C -= 0.01f * P;
        const float ré = C < 0 ? -1.0f : 1.0f;
        if (reversor->value() != ré) {
            if (potência->value() > 0.1f) {
                potência->setValue(0);  // throttle back first, then the reverser
                return;
            }
            reversor->setValue(ré);
        }
        potência->setValue(std::clamp(C < 0 ? -C / (0.3f * P) : C / P, 0.0f, 1.0f));
    }

    int modo_;
    TelaJogo& tela_;
    float mão_ = 0;  ///< where the hand is on the wheel's rim, degrees from the top
};

const char* const kModos[] = {"Basico", "Botoes", "Manete", "Teclado"};

// The shortest vessel of the class: the one a player starts the class with.
ConfBarco* MaisCurto(Biblioteca& b, const std::string& classe) {
    ConfBarco* barco = nullptr;
    for (auto& e : b.Embarcações)
        if (e && e->Classe == classe && (!barco || e->Comprimento < barco->Comprimento)) barco = e.get();
    return barco;
}

// The engine that gives the vessel, full as an outbound voyage starts, a target speed at
// full power nearest to 2 units/s (12 knots): what a player would fit to sail it.
int MotorDeCruzeiro(Biblioteca& b, ConfBarco& barco) {
    for (auto& g : barco.Embarcados)
        if (g) g->Quantidade = g->Capacidade;
    const ConfReves* reves = b.RevesDe(barco);
    const int rev = reves ? reves->Reversão : 0;
    const float casco = static_cast<float>(barco.PesoAtual(rev) + (reves ? reves->PesoBruto : 0));
    int melhor = 1;
    float erro = 1e9f;
    for (std::size_t i = 0; i < b.Motores.size(); ++i) {
        const ConfMotor* m = b.Motores[i].get();
        if (!m) continue;
        const float v = static_cast<float>(m->Potencia) * 55 / (casco + static_cast<float>(m->PesoBruto));
        if (std::fabs(v - 2) < erro) {
            erro = std::fabs(v - 2);
            melhor = static_cast<int>(i + 1);
        }
    }
    return melhor;
}

using Caso = std::tuple<const char*, int>;

class SaidaManaus : public ::testing::TestWithParam<Caso> {};

// A new outbound voyage on "Manaus - Itacoatiara" in the vessel, with a reverser, the
// engine given and a full tank, in control mode `modo`: from the class's start position.
Player* NovaViagem(CenaDeTeste& c, ConfBarco& barco, int motor, int modo) {
    engine::World& w = *c.w;
    Biblioteca& b = *c.partilhado.biblioteca;
    barco.IndexReves = 1;
    barco.IndexMotor = motor;
    barco.Combustivel = static_cast<float>(barco.CapTanque());
    b.BarcoDef = &barco;
    c.partilhado.sistema->Controles = modo;
    Configuracoes config;
    config.Controles = modo;
    EXPECT_TRUE(Sistema::SalvarConfiguracoes(config));
    Partida novo;
    novo.Municipio = 1;
    novo.Sentido = -1;
    Sistema::SalvarViagem(novo);
    engine::Ref<Preparação> prep = MontarTelaPreparacao(w, c.cena, c.partilhado);
    w.step(kQuadro);
    prep->DefMunicípio->setValue(1);
    prep->DefinirLinha->setValue(0);
    prep->IniciarPartida();
    Player* j = prep->ObjetoPlayer.get();
    w.step(kQuadro);
    return j;
}

// Every hull of the catalog lies afloat at its class's start position: one that touched the
// quay there would be put back there every frame and could never sail.
TEST(SaidaManaus, EveryCatalogVesselStartsAfloat) {
    CenaDeTeste c;
    std::vector<ConfBarco*> barcos;
    for (auto& e : c.partilhado.biblioteca->Embarcações)
        if (e) barcos.push_back(e.get());
    ASSERT_EQ(barcos.size(), 27u);
    for (ConfBarco* barco : barcos) {
        CenaDeTeste nova;
        ConfBarco* esse = nullptr;
        for (auto& e : nova.partilhado.biblioteca->Embarcações)
            if (e && e->Código() == barco->Código()) esse = e.get();
        ASSERT_NE(esse, nullptr);
        Player* j = NovaViagem(nova, *esse, 1, static_cast<int>(ModoControle::Teclado));
        ASSERT_NE(j, nullptr) << barco->Código();
        for (int i = 0; i < 30; ++i) nova.w->step(kQuadro);
        EXPECT_EQ(j->Encalhes(), 0) << barco->Código() << " is aground at its start position "
                                    << j->PosiçãoPartida().x << " " << j->PosiçãoPartida().z;
    }
}

TEST_P(SaidaManaus, LeavesTheHarbourWithTheModesControlsWithoutGrounding) {
    const std::string classe = std::get<0>(GetParam());
    const int modo = std::get<1>(GetParam());
    CenaDeTeste c;
    engine::World& w = *c.w;
    Biblioteca& b = *c.partilhado.biblioteca;
    Sistema& s = *c.partilhado.sistema;
    ConfBarco* barco = MaisCurto(b, classe);
    ASSERT_NE(barco, nullptr) << classe;
    Player* j = NovaViagem(c, *barco, MotorDeCruzeiro(b, *barco), modo);
    ASSERT_NE(j, nullptr);
    auto* tela = dynamic_cast<TelaJogo*>(j->Painel());
    ASSERT_NE(tela, nullptr);

    const MapaRio& mapa = c.geo->mundo->mapa();
    const RotaRio& rota = mapa.rota();
    const engine::Vec3 partida = j->object().position();
    const float deRota = rota.projetar(partida.x, partida.z).aoLongo;
    const engine::Vec3 alvo = rota.pontoEm(std::max(400.0f, deRota + 150));
    PilotoAutomatico piloto(&mapa, alvo, 3);
    Mãos mãos(modo, *tela);

    const std::string quem = barco->Código() + " with " + b.Motores[static_cast<std::size_t>(barco->IndexMotor - 1)]->Código() +
                             " in mode " + kModos[modo];
    int quadros = 0;
    PilotoAutomatico::Estado estado = PilotoAutomatico::Estado::Navegando;
    const int limite = 60 * 900;
    float lemeMax = 0;
    while (estado == PilotoAutomatico::Estado::Navegando && quadros < limite) {
        // The pilot only sails by the keys; it is asked which it would hold, and the hands
        // work the mode's controls from them.
        s.Controles = static_cast<int>(ModoControle::Teclado);
        estado = piloto.Passo(w, *j);
        s.Controles = modo;
        mãos.Passo(w.input(), *j);
        w.step(kQuadro);
        ++quadros;
        ASSERT_EQ(j->Encalhes(), 0) << quem << " ran aground at " << j->PosiçãoSegura().x << " "
                                    << j->PosiçãoSegura().z << " after " << quadros / 60 << " s";
        if (tela->volante) lemeMax = std::max(lemeMax, std::fabs(tela->volante->wheelAngle));
    }
    ASSERT_EQ(estado, PilotoAutomatico::Estado::Chegou) << quem << ": " << piloto.Motivo() << " after " << quadros / 60 << " s";
    const engine::Vec3 fim = j->object().position();
    EXPECT_GE(rota.projetar(fim.x, fim.z).aoLongo - deRota, 100.0f) << quem;
    std::printf("%s: out in %.0f s of game time, at %.0f %.0f\n", quem.c_str(), quadros * kQuadro, fim.x, fim.z);
}

std::string Nome(const ::testing::TestParamInfo<Caso>& i) {
    return std::string(std::get<0>(i.param)) + "_" + kModos[std::get<1>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Classes, SaidaManaus,
                         ::testing::Combine(::testing::Values("LAN", "AJT", "EXP", "PSC", "NAV", "CLS", "BAR", "FRY",
                                                              "RBC", "BOI", "TNQ"),
                                            ::testing::Values(0, 1, 2, 3)),
                         Nome);

}  // namespace
