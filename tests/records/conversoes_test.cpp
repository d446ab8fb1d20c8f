// Colour-list text form and the two-decimal truncation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "records/sistema.h"

// One list and its exact text. The same pair is checked in both directions, so texto has to be
// precisely what the writer produces for lista, not merely something the parser would accept.
struct CasoLista {
    std::vector<int> lista;
    std::string texto;
};

class ListaDeCores : public ::testing::TestWithParam<CasoLista> {};

TEST_P(ListaDeCores, TextoEListaSaoInversos) {
    EXPECT_EQ(Sistema::VetorIntParaString(GetParam().lista), GetParam().texto);
    EXPECT_EQ(Sistema::StringParaVetorInt(GetParam().texto), GetParam().lista);
}

// The empty list pairs with the empty text, so an empty text must read back as no elements and not
// as a single 0. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an
// int and the minus would apply to a wider type.
INSTANTIATE_TEST_SUITE_P(Casos, ListaDeCores,
                         ::testing::Values(CasoLista{{3, 0, 12}, "3,0,12"}, CasoLista{{}, ""}, CasoLista{{7}, "7"},
                                           CasoLista{{-4, 2147483647, -2147483647 - 1}, "-4,2147483647,-2147483648"},
                                           CasoLista{std::vector<int>(23, 0),
                                                     "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));

TEST(ListaDeCoresTexto, VinteETresZerosTemQuarentaECincoCaracteres) {
    // 23 digits plus the 22 commas between them give 45; no separator follows the last number.
    EXPECT_EQ(Sistema::VetorIntParaString(std::vector<int>(23, 0)).size(), 45u);
    EXPECT_EQ(Sistema::VetorIntParaString({3, 0, 12}).size(), 6u);
}

// Texts the game did not write must not crash the parse; bad pieces read as 0.
TEST(ListaDeCoresTexto, PedacosInvalidosViramZero) {
    // Echo is a process-wide switch, so it is turned back on at the end. The checks between are
    // EXPECT, which carry on after a failure, so that last line is still reached.
    engine::log::setEcho(false);
    EXPECT_EQ(Sistema::StringParaVetorInt("1,x,3"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(Sistema::StringParaVetorInt("1,,3"), (std::vector<int>{1, 0, 3}));
    // The piece after the last comma counts even when empty, so "5," holds two numbers.
    EXPECT_EQ(Sistema::StringParaVetorInt("5,"), (std::vector<int>{5, 0}));
    // The value is above 2147483647. The whole piece becomes 0; it is neither clamped nor wrapped.
    EXPECT_EQ(Sistema::StringParaVetorInt("99999999999"), (std::vector<int>{0}));
    // A piece must be an integer from end to end: the leading 2 is not kept.
    EXPECT_EQ(Sistema::StringParaVetorInt("2.5"), (std::vector<int>{0}));
    engine::log::setEcho(true);
}

struct CasoDecimal {
    float entrada;
    float saida;
};

class Aproximacao : public ::testing::TestWithParam<CasoDecimal> {};

TEST_P(Aproximacao, TruncaParaDuasCasasEmDirecaoAoZero) {
    // Hundredths have no exact binary form, hence the comparison with a few units of float
    // tolerance. The input is printed on failure because the case itself has no name.
    EXPECT_FLOAT_EQ(Sistema::AproximaçãoDecimal(GetParam().entrada), GetParam().saida) << GetParam().entrada;
}

// The negative cases tell truncation from rounding down: -1.239 gives -1.23, where a floor would
// give -1.24, and -0.005 is half a hundredth, so it drops to 0. For 3.0e9 the hundredths would be
// 3.0e11, past the int limit.
INSTANTIATE_TEST_SUITE_P(Casos, Aproximacao,
                         ::testing::Values(CasoDecimal{12.3456f, 12.34f}, CasoDecimal{-1.239f, -1.23f},
                                           CasoDecimal{0.999f, 0.99f}, CasoDecimal{-0.005f, 0.0f},
                                           CasoDecimal{0.0f, 0.0f}, CasoDecimal{7.0f, 7.0f},
                                           CasoDecimal{20000.129f, 20000.12f},
                                           // Beyond the range of the hundredths as int: unchanged.
                                           CasoDecimal{3.0e9f, 3.0e9f}, CasoDecimal{-5.5e10f, -5.5e10f},
                                           CasoDecimal{1.0e38f, 1.0e38f}));

TEST(AproximacaoLimites, NaoNumeroEInfinitoPassamSemFalha) {
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(Sistema::AproximaçãoDecimal(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(Sistema::AproximaçãoDecimal(std::numeric_limits<float>::infinity()),
              std::numeric_limits<float>::infinity());
}
