// Reading the world's data files: the authored files are complete; broken files are refused plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "catalog/data_path.h"
#include "content/world/dados_mundo.h"
#include "content/world/vitrine_mundo.h"
#include "geografia_real.h"

namespace fs = std::filesystem;

namespace {

// Rebuilds the code by which the world's data names a vessel. "%g" drops trailing zeros, so class
// BAR with length 16 and width 4.4 gives "BAR16-4.4", not "BAR16.0-4.4".
std::string códigoDe(const DadosEmbarcação& e) {
    auto texto = [](float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    return e.Classe + texto(e.Comprimento) + "-" + texto(e.Largura);
}

// Both arguments must agree on T exactly, so a string literal cannot be looked up in a vector of
// strings without converting it first.
template <class T>
bool tem(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Works on a private copy of the three data files, so a test can break or delete them without
// touching the authored ones.
class CópiaDosDados : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running in parallel out of each other's
        // directory.
        dir = fs::path(testing::TempDir()) / ("mundo_" + std::to_string(::getpid()) + "_" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, as copy_file fails on a file that already
        // exists. It also lets a test call SetUp again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path origem = fs::path(dataPath("world/rio.json")).parent_path();
        for (const char* f : {"rio.json", "povoados.json", "municipios.json"}) fs::copy_file(origem / f, dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the file's whole content. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before the reader opens it.
    void escrever(const char* nome, const std::string& texto) { std::ofstream(dir / nome, std::ios::binary) << texto; }
    fs::path dir;
};

}  // namespace

TEST(DadosMundo, AuthoredDataIsCompleteForEveryMunicipality) {
    DadosMundo d;
    std::string erro;
    ASSERT_TRUE(LerDadosMundo(fs::path(dataPath("world/rio.json")).parent_path().string(), d, &erro)) << erro;
    // Fatal, because the loop below indexes four municipalities and four expected names.
    ASSERT_EQ(d.municípios.size(), 4u);
    const char* ordem[] = {"Manaus", "Itacoatiara", "Urucurituba", "Parintins"};
    const CatalogoDados& cat = catálogoReal();
    ASSERT_FALSE(cat.Embarcações.empty());
    std::set<std::string> códigos, motores, reversores;
    // Competitors refer to vessels by code and to engines and reversers by Marca; these sets are
    // what those references are looked up in.
    for (const auto& e : cat.Embarcações) códigos.insert(códigoDe(e));
    for (const auto& m : cat.Motores) motores.insert(m.Marca);
    for (const auto& r : cat.Reversores) reversores.insert(r.Marca);
    ASSERT_EQ(d.PortosCidade.size(), 7u);
    for (std::size_t i = 0; i < 4; ++i) {
        const DadosMunicípio& m = d.municípios[i];
        SCOPED_TRACE(m.Nome);
        EXPECT_EQ(m.Nome, ordem[i]);
        ASSERT_FALSE(m.Estagios.empty());
        EXPECT_EQ(m.Estagios.front(), m.Nome);   // interior end first
        EXPECT_EQ(m.Estagios.back(), "Manaus");  // capital end last
        // A municipality has one stage for itself and one for each before it on the way to the
        // capital: Manaus has 1, Parintins 4. With the checks of both ends, this makes a missing
        // stage show.
        EXPECT_EQ(m.Estagios.size(), i + 1);
        EXPECT_FALSE(m.Linhas.empty());
        std::vector<std::string> portos;
        for (const DadosPorto& p : m.Portos) portos.push_back(p.Nome);
        for (const DadosLinha& l : m.Linhas) {
            EXPECT_EQ(l.PoloMunicipio, "Manaus") << l.Nome;
            // The final port must be one of this municipality's own, found by its exact name.
            EXPECT_TRUE(tem(portos, l.PortoFinal)) << l.Nome << " ends at unknown port " << l.PortoFinal;
            // These are zero-based positions in PortosCidade, so with seven ports 0 to 6 are
            // valid.
            for (int k : l.PortosPolo) {
                EXPECT_GE(k, 0);
                EXPECT_LT(k, static_cast<int>(d.PortosCidade.size())) << l.Nome;
            }
        }
        EXPECT_FALSE(m.Portos.empty());
        EXPECT_FALSE(m.Flutuantes.empty());
        EXPECT_FALSE(m.Pontoes.empty());
        EXPECT_FALSE(m.Concorrentes.empty());
        EXPECT_FALSE(m.Desacoplamentos.empty());
        // Each save point is listed in both municipalities it joins. The first and last have one
        // neighbour and the middle two have two, which gives 1 + 2 + 2 + 1 = 6 entries.
        EXPECT_EQ(m.PontosSalvamento.size(), (i == 0 || i == 3) ? 1u : 2u);
        for (const DadosFlutuante& f : m.Flutuantes) {
            // Lateral is a sign and nothing else: 0 or a larger number is refused.
            EXPECT_TRUE(f.Lateral == 1 || f.Lateral == -1) << f.Nome;
            EXPECT_TRUE(tem(std::vector<int>{11, 12, 13, 15}, f.LayerEmb)) << f.Nome << ": a kind a pier can hold";
            EXPECT_FALSE(f.Barcos.empty()) << f.Nome;
        }
        for (const DadosPontão& p : m.Pontoes) {
            EXPECT_GT(p.Quantidade, 0) << p.Nome;
            EXPECT_GT(p.Preco, 0.0f) << p.Nome;
        }
        // Every competitor sails a catalog vessel and finds items carrying its tag.
        std::set<std::string> etiquetas;
        // Tags are gathered from this municipality's ports and piers only, so a competitor whose
        // tag exists just in another one fails below.
        for (const DadosPorto& p : m.Portos) {
            etiquetas.insert(p.BarcosC.begin(), p.BarcosC.end());
            etiquetas.insert(p.BarcosP.begin(), p.BarcosP.end());
        }
        for (const DadosFlutuante& f : m.Flutuantes) etiquetas.insert(f.Barcos.begin(), f.Barcos.end());
        for (const DadosConcorrente& c : m.Concorrentes) {
            EXPECT_TRUE(códigos.count(c.Embarcação)) << c.Nome << ": " << c.Embarcação;
            EXPECT_TRUE(motores.count(c.Motor)) << c.Nome << ": " << c.Motor;
            EXPECT_TRUE(reversores.count(c.Reversor)) << c.Nome << ": " << c.Reversor;
            EXPECT_TRUE(etiquetas.count(c.TagEmbarque)) << c.Nome << " looks for " << c.TagEmbarque;
            EXPECT_GE(c.HoraDiferenca, 0);
        }
        for (const DadosBalsa& b : m.Balsas) {
            EXPECT_FALSE(b.Carga.empty()) << b.Nome;
            // For a barge 40 long the trigger must lie below -19.99; the 0.01 lets one placed
            // exactly at the stern, at -20, pass.
            EXPECT_LT(b.Acoplamento.z, -b.Comprimento * 0.5f + 0.01f) << b.Nome << ": the trigger sits at the stern";
        }
    }
    // The eleven classes that can start at the capital.
    std::set<std::string> classes;
    for (const PosiçãoInicial& p : d.posiçõesIniciais) classes.insert(p.Classe);
    // Comparing sets ignores order and repeats, but a missing or an extra class fails.
    EXPECT_EQ(classes, (std::set<std::string>{"LAN", "AJT", "EXP", "PSC", "NAV", "CLS", "BAR", "FRY", "RBC", "BOI", "TNQ"}));
}

TEST_F(CópiaDosDados, BrokenFilesAreRefusedWithTheFileNamed) {
    // Three ways to fail: text that does not parse, an entry without its required fields, and a
    // list that is present but empty.
    struct Caso {
        const char* arquivo;
        std::string texto;
        const char* espera;
    } casos[] = {
        {"rio.json", "{ not json", "rio.json is not valid JSON"},
        {"povoados.json", "{\"Povoados\": [{\"Tipo\": \"Cidade\"}]}", "povoados.json: missing or malformed entry"},
        {"municipios.json", "{\"Municipios\": []}", "municipios.json: missing or malformed entry"},
    };
    for (const Caso& c : casos) {
        // Copies the good files afresh, so only this case's file is broken. Otherwise the bad
        // rio.json of the first case would still be there for the next two.
        SetUp();
        escrever(c.arquivo, c.texto);
        DadosMundo d;
        // Three blank towns mark the output: a reader that filled or cleared it before failing
        // would change the count checked below.
        d.povoados.resize(3);
        std::string erro;
        EXPECT_FALSE(LerDadosMundo(dir.string(), d, &erro)) << c.arquivo;
        EXPECT_NE(erro.find(c.espera), std::string::npos) << erro;
        EXPECT_EQ(d.povoados.size(), 3u) << "the output is left as it was";
    }
    // municipios.json still holds the last case's empty list, yet the missing file is what the
    // error must report.
    fs::remove(dir / "rio.json");
    DadosMundo d;
    std::string erro;
    EXPECT_FALSE(LerDadosMundo(dir.string(), d, &erro));
    EXPECT_NE(erro.find("cannot read"), std::string::npos) << erro;
}

TEST(VitrineMundo, PictureNamesArePlainAscii) {
    // Letters go to lower case, accented ones to their plain form, and spaces to underscores;
    // digits and existing underscores stay.
    EXPECT_EQ(nomeDeArquivo("07_Careiro da Várzea"), "07_careiro_da_varzea");
    EXPECT_EQ(nomeDeArquivo("16_Lago do Canaçari_noite"), "16_lago_do_canacari_noite");
    // The closing "!" disappears without leaving an underscore at the end.
    EXPECT_EQ(nomeDeArquivo("São Sebastião do Uatumã!"), "sao_sebastiao_do_uatuma");
}
