// The authored catalog files: what they hold, and clear messages for broken ones.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "barco_de_teste.h"
#include "catalog/catalogo_dados.h"
#include "catalog/classe_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/data_path.h"
#include "catalog/montar_biblioteca.h"
#include "platform/audio/clip_synthesizer.h"
#include "records/chaves_preferencias.h"

namespace {

// The directory path is built once, before the tests run, from the TUCUNAVI_DATA_DIR macro. Both
// the shared reading and the temporary copies start from it.
const std::string kDados = std::string(TUCUNAVI_DATA_DIR) + "/catalog";

// LerCatalogo runs once for the whole suite, and the tests share its result through const access,
// so none can disturb another. The fixture does not check the reading itself, so each test must
// assert leitura_->ok before it uses the data.
class Autorado : public ::testing::Test {
protected:
    static void SetUpTestSuite() { leitura_ = new LeituraCatalogo(LerCatalogo(kDados)); }
    static void TearDownTestSuite() {
        delete leitura_;
        leitura_ = nullptr;
    }
    static const CatalogoDados& dados() { return leitura_->dados; }
    static LeituraCatalogo* leitura_;
};
// A static data member that is not inline needs this definition outside the class. It stays null
// until SetUpTestSuite runs, so dados() must not be called earlier, for example from a static
// initializer.
LeituraCatalogo* Autorado::leitura_ = nullptr;

// Copies only class, length and width, which is enough for Código, PreçoValor and SuporteBrt. No
// world or scene object is needed, so the authored numbers can be checked without building a
// vessel.
ConfBarco Barco(const DadosEmbarcação& d) {
    ConfBarco b;
    b.Classe = d.Classe;
    b.Comprimento = d.Comprimento;
    b.Largura = d.Largura;
    return b;
}

TEST_F(Autorado, ReadsAndCoversEveryClassWithModelsOfDifferentSizes) {
    ASSERT_TRUE(leitura_->ok) << leitura_->erro;
    EXPECT_GE(dados().Embarcações.size(), 25u);
    // Lengths are kept as a set, so two models of one class with equal length count once and do
    // not meet the minimum of two.
    std::map<std::string, std::set<float>> comprimentos;
    std::set<std::string> codigos;
    for (const auto& d : dados().Embarcações) {
        comprimentos[d.Classe].insert(d.Comprimento);
        // insert().second is false for a code already seen. Two entries of the same class, length
        // and width would share a code such as LAN10-2.5, and a saved fleet finds its models by
        // that code.
        EXPECT_TRUE(codigos.insert(Barco(d).Código()).second) << Barco(d).Código();
    }
    // operator[] creates an empty set for a class with no vessel, so such a class fails with size
    // 0 instead of being passed over.
    for (const auto& c : ClassesBarco) EXPECT_GE(comprimentos[c.Codigo].size(), 2u) << c.Codigo;
}

TEST_F(Autorado, VesselsAreSensibleForTheirClass) {
    ASSERT_TRUE(leitura_->ok) << leitura_->erro;
    for (const auto& d : dados().Embarcações) {
        SCOPED_TRACE(d.Modelo);
        const ConfBarco b = Barco(d);
        EXPECT_GT(b.PreçoValor(), 0);
        EXPECT_GT(d.Empuxo, 0.0f);
        // Both bounds are exclusive: a 10 m hull needs AguaRefer above 5 and below 10.
        EXPECT_GT(d.AguaRefer, d.Comprimento * 0.5f);  // bow effects forward of midships
        EXPECT_LT(d.AguaRefer, d.Comprimento);
        EXPECT_LE(d.AguaPopaR, 0.0f);                  // stern effects astern of the transom
        EXPECT_LE(d.Acessorios.size(), 4u);
        // The list may be empty, but once it has an entry, Salvatagem must be the first.
        if (!d.Acessorios.empty()) {
            EXPECT_EQ(d.Acessorios[0], "Salvatagem");
        }
        // This has to be an ASSERT, because the class checks below read Carga[0], which does not
        // exist in an empty list.
        ASSERT_FALSE(d.Carga.empty());
        // Chairs, armchairs and hammocks all count as passenger places. A launch must have 6 to 16
        // of them, a BAR of 22 m or more at least 80, and a NAV at least 150.
        int passageiros = d.Cadeiras + d.Poltronas + d.Redes;
        const std::string c = d.Classe;
        if (c == "LAN") {
            EXPECT_TRUE(passageiros >= 6 && passageiros <= 16) << passageiros;
        }
        if (c == "BAR" || c == "NAV") {
            EXPECT_GT(d.Redes, 0);
        }
        if (c == "BAR" && d.Comprimento >= 22) {
            EXPECT_GE(passageiros, 80);
        }
        if (c == "NAV") {
            EXPECT_GE(passageiros, 150);
        }
        // Layer 11 counts by being listed, even with zero capacity, while any other layer also
        // needs a capacity above zero. The authored entry for layer 11 may therefore leave its
        // capacity out.
        auto carrega = [&](int camada) {
            for (const auto& g : d.Carga)
                if (g.Layer == camada && (camada == 11 || g.Capacidade > 0)) return true;
            return false;
        };
        if (c == "FRY") {
            EXPECT_TRUE(carrega(17) && carrega(14));
        }
        // For BOI, PSC and TNQ the position matters as well as the layer: the characteristic cargo
        // has to be the first entry.
        if (c == "BOI") {
            EXPECT_EQ(d.Carga[0].Layer, 15);
        }
        if (c == "PSC") {
            EXPECT_EQ(d.Carga[0].Layer, 13);
        }
        if (c == "TNQ") {
            EXPECT_EQ(d.Carga[0].Layer, 16);
        }
        if (c == "FRY") {
            EXPECT_NE(std::find(d.Acessorios.begin(), d.Acessorios.end(), "Rampa"), d.Acessorios.end());
        }
        // Some fitting must let it sail.
        int leve = 1 << 30;
        // Finds the lightest engine and reverser pair by trying all combinations. The start value
        // of 1 << 30 is far above real weights, so an empty engine or reverser list leaves it in
        // place and the support check below fails.
        for (const auto& m : dados().Motores)
            for (const auto& r : dados().Reversores) leve = std::min(leve, m.PesoBruto + r.PesoBruto);
        // Equality is enough, so a hull may be able to carry exactly one pair, the lightest.
        EXPECT_GE(b.SuporteBrt(), leve);
    }
}

TEST_F(Autorado, EnginesAndReversersSpanTheRangeAndSomeAreTooHeavyForSmallHulls) {
    ASSERT_TRUE(leitura_->ok) << leitura_->erro;
    EXPECT_GE(dados().Motores.size(), 10u);
    EXPECT_GE(dados().Reversores.size(), 6u);
    std::set<int> razoes;
    for (const auto& r : dados().Reversores) razoes.insert(r.Reversão);
    // Comparing whole sets checks both directions: ratios 1 to 6 must all occur and no other may.
    // Several reversers can share a ratio.
    EXPECT_EQ(razoes, (std::set<int>{1, 2, 3, 4, 5, 6}));
    std::set<std::string> roncos;
    for (const auto& m : dados().Motores) {
        ConfMotor cm;
        cm.Potencia = m.Potencia;
        // Low power can bring the price formula to zero or below. An engine of 43 hp costs 0 by
        // the cases in conf_barco_test.cpp and would fail here.
        EXPECT_GT(cm.PegarValorPreço(), 0) << m.Marca;
        roncos.insert(m.Ronco);
    }
    // MontarBiblioteca turns this text into a sound clip, so a third spelling in the data is
    // rejected here, as is a catalog using only one of the two.
    EXPECT_EQ(roncos, (std::set<std::string>{"popa", "diesel"}));
    int pesado = 0;
    int menorSuporte = 1 << 30;
    // The weakest hull sets the limit. An engine counts as too heavy when its own gross weight
    // exceeds that support, before a reverser is added.
    for (const auto& d : dados().Embarcações) menorSuporte = std::min(menorSuporte, Barco(d).SuporteBrt());
    for (const auto& m : dados().Motores)
        if (m.PesoBruto > menorSuporte) ++pesado;
    EXPECT_GE(pesado, 3);
}

TEST_F(Autorado, MaterialListsAndFlags) {
    ASSERT_TRUE(leitura_->ok) << leitura_->erro;
    EXPECT_GE(dados().Colorações.size(), 16u);
    EXPECT_GE(dados().Vidraças.size(), 2u);
    EXPECT_GE(dados().Poltronas.size(), 2u);
    EXPECT_GE(dados().Forros.size(), 2u);
    // An alpha of 1 would make the pane opaque, so it must be strictly lower.
    for (const auto& v : dados().Vidraças) EXPECT_LT(v.Cor.a, 1.0f) << v.Nome;
    ASSERT_EQ(dados().Bandeiras.size(), 4u);
    // The order of states is part of the contract, because flags are picked by index. Belém
    // belongs to the third state, so a vessel registered there shows Bandeiras[2].
    const std::vector<std::pair<std::string, std::vector<std::string>>> esperado = {
        {"Amazonas", {"Manaus", "Itacoatiara"}}, {"Amapá", {"Macapá"}}, {"Pará", {"Santarém", "Belém"}},
        {"Rondônia", {"PortoVelho"}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dados().Bandeiras[i].Estado, esperado[i].first);
        EXPECT_EQ(dados().Bandeiras[i].Portos, esperado[i].second);
    }
}

TEST(DataPath, FindsTheSourceDataDirectory) {
    EXPECT_TRUE(std::filesystem::exists(dataPath("catalog/embarcacoes.json"))) << dataPath("catalog/embarcacoes.json");
    // A path comes back for a file that does not exist too, and it still contains the requested
    // name, so whoever opens it can report what was sought.
    const std::string ausente = dataPath("catalog/nao-existe.json");
    EXPECT_NE(ausente.find("nao-existe.json"), std::string::npos);
}

/// A copy of the authored files in a temporary directory, one of them then broken.
class Quebrado : public ::testing::Test {
protected:
    teste::DiretorioTemporario dir;
    // Also called by hand between fault cases. overwrite_existing is what lets a repeated call
    // restore the files, since copy_file otherwise throws when the target exists.
    void SetUp() override {
        for (const char* n : {"embarcacoes.json", "motores.json", "reversores.json", "materiais.json"})
            std::filesystem::copy_file(kDados + "/" + n, dir.str() + "/" + n,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Replaces the whole content. The temporary stream is destroyed at the end of the statement,
    // which flushes and closes the file before LerCatalogo opens it.
    void escrever(const std::string& nome, const std::string& texto) {
        std::ofstream(dir.str() + "/" + nome, std::ios::trunc) << texto;
    }
    // Besides the error flag, this checks that no vessels remain in the result, even when the
    // broken file is another one and the vessel file could be read. The message is returned for
    // the caller to search.
    std::string falha() {
        LeituraCatalogo l = LerCatalogo(dir.str());
        EXPECT_FALSE(l.ok);
        EXPECT_TRUE(l.dados.Embarcações.empty());
        return l.erro;
    }
};

// Control case: the untouched copy must read well, so that a failure in the tests below comes from
// the fault they put in.
TEST_F(Quebrado, CopyReadsBack) { EXPECT_TRUE(LerCatalogo(dir.str()).ok); }

TEST_F(Quebrado, FaultsGiveOneMessageNamingFileAndField) {
    // The closing brace is left off on purpose. A case appends it directly, or first adds further
    // keys. Repeating a key, as with a second Classe of "ZZZ", relies on the later value replacing
    // the earlier one.
    const std::string barco =
        R"({"Modelo": "Teste", "Classe": "LAN", "Comprimento": 10, "Largura": 2.5, "Empuxo": 0.5, "AngleCfc": 0.5,
        "AguaRefer": 7, "AguaAjust": 0.3, "AguaComps": 0.5, "AguaDelta": 2, "AguaPopaR": -0.3, "AguaPopaC": 0.3,
        "Assentos": {"Poltrona": 8}, "Carga": [{"Layer": 11}])";
    struct Caso {
        const char* arquivo;
        std::string texto;
        std::vector<std::string> trechos;
    };
    // Each case breaks one file and lists fragments that must all occur in the message. Positions
    // in messages count from 1: the same vessel twice gives code LAN10-2.5 again, and the second
    // one is reported as entry 2.
    const std::vector<Caso> casos = {
        {"embarcacoes.json", "", {"embarcacoes.json", "damaged"}},
        {"embarcacoes.json", R"({"Embarcações": [)", {"embarcacoes.json", "damaged"}},
        {"embarcacoes.json", R"({"Barcos": []})", {"Embarcações", "missing"}},
        {"embarcacoes.json", R"({"Embarcações": []})", {"no vessel"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + "}, " + barco + "}]}", {"entry 2", "LAN10-2.5", "already"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + R"(, "Classe": "ZZZ"}]})", {"Classe", "class code"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + R"(, "Largura": "2.5"}]})", {"Largura", "not a number"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + R"(, "Largura": 0}]})", {"Largura", "above 0"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + R"(, "Carga": [{"Layer": 9}]}]})", {"Carga 1", "Layer"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + R"(, "Cameras": 1}]})", {"Cameras"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco + R"(, "Defensas": -2}]})", {"Defensas", "negative"}},
        {"embarcacoes.json", R"({"Embarcações": [)" + barco +
                                 R"(, "Acessorios": ["Salvatagem", "a", "b", "c", "d"]}]})",
         {"Acessorios", "four"}},
        {"embarcacoes.json", R"({"Embarcações": [3]})", {"entry 1", "not an object"}},
        {"embarcacoes.json", R"({"VagasFrete": -1, "Embarcações": [)" + barco + "}]}", {"VagasFrete"}},
        {"motores.json", R"({"Motores": [{"Marca": "X", "Potencia": 0}]})", {"motores.json", "Potencia"}},
        {"motores.json", R"({"Motores": [{"Marca": "X", "Potencia": 9.5}]})", {"Potencia", "whole number"}},
        {"motores.json", R"({"Motores": [{"Marca": "X", "Potencia": 90, "Ronco": "jato"}]})", {"Ronco"}},
        {"reversores.json", R"({"Reversores": [{"Marca": "R", "Reversão": 0}]})", {"reversores.json", "Reversão"}},
        {"materiais.json", R"({"Colorações": []})", {"materiais.json", "Colorações", "empty"}},
        {"materiais.json",
         R"({"Colorações": [{"Nome": "a", "Cor": [300, 0, 0]}], "Vidraças": [], "Poltronas": [], "Forros": []})",
         {"Cor", "0 to 255"}},
    };
    for (const Caso& c : casos) {
        // Without this the file broken by the previous case would still be there, and its fault
        // could be reported in place of the new one.
        SetUp();  // fresh copies
        escrever(c.arquivo, c.texto);
        const std::string erro = falha();
        for (const auto& t : c.trechos) EXPECT_NE(erro.find(t), std::string::npos) << "\"" << t << "\" not in: " << erro;
    }
}

TEST_F(Quebrado, MissingFileIsNamed) {
    std::filesystem::remove(dir.str() + "/reversores.json");
    const std::string erro = falha();
    EXPECT_NE(erro.find("reversores.json"), std::string::npos) << erro;
    EXPECT_NE(erro.find("missing"), std::string::npos) << erro;
}

TEST(Montar, FillsTheCatalogInDataOrder) {
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    const LeituraCatalogo l = LerCatalogo(kDados);
    ASSERT_TRUE(l.ok) << l.erro;
    auto* bib = world.createPersistent("Biblioteca")->addComponent<Biblioteca>();
    int chamadas = 0;
    // Stands in for the real model builder: it makes a simple test vessel with the entry's class
    // and size, and counts calls to show that the builder runs once per entry.
    auto construir = [&](engine::World& w, const DadosEmbarcação& d) {
        ++chamadas;
        teste::Forma f;
        f.classe = d.Classe;
        f.comprimento = d.Comprimento;
        f.largura = d.Largura;
        return teste::CriarBarco(w, f);
    };
    std::string erro;
    ASSERT_TRUE(MontarBiblioteca(*bib, world, l.dados, construir, {}, &erro)) << erro;
    EXPECT_EQ(chamadas, static_cast<int>(l.dados.Embarcações.size()));
    // The sizes are asserted before indexing, so a short list stops the test instead of reading
    // past its end.
    ASSERT_EQ(bib->Embarcações.size(), l.dados.Embarcações.size());
    EXPECT_EQ(bib->Embarcações[0]->Classe, l.dados.Embarcações[0].Classe);
    ASSERT_EQ(bib->Motores.size(), l.dados.Motores.size());
    EXPECT_EQ(bib->Motores[3]->Marca, l.dados.Motores[3].Marca);
    for (std::size_t i = 0; i < bib->Motores.size(); ++i) {
        ASSERT_NE(bib->Motores[i]->Ronco, nullptr);
        // Comparing two booleans checks both ways: a "popa" engine must have the outboard clip,
        // and a "diesel" engine must not.
        EXPECT_EQ(bib->Motores[i]->Ronco == engine::ClipSynthesizer::outboardWhine(), l.dados.Motores[i].Ronco == "popa");
    }
    EXPECT_EQ(bib->Reversores.back()->Reversão, l.dados.Reversores.back().Reversão);
    EXPECT_EQ(bib->Colorações.size(), l.dados.Colorações.size());
    EXPECT_EQ(bib->Colorações[0]->name, l.dados.Colorações[0].Nome);
    EXPECT_EQ(bib->Vidraças[0]->blendMode, engine::BlendMode::Transparent);
    EXPECT_EQ(bib->Bandeiras.size(), 4u);
    EXPECT_EQ(bib->Fretados.size(), static_cast<std::size_t>(l.dados.VagasFrete));
    // Rules out the case where the size comparison above would hold merely because both sides are
    // zero.
    EXPECT_GT(l.dados.VagasFrete, 0);
    EXPECT_EQ(bib->Codigos.size(), l.dados.CodigosAntigos.size());
    EXPECT_EQ(bib->Preços.size(), bib->Codigos.size());

    // A builder that fails leaves the catalog empty, with a message.
    auto falho = [](engine::World&, const DadosEmbarcação&) -> ConfBarco* { return nullptr; };
    // Uses the library filled above, so the emptiness check below also proves that the earlier
    // vessels are gone. The builder fails at the first entry, hence the message must name that
    // model.
    EXPECT_FALSE(MontarBiblioteca(*bib, world, l.dados, falho, {}, &erro));
    EXPECT_NE(erro.find(l.dados.Embarcações[0].Modelo), std::string::npos);
    EXPECT_TRUE(bib->Embarcações.empty());
}

}  // namespace
