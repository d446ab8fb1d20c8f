// The three save files: round trips, missing files, damaged files, other builds' files, erase-all.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/storage/serializer.h"
#include "pasta_temporaria.h"
#include "records/persistencia.h"
#include "records/sistema.h"

namespace {

// Each test gets its own empty directory and world, so no save file leaks from one test to the
// next. The static calls on Sistema work on the instance in m, which is also where the notices
// about failed loads and saves are collected.
class Persistencia : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setEcho(false);
        // The scene tests look only at names, so empty builders are enough. A new scene change
        // tested here needs its name added to this list.
        for (const char* n : {"Iniciando", "MenudeJogo", "Background"}) m.mundo->registerScene(n, [](engine::World&) {});
    }
    // Echo outlives the fixture, so it is restored for the tests that run afterwards.
    void TearDown() override { engine::log::setEcho(true); }
    MundoDeTeste m;
};

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool comecaCom(const std::string& s, const std::string& prefixo) { return s.rfind(prefixo, 0) == 0; }

}  // namespace

// A missing file is the normal first start and not an error: each load gives its defaults, raises
// no notice and leaves the directory empty. Loading must not create the file as a side effect.
TEST_F(Persistencia, SemArquivosAsCargasDaoOsPadroesENadaEGravado) {
    EXPECT_EQ(Sistema::CarregarDados().Moedas, 1000000);
    EXPECT_EQ(Sistema::CarregarConfiguracoes().Grafico, 2);
    EXPECT_EQ(Sistema::CarregarViagem().Sentido, -1);
    EXPECT_TRUE(m.pasta.conteudo().empty());
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
}

// All three records are saved before the first one is read. If two of them shared a file, the
// later save would overwrite the earlier one and the values below would not come back.
TEST_F(Persistencia, CadaRegistroVoltaDoSeuArquivo) {
    DadosGerais d;
    d.Moedas = 1234;
    d.Nivel = 3;
    d.EmbJogador = "LAN12-2.4";
    d.Codigos = {"LAN12-2.4", "BAR20-5"};
    d.Nomeclatura = {"Tucunaré", "Boto"};
    d.Titulo = {true, true};
    d.Combustivel = {120.5f, 900.0f};
    d.Motores = {1, 0};
    ASSERT_TRUE(Sistema::SalvarDados(d));

    Configuracoes c;
    c.Tema = 1;
    c.Grafico = 5;
    c.Renderização = 400.0f;
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(c));

    Partida p;
    p.EmViagem = true;
    p.UltimoPS = "PS-03";
    p.Sentido = 1;
    p.ConPosX = {1.5f, -2.0f};
    p.Veiculos = {0, 2};
    ASSERT_TRUE(Sistema::SalvarViagem(p));

    // conteudo() sorts, so this is alphabetical order and not the order of saving. The exact list
    // also shows that no temporary file is left behind after a successful save.
    EXPECT_EQ(m.pasta.conteudo(), (std::vector<std::string>{"Config.save", "Partida.save", "Progresso.save"}));

    DadosGerais d2 = Sistema::CarregarDados();
    EXPECT_EQ(d2.Moedas, 1234);
    EXPECT_EQ(d2.Nivel, 3);
    EXPECT_EQ(d2.EmbJogador, std::optional<std::string>("LAN12-2.4"));
    EXPECT_EQ(d2.Codigos, d.Codigos);
    EXPECT_EQ(d2.Nomeclatura, d.Nomeclatura);
    EXPECT_EQ(d2.Titulo, d.Titulo);
    EXPECT_EQ(d2.Combustivel, d.Combustivel);
    EXPECT_EQ(d2.Motores, d.Motores);
    // Usuario was never set. It has to come back as null and not as an empty text, since the
    // record tells the two apart.
    EXPECT_FALSE(d2.Usuario.has_value());

    Configuracoes c2 = Sistema::CarregarConfiguracoes();
    EXPECT_EQ(c2.Tema, 1);
    EXPECT_EQ(c2.Grafico, 5);
    EXPECT_FLOAT_EQ(c2.Renderização, 400.0f);
    // Volume was not touched before saving, so the default of 0.3 must travel through the file
    // beside the changed fields.
    EXPECT_FLOAT_EQ(c2.Volume, 0.3f);

    Partida p2 = Sistema::CarregarViagem();
    EXPECT_TRUE(p2.EmViagem);
    EXPECT_EQ(p2.UltimoPS, std::optional<std::string>("PS-03"));
    EXPECT_EQ(p2.Sentido, 1);
    EXPECT_EQ(p2.ConPosX, p.ConPosX);
    EXPECT_EQ(p2.Veiculos, p.Veiculos);
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
}

TEST_F(Persistencia, OArquivoGuardaNomeDaClasseECamposComTipos) {
    ASSERT_TRUE(Sistema::SalvarViagem(Partida()));
    // Reads the file below the level of Sistema, so the stored names and types are checked
    // directly and not through the loader that would fill gaps with defaults.
    engine::SerialReadResult r = engine::readRecordFile(m.arquivo("/Partida.save"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.record.className, "Partida");
    // This number has to follow the field table of Partida. It is an ASSERT because the lines
    // below index into the list.
    ASSERT_EQ(r.record.fields.size(), 41u);
    EXPECT_EQ(r.record.fields[0].name, "EmViagem");
    EXPECT_EQ(r.record.fields[0].type(), engine::SerialType::Bool);
    // A null text is still stored as a field of text type; it is not dropped from the record.
    EXPECT_EQ(r.record.fields[2].value, engine::SerialValue(std::optional<std::string>()));  // UltimoPS null
}

// A file that exists but cannot be used: kept aside, defaults used, the player told once.
struct CasoArquivoRuim {
    // nome becomes part of the test's name. conteudo receives the bytes of a valid Progresso.save
    // and returns the bytes that replace them; cases that need no valid file ignore the argument.
    const char* nome;
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& valido)> conteudo;
};

// Takes the parameter through WithParamInterface because Persistencia already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class ArquivoRuim : public Persistencia, public ::testing::WithParamInterface<CasoArquivoRuim> {};

// Saves a good file, overwrites it with the bad bytes, then loads. With 42 coins saved, getting
// 1000000 back proves that the defaults were used and nothing was salvaged from the damaged
// record.
TEST_P(ArquivoRuim, ProgressoIlegivelFicaAoLadoEOJogadorEAvisado) {
    DadosGerais d;
    d.Moedas = 42;
    ASSERT_TRUE(Sistema::SalvarDados(d));
    const std::string caminho = m.arquivo("/Progresso.save");
    const std::vector<std::uint8_t> ruim = GetParam().conteudo(lerBytes(caminho));
    gravarBytes(caminho, ruim);

    DadosGerais lido = Sistema::CarregarDados();
    EXPECT_EQ(lido.Moedas, 1000000);
    EXPECT_TRUE(lido.Codigos.empty());

    auto arquivos = m.pasta.conteudo();
    // A single entry means the bad file was renamed, not copied, and that no new Progresso.save
    // was written in its place. The ASSERT protects the use of arquivos[0] below.
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(comecaCom(arquivos[0], "Progresso.save.danificado")) << arquivos[0];
    // The bytes set aside must be untouched, so that whatever they hold can still be examined or
    // recovered.
    EXPECT_EQ(lerBytes(m.pasta.caminho() + "/" + arquivos[0]), ruim);

    std::string aviso = m.sistema->TomarAvisoPendente();
    EXPECT_NE(aviso.find("Não foi possível ler o seu progresso"), std::string::npos) << aviso;
    // The notice has to quote the name the file really has now, which is more than the prefix
    // checked above.
    EXPECT_NE(aviso.find(arquivos[0]), std::string::npos) << aviso;
    // Taking the notice also clears it, so the second call returns an empty text and the player is
    // not told twice.
    EXPECT_EQ(m.sistema->TomarAvisoPendente(), "");

    // Once moved aside it is simply missing: defaults again, no second notice, no new file.
    EXPECT_EQ(Sistema::CarregarDados().Moedas, 1000000);
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
    EXPECT_EQ(m.pasta.conteudo().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoRuim,
    ::testing::Values(
        CasoArquivoRuim{"lixo", [](const std::vector<std::uint8_t>&) {
                            return std::vector<std::uint8_t>{'n', 'a', 'o', ' ', 'e', ' ', 's', 'a', 'v', 'e'};
                        }},
        CasoArquivoRuim{"truncado",
                        [](const std::vector<std::uint8_t>& v) {
                            // Keeps the first half of a valid file: the beginning reads correctly
                            // and the data then stops short.
                            return std::vector<std::uint8_t>(v.begin(), v.begin() + static_cast<long>(v.size() / 2));
                        }},
        CasoArquivoRuim{"alterado",
                        [](const std::vector<std::uint8_t>& v) {
                            auto o = v;
                            // XOR with a nonzero value is certain to change the byte, while the
                            // length stays the same. The damage can therefore be noticed only from
                            // the content, not from the size.
                            o[o.size() / 2] ^= 0x5a;
                            return o;
                        }},
        CasoArquivoRuim{"vazio", [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; }},
        // A valid record of another class (settings saved under the progress name).
        CasoArquivoRuim{"outra classe",
                        [](const std::vector<std::uint8_t>&) {
                            // These bytes decode without error, so the refusal must come from the
                            // class name and not from the encoding.
                            return engine::encodeRecord(
                                paraRegistroSerial(Configuracoes(), Configuracoes::NomeClasse, Configuracoes::Campos()));
                        }}),
    [](const ::testing::TestParamInfo<CasoArquivoRuim>& i) {
        std::string n;
        // Test names accept letters, digits and underscores only, so "outra classe" becomes
        // "outra_classe".
        for (char c : std::string(i.param.nome)) n += (c == ' ' ? '_' : c);
        return n;
    });

// The second failure has to add to the pending notice instead of replacing it: one call to
// TomarAvisoPendente must mention both the settings and the trip.
TEST_F(Persistencia, DoisArquivosDanificadosDaoUmAvisoComOsDois) {
    gravarBytes(m.arquivo("/Config.save"), {1, 2, 3});
    gravarBytes(m.arquivo("/Partida.save"), {4, 5, 6});
    EXPECT_EQ(Sistema::CarregarConfiguracoes().Grafico, 2);
    EXPECT_EQ(Sistema::CarregarViagem().HoraB, 11);
    std::string aviso = m.sistema->TomarAvisoPendente();
    EXPECT_NE(aviso.find("configurações"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("viagem"), std::string::npos) << aviso;
}

// Files of an older build lack fields, files of a newer one have more; a field whose
// type changed is treated as missing.
TEST_F(Persistencia, CamposFaltandoTomamOPadraoECamposAMaisSaoIgnorados) {
    engine::SerialRecord s;
    s.className = "DadosGerais";
    // Four situations in one record: a good field, a name the table does not know, a text where
    // Nivel expects an int, and a list with a null entry. Ads is left out altogether.
    s.fields = {{"Moedas", std::int32_t(77)},
                {"CampoDoFuturo", std::vector<float>{1, 2}},
                {"Nivel", std::optional<std::string>("9")},  // wrong type
                {"Codigos", std::vector<std::optional<std::string>>{std::string("NAV30-8"), std::nullopt}}};
    ASSERT_TRUE(engine::writeRecordFile(m.arquivo("/Progresso.save"), s));

    DadosGerais d = Sistema::CarregarDados();
    EXPECT_EQ(d.Moedas, 77);
    EXPECT_EQ(d.Nivel, 0);
    EXPECT_EQ(d.Ads, 0);
    // The null entry turns into an empty text and is not skipped. Dropping it would shift the
    // later entries against the other fleet lists, which are matched by position.
    EXPECT_EQ(d.Codigos, (std::vector<std::string>{"NAV30-8", ""}));
    // A partly understood record is not a damaged one: there is no notice, and the file keeps its
    // name.
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
    EXPECT_EQ(m.pasta.conteudo(), std::vector<std::string>{"Progresso.save"});
}

TEST_F(Persistencia, ApagarTudoReescreveProgressoEViagemEMantemConfiguracoes) {
    DadosGerais d;
    d.Moedas = 5;
    d.Codigos = {"LAN12-2.4"};
    Sistema::SalvarDados(d);
    Partida p;
    p.EmViagem = true;
    p.Sentido = 1;
    Sistema::SalvarViagem(p);
    Configuracoes c;
    c.Tema = 1;
    Sistema::SalvarConfiguracoes(c);
    // The settings are compared as raw bytes, so even a rewrite that changed only a field at its
    // default would be noticed.
    const auto configAntes = lerBytes(m.arquivo("/Config.save"));
    // Time is stopped before the erase. ApagarTodosDados must set the scale back to 1, or the
    // scene it asks for would start frozen.
    m.mundo->setTimeScale(0);

    Sistema::ApagarTodosDados();

    DadosGerais d2 = Sistema::CarregarDados();
    EXPECT_EQ(d2.Moedas, 1000000);
    EXPECT_TRUE(d2.Codigos.empty());
    Partida p2 = Sistema::CarregarViagem();
    EXPECT_FALSE(p2.EmViagem);
    EXPECT_EQ(p2.Sentido, -1);
    EXPECT_EQ(lerBytes(m.arquivo("/Config.save")), configAntes);
    // The scene is only requested at this point; the change itself happens on the next step of the
    // world.
    EXPECT_EQ(m.mundo->pendingScene(), "Iniciando");
    EXPECT_FLOAT_EQ(m.mundo->time().timeScale, 1.0f);
}

TEST_F(Persistencia, GravacaoQueFalhaMantemOArquivoAnteriorEAvisa) {
    DadosGerais d;
    d.Moedas = 10;
    ASSERT_TRUE(Sistema::SalvarDados(d));
    // A directory where the temporary file would go makes every write fail.
    std::filesystem::create_directory(m.arquivo("/Progresso.save.tmp"));
    d.Moedas = 20;
    EXPECT_FALSE(Sistema::SalvarDados(d));
    // The failed save must leave the earlier file whole: the load gives 10, not the 20 that could
    // not be written and not the default.
    EXPECT_EQ(Sistema::CarregarDados().Moedas, 10);
    EXPECT_NE(m.sistema->TomarAvisoPendente().find("Não foi possível salvar o seu progresso"),
              std::string::npos);
}

// The notice names the cause the player can act on: permissions, a full disk, or
// another write error; never a full disk for a permission problem.
TEST_F(Persistencia, GravacaoQueFalhaDizACausa) {
    {
        // A second world lives only inside this block, and while it does the static calls reach
        // its Sistema. Once it is destroyed they must reach m.sistema again, which the second half
        // of the test relies on.
        engine::WorldConfig cfg;
        // On Linux new directories are refused under /sys, so the save fails for lack of
        // permission without the test having to change any file modes.
        cfg.dataDirectory = "/sys/tucunavi-sem-permissao";
        engine::World semPermissao(cfg);
        Sistema* s = semPermissao.createPersistent("Sistema")->addComponent<Sistema>();
        EXPECT_FALSE(Sistema::SalvarDados(DadosGerais()));
        const std::string aviso = s->TomarAvisoPendente();
        EXPECT_NE(aviso.find("Não foi possível salvar o seu progresso: o jogo não tem permissão para gravar na "
                             "pasta /sys/tucunavi-sem-permissao"),
                  std::string::npos)
            << aviso;
        // The word for disk must be absent altogether, so that the player is not sent to free
        // space for nothing.
        EXPECT_EQ(aviso.find("disco"), std::string::npos) << aviso;
    }
    // Here the directory is writable and only the temporary name is blocked, so the cause is
    // neither permission nor space and the general write error is reported.
    std::filesystem::create_directory(m.arquivo("/Partida.save.tmp"));
    EXPECT_FALSE(Sistema::SalvarViagem(::Partida()));
    const std::string aviso = m.sistema->TomarAvisoPendente();
    EXPECT_NE(aviso.find("Não foi possível salvar a sua viagem: houve um erro ao gravar no disco"), std::string::npos)
        << aviso;

    // A full disk cannot be made here; its words come from the same table.
    EXPECT_EQ(AvisoFalhaGravacao(engine::FileWriteError::NoSpace, "o seu progresso", "/d"),
              "Não foi possível salvar o seu progresso: o disco está cheio. O arquivo anterior foi mantido; "
              "libere espaço e tente de novo.");
}

// Runs the three scene calls in turn on the same world. Each call only marks the scene as pending,
// and sceneName() changes after the step; checking before and after shows both halves.
TEST_F(Persistencia, CenasMudamPeloNome) {
    struct Caso {
        void (*op)();
        const char* cena;
    };
    for (Caso c : {Caso{&Sistema::MenuPrincipal, "MenudeJogo"}, Caso{&Sistema::Partida, "Background"},
                   Caso{&Sistema::Inicializar, "Iniciando"}}) {
        c.op();
        EXPECT_EQ(m.mundo->pendingScene(), c.cena);
        m.mundo->step(0.02f);
        EXPECT_EQ(m.mundo->sceneName(), c.cena);
        // The shared state survives the change.
        EXPECT_EQ(Sistema::Atual(), m.sistema);
    }
}

// Addresses come from widget bindings: only web and mail addresses reach the opener.
TEST_F(Persistencia, EnderecoQueNaoEWebNaoEAberto) {
    std::vector<std::string> linhas;
    // The sink refers to the local list, so the previous one is put back before the list goes out
    // of scope.
    auto anterior = engine::log::setSink([&](engine::LogLevel, const std::string& l) { linhas.push_back(l); });
    for (const char* link : {"file:///etc/passwd", "; rm -rf ~", "", "http://exemplo.com/a b"})
        m.sistema->AcessarPaginaInternet(link);
    engine::log::setSink(anterior);
    int recusados = 0;
    for (const auto& l : linhas)
        if (l.find("could not open the address") != std::string::npos) ++recusados;
    // One refusal for each of the four addresses: a file scheme, no scheme at all, an empty text,
    // and a web address with a space in it. The right prefix alone is therefore not enough.
    EXPECT_EQ(recusados, 4);
}
