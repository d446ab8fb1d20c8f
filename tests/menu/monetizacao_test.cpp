// Rewarded adverts: the menu's reward, skipping, the voyage's doubling, and the advert panel.
#include "menu/monetizacao.h"
#include "menu/painel_anuncio.h"
#include "menu_de_teste.h"
#include "platform/ads/advertising.h"
#include "platform/ui/label.h"

namespace {

// Works on the advert window of a real menu. Abrir fetches the window's reward behaviour and the
// world's advert provider, and Assistir then plays an advert by stepping frames, so no real time
// passes.
class AnuncioTest : public MenuDeTeste {
protected:
    // These three stay null until Abrir runs, so a test calls it before touching them. They point
    // at objects the world owns.
    MenuJogo* m = nullptr;
    Monetização* ads = nullptr;
    engine::LocalAdProvider* local = nullptr;
    // Returns void because gtest's ASSERT macros need that in a helper; the results are handed
    // over through the members.
    void Abrir() {
        m = &AbrirMenu();
        ads = m->Janelas[4]->getComponent<Monetização>();
        ASSERT_NE(ads, nullptr);
        local = dynamic_cast<engine::LocalAdProvider*>(&mundo->ads());
        ASSERT_NE(local, nullptr);
        // At 60 steps per second 0.2 s is about 12 frames, so Assistir's default of 30 frames (0.5
        // s) also covers loading, the start and the reward.
        local->setDurationSeconds(0.2f);
        m->AbrirJanelaJogo(4);
        Passo();  // the window's behaviours start
    }
    /// Asks for an advert and lets it run `quadros` frames.
    void Assistir(int quadros = 30) {
        ads->VerAnuncio();
        Passo(quadros);
    }
};

TEST_F(AnuncioTest, IdentifiersAndInitialization) {
    Abrir();
    EXPECT_EQ(ads->IdPlataforma, ads->IdAndroid);
    EXPECT_EQ(ads->IdAnuncioAtual, "Premiado");
    EXPECT_EQ(ads->IdAndroid.size(), 7u);
    EXPECT_TRUE(mundo->ads().isInitialized());
}

TEST_F(AnuncioTest, RewardGrowsWithEachCompletedAdvert) {
    Abrir();
    struct Caso {
        int vistos, premio;
    };
    // The reward is 2500 plus 50 for every advert already counted: 4 seen gives 2500 + 4 * 50 =
    // 2700. Experience gains a flat 10 whatever the count.
    for (Caso c : {Caso{0, 2500}, Caso{1, 2550}, Caso{4, 2700}, Caso{9, 2950}}) {
        SCOPED_TRACE(c.vistos);
        // Setting the counter by hand makes a case independent of the previous one, which left it
        // at its own count plus one.
        sistema->Ads = c.vistos;
        // Coins and experience pile up over the cases, so the checks compare with the balance just
        // before this advert.
        const int moedas = sistema->Moedas, xp = sistema->Experiencia;
        Assistir();
        EXPECT_TRUE(ads->AnuncioFinalizado);
        EXPECT_FALSE(ads->AnuncioIniciado);
        EXPECT_EQ(sistema->Moedas, moedas + c.premio);
        EXPECT_EQ(sistema->Experiencia, xp + 10);
        ASSERT_TRUE(m->ExpeStatus);
        EXPECT_EQ(m->ExpeStatus->text, std::to_string(xp + 10) + " XPs");  // shown at once
        EXPECT_EQ(sistema->Ads, c.vistos + 1);
        EXPECT_EQ(Mensagem(*m), "Parabens!\nVocê ganhou R$ " + std::to_string(c.premio) + " por assistir este anúncio!");
        EXPECT_EQ(m->JanelaRecenteAtual(), 4);
        // Read back from the progress file: the reward has to be saved at once, not just held in
        // memory.
        EXPECT_EQ(Sistema::CarregarDados().Ads, c.vistos + 1);
        // Dismisses the reward message so that the next case starts without one on screen.
        m->FecharMesnagemtela();
    }
    EXPECT_EQ(Monetização::Recompensa(4), 2700);
}

TEST_F(AnuncioTest, TheAdvertPanelShowsATipAndCanBeClosed) {
    Abrir();
    auto paineis = mundo->findComponents<PainelAnuncio>(true);
    ASSERT_EQ(paineis.size(), 1u);
    PainelAnuncio* p = paineis[0];
    // Replaces Abrir's 0.2 s. Five seconds are 300 frames, so the advert is still running after
    // the few steps below.
    local->setDurationSeconds(5.0f);
    const int moedas = sistema->Moedas;
    ads->VerAnuncio();
    // Four frames let the advert load, start and reach the panel. They use up less than 0.07 s,
    // and the remainder rounds up to 5 in the countdown text.
    Passo(4);
    EXPECT_TRUE(ads->AnuncioIniciado);
    ASSERT_TRUE(p->Painel);
    EXPECT_TRUE(p->Painel->activeSelf());
    EXPECT_EQ(p->Dica->text, PainelAnuncio::Dicas()[0]);
    EXPECT_EQ(p->Contagem->text, "O anúncio termina em 5 segundos");
    // Closing the panel counts as skipping: both flags end false, and neither coins nor the advert
    // counter move.
    p->Fechar();
    Passo(3);
    EXPECT_FALSE(p->Painel->activeSelf());
    EXPECT_FALSE(ads->AnuncioIniciado);
    EXPECT_FALSE(ads->AnuncioFinalizado);
    EXPECT_EQ(sistema->Moedas, moedas);
    EXPECT_EQ(sistema->Ads, 0);
    EXPECT_EQ(m->JanelaAtiva(), 4);
    // The next advert shows the next tip.
    ads->VerAnuncio();
    Passo(4);
    // The tip moves on with each advert shown, even though the first one was closed early.
    EXPECT_EQ(p->Dica->text, PainelAnuncio::Dicas()[1]);
}

// Rounding up keeps the text from reaching 0 while time is left: 0.3 s still reads 1. One second
// takes the singular, zero the plural.
TEST(ContagemTest, WholeSecondsRoundedUp) {
    EXPECT_EQ(PainelAnuncio::TextoContagem(4.2f), "O anúncio termina em 5 segundos");
    EXPECT_EQ(PainelAnuncio::TextoContagem(0.3f), "O anúncio termina em 1 segundo");
    EXPECT_EQ(PainelAnuncio::TextoContagem(0.0f), "O anúncio termina em 0 segundos");
}

/// A service that never initializes: the menu says the connection failed.
class ServicoParado : public engine::AdvertisingService {
public:
    // Stays false even after initialize, which is what the menu sees when the service cannot be
    // reached.
    bool isInitialized() const override { return false; }
    void initialize(const std::string&, bool) override { ++inicializações; }
    bool isReady(const std::string&) const override { return false; }
    void load(const std::string&) override { ++cargas; }
    void show(const std::string&) override {}
    int inicializações = 0;
    int cargas = 0;
};

TEST_F(MenuDeTeste, AdvertsNotReadyInTheMenuSayTheConnectionFailed) {
    // The service is installed before the menu is opened, so the menu's start already talks to it.
    // The raw pointer is kept for reading the counters, since the world takes ownership.
    auto servico = std::make_unique<ServicoParado>();
    ServicoParado* s = servico.get();
    mundo->setAds(std::move(servico));
    MenuJogo& m = AbrirMenu();
    m.AbrirJanelaJogo(4);
    Passo();
    auto* ads = m.Janelas[4]->getComponent<Monetização>();
    EXPECT_EQ(s->inicializações, 1);
    ads->VerAnuncio();
    // No frame runs between the request and this check: the refusal is reported immediately,
    // without waiting for a callback.
    EXPECT_EQ(Mensagem(m), "Ops!\nAconteceu algum erro, verifique sua conexão com a internet!");
    EXPECT_EQ(m.JanelaRecenteAtual(), 4);
    // The failed request neither loads an advert nor tries to initialize again; the single
    // initialization came from opening the window.
    EXPECT_EQ(s->cargas, 0);
    EXPECT_EQ(s->inicializações, 1);
}

/// The voyage screen as the doubling advert sees it.
class TelaFalsa : public engine::BehaviourOf<TelaFalsa>, public GanhosDaViagem {
public:
    // Starting values for the doubling test: 1234 becomes 2468, while 50 becomes 150, so
    // experience does not follow the coins' factor of two.
    int valor = 1234, exper = 50;
    engine::Ref<engine::Label> rendimento, outro;
    int ValorGanhoAtual() const override { return valor; }
    int ExperGanhoAtual() const override { return exper; }
    void DefinirGanhos(int v, int e) override {
        valor = v;
        exper = e;
    }
    // Both label getters return null when a test assigns no labels, as the skipped advert test
    // does.
    engine::Label* RotuloRendimento() const override { return rendimento.get(); }
    engine::Label* RotuloExperiencia() const override { return outro.get(); }
};

TEST_F(MenuDeTeste, OnTheTripReportAnAdvertDoublesTheEarningsOnce) {
    mundo->loadSceneNow("Background");
    engine::SceneObject* tela = mundo->createObject("Tela");
    auto* falsa = tela->addComponent<TelaFalsa>();
    falsa->rendimento = mundo->createObject("Rendimento", tela)->addComponent<engine::Label>();
    falsa->outro = mundo->createObject("OutroGanho", tela)->addComponent<engine::Label>();
    engine::SceneObject* botao = mundo->createObject("Dobrar", tela);
    auto* ads = mundo->createObject("Monetizacao")->addComponent<Monetização>();
    ads->Controles = falsa;
    ads->BotaoDobrar = botao;
    // 0.1 s is about 6 frames; the 20 frames below leave room for loading, the start and the
    // finish.
    dynamic_cast<engine::LocalAdProvider&>(mundo->ads()).setDurationSeconds(0.1f);
    const int moedas = sistema->Moedas;
    Passo();
    ads->VerAnuncio();
    Passo(20);
    EXPECT_EQ(falsa->valor, 2468);
    EXPECT_EQ(falsa->exper, 150);
    EXPECT_EQ(falsa->rendimento->text, "Rendimento: R$ 2468");
    EXPECT_EQ(falsa->outro->text, "Experiencia: 150 XPs");
    // The button is hidden after the doubling, so the same report does not offer it again.
    EXPECT_FALSE(botao->activeSelf());
    // The earnings are credited by the report, not by the advert.
    EXPECT_EQ(sistema->Moedas, moedas);
    // The counter that raises the menu's reward is left alone by adverts watched on the trip
    // report.
    EXPECT_EQ(sistema->Ads, 0);
}

TEST_F(MenuDeTeste, ASkippedAdvertOnTheTripReportDoublesNothing) {
    mundo->loadSceneNow("Background");
    engine::SceneObject* tela = mundo->createObject("Tela");
    auto* falsa = tela->addComponent<TelaFalsa>();
    engine::SceneObject* botao = mundo->createObject("Dobrar", tela);
    auto* ads = mundo->createObject("Monetizacao")->addComponent<Monetização>();
    ads->Controles = falsa;
    ads->BotaoDobrar = botao;
    auto& local = dynamic_cast<engine::LocalAdProvider&>(mundo->ads());
    local.setDurationSeconds(5);
    Passo();
    ads->VerAnuncio();
    // The advert must already be showing when it is skipped, because skip has no effect otherwise.
    // Three frames of a 5 s advert get it there without finishing it.
    Passo(3);
    local.skip();
    Passo(3);
    EXPECT_EQ(falsa->valor, 1234);
    // The offer stays available after a skip.
    EXPECT_TRUE(botao->activeSelf());
}

}  // namespace
