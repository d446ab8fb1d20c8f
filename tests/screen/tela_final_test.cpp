// The trip report: its ten lines in both columns, "Concluir" crediting the leg once with
// the fuel left, save failures told on the report, the doubling advert, photos.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/biblioteca.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "menu/monetizacao.h"
#include "menu/painel_anuncio.h"
#include "platform/ads/advertising.h"
#include "screen/tela_final.h"
#include "tela_de_teste.h"

namespace {

using telateste::Tela;

/// A HUD whose vessel has an engine, a reverser and a leg's counters.
struct Relatorio : Tela {
    ConfMotor* motor = nullptr;
    ConfReves* reves = nullptr;
    Relatorio() {
        w.registerScene("MenudeJogo", [](engine::World&) {});
        motor = w.createTemplate("Motor")->addComponent<ConfMotor>();
        motor->Potencia = 150;
        reves = w.createTemplate("Reves")->addComponent<ConfReves>();
        reves->Reversão = 2;
        jogador->MotorVessel = motor;
        jogador->RevesVessel = reves;
        barco->Nomeclatura = "Boto Veloz";
        barco->Classe = "LAN";
        jogador->ValorGanho = 1234;
        jogador->GemasGanho = 2;
        jogador->ExperGanho = 50;
        jogador->EmbAluguel = 900;
        jogador->CbConsumido = 12.5f;
        jogador->DistTrajeto = 500.7f;
        tela->Relogio("14Hrs:30Min");
    }
    TelaFinal& rel() { return *tela->Painel[3]->getComponent<TelaFinal>(); }
    std::string texto(const char* nome) {
        engine::SceneObject* o = Objeto(nome);
        auto* l = o ? o->getComponent<engine::Label>() : nullptr;
        return l ? l->text : "<" + std::string(nome) + " missing>";
    }
};

}  // namespace

TEST(TelaFinalTextos, BothColumnsLineByLine) {
    struct Caso {
        int savePoint;
        std::vector<std::pair<const char*, const char*>> linhas;
    };
    const std::vector<Caso> casos = {
        {1,
         {{"StatusViag", "Status: Viagem Salva"},
          {"Rendimento", "Guardado: R$ 1234"},
          {"GemasGanho", "Próximo Município : Itacoatiara"},
          {"OutroGanho", "Experiencia: 50 XPs"}}},
        {0,
         {{"StatusViag", "Status: Viagem Concluída"},
          {"Rendimento", "Rendimento: R$ 1234"},
          {"GemasGanho", "Gemas: 2 Gemas"},
          {"OutroGanho", "Experiencia: 50 XPs"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.savePoint);
        Relatorio t;
        t.tela->FinalizarPartida(c.savePoint, c.savePoint ? "Itacoatiara" : "");
        EXPECT_TRUE(t.tela->Painel[3]->activeSelf());
        for (const auto& [nome, esperado] : c.linhas) EXPECT_EQ(t.texto(nome), esperado) << nome;
        // The same in both columns.
        EXPECT_EQ(t.texto("Nomeclatur"), "Embarcação: Boto Veloz");
        EXPECT_EQ(t.texto("MotorReves"), "Equipado: 150 - 2.1");
        EXPECT_EQ(t.texto("HorarioSlv"), "Hora Atual: 14Hrs:30Min");
        EXPECT_EQ(t.texto("TtlConsumo"), "Consumido: 12.5 L");
        EXPECT_EQ(t.texto("Percorrido"), "Trajetória: 10.01 Km");
        EXPECT_EQ(t.texto("EmbAluguel"), "Fretes: R$ 900");
        EXPECT_EQ(t.rel().Jogador.get(), t.jogador);
    }
}

TEST(TelaFinalTextos, DistanceIsCutToHundredthsOfAKm) {
    const std::vector<std::pair<float, std::string>> casos = {
        {500.7f, "Trajetória: 10.01 Km"}, {0, "Trajetória: 0 Km"}, {50, "Trajetória: 1 Km"},
        {49.99f, "Trajetória: 0.99 Km"},  {12345.6f, "Trajetória: 246.91 Km"}, {52.6f, "Trajetória: 1.05 Km"}};
    for (const auto& [dist, texto] : casos) EXPECT_EQ(TelaFinal::TextoTrajetoria(dist), texto) << dist;
}

// "Concluir" reads the progress record afresh, credits fares and charter income once, keeps
// what the file holds beyond the counters, and carries the fuel left over both ways.
TEST(TelaFinalConcluir, CreditsOnceWithTheFuelLeftThenTheMenu) {
    for (bool codigoNoRegistro : {true, false}) {
        SCOPED_TRACE(codigoNoRegistro ? "vessel in Codigos" : "vessel not in Codigos");
        Relatorio t;
        auto* bib = t.w.createPersistent("Biblioteca")->addComponent<Biblioteca>();
        ConfBarco* def = t.w.createTemplate("Barco do menu")->addComponent<ConfBarco>();
        def->Classe = "LAN";
        def->Comprimento = 12;
        def->Largura = 3;
        def->Combustivel = 80;
        bib->BarcoDef = def;
        t.rel().biblioteca = bib;
        t.barco->Combustivel = 33.5f;

        DadosGerais arquivo;
        arquivo.Moedas = 5;
        arquivo.Nivel = 7;
        arquivo.Codigos = {"BAR20-5", codigoNoRegistro ? t.barco->Código() : "NAV30-8"};
        arquivo.Combustivel = {10, 20};
        ASSERT_TRUE(Sistema::SalvarDados(arquivo));
        t.sistema->Moedas = 1000;
        t.sistema->Gemas = 3;
        t.sistema->Experiencia = 40;

        t.tela->FinalizarPartida(0, "");
        t.rel().Concluir();
        t.rel().Concluir();  // a second press before the menu opens
        t.tela->SalvarGanhos();

        EXPECT_EQ(t.sistema->Moedas, 1000 + 1234 + 900);
        EXPECT_EQ(t.sistema->Gemas, 5);
        EXPECT_EQ(t.sistema->Experiencia, 90);
        const DadosGerais d = Sistema::CarregarDados();
        EXPECT_EQ(d.Moedas, 1000 + 1234 + 900);
        EXPECT_EQ(d.Gemas, 5);
        EXPECT_EQ(d.Experiencia, 90);
        EXPECT_EQ(d.Nivel, 7) << "every other field keeps what the file held";
        EXPECT_EQ(d.Combustivel, (std::vector<float>{10, codigoNoRegistro ? 33.5f : 20.0f}));
        EXPECT_FLOAT_EQ(def->Combustivel, 33.5f) << "the menu's copy, or the next snapshot writes 80 back";
        EXPECT_EQ(t.w.pendingScene(), "MenudeJogo");
        EXPECT_EQ(t.jogador->ValorGanho, 1234) << "the vessel's counters are not cleared";
    }
}

// The report's button is wired: a click credits the leg and the menu opens.
TEST(TelaFinalConcluir, TheButtonConcludesAndTheMenuOpens) {
    Relatorio t;
    t.sistema->Moedas = 0;
    t.tela->FinalizarPartida(0, "");
    ASSERT_TRUE(t.Clicar("Concluir"));
    EXPECT_EQ(t.w.sceneName(), "MenudeJogo");
    EXPECT_EQ(t.sistema->Moedas, 1234 + 900);
    EXPECT_EQ(Sistema::CarregarDados().Moedas, 1234 + 900);
}

// A credit that cannot be written is told on the report; the next press tries the write
// again without crediting twice, and a second failure leaves the notice for the menu.
TEST(TelaFinalConcluir, FailedWriteIsToldOnTheReportAndRetriedWithoutASecondCredit) {
    for (bool volta : {true, false}) {
        SCOPED_TRACE(volta ? "the disk comes back" : "it fails again");
        Relatorio t;
        t.sistema->Moedas = 1000;
        const std::string tmp = t.w.storage().dataDirectory() + Sistema::ArquivoDados + std::string(".tmp");
        std::filesystem::create_directories(tmp);
        t.tela->FinalizarPartida(0, "");
        t.rel().Concluir();
        EXPECT_EQ(t.w.pendingScene(), "");
        EXPECT_EQ(t.tela->Mensagem->text.rfind("Não foi possível salvar o seu progresso", 0), 0u) << t.tela->Mensagem->text;
        EXPECT_FALSE(t.sistema->TemAvisoPendente());
        EXPECT_EQ(t.sistema->Moedas, 1000 + 1234 + 900);
        if (volta) std::filesystem::remove_all(tmp);
        t.rel().Concluir();
        EXPECT_EQ(t.sistema->Moedas, 1000 + 1234 + 900);
        EXPECT_EQ(t.w.pendingScene(), "MenudeJogo");
        if (volta) {
            EXPECT_EQ(Sistema::CarregarDados().Moedas, 1000 + 1234 + 900);
            EXPECT_FALSE(t.sistema->TemAvisoPendente());
        } else {
            EXPECT_TRUE(t.sistema->TemAvisoPendente()) << "the menu shows it when it opens";
        }
    }
}

// The advert on the report doubles the leg's earnings once; after the credit it changes nothing.
TEST(TelaFinalAnuncio, DoublesTheEarningsOnceAndNotAfterTheCredit) {
    Relatorio t;
    dynamic_cast<engine::LocalAdProvider&>(t.w.ads()).setDurationSeconds(0.1f);
    t.tela->FinalizarPartida(0, "");
    engine::SceneObject* dobrar = t.Objeto("DobrarGanhos");
    ASSERT_NE(dobrar, nullptr);
    EXPECT_TRUE(dobrar->activeInHierarchy());
    t.w.step(0.02f);  // the report's first frame: its advert behaviour joins the service
    ASSERT_TRUE(t.Clicar("DobrarGanhos"));
    auto* anúncio = t.tela->Painel[3]->getComponent<PainelAnuncio>();
    ASSERT_NE(anúncio, nullptr);
    bool mostrado = false;
    for (int i = 0; i < 30 && t.jogador->ValorGanho == 1234; ++i) {
        t.w.step(0.02f);
        mostrado = mostrado || (anúncio->Painel && anúncio->Painel->activeInHierarchy());
    }
    EXPECT_TRUE(mostrado) << "the advert shows over the report";
    EXPECT_EQ(t.jogador->ValorGanho, 2468);
    EXPECT_EQ(t.jogador->ExperGanho, 150);
    EXPECT_EQ(t.texto("Rendimento"), "Rendimento: R$ 2468");
    EXPECT_EQ(t.texto("OutroGanho"), "Experiencia: 150 XPs");
    EXPECT_FALSE(dobrar->activeSelf());

    t.sistema->Moedas = 0;
    t.rel().Concluir();
    EXPECT_EQ(t.sistema->Moedas, 2468 + 900);
    t.rel().DefinirGanhos(9999, 9999);
    EXPECT_EQ(t.jogador->ValorGanho, 2468);
}

// A photo from the report comes back to the report, and the player is told where it went.
TEST(TelaFinalFoto, PhotoFromTheReportReturnsToItAndSaysWhere) {
    Relatorio t;
    t.tela->FinalizarPartida(1, "Itacoatiara");
    ASSERT_TRUE(t.Clicar("FotografarRelatorio"));
    EXPECT_TRUE(t.tela->Painel[2]->activeSelf());
    const auto pedidos = t.w.takeScreenshotRequests();
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string pasta = t.w.storage().picturesDirectory() + "/Tucunavi/";
    EXPECT_EQ(pedidos[0].rfind(pasta + "Tucunavi_", 0), 0u) << pedidos[0];
    EXPECT_TRUE(std::filesystem::is_directory(pasta));
    t.Passar(0.6f);
    EXPECT_TRUE(t.tela->Painel[3]->activeSelf());
    // On the card, not in the message box that would cover the report's title.
    EXPECT_EQ(t.texto("AvisoFoto"), "Foto salva em " + pedidos[0]);
    EXPECT_FALSE(t.tela->Mensagem->object().parent()->activeSelf());
    // A new report starts without the last one's notice.
    t.tela->FinalizarPartida(1, "Itacoatiara");
    EXPECT_EQ(t.texto("AvisoFoto"), "");
}
