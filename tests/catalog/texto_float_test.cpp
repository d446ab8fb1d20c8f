// Floats as text in codes and keys: one form on every machine.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "catalog/conf_barco.h"
#include "records/chaves_preferencias.h"

namespace {

struct Caso {
    float valor;
    const char* texto;
};

constexpr Caso kCasos[] = {
    {12.0f, "12"},       {2.4f, "2.4"},         {8.5f, "8.5"},          {0.1f, "0.1"},
    {3.14159265f, "3.141593"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"}, {0.0f, "0"},
    {-1.5f, "-1.5"},     {100000.0f, "100000"}, {1e-5f, "1e-05"},       {9.999999f, "9.999999"},
};

void ConferirTodos() {
    for (const Caso& c : kCasos) EXPECT_EQ(TextoDeFloat(c.valor), c.texto) << c.texto;
    ConfBarco b;
    b.Classe = "LAN";
    b.Comprimento = 12;
    b.Largura = 2.4f;
    EXPECT_EQ(b.Código(), "LAN12-2.4");
    EXPECT_EQ(Chave::Balsa(14, 40, 12.5f), "14RBQ40-12.5");
}

TEST(TextoDeFloat, GeneralFormatSevenDigitsNoTrailingZeros) { ConferirTodos(); }

/// Switches the C numeric locale to a comma locale for the test, then back.
class LocalComVirgula : public ::testing::Test {
protected:
    void SetUp() override {
        anterior_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* nome : {"de_DE.UTF-8", "de_DE.utf8", "pt_BR.UTF-8", "pt_BR.utf8"})
            if (std::setlocale(LC_NUMERIC, nome)) return;
        // No such locale installed: build one in a temporary directory when the system can.
        dir_ = std::filesystem::temp_directory_path() / ("tucunavi-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            ::setenv("LOCPATH", dir_.c_str(), 1);
            if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return;
        }
        GTEST_SKIP() << "no comma-decimal locale available";
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, anterior_.c_str());
        ::unsetenv("LOCPATH");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string anterior_;
    std::filesystem::path dir_;
};

TEST_F(LocalComVirgula, CodesKeepTheDecimalPoint) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    ASSERT_STREQ(buf, "2,5");  // the locale really is in force
    ConferirTodos();
}

}  // namespace
