// The boot scene: loading the records, importing one catalog entry per frame, opening the menu.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "content/shared_state.h"
#include "frota_de_teste.h"
#include "pasta_temporaria.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "content/iniciando.h"

namespace {

// Each test gets a fresh world and data folder through m. The usual order is preparar, then
// writing saves or changing state, then starting the boot scene, because the boot reads the saves
// as it runs.
class Boot : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setEcho(false); }
    void TearDown() override { engine::log::setEcho(true); }

    /// Registers the game's scenes with `modelos` bare templates in the catalog.
    void preparar(int modelos) {
        // The lambda replaces the authored catalog with a known number of entries, which makes the
        // frame counts below exact.
        registerGameScenes(*m.mundo, [modelos](engine::World& w, Biblioteca& b) { adicionarModelos(w, b, modelos); });
        shared = findSharedState(*m.mundo);
        ASSERT_EQ(shared.sistema, m.sistema);
        ASSERT_NE(shared.biblioteca, nullptr);
    }
    /// Starts the boot scene and steps until the menu is the scene (at most `limite` frames).
    int iniciarAteOMenu(int limite = 100) {
        // Returns the number of frames stepped. A boot that gets stuck ends at limite instead of
        // looping forever, and the caller's comparison of the count then fails.
        m.mundo->loadSceneNow("Iniciando");
        int quadros = 0;
        while (m.mundo->sceneName() != "MenudeJogo" && quadros < limite) {
            m.mundo->step(1.0f / 60.0f);
            ++quadros;
        }
        return quadros;
    }
    // Gives null once the boot scene has been replaced, so callers check it before use.
    Iniciando* boot() const {
        auto v = m.mundo->findComponents<Iniciando>();
        return v.empty() ? nullptr : v.front();
    }

    MundoDeTeste m;
    SharedState shared;
};

}  // namespace

TEST_F(Boot, SemArquivosUsaOsPadroesENaoCriaArquivo) {
    preparar(0);
    // These values all differ from the defaults, so the checks below pass only if the boot
    // overwrites them: quality goes from 5 to 2 and Moedas from 3 to 1000000.
    m.mundo->setGraphicsQuality(5);
    m.sistema->Moedas = 3;
    m.sistema->Controles = 3;
    m.sistema->EmViagem = true;

    // An empty catalog still takes one frame, because the menu opens from a step and not from the
    // scene load.
    EXPECT_EQ(iniciarAteOMenu(), 1);
    EXPECT_EQ(m.mundo->graphicsQuality(), 2);
    EXPECT_EQ(m.sistema->Controles, 0);
    EXPECT_FALSE(m.sistema->EmViagem);
    EXPECT_EQ(m.sistema->Moedas, 1000000);
    EXPECT_EQ(m.sistema->Ads, 0);
    EXPECT_EQ(m.sistema->Nivel, 0);
    EXPECT_TRUE(shared.biblioteca->Frota.empty());
    EXPECT_FALSE(shared.biblioteca->BarcoDef);
    // Loading defaults must not write them back to disk.
    EXPECT_TRUE(m.pasta.conteudo().empty());
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
}

TEST_F(Boot, TelaDeTituloMostraAVersaoEOTitulo) {
    preparar(2);
    m.mundo->loadSceneNow("Iniciando");
    m.mundo->step(1.0f / 60.0f);
    Iniciando* b = boot();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->VersaoJogo);
    EXPECT_EQ(b->VersaoJogo->text, "Versão " + m.mundo->appVersion());
    ASSERT_TRUE(b->Nome);
    EXPECT_TRUE(b->Nome->texture);
    // One of two entries has been imported after the first frame, so the opacity is 1 / 2.
    EXPECT_FLOAT_EQ(b->Nome->color.a, 0.5f);
}

// N entries take N frames; the title's opacity is the fraction imported; the menu
// opens on the last frame.
class BootPorEntradas : public Boot, public ::testing::WithParamInterface<int> {};

TEST_P(BootPorEntradas, UmaEntradaPorQuadro) {
    const int n = GetParam();
    preparar(n);
    m.mundo->loadSceneNow("Iniciando");
    // Stops one frame short of the end. With n = 3 it checks opacities 1/3 and 2/3; with n = 1 the
    // body is skipped and the first frame opens the menu.
    for (int k = 1; k < n; ++k) {
        m.mundo->step(1.0f / 60.0f);
        ASSERT_EQ(m.mundo->sceneName(), "Iniciando") << "frame " << k;
        Iniciando* b = boot();
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->Nome->color.a, static_cast<float>(k) / static_cast<float>(n)) << "frame " << k;
        EXPECT_FALSE(b->ImportaçãoConcluída());
    }
    // Taken before the last step so that it refers to a live object; it turns empty when the scene
    // change destroys that object.
    engine::Ref<Iniciando> ultimo = boot();
    m.mundo->step(1.0f / 60.0f);
    EXPECT_EQ(m.mundo->sceneName(), "MenudeJogo");
    EXPECT_FALSE(ultimo) << "the boot scene is gone";
    EXPECT_EQ(shared.biblioteca->Index, n);
}

// One entry covers the case where the first frame is also the last.
INSTANTIATE_TEST_SUITE_P(Casos, BootPorEntradas, ::testing::Values(1, 3, 20));

TEST_F(Boot, ArquivosSalvosChegamAoEstadoCompartilhado) {
    preparar(3);
    // The code comes from the catalog itself, so it matches whatever the test models produce.
    const std::string codigo = shared.biblioteca->Embarcações[2]->Código();
    Configuracoes c;
    c.Grafico = 4;
    c.Controles = 2;
    Sistema::SalvarConfiguracoes(c);
    Partida p;
    p.EmViagem = true;
    Sistema::SalvarViagem(p);
    DadosGerais d;
    d.Moedas = 500;
    d.Gemas = 7;
    d.Experiencia = 40;
    d.Nivel = 3;
    d.Ads = 2;
    d.EmbJogador = codigo;
    // The saved lists run in parallel, one position per vessel. Position 0 names a code the
    // catalog lacks, so the values at position 1 must still reach the right vessel after position
    // 0 is dropped.
    d.Codigos = {"NAO-EXISTE", codigo};
    d.Titulo = {true, true};
    d.Nomeclatura = {"x", "Pirarucu"};
    d.PortoRegistro = {"", "Belém"};
    d.Pinturas = {"", ""};
    d.Combustivel = {1, 80};
    d.Fretante = {0, 1};
    d.Defensas = {0, 2};
    d.Motores = {0, 1};
    d.Reversores = {0, 1};
    Sistema::SalvarDados(d);

    // Three frames for three catalog entries: the count follows the catalog and not the two codes
    // in the save.
    EXPECT_EQ(iniciarAteOMenu(), 3);
    EXPECT_EQ(m.mundo->graphicsQuality(), 4);
    EXPECT_EQ(m.sistema->Controles, 2);
    EXPECT_TRUE(m.sistema->EmViagem);
    EXPECT_EQ(m.sistema->Moedas, 500);
    EXPECT_EQ(m.sistema->Gemas, 7);
    EXPECT_EQ(m.sistema->Experiencia, 40);
    EXPECT_EQ(m.sistema->Nivel, 3);
    EXPECT_EQ(m.sistema->Ads, 2);
    ASSERT_EQ(shared.biblioteca->Frota.size(), 1u);
    // The fleet and the default vessel point at the catalog's own object, so a change through one
    // is seen through the others.
    EXPECT_EQ(shared.biblioteca->Frota[0].get(), shared.biblioteca->Embarcações[2].get());
    EXPECT_EQ(shared.biblioteca->BarcoDef.get(), shared.biblioteca->Embarcações[2].get());
    // Pirarucu stands at position 1; getting x would mean the lists had slipped by one.
    EXPECT_EQ(shared.biblioteca->Embarcações[2]->Nomeclatura, "Pirarucu");

    // The same shared objects, refilled, after going back through the boot.
    DadosGerais novo(*shared.biblioteca, *m.sistema);
    // Records built from the live state list what was really imported, so the unknown code is not
    // carried into the next save.
    EXPECT_EQ(novo.Codigos, std::vector<std::string>{codigo});
}

TEST_F(Boot, ApagarTudoVoltaAoBootEImportaFrotaVazia) {
    preparar(2);
    DadosGerais d;
    d.Codigos = {shared.biblioteca->Embarcações[0]->Código()};
    d.Titulo = {true};
    d.Moedas = 9;
    Sistema::SalvarDados(d);
    ASSERT_EQ(iniciarAteOMenu(), 2);
    ASSERT_EQ(shared.biblioteca->Frota.size(), 1u);

    // Wiping asks for the boot scene, and the next step makes the switch. That step imports
    // nothing, which is why two more frames are still needed for two entries.
    Sistema::ApagarTodosDados();
    m.mundo->step(1.0f / 60.0f);
    ASSERT_EQ(m.mundo->sceneName(), "Iniciando");
    int quadros = 0;
    while (m.mundo->sceneName() != "MenudeJogo" && quadros < 10) {
        m.mundo->step(1.0f / 60.0f);
        ++quadros;
    }
    EXPECT_EQ(quadros, 2);
    EXPECT_TRUE(shared.biblioteca->Frota.empty());
    EXPECT_EQ(m.sistema->Moedas, 1000000);
    EXPECT_EQ(findSharedState(*m.mundo).sistema, m.sistema);
    // The shared objects outlive the scene change: the same Sistema and Biblioteca are emptied and
    // filled again, so pointers held to them stay valid.
    EXPECT_EQ(findSharedState(*m.mundo).biblioteca, shared.biblioteca);
}

TEST_F(Boot, ProgressoDanificadoDaPadroesGuardaACopiaEOMenuAvisa) {
    preparar(1);
    // Written before the boot scene starts, since that is when the progress is read.
    gravarBytes(m.arquivo("/Progresso.save"), {0xde, 0xad, 0xbe, 0xef});
    EXPECT_EQ(iniciarAteOMenu(), 1);
    EXPECT_EQ(m.sistema->Moedas, 1000000);
    auto arquivos = m.pasta.conteudo();
    ASSERT_EQ(arquivos.size(), 1u);
    // A result of 0 from rfind at position 0 means the name starts with this text; what follows it
    // is left open.
    EXPECT_EQ(arquivos[0].rfind("Progresso.save.danificado", 0), 0u) << arquivos[0];

    // The menu is the first screen that can show it; it takes the notice when it starts.
    m.mundo->step(1.0f / 60.0f);
    bool mostrado = false;
    for (engine::Label* l : m.mundo->findComponents<engine::Label>())
        if (l->text.find("Não foi possível ler o seu progresso") != std::string::npos) mostrado = true;
    EXPECT_TRUE(mostrado);
    // Showing the notice also consumes it, so it cannot appear twice.
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
}

// The stored preferences are read when the world starts; a damaged file is kept aside
// like a damaged save, and the player hears of it on the menu.
TEST(BootPreferencias, PreferenciasDanificadasFicamAoLadoEOMenuAvisa) {
    engine::log::setEcho(false);
    PastaTemporaria pasta;
    // Has to come before the World is constructed, or the damaged preferences would not be there
    // to read. This is why the test builds its own world.
    gravarBytes(pasta.caminho() + "/Preferencias.prefs", {'T', 'C', 'V', 'R', 9, 9});
    engine::WorldConfig cfg;
    cfg.dataDirectory = pasta.caminho();
    engine::World mundo(cfg);
    Sistema* sistema = mundo.createPersistent("Sistema")->addComponent<Sistema>();
    registerGameScenes(mundo, [](engine::World& w, Biblioteca& b) { adicionarModelos(w, b, 1); });
    // Registration must adopt the Sistema made above and not add a second one.
    ASSERT_EQ(findSharedState(mundo).sistema, sistema);
    mundo.loadSceneNow("Iniciando");
    for (int i = 0; i < 10 && mundo.sceneName() != "MenudeJogo"; ++i) mundo.step(1.0f / 60.0f);
    ASSERT_EQ(mundo.sceneName(), "MenudeJogo");

    auto arquivos = pasta.conteudo();
    ASSERT_EQ(arquivos.size(), 1u);
    // One file remains, so the damaged one was renamed and no fresh preferences were written in
    // its place.
    EXPECT_EQ(arquivos[0].rfind("Preferencias.prefs.danificado-", 0), 0u) << arquivos[0];
    mundo.step(1.0f / 60.0f);
    bool mostrado = false;
    // The message has to name both the damaged file and the copy kept, so the player can find it.
    for (engine::Label* l : mundo.findComponents<engine::Label>())
        if (l->text.find("Preferencias.prefs está danificado") != std::string::npos &&
            l->text.find(arquivos[0]) != std::string::npos)
            mostrado = true;
    EXPECT_TRUE(mostrado);

    // A restart through the boot scene in the same run does not tell it again.
    EXPECT_FALSE(sistema->TemAvisoPendente());
    Sistema::Inicializar();
    for (int i = 0; i < 10 && mundo.sceneName() != "MenudeJogo"; ++i) mundo.step(1.0f / 60.0f);
    mundo.step(1.0f / 60.0f);
    EXPECT_FALSE(sistema->TemAvisoPendente());
    engine::log::setEcho(true);
}

// The shipped registry: the authored catalog, one frame per model.
TEST_F(Boot, CatalogoAutoradoImportaUmModeloPorQuadro) {
    // Called without a catalog function, this loads the authored data, so the frame count is
    // compared with the catalog's size and not with a fixed number.
    registerGameScenes(*m.mundo);
    shared = findSharedState(*m.mundo);
    ASSERT_NE(shared.biblioteca, nullptr);
    const int modelos = static_cast<int>(shared.biblioteca->Embarcações.size());
    ASSERT_GT(modelos, 0) << "the authored catalog did not load";
    // The limit is raised from the default 100 so a larger catalog can finish.
    EXPECT_EQ(iniciarAteOMenu(1000), modelos);
    EXPECT_TRUE(shared.biblioteca->Frota.empty());
    EXPECT_FALSE(m.sistema->TemAvisoPendente());
}
