// The progress snapshot of the live state.
#include <gtest/gtest.h>

#include "frota_de_teste.h"
#include "pasta_temporaria.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

namespace {

struct CasoSnapshot {
    const char* nome;
    std::vector<int> frota;  ///< catalog indices, in fleet order
    int escolhido;           ///< catalog index of BarcoDef, -1 none
};

// Builds a catalog of two vessels, LAN at index 0 and BAR at index 1, that differ in each copied
// field except Título. A value taken from the wrong vessel therefore shows up. The fleet and the
// chosen vessel are left empty for the test body to fill.
class Snapshot : public ::testing::TestWithParam<CasoSnapshot> {
protected:
    void SetUp() override {
        biblioteca = m.mundo->createPersistent("Biblioteca")->addComponent<Biblioteca>();
        // The order of these two calls fixes the catalog indices that the cases below refer to.
        ConfBarco* a = adicionarModelo(*m.mundo, *biblioteca, "LAN", 12, 2.4f);
        a->Título = true;
        a->Nomeclatura = "Tucunaré";
        a->Registro = "Manaus";
        a->Pinturas = "1,2,3";
        a->Combustivel = 55.5f;
        a->Fretante = 0;
        a->TotalPneus = 4;
        a->IndexMotor = 2;
        a->IndexReves = 1;
        ConfBarco* c = adicionarModelo(*m.mundo, *biblioteca, "BAR", 20, 5);
        c->Título = true;
        c->Nomeclatura = "Boto";
        c->Registro = "Santarém";
        c->Pinturas = "0,0";
        c->Combustivel = 300;
        c->Fretante = 2;
        c->TotalPneus = 0;
        c->IndexMotor = 0;
        c->IndexReves = 3;
        // The five counters have different values, so two of them swapped in the copy would be
        // noticed.
        m.sistema->Ads = 4;
        m.sistema->Moedas = 777;
        m.sistema->Experiencia = 120;
        m.sistema->Gemas = 9;
        m.sistema->Nivel = 2;
    }
    MundoDeTeste m;
    Biblioteca* biblioteca = nullptr;
};

}  // namespace

TEST_P(Snapshot, CopiaContadoresEFrotaNaOrdemDaFrota) {
    const CasoSnapshot& caso = GetParam();
    // The fleet refers to the catalog entries themselves. For {1, 0} BAR goes in first, so a
    // snapshot that followed the catalog order would fail.
    for (int i : caso.frota) biblioteca->Frota.push_back(biblioteca->Embarcações[static_cast<std::size_t>(i)]);
    // Independent of the fleet: one case chooses a vessel while the fleet is empty, and its code
    // must still be recorded.
    if (caso.escolhido >= 0) biblioteca->BarcoDef = biblioteca->Embarcações[static_cast<std::size_t>(caso.escolhido)];

    DadosGerais d(*biblioteca, *m.sistema);

    EXPECT_EQ(d.Ads, 4);
    EXPECT_EQ(d.Moedas, 777);
    EXPECT_EQ(d.Experiencia, 120);
    EXPECT_EQ(d.Gemas, 9);
    EXPECT_EQ(d.Nivel, 2);
    // The live state has no source for these three, so the snapshot leaves them null.
    EXPECT_FALSE(d.Usuario || d.Senha || d.DataEnvio);
    if (caso.escolhido < 0) EXPECT_FALSE(d.EmbJogador.has_value());
    else EXPECT_EQ(d.EmbJogador, biblioteca->Embarcações[static_cast<std::size_t>(caso.escolhido)]->Código());

    const std::size_t n = caso.frota.size();
    // The lists are parallel: entry k of each describes the same vessel. Each must have one entry
    // per fleet vessel, or reading them back by position would mix vessels up.
    for (std::size_t len : {d.Titulo.size(), d.Codigos.size(), d.Nomeclatura.size(), d.PortoRegistro.size(),
                            d.Pinturas.size(), d.Combustivel.size(), d.Fretante.size(), d.Defensas.size(),
                            d.Motores.size(), d.Reversores.size()})
        EXPECT_EQ(len, n);
    // The second bound is needed because the length checks above do not stop the test; a short
    // list should give failures, not a read past its end.
    for (std::size_t k = 0; k < n && k < d.Codigos.size(); ++k) {
        // Goes from the place in the fleet to the catalog entry: with {1, 0}, k = 0 is BAR.
        const ConfBarco& b = *biblioteca->Embarcações[static_cast<std::size_t>(caso.frota[k])];
        EXPECT_EQ(d.Codigos[k], b.Código());
        EXPECT_EQ(d.Titulo[k], b.Título);
        EXPECT_EQ(d.Nomeclatura[k], b.Nomeclatura);
        EXPECT_EQ(d.PortoRegistro[k], b.Registro);
        EXPECT_EQ(d.Pinturas[k], b.Pinturas);
        EXPECT_EQ(d.Combustivel[k], b.Combustivel);
        EXPECT_EQ(d.Fretante[k], b.Fretante);
        // From here the record and the vessel use different names for the same value, which makes
        // these pairs the easiest to cross by mistake.
        EXPECT_EQ(d.Defensas[k], b.TotalPneus);
        EXPECT_EQ(d.Motores[k], b.IndexMotor);
        EXPECT_EQ(d.Reversores[k], b.IndexReves);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Snapshot,
                         ::testing::Values(CasoSnapshot{"frota_vazia_sem_escolhido", {}, -1},
                                           CasoSnapshot{"frota_vazia_com_escolhido", {}, 0},
                                           CasoSnapshot{"duas_sem_escolhido", {0, 1}, -1},
                                           CasoSnapshot{"duas_fora_de_ordem_com_escolhido", {1, 0}, 1}),
                         [](const ::testing::TestParamInfo<CasoSnapshot>& i) { return std::string(i.param.nome); });

TEST(SnapshotCodigo, CodigoDoEscolhidoSegueOFormatoDoCatalogo) {
    MundoDeTeste m;
    auto* b = m.mundo->createPersistent("Biblioteca")->addComponent<Biblioteca>();
    b->BarcoDef = adicionarModelo(*m.mundo, *b, "LAN", 12, 2.4f);
    // Class, length, hyphen and width: 12 is written without decimals and 2.4 with one. Saves hold
    // this text to identify the chosen vessel, so a change of format would break the link to
    // existing files.
    EXPECT_EQ(DadosGerais(*b, *m.sistema).EmbJogador, std::optional<std::string>("LAN12-2.4"));
}

// A snapshot saved and read back, then imported, gives the same fleet and chosen vessel.
TEST(SnapshotCodigo, SnapshotSalvoEImportadoDevolveAFrota) {
    MundoDeTeste m;
    auto* b = m.mundo->createPersistent("Biblioteca")->addComponent<Biblioteca>();
    // Gives LAN10-2, LAN11-2 and LAN12-2. The middle one is used below, so that neither "first"
    // nor "last" would be a lucky answer.
    adicionarModelos(*m.mundo, *b, 3);
    ConfBarco* segundo = b->Embarcações[1].get();
    segundo->Título = true;
    segundo->Nomeclatura = "Jaraqui";
    segundo->Combustivel = 12.5f;
    b->Frota.emplace_back(segundo);
    b->BarcoDef = segundo;
    ASSERT_TRUE(Sistema::SalvarDados(DadosGerais(*b, *m.sistema)));

    // Clears the name in memory, so "Jaraqui" can come back only from the file.
    segundo->Nomeclatura.clear();
    DadosGerais lido = Sistema::CarregarDados();
    // The library is started again before the import, as after a load. The vessel was already in
    // Frota, so the size of 1 expected below also means that it is not listed twice.
    b->InicializarBiblioteca();
    float p = 0;
    // The import is spread over several calls, each returning the progress so far. With three
    // templates in the catalog, the value after the third call must be 1.
    for (int i = 0; i < 3; ++i) p = b->ImportarDados(lido);
    EXPECT_FLOAT_EQ(p, 1.0f);
    ASSERT_EQ(b->Frota.size(), 1u);
    // Compared by address: the import has to point at the existing catalog entry, not at a copy of
    // it.
    EXPECT_EQ(b->Frota[0].get(), segundo);
    EXPECT_EQ(b->BarcoDef.get(), segundo);
    EXPECT_EQ(segundo->Nomeclatura, "Jaraqui");
    EXPECT_FLOAT_EQ(segundo->Combustivel, 12.5f);
}
