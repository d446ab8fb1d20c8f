// The stored preference keys: their forms and their values on a fresh store.
#include <gtest/gtest.h>

#include <set>

#include "pasta_temporaria.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"

// Pairs a key as the code builds it with the literal text it must have.
struct CasoChave {
    std::string construida;
    std::string esperada;
};

class FormaDasChaves : public ::testing::TestWithParam<CasoChave> {};

// Compares the exact text because a value is found only under the key it was stored with: one
// changed character would make saved values read as absent.
TEST_P(FormaDasChaves, ConstrutoresDaoOTextoExato) { EXPECT_EQ(GetParam().construida, GetParam().esperada); }

// Numbers are written in their shortest form inside a key: 40 gives "40" and 32.5 gives "32.5", so
// Balsa(14, 40, 12) is "14RBQ40-12". Accents and spaces in names are kept.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormaDasChaves,
    ::testing::Values(CasoChave{Chave::Balsa(14, 40, 12), "14RBQ40-12"},
                      CasoChave{Chave::Balsa(12, 32.5f, 8.25f), "12RBQ32.5-8.25"},
                      CasoChave{Chave::Balsa(16, 2.4f, 100), "16RBQ2.4-100"},
                      CasoChave{Chave::Cor("LAN12-2.4", 5), "CorLAN12-2.4-5"},
                      CasoChave{Chave::Acs("BAR20-5"), "AcsBAR20-5"},
                      CasoChave{Chave::Pnu("NAV30-8", 1), "PnuNAV30-8-1"},
                      CasoChave{Chave::Por("FRY40-10", 0), "PorFRY40-10-0"},
                      CasoChave{Chave::Emb("RBC15-6"), "EmbRBC15-6"},
                      CasoChave{Chave::Mot("Yamaha-40"), "MotYamaha-40"},
                      CasoChave{Chave::Rev("Twin Disc-3"), "RevTwin Disc-3"},
                      CasoChave{Chave::Galões, "Galões"}, CasoChave{Chave::Veículos, "Veículos"},
                      CasoChave{Chave::BalsaAcopladaY, "BalsaAcoplada_Y"}));

TEST(TextoDeNumero, SeteAlgarismosSemZerosAoFinal) {
    EXPECT_EQ(TextoDeFloat(12.0f), "12");
    EXPECT_EQ(TextoDeFloat(2.4f), "2.4");
    // The float nearest to 0.1 is slightly larger and would show as 0.100000001 with nine digits;
    // seven digits hide the difference.
    EXPECT_EQ(TextoDeFloat(0.1f), "0.1");
    EXPECT_EQ(TextoDeFloat(-3.5f), "-3.5");
    // Uses the full seven digits and must not switch to exponent form.
    EXPECT_EQ(TextoDeFloat(1234567.0f), "1234567");
}

TEST(ChavesDeCarga, CamadasOnzeADezessete) {
    EXPECT_STREQ(Chave::Carga(11), "Passageiros");
    EXPECT_STREQ(Chave::Carga(16), "Galões");
    EXPECT_STREQ(Chave::Carga(17), "Veículos");
    // Outside 11 to 17 the result is null, so a caller must check it before using it as text.
    EXPECT_EQ(Chave::Carga(10), nullptr);
    EXPECT_EQ(Chave::Carga(18), nullptr);
}

TEST(ChavesNovas, TodaChaveLeZeroNumArmazenamentoNovo) {
    MundoDeTeste m;
    engine::Preferences& p = m.mundo->preferences();
    // Each list is read with the getter of its own type, and a key never written has to read as 0.
    for (const char* k : Chave::FixasInt) EXPECT_EQ(p.getInt(k), 0) << k;
    for (const char* k : Chave::FixasFloat) EXPECT_EQ(p.getFloat(k), 0.0f) << k;
    const std::string codigo = "LAN12-2.4";
    // Built keys follow the same rule; the loops run over the numbered variants, 0 to 7 here and 0
    // to 1 below.
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(p.getInt(Chave::Cor(codigo, n)), 0);
    for (int n = 0; n <= 1; ++n) {
        EXPECT_EQ(p.getInt(Chave::Pnu(codigo, n)), 0);
        EXPECT_EQ(p.getInt(Chave::Por(codigo, n)), 0);
    }
    EXPECT_EQ(p.getInt(Chave::Acs(codigo)), 0);
    EXPECT_EQ(p.getInt(Chave::Emb(codigo)), 0);
    EXPECT_EQ(p.getInt(Chave::Mot("Yamaha-40")), 0);
    EXPECT_EQ(p.getInt(Chave::Rev("ZF-2")), 0);
    EXPECT_EQ(p.getInt(Chave::Balsa(14, 40, 12)), 0);
    // Reading creates nothing on disk.
    EXPECT_TRUE(m.pasta.conteudo().empty());
}

TEST(ChavesNovas, CadaChaveFixaEUnica) {
    // One set serves both lists, so a key present among the integers and again among the floats
    // fails too. insert reports false in second when the text is already there.
    std::set<std::string> todas;
    for (const char* k : Chave::FixasInt) EXPECT_TRUE(todas.insert(k).second) << k;
    for (const char* k : Chave::FixasFloat) EXPECT_TRUE(todas.insert(k).second) << k;
}
