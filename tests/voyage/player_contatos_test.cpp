// The vessel's contacts: the speed gate, port items with their fares, the destination,
// save points, pontoons and barge triggers, and the weight after each contact.
#include <gtest/gtest.h>

#include "catalog/embarcaveis.h"
#include "platform/physics/volume.h"
#include "platform/render/mesh_renderer.h"
#include "viagem_de_teste.h"
#include "world/concorrente_terreno.h"
#include "world/pontao.h"
#include "world/save_point.h"

namespace {

using teste::CenaViagem;
using teste::Viagem;

/// A competitor that writes a recognisable entry when the voyage is saved.
class ConcorrenteSalvo : public engine::BehaviourOf<ConcorrenteSalvo>, public ConcorrenteTerreno {
public:
    float x = 0;
    void DefCarregamento(const Partida&, int) override {}
    // Adds one entry to each list, the seven load lists included, so that the same index means the
    // same competitor in all of them. The x value identifies the writer when the record is read
    // back.
    void DefSalvamento(Partida& p) override {
        p.ConPosX.push_back(x);
        p.ConPosZ.push_back(0);
        p.ConRotY.push_back(0);
        for (auto* l : {&p.Passageiros, &p.Mercadorias, &p.Pescados, &p.Carretas, &p.Animais, &p.Galoes, &p.Veiculos})
            l->push_back(0);
    }
    void PrepararEmbarcação(Terreno&, Biblioteca&, const Configuracoes&) override {}
    engine::SceneObject* ModeloEmbarcação() override { return nullptr; }
    engine::SceneObject* LuzesEmbarcação() override { return nullptr; }
};

/// A started voyage with helpers to put things in the vessel's way.
struct Contatos {
    // A speed of 1.0 is the highest the gate accepts, so contacts count in these tests unless a
    // test changes the speed or stops the engine.
    explicit Contatos(Viagem v = {}) : cena(v) {
        cena.Iniciar();
        j().Velocidade = 1.0f;
    }
    Player& j() { return *cena.jogador; }
    ConfBarco& barco() { return *cena.jogador->DadosVessel; }
    teste::PainelFalso& painel() { return cena.painel(); }
    // Finds the group by its layer and skips empty slots. A kind the vessel does not carry throws,
    // so a test with the wrong setup stops there instead of using a null pointer.
    Embarcaveis& grupo(int camada) {
        for (const auto& g : barco().Embarcados)
            if (g && g->LayerEmbarcavel == camada) return *g;
        throw std::runtime_error("no group");
    }
    /// A port item of a kind at a place, dressed like a port figure.
    engine::SceneObject* item(int camada, engine::Vec3 pos) {
        auto* o = cena.w.createObject("Item " + std::to_string(camada));
        o->setLayer(camada);
        o->setPosition(pos);
        o->addComponent<engine::MeshRenderer>()->materials = teste::ListaMateriais("Roupa do porto", 3);
        return o;
    }
    // The two municipality names serve the two directions: the outbound leg looks for `d` and the
    // inbound leg for `s`. The unused one can therefore be any text.
    engine::SceneObject* savePoint(const std::string& codigo, const std::string& s, const std::string& d) {
        auto* o = cena.w.createObject(codigo);
        o->setLayer(6);
        auto* p = o->addComponent<SavePoint>();
        p->Codigo = codigo;
        p->MunicipioS = s;
        p->MunicipioD = d;
        return o;
    }
    CenaViagem cena;
};

}  // namespace

// Items are only taken by a vessel that has throttled down and whose engine runs.
TEST(ContatosPlayer, SpeedGate) {
    struct Caso {
        const char* nome;
        float velocidade;
        bool ligado;
        bool leva;
    };
    // The limit of 1.0 is inclusive and applies to the absolute speed, ahead and astern alike. A
    // speed of 0 does not help when the engine is stopped.
    for (const Caso& c : {Caso{"target speed 1.0", 1.0f, true, true}, Caso{"astern -1.0", -1.0f, true, true},
                          Caso{"target speed 1.2", 1.2f, true, false}, Caso{"astern -1.2", -1.2f, true, false},
                          Caso{"engine stopped", 0.0f, false, false}}) {
        SCOPED_TRACE(c.nome);
        Contatos t;
        // The default voyage unloads at this contact, so an accepted item takes the count from 3
        // to 2 and a refused one leaves it at 3.
        t.grupo(12).Quantidade = 3;
        if (!c.ligado) t.j().DesligarMotor();
        // The speed is written after the engine has been stopped, so the case's own value is what
        // the handler sees.
        t.j().Velocidade = c.velocidade;
        engine::SceneObject* item = t.item(12, {0, 0, 50});
        t.j().Contato(*item);
        EXPECT_EQ(t.grupo(12).Quantidade, c.leva ? 2 : 3);
        EXPECT_EQ(item->destroyRequested(), c.leva);
        EXPECT_EQ(t.j().ExperGanho, c.leva ? 1 : 0);
    }
}

// One item per contact and step: the fare from the city port, +1 experience, the message,
// the seat or the model on board; a full group and an empty one leave the item ashore.
TEST(ContatosPlayer, ItemsEmbarkAndDisembarkOneAtATime) {
    // An empty message marks a case where nothing may change: no count, no money, no experience,
    // and the item stays.
    struct Caso {
        const char* nome;
        int sentido;
        int camada;
        int antes;
        int depois;
        const char* mensagem;  ///< empty: nothing happens
    };
    const std::vector<Caso> casos = {
        {"passenger embarks inbound", 1, 11, 0, 1, "PASSAGEIRO EMBARCADO\nPassagem: R$ 45\nExperiencia: +1"},
        {"passenger disembarks outbound", -1, 11, 2, 1, "PASSAGEIRO DESEMBARCADO\nPassagem: R$ 45\nExperiencia: +1"},
        {"goods embark inbound", 1, 12, 0, 1, "MERCADORIA EMBARCADO\nPassagem: R$ 50\nExperiencia: +1"},
        {"goods disembark outbound", -1, 12, 4, 3, "MERCADORIA DESEMBARCADO\nPassagem: R$ 50\nExperiencia: +1"},
        {"full group stays full", 1, 12, 10, 10, ""},
        {"full passenger group", 1, 11, 4, 4, ""},
        {"empty group gives nothing", -1, 12, 0, 0, ""},
        {"a kind not carried", 1, 14, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Viagem v;
        v.sentido = c.sentido;
        // Each pair is a layer and its capacity, so 4 passengers and 10 goods are the full groups
        // used above. Layer 14 is absent, which makes it the kind not carried.
        v.forma.carga = {{11, 4}, {12, 10}};
        Contatos t(v);
        t.grupo(11).Quantidade = c.camada == 11 ? c.antes : 0;
        t.grupo(12).Quantidade = c.camada == 12 ? c.antes : 0;
        // The counts have to be set before this call, which brings the figures and models on board
        // in line with them. The figures counted below are then the true starting number.
        t.j().CarregarObjetosInternos();
        // The item shares the x of this point and lies 500 along z, which gives exactly the 500
        // units the expected fares are based on.
        t.j().PreçoBase = {100, 0, 0};
        const std::size_t mensagens = t.painel().mensagens.size();
        const std::size_t figuras = t.grupo(11).object().childCount();
        // 500 units from the fare point: 45 for a passenger, 50 for goods.
        engine::SceneObject* item = t.item(c.camada, {100, 0, 500});
        t.j().Contato(*item);
        t.j().Contato(*item);  // a second step of the same frame: the item is already taken

        const bool leva = std::string(c.mensagem).size() > 0;
        // Layer 14 has no group on this vessel, and asking for it would throw.
        if (c.camada == 11 || c.camada == 12) {
            EXPECT_EQ(t.grupo(c.camada).Quantidade, c.depois);
        }
        EXPECT_EQ(item->destroyRequested(), leva);
        EXPECT_EQ(t.j().ValorGanho, leva ? (c.camada == 11 ? 45 : 50) : 0);
        EXPECT_EQ(t.j().ExperGanho, leva ? 1 : 0);
        if (leva) {
            // One message after two contacts shows that the second contact with a taken item did
            // nothing.
            ASSERT_EQ(t.painel().mensagens.size(), mensagens + 1);
            EXPECT_EQ(t.painel().ultima(), c.mensagem);
        } else {
            EXPECT_EQ(t.painel().mensagens.size(), mensagens);
        }
        // A contact may only request the removal of an object, so the children are counted after a
        // frame has run.
        t.cena.w.step(0.02f);
        if (c.camada == 11 && leva) {
            if (c.sentido == 1) {
                // Seated on seat 1 in the port figure's clothes.
                ASSERT_EQ(t.grupo(11).object().childCount(), figuras + 1);
                // The number of figures before the contact is also the index of the one just added
                // at the end.
                auto* malha = t.grupo(11).object().child(figuras)->getComponentInChildren<engine::MeshRenderer>(true);
                ASSERT_NE(malha, nullptr);
                ASSERT_FALSE(malha->materials.empty());
                EXPECT_EQ(malha->materials[0]->name, "Roupa do porto 0");
            } else {
                EXPECT_EQ(t.grupo(11).object().childCount(), figuras - 1) << "the last figure leaves";
            }
        }
        if (c.camada == 12) {
            // Model `i` is shown while `i` is below the count. With 3 goods left, models 0 to 2
            // are on and 3 and 4 are off; with a full 10, the five looked at here are all on.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(t.grupo(12).object().child(static_cast<std::size_t>(i))->activeSelf(), i < c.depois) << i;
        }
    }
}

// Models on board follow the count: the first truck shows model 0, the second model 1.
TEST(ContatosPlayer, TrucksShowTheirModelsInOrder) {
    Viagem v;
    v.sentido = 1;
    v.forma.carga = {{14, 3}};
    Contatos t(v);
    Embarcaveis& g = t.grupo(14);
    for (int n = 1; n <= 2; ++n) {
        // A new item is made for each pass, because one that has been taken is not taken again.
        t.j().Contato(*t.item(14, {0, 0, 30}));
        EXPECT_EQ(g.Quantidade, n);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.object().child(static_cast<std::size_t>(i))->activeSelf(), i < n);
    }
}

// The engine calls the handler once per physics step for each overlapping trigger.
TEST(ContatosPlayer, ThroughThePhysicsOneItemPerOverlapAndStep) {
    Viagem v;
    v.sentido = 1;
    v.forma.carga = {{12, 10}};
    Contatos t(v);
    std::vector<engine::SceneObject*> itens;
    for (int i = 0; i < 3; ++i) {
        // The three items sit at the vessel's position and 1 and 2 units along z, close enough for
        // all of them to overlap it in the same step.
        auto* o = t.item(12, t.cena.jogadorObj->position() + engine::Vec3{0, 0, static_cast<float>(i)});
        auto* gatilho = o->addComponent<engine::BoxVolume>();
        // The volumes are triggers, so the overlap is reported to the handler without the items
        // pushing the vessel.
        gatilho->setTrigger(true);
        gatilho->setSize({1, 1, 1});
        itens.push_back(o);
    }
    // The speed follows the power each frame; hold it at the gate.
    t.j().Potencia = 0;
    // This single step must take each of the three items once: 3 on board and 3 experience. A
    // handler called twice for one item would show up as a higher number.
    t.cena.w.step(0.02f);
    EXPECT_EQ(t.grupo(12).Quantidade, 3);
    EXPECT_EQ(t.j().ExperGanho, 3);
    t.cena.w.step(0.02f);
    EXPECT_EQ(t.grupo(12).Quantidade, 3) << "the items are gone";
}

// The weight after a contact: gear + vessel with its load; the body leaves the barge out.
TEST(ContatosPlayer, WeightBodyMassAndDraughtAfterEachItem) {
    for (bool comBalsa : {false, true}) {
        SCOPED_TRACE(comBalsa ? "with a barge" : "alone");
        Viagem v;
        v.sentido = 1;
        // The barge case needs a vessel of the tug class, and the case without a barge uses the
        // same one so that the two weights can be compared.
        v.forma.classe = "RBC";
        v.forma.carga = {{12, 10}};
        Contatos t(v);
        Reboque* balsa = nullptr;
        if (comBalsa) {
            balsa = t.cena.CriarBalsa();
            // The player's reference and the barge's own coupling are two separate steps, and both
            // are done before the contact so that the weights include the barge.
            t.j().Balsa = balsa;
            balsa->Acoplamento(t.j());
        }
        t.j().Contato(*t.item(12, {0, 0, 40}));
        const int rev = t.cena.reves->Reversão;
        // The weight is read after the contact, so it already includes the item just taken. It
        // depends on the gear position and is compared with two values: the body's mass, without
        // the barge, and the gross weight, with it.
        const float semBalsa = static_cast<float>(100 + 400 + t.barco().PesoAtual(rev));
        EXPECT_FLOAT_EQ(t.cena.jogadorObj->getComponent<engine::Body>()->mass(), semBalsa);
        EXPECT_FLOAT_EQ(t.j().PesoBruto, semBalsa + (balsa ? static_cast<float>(balsa->PesoAtual(rev)) : 0.0f));
        EXPECT_GE(t.painel().atualizados, 1);
        if (!balsa) {
            // The model sinks in proportion to its load: at half of the maximum weight it lies at
            // half of `Empuxo` below its zero height. This is checked without a barge only.
            const float calado = -t.barco().Empuxo * static_cast<float>(t.barco().PesoAtual()) /
                                 static_cast<float>(t.barco().PesoMaxCache());
            EXPECT_NEAR(t.barco().object().localPosition().y, calado, 1e-5f);
        }
    }
}

// The destination: outbound pays what is left at distance 100 and stores the return start;
// inbound pays nothing more; either way the leg ends, the engine stops and the record says so.
TEST(ContatosPlayer, DestinationEndsTheVoyage) {
    for (int sentido : {-1, 1}) {
        SCOPED_TRACE(sentido);
        Viagem v;
        v.sentido = sentido;
        v.emViagem = true;
        v.forma.carga = {{11, 4}, {12, 10}};
        Contatos t(v);
        t.grupo(11).Quantidade = 3;
        t.grupo(12).Quantidade = 0;
        t.cena.sistema->EmViagem = true;
        // Starting from 10 shows that the payment is added to the earnings and does not replace
        // them.
        t.j().ValorGanho = 10;
        // The place and heading are unlike the starting values, so finding them in the record
        // below proves that they were stored at this contact.
        t.cena.jogadorObj->setPosition({12, 0, 480});
        t.cena.jogadorObj->setEulerAngles({0, 30, 0});
        t.j().Contato(*t.cena.destino);

        // Three passengers are still on board. The outbound leg pays three fares at distance 100
        // for them, the inbound leg pays 0, and the group is emptied in both.
        const int pago = sentido == -1 ? 3 * Embarcaveis::Passagem(11, 100) : 0;
        EXPECT_EQ(t.j().ValorGanho, 10 + pago);
        EXPECT_EQ(t.grupo(11).Quantidade, 0);
        ASSERT_EQ(t.painel().relatorios.size(), 1u);
        // The end of the voyage opens report 0 with no name, while a save point that finds the
        // next stage opens report 1 with the municipality's name.
        EXPECT_EQ(t.painel().relatorios[0], std::make_pair(0, std::string()));
        EXPECT_FALSE(t.j().MotorLigado());
        EXPECT_FALSE(t.cena.sistema->EmViagem) << "the menu must not offer to continue an ended voyage";
        const Partida p = Sistema::CarregarViagem();
        EXPECT_FALSE(p.EmViagem);
        // The record already points the other way, ready for the return leg.
        EXPECT_EQ(p.Sentido, -sentido);
        if (sentido == -1) {
            EXPECT_FLOAT_EQ(p.JogPosX, 12);
            EXPECT_FLOAT_EQ(p.JogPosZ, 480);
            EXPECT_NEAR(p.JogRotY, 30, 1e-3f);
        }
        // The leg is over: nothing more is taken, the report is not opened again.
        t.j().Velocidade = 0;
        t.j().MotorIgnição();
        t.j().Contato(*t.cena.destino);
        t.j().Contato(*t.item(12, {0, 0, 40}));
        EXPECT_EQ(t.painel().relatorios.size(), 1u);
        EXPECT_EQ(t.j().ValorGanho, 10 + pago);
    }
}

TEST(ContatosPlayer, DestinationWithABargeAsksToUncoupleFirst) {
    Viagem v;
    v.forma.classe = "RBC";
    Contatos t(v);
    // Setting the reference is enough here: the destination asks whether the player has a barge,
    // and the full coupling is not needed.
    t.j().Balsa = t.cena.CriarBalsa();
    t.j().Contato(*t.cena.destino);
    EXPECT_EQ(t.painel().ultima(),
              "Atenção comandante!\nPoor favor, desacople a balsa primeiro. Procure um porto adequado.");
    // The refusal must leave the voyage as it was, with no report, the engine running and the leg
    // open, so that the player can go and uncouple.
    EXPECT_TRUE(t.painel().relatorios.empty());
    EXPECT_TRUE(t.j().MotorLigado());
    EXPECT_FALSE(t.j().PernaEncerrada());
}

// A save point writes the voyage (earnings, load, place, clock, competitors) and looks
// for the next stage in the direction of the leg.
TEST(ContatosPlayer, SavePointStoresTheVoyageAndFindsTheNextStage) {
    struct Caso {
        const char* nome;
        int sentido;
        int estagio;
        const char* s;
        const char* d;
        int proximo;  ///< -1: no match
    };
    // Stages: 0 Manaus, 1 Itacoatiara, 2 Parintins, 3 Itacoatiara (a name met twice).
    const std::vector<Caso> casos = {
        {"outbound finds the stage below", -1, 2, "x", "Itacoatiara", 1},
        {"outbound, last match in search order (lowest)", -1, 3, "x", "Itacoatiara", 1},
        {"outbound does not look above the current stage", -1, 1, "x", "Parintins", -1},
        {"inbound finds the stage above", 1, 0, "Parintins", "x", 2},
        {"inbound, last match in search order (highest)", 1, 0, "Itacoatiara", "x", 3},
        {"inbound does not look below", 1, 2, "Manaus", "x", -1},
        {"outbound from below the list searches nothing", -1, -1, "x", "Manaus", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Viagem v;
        v.sentido = c.sentido;
        v.forma.carga = {{11, 4}, {12, 10}};
        Contatos t(v);
        t.cena.terreno->EstagiosReference = {"Manaus", "Itacoatiara", "Parintins", "Itacoatiara"};
        t.cena.terreno->Estagio = c.estagio;
        t.cena.terreno->Hora = 14;
        t.cena.terreno->Minuto = 30;
        auto* inimigos = t.cena.w.createObject("Inimigos");
        t.cena.terreno->Inimigos = inimigos;
        for (float x : {7.0f, 8.0f}) t.cena.w.createObject("C", inimigos)->addComponent<ConcorrenteSalvo>()->x = x;
        // A child without competitor behaviour must be passed over: the record has to end with two
        // entries for these three children.
        t.cena.w.createObject("Sem comportamento", inimigos);
        // The save starts from the record already stored. Its five competitor positions must be
        // cleared first, while the 9 animals must survive because this vessel has no group for
        // them. The assertion on the write matters, since without an old record neither could be
        // seen.
        Partida velho;
        velho.ConPosX = {1, 2, 3, 4, 5};
        velho.JogAnimais = 9;
        ASSERT_TRUE(Sistema::SalvarViagem(velho));

        t.grupo(11).Quantidade = 2;
        t.grupo(12).Quantidade = 5;
        t.j().ValorGanho = 321;
        t.j().ExperGanho = 12;
        t.j().EmbAluguel = 900;
        t.cena.jogadorObj->setPosition({40, 0, 60});
        t.j().Contato(*t.savePoint("PS-01", c.s, c.d));

        const Partida p = Sistema::CarregarViagem();
        EXPECT_TRUE(p.EmViagem);
        EXPECT_TRUE(t.cena.sistema->EmViagem);
        ASSERT_TRUE(p.UltimoPS.has_value());
        EXPECT_EQ(*p.UltimoPS, "PS-01");
        EXPECT_EQ(p.HoraSalva, 14);
        EXPECT_EQ(p.MinSalvo, 30);
        EXPECT_EQ(p.ValorGanho, 321);
        EXPECT_EQ(p.ExperGanho, 12);
        EXPECT_EQ(p.EmbAluguel, 900);
        EXPECT_EQ(p.JogPassageiros, 2);
        EXPECT_EQ(p.JogMercadorias, 5);
        EXPECT_EQ(p.JogAnimais, 9) << "a kind the vessel does not carry keeps the loaded value";
        EXPECT_FALSE(p.Acoplado);
        EXPECT_FLOAT_EQ(p.JogPosX, 40);
        EXPECT_FLOAT_EQ(p.JogPosZ, 60);
        EXPECT_EQ(p.ConPosX, (std::vector<float>{7, 8})) << "emptied, then one entry per competitor in order";
        EXPECT_EQ(p.Veiculos.size(), 2u);
        if (c.proximo >= 0) {
            // The stage written is the one found, not the one the terrain is at, and the report
            // names it from the same list.
            EXPECT_EQ(p.Estagio, c.proximo);
            ASSERT_EQ(t.painel().relatorios.size(), 1u);
            EXPECT_EQ(t.painel().relatorios[0].first, 1);
            EXPECT_EQ(t.painel().relatorios[0].second, t.cena.terreno->EstagiosReference[c.proximo]);
            EXPECT_TRUE(t.j().PernaEncerrada());
            EXPECT_FALSE(t.j().MotorLigado()) << "the leg is over: no fuel burnt behind the report";
        } else {
            // The stage in the record is the one the older record held. A leg now at stage 2 that
            // finds no match still leaves 0 there.
            EXPECT_EQ(p.Estagio, 0) << "the stage stays";
            EXPECT_TRUE(t.painel().relatorios.empty());
            EXPECT_EQ(t.painel().ultima(),
                      "Sua posição foi salva, não será carregado o próximo município pois você está fora do trjeto "
                      "recomendado.");
            EXPECT_FALSE(t.j().PernaEncerrada());
            EXPECT_TRUE(t.j().MotorLigado()) << "the voyage goes on";
        }
    }
}

TEST(ContatosPlayer, SavePointUsedTwiceInARowIsRefusedAndHidden) {
    Contatos t;
    t.cena.terreno->EstagiosReference = {"Manaus"};
    // No stage is called "nenhum", so the first save leaves the leg open. With a match the leg
    // would be over, and the second contact would be refused for that reason instead.
    engine::SceneObject* ponto = t.savePoint("PS-02", "x", "nenhum");
    t.j().Contato(*ponto);
    ASSERT_EQ(*Sistema::CarregarViagem().UltimoPS, "PS-02");
    // Money earned after the first save shows whether the second contact writes: the record must
    // still say 0.
    t.j().ValorGanho = 55;
    t.j().Contato(*ponto);
    EXPECT_FALSE(ponto->activeSelf());
    EXPECT_EQ(t.painel().ultima(), "Atenção comandante!\nVocê acabou de salvar a sua viagem usando esse ponto de "
                                   "salvamento, procure outro.");
    EXPECT_EQ(Sistema::CarregarViagem().ValorGanho, 0) << "not saved again";
}

TEST(ContatosPlayer, SavePointWithABargeStoresTheTugAloneAndTheBarge) {
    Viagem v;
    v.forma.classe = "RBC";
    Contatos t(v);
    // This first barge stays uncoupled. It takes index 0, so the coupled one has to be stored as
    // 1; with a single barge a wrong index could pass unnoticed.
    t.cena.CriarBalsa();
    Reboque* balsa = t.cena.CriarBalsa({5, 0, 5});
    t.j().Balsa = balsa;
    balsa->Acoplamento(t.j());
    // The buoyancy is worked out again after coupling, so that the vessel's model is in its
    // coupled place before the save reads it.
    t.j().RecalcularEmpuxo();
    t.j().Contato(*t.savePoint("PS-03", "x", "y"));
    const Partida p = Sistema::CarregarViagem();
    EXPECT_TRUE(p.Acoplado);
    EXPECT_EQ(p.IndexBalsa, 1);
    EXPECT_FLOAT_EQ(p.BalPosX, balsa->object().position().x);
    EXPECT_FLOAT_EQ(p.BalPosZ, balsa->object().position().z);
    const engine::Vec3 modelo = t.barco().object().position();
    const float psi = t.cena.jogadorObj->eulerAngles().y * 3.1415927f / 180.0f;
    // With a barge, the stored place comes from the vessel's model, moved by `AguaRefer` along the
    // heading. Heading 0 points along z, hence the sine for x and the cosine for z: at heading 90
    // the whole distance goes to x.
    EXPECT_NEAR(p.JogPosX, modelo.x + std::sin(psi) * t.barco().AguaRefer, 1e-4f);
    EXPECT_NEAR(p.JogPosZ, modelo.z + std::cos(psi) * t.barco().AguaRefer, 1e-4f);
}

// Pontoons offer fuel while touched; barge triggers and uncoupling points answer tugs only.
TEST(ContatosPlayer, PontoonsAndBargeTriggers) {
    {
        Contatos t;
        auto* o = t.cena.w.createObject("Pontão");
        o->setLayer(8);
        auto* pontao = o->addComponent<Pontao>();
        auto* volume = o->addComponent<engine::BoxVolume>();
        // The contact is found through the object itself. The volume is there for the exit call
        // below, which receives a volume and not an object.
        t.j().Contato(*o);
        EXPECT_EQ(t.j().PontaoRef.get(), pontao);
        EXPECT_TRUE(t.painel().abast);
        EXPECT_TRUE(t.j().DentroDePontao());
        t.j().onTriggerExit(*volume);
        EXPECT_FALSE(t.painel().abast);
        EXPECT_FALSE(t.j().DentroDePontao());
    }
    struct Caso {
        const char* nome;
        const char* classe;
        bool balsa;
        int camada;
        float rumoBarco, rumoBalsa;
        const char* mensagem;
    };
    // The headings are compared by plain subtraction. 359.5 and 0.2 are 0.7 apart across north but
    // differ by 359.3, so the coupling is refused; 10.0 and 10.5 differ by 0.5 and couple.
    const std::vector<Caso> casos = {
        {"not a tug at a barge", "LAN", false, 19, 0, 0,
         "Atenção comandante!\nApenas os reboadores podem acoplar as balsas ou você já possui uma balsa acoplada."},
        {"a tug already coupled", "RBC", true, 19, 0, 0,
         "Atenção comandante!\nApenas os reboadores podem acoplar as balsas ou você já possui uma balsa acoplada."},
        {"misaligned, no wrap-around", "RBC", false, 19, 359.5f, 0.2f,
         "O seu rebocador está em uma posição inadequada, alinhe mais ao angulo da balsa para acoplar "
         "automaticamente."},
        {"aligned couples", "RBC", false, 19, 10.0f, 10.5f, ""},
        {"uncoupling point, not a tug", "LAN", false, 20, 0, 0,
         "Atenção comandante!\nDesacoplar balsas não é um tipo de ação projetada para essa embarcação."},
        {"uncoupling point, tug without a barge", "RBC", false, 20, 0, 0,
         "Atenção comandante!\nDesacoplar balsas não é um tipo de ação projetada para essa embarcação."},
        {"uncoupling point with a barge", "RBC", true, 20, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Viagem v;
        v.forma.classe = c.classe;
        Contatos t(v);
        Reboque* parada = t.cena.CriarBalsa({30, 0, 30});
        parada->object().setEulerAngles({0, c.rumoBalsa, 0});
        // The barge's trigger is its last child. It is switched on here by hand so that it can be
        // touched.
        engine::SceneObject* gatilho = parada->object().child(parada->object().childCount() - 1);
        gatilho->setActive(true);
        Reboque* acoplada = nullptr;
        if (c.balsa) {
            // The barge already in tow is a different one from the barge being touched, as it
            // would be for a tug passing a parked barge.
            acoplada = t.cena.CriarBalsa({0, 0, 10});
            t.j().Balsa = acoplada;
        }
        t.cena.jogadorObj->setEulerAngles({0, c.rumoBarco, 0});
        // Messages are counted from here, so those from the start of the voyage do not matter.
        const std::size_t antes = t.painel().mensagens.size();
        engine::SceneObject* ponto = t.cena.w.createObject("Desacoplar");
        ponto->setLayer(20);
        t.j().Contato(c.camada == 19 ? *gatilho : *ponto);
        if (std::string(c.mensagem).empty()) {
            EXPECT_EQ(t.painel().mensagens.size(), antes);
        } else {
            EXPECT_EQ(t.painel().ultima(), c.mensagem);
            // Told once while the contact lasts (the handler runs every physics step), and
            // again at the next contact.
            engine::SceneObject& tocado = c.camada == 19 ? *gatilho : *ponto;
            t.j().Contato(tocado);
            EXPECT_EQ(t.painel().mensagens.size(), antes + 1);
            auto* volume = tocado.getComponent<engine::BoxVolume>();
            // The exit call needs a volume. An existing one is used if the touched object has it;
            // the plain uncoupling point has none and gets one here.
            if (!volume) volume = tocado.addComponent<engine::BoxVolume>();
            t.j().onTriggerExit(*volume);
            t.j().Contato(tocado);
            // Three contacts give two messages: the first one, none for the repeat while still
            // touching, and one more after leaving and coming back.
            EXPECT_EQ(t.painel().mensagens.size(), antes + 2);
        }
        // These extra checks are chosen by the case's name, so renaming a case in the table means
        // changing the text here as well.
        if (std::string(c.nome) == "aligned couples") {
            EXPECT_EQ(t.j().Balsa.get(), parada);
            EXPECT_TRUE(gatilho->destroyRequested()) << "a coupled barge's trigger goes";
        }
        if (std::string(c.nome) == "uncoupling point with a barge") {
            // Touching the point does not uncouple the barge; it gives the barge the place where
            // it may be left and makes the panel offer the action. Leaving the point takes both
            // back.
            EXPECT_EQ(acoplada->DesAcopl.get(), ponto);
            EXPECT_TRUE(t.painel().acopl);
            auto* volume = ponto->addComponent<engine::BoxVolume>();
            t.j().onTriggerExit(*volume);
            EXPECT_FALSE(t.painel().acopl);
            EXPECT_FALSE(acoplada->DesAcopl) << "out of the point, the barge cannot be left there";
        }
    }
}
