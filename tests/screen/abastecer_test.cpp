// Refuelling: the panel opens only with the engine stopped; the pontoon's price or the
// emergency price; the slider, the labels and the payment.
#include <gtest/gtest.h>

#include "platform/physics/volume.h"
#include "screen/abastecer.h"
#include "tela_de_teste.h"
#include "world/pontao.h"

namespace {

/// A HUD whose vessel has a 100-litre tank (6 m × 2 m) and may touch a pontoon.
struct Posto : telateste::Tela {
    // Stays null when the price given is 0, so a case in which the vessel leaves the pontoon must
    // also have a price.
    engine::SceneObject* pontão = nullptr;
    Posto(float combustivel, float preço) {
        // The expected code LAN6-2 and the 100-litre limit of the slider both depend on these
        // measures.
        barco->Classe = "LAN";
        barco->Comprimento = 6;
        barco->Largura = 2;
        barco->Combustivel = combustivel;
        if (preço > 0) {
            pontão = w.createObject("Pontão");
            pontão->setLayer(8);
            pontão->addComponent<Pontao>()->Preco = preço;
            pontão->addComponent<engine::BoxVolume>();
            // The vessel touches it, as the contact handler sees it (engine running).
            jogador->setEnabled(true);
            jogador->Contato(*pontão);
            // Stopped again after the contact, because the panel refuses to open with the engine
            // running. What the contact recorded must survive this.
            jogador->setEnabled(false);
        }
    }
    Abastecer& ab() { return *tela->Painel[4]->getComponent<Abastecer>(); }
    // Takes a pointer to the member, so a check can name the label it wants while the panel is
    // looked up in one place.
    std::string texto(engine::Ref<engine::Label> Abastecer::*campo) { return (ab().*campo)->text; }
};

}  // namespace

TEST(AbastecerPainel, WithTheEngineRunningThePanelStaysShut) {
    Posto t(20, 4.5f);
    t.jogador->setEnabled(true);
    t.tela->AbrirAbastecimento();
    // The refusal has two halves: the panel stays inactive and the message explains why.
    EXPECT_FALSE(t.tela->Painel[4]->activeSelf());
    EXPECT_EQ(t.tela->Mensagem->text,
              "Atenção!\nPor segurança, só poderá abastecer com o motor desligado. Risco de explosão.");
}

TEST(AbastecerPainel, PriceSliderLabelsAndPayment) {
    struct Caso {
        const char* nome;
        float combustivel;
        float preçoPontão;  ///< 0: no pontoon touched
        bool saiDoPontão;   ///< the vessel has left the pontoon before opening
        int moedas;
        float litros;
        float preço;
        const char* abastecer;
        int custo;
    };
    // The cost is litres times price with the fraction cut off: 33.333 × 4.5 = 149.9985 is charged
    // as 149, and 10 × 15 as 150. The litres in the label are cut to two decimals. The pontoon's
    // own price needs both contact and some fuel left.
    const std::vector<Caso> casos = {
        {"at a pontoon", 20, 4.5f, false, 1000, 33.333f, 4.5f, "Abastecer 33.33 Litros", 149},
        {"empty tank far from any pontoon", 0, 0, false, 1000, 10, 15, "Abastecer 10 Litros", 150},
        {"empty tank at a pontoon: still the emergency price", 0, 4.5f, false, 1000, 10, 15, "Abastecer 10 Litros",
         150},
        {"fuel left, no pontoon (button left up after an emergency)", 5, 0, false, 1000, 10, 15,
         "Abastecer 10 Litros", 150},
        {"fuel left, pontoon left behind", 5, 4.5f, true, 1000, 10, 15, "Abastecer 10 Litros", 150},
        {"coins may go below zero", 0, 0, false, 100, 10, 15, "Abastecer 10 Litros", 150},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Posto t(c.combustivel, c.preçoPontão);
        // Calls the handler directly, since no physics step runs here to notice the separation.
        if (c.saiDoPontão) t.jogador->onTriggerExit(*t.pontão->getComponent<engine::BoxVolume>());
        t.sistema->Moedas = c.moedas;
        // Shown by hand, so that the click can be tried in each case, including those with no
        // pontoon near.
        t.tela->MostrarBotãoAbast(true);
        ASSERT_TRUE(t.Clicar("BotãoAbast"));
        ASSERT_TRUE(t.tela->Painel[4]->activeSelf());
        EXPECT_FLOAT_EQ(t.ab().PreçoLitro, c.preço);
        // The slider ends at the free space in the tank: with 20 litres on board it stops at 80,
        // so the tank cannot be overfilled.
        EXPECT_FLOAT_EQ(t.ab().PontãoLitros->maxValue(), 100 - c.combustivel);
        EXPECT_EQ(t.texto(&Abastecer::Embarcação), "LAN6-2 (100 Litros)");
        EXPECT_EQ(t.texto(&Abastecer::PreçoPontão), c.preço == 15 ? "R$ 15 por Litro" : "R$ 4.5 por Litro");

        // Moving the slider is what refreshes the two labels read next, so it has to come first.
        t.ab().PontãoLitros->setValue(c.litros);
        EXPECT_EQ(t.texto(&Abastecer::Abastecimento), c.abastecer);
        EXPECT_EQ(t.texto(&Abastecer::PreçoTotal), "R$ " + std::to_string(c.custo));
        ASSERT_TRUE(t.Clicar("ConfirmarAbastecimento"));
        EXPECT_FLOAT_EQ(t.barco->Combustivel, c.combustivel + c.litros);
        // The balance does not block the purchase: 100 coins less 150 leaves -50.
        EXPECT_EQ(t.sistema->Moedas, c.moedas - c.custo);
        EXPECT_TRUE(t.tela->Painel[0]->activeSelf());
        EXPECT_FALSE(t.jogador->MotorLigado()) << "the player starts the engine again";
        // The refuel button stays only while the vessel is inside the pontoon.
        const bool dentro = c.preçoPontão > 0 && !c.saiDoPontão;
        EXPECT_EQ(t.tela->BotãoAbast->activeSelf(), dentro);
        // Read back from the file, not from memory: confirming must save at once, or closing the
        // game would undo the payment.
        EXPECT_EQ(Sistema::CarregarDados().Moedas, c.moedas - c.custo) << "the payment is kept";
    }
}

TEST(AbastecerPainel, FuelLabelShowsWhatIsOnBoard) {
    Posto t(20, 4.5f);
    t.tela->AbrirAbastecimento();
    EXPECT_EQ(t.texto(&Abastecer::Combustivel), "20 Litros disponível");
    // The slider starts at 0, so opening the panel and confirming straight away would buy nothing.
    EXPECT_EQ(t.texto(&Abastecer::Abastecimento), "Abastecer 0 Litros");
    EXPECT_EQ(t.texto(&Abastecer::PreçoTotal), "R$ 0");
}
