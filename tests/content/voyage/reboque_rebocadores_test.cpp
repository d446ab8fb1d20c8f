// Tugs from the weakest a new player can fit out to the strongest push the loaded barge of
// the Manaus terminal, under the autopilot, out of the harbour to the Careiro uncoupling
// point, and on the return leg from there back into the harbour to the return marker,
// without once running aground.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ciclo_reboque.h"

using namespace ciclo_reboque;

namespace {

struct Rebocador {
    const char* nome;
    const char* código;
    int motor;  ///< 1-based place in the shop's engine list
    int reves;  ///< same, reversers
};

// The shop's engines run from the Jaraqui 60 (1) to the Colosso 1800 (13), the reversers
// from the Tupã R1 (1); each hull takes what its support carries. The Jaraqui 60 pushes
// the full barge at 0.12 units/s, the Andiroba 1200 at 2.
const Rebocador kRebocadores[] = {
    {"CurupiraJaraqui60", "RBC14-5.5", 1, 1},
    {"CurupiraMapara180", "RBC14-5.5", 7, 2},
    {"CurupiraSumauma600", "RBC14-5.5", 10, 5},
    {"GaviaoJaraqui60", "RBC22-8.5", 1, 1},
    {"GaviaoMapara280", "RBC22-8.5", 8, 2},
    {"GaviaoAndiroba1200", "RBC22-8.5", 12, 5},
};

std::string Lugares(const std::vector<engine::Vec3>& v) {
    std::ostringstream s;
    for (const auto& p : v) s << " (" << p.x << ", " << p.z << ")";
    return s.str();
}

class ReboqueRebocadores : public ::testing::TestWithParam<Rebocador> {};

}  // namespace

TEST_P(ReboqueRebocadores, PushTheManausBargeToTheUncouplingPointsWithoutGrounding) {
    const Rebocador& r = GetParam();
    Ciclo t;
    t.w.registerScene("MenudeJogo", [](engine::World&) {});
    ASSERT_NE(t.Equipar(r.código, r.motor, r.reves), nullptr);

    // Outbound: coupled at the terminal, out of the harbour and down to the point.
    t.Iniciar();
    Reboque* balsa = t.Carreteira();
    ASSERT_NE(balsa, nullptr);
    const std::string destino = t.j->Destino ? t.j->Destino->name() : std::string();
    t.Pilotar("Balsa Carreteira");
    ASSERT_EQ(t.j->Balsa.get(), balsa) << "coupled at the terminal";
    t.Pilotar("Desacoplamento do Careiro");
    EXPECT_TRUE(t.encalhes.empty()) << "aground at" << Lugares(t.encalhes);
    t.Esperar(30);
    ASSERT_TRUE(t.tela->BotãoAcopl && t.tela->BotãoAcopl->activeSelf()) << "at the uncoupling point";
    t.tela->DesacoplarRebocador();
    // The leg ends near the port rather than alongside it: what is tried here is pushing the
    // barge, not a tug alone leaving a berth.
    t.Pilotar(destino);
    t.Contatar();
    t.Concluir();

    // Inbound: coupled again where it was left, heading downstream near the bank, it has to
    // come round with the barge before it can go up to the harbour.
    t.encalhes.clear();
    t.c.cena = MontarCenaViagem(t.w);
    t.Iniciar();
    balsa = t.Carreteira();
    ASSERT_NE(balsa, nullptr);
    t.Pilotar("Balsa Carreteira");
    ASSERT_EQ(t.j->Balsa.get(), balsa) << "coupled again";
    t.Pilotar("Retorno da balsa");
    EXPECT_TRUE(t.encalhes.empty()) << "aground at" << Lugares(t.encalhes);
    t.Esperar(30);
    ASSERT_TRUE(t.tela->BotãoAcopl->activeSelf()) << "at the return marker";
}

INSTANTIATE_TEST_SUITE_P(Rebocadores, ReboqueRebocadores, ::testing::ValuesIn(kRebocadores),
                         [](const ::testing::TestParamInfo<Rebocador>& i) { return std::string(i.param.nome); });
