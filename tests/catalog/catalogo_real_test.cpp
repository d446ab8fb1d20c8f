// The authored catalog with its real models: import of a saved fleet, looks, voyage set-up.
#include <gtest/gtest.h>

#include <set>

#include "barco_de_teste.h"
#include "content/vessels/catalogo_autorado.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

namespace {

// Gives each test its own world with the authored catalog assembled in it. Members are built in
// declaration order and rely on it: world takes its configuration from dir, and bib is created in
// world. Destruction runs in reverse, so the directory outlives the world.
class CatalogoReal : public ::testing::Test {
protected:
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    Biblioteca* bib = world.createPersistent("Biblioteca")->addComponent<Biblioteca>();

    void SetUp() override {
        std::string erro;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use bib
        // without checking the assembly again.
        ASSERT_TRUE(MontarCatálogoAutorado(*bib, world, &erro)) << erro;
        ASSERT_GE(bib->Embarcações.size(), 25u);
    }
    ConfBarco* porCodigo(const std::string& codigo) {
        for (auto& b : bib->Embarcações)
            if (b->Código() == codigo) return b.get();
        return nullptr;
    }
};

TEST_F(CatalogoReal, ImportsASavedFleetInCatalogOrderWithItsLooks) {
    const std::string bar = bib->SolicitarListaEmbarcação("BAR").at(0)->Código();
    const std::string lan = bib->SolicitarListaEmbarcação("LAN").at(1)->Código();
    DadosGerais d;
    // The saved order is BAR, NAV, LAN, unlike the catalog's, and no model has the code NAV1-1.
    // That name is wrapped in std::string so that all three pairs have one type, which the braced
    // list needs.
    for (const auto& [codigo, porto] : {std::pair{bar, "Belém"}, std::pair{std::string("NAV1-1"), "Manaus"},
                                        std::pair{lan, "PortoVelho"}}) {
        // The lists run in parallel: one index describes one vessel, so each pass must append to
        // all of them.
        d.Titulo.push_back(true);
        d.Codigos.push_back(codigo);
        d.Nomeclatura.push_back("Estrela " + codigo);
        d.PortoRegistro.push_back(porto);
        d.Pinturas.push_back("3,3,3,3,3,3,3,2,0,0,1,0,0,1,0,5,6,2,1,1,0,0,4");
        d.Combustivel.push_back(42);
        d.Fretante.push_back(0);
        d.Defensas.push_back(2);
        d.Motores.push_back(1);
        d.Reversores.push_back(1);
    }
    d.EmbJogador = bar;

    bib->InicializarBiblioteca();
    std::vector<float> fracoes;
    float p = 0;
    while (p < 1.0f && fracoes.size() < 100) fracoes.push_back(p = bib->ImportarDados(d));
    EXPECT_EQ(fracoes.size(), bib->Embarcações.size());
    EXPECT_EQ(fracoes.back(), 1.0f);

    // Three vessels were saved but two arrive, because the entry with the unknown code is dropped
    // without stopping the import.
    ASSERT_EQ(bib->Frota.size(), 2u);
    EXPECT_EQ(bib->Frota[0]->Código(), lan);  // "LAN" comes before "BAR" in the catalog
    EXPECT_EQ(bib->Frota[1]->Código(), bar);
    EXPECT_EQ(bib->BarcoDef->Código(), bar);
    ConfBarco& b = *bib->Frota[1];
    EXPECT_EQ(b.Bombordo->text, "Estrela " + bar);
    // Belém is a port of Pará, the third flag, and PortoVelho one of Rondônia, the fourth.
    EXPECT_EQ(b.Bandeira->materials.at(0), bib->Bandeiras[2]);
    EXPECT_EQ(bib->Frota[0]->Bandeira->materials.at(0), bib->Bandeiras[3]);
    EXPECT_EQ(b.VesselMalha->materials.at(0), bib->Colorações[3]);
    EXPECT_TRUE(b.Vidro->enabled());
    EXPECT_TRUE(b.Acessorio->child(0)->activeSelf());
    EXPECT_FALSE(b.Defensas->child(2)->activeSelf());
    EXPECT_EQ(b.Embarcados[0]->Capacidade, static_cast<int>(b.Cadeira->childCount()) - 1);
    EXPECT_GT(bib->PreçoVendaEmbarcação(b), b.PreçoValor());

    // Every other entry is a plain catalog model.
    for (auto& e : bib->Embarcações)
        if (e.get() != &b && e.get() != bib->Frota[0].get()) {
            EXPECT_FALSE(e->Título);
            EXPECT_FALSE(e->Defensas->activeSelf());
        }
}

// Runs the voyage steps in the order they depend on: set-up first, then loading, draught and water
// effects.
TEST_F(CatalogoReal, EveryModelSailsThroughSetUpDraughtAndWaterEffects) {
    std::set<std::string> codigos;
    for (auto& modelo : bib->Embarcações) {
        SCOPED_TRACE(modelo->Código());
        EXPECT_TRUE(codigos.insert(modelo->Código()).second);
        auto* casco = world.createObject("Movel");
        ConfBarco* b = world.instantiate(*modelo, casco);
        b->ConfigurarEmbarcação();
        ASSERT_EQ(b->Aguas.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(b->Aguas[i]) << i;
        // Full cargo gives the deepest draught this test reaches. It must still lie below the
        // surface and within Empuxo, with a small allowance for rounding.
        for (auto& g : b->Embarcados) g->Quantidade = g->Capacidade;
        b->EmpuxoEmbarcação();
        const float d = -b->object().localPosition().y;
        EXPECT_GT(d, 0.0f);
        EXPECT_LT(d, b->Empuxo + 1e-4f);
        for (float v : {0.0f, 0.51f, 3.0f, 6.0f, 10.0f}) b->AguaLancha(v);
        EXPECT_TRUE(b->AguasObj->activeSelf());
        // Destroying the parent removes the vessel under it as well, so copies do not pile up in
        // the world from model to model.
        world.destroy(casco);
    }
}

}  // namespace
