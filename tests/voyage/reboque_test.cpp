// Towing: the barge's weights and draught, coupling and uncoupling geometry, the stored
// places of the barge cycle, the return marker and what the HUD is told.
#include <gtest/gtest.h>

#include <cmath>

#include "catalog/embarcaveis.h"
#include "platform/physics/volume.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "viagem_de_teste.h"

namespace {

using teste::CenaViagem;
using teste::Viagem;

constexpr float kPi = 3.1415927f;

// Compares each axis within a tolerance, because positions that went through a rotation are not
// exact in float.
void ExpectVec(const engine::Vec3& a, const engine::Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The trigger is taken to be the barge's last child. Coupling can destroy it or add a child behind
// it, so fetch it before coupling and keep the pointer.
engine::SceneObject* Gatilho(Reboque& b) { return b.object().child(b.object().childCount() - 1); }

/// A tug started on a voyage of direction `sentido`, heading `rumo`, with two barges in the
/// scene's list; the second, at heading `rumo` too, is the one the tests couple.
struct Rebocador {
    // The barges, the trigger and the marker template are all in place before Iniciar at the end.
    // The first barge, far off at -200, makes sure that the coupled one has index 1, so storing a
    // fixed 0 would be noticed.
    explicit Rebocador(float rumo = 0, int sentido = -1, float A = 6) : cena(viagem(rumo, sentido)) {
        cena.CriarBalsa({-200, 0, -200});
        balsa = cena.CriarBalsa({40, 0, 30});
        balsa->object().setEulerAngles({0, rumo, 0});
        balsa->AguaRefer = A;
        Gatilho(*balsa)->setLocalPosition({0, 0, -2});
        // The trigger is switched on here by hand, standing in for the state in which a barge may
        // be taken.
        Gatilho(*balsa)->setActive(true);
        auto* marca = cena.w.createTemplate("Retorno da balsa");
        marca->setLayer(20);
        cena.sistema->Acoplamento = marca;
        cena.Iniciar();
    }
    // Static because the constructor calls it while initialising cena, before the rest of the
    // object exists.
    static Viagem viagem(float rumo, int sentido) {
        Viagem v;
        v.forma.classe = "RBC";
        v.rumo = rumo;
        v.sentido = sentido;
        return v;
    }
    Player& j() { return *cena.jogador; }
    engine::BoxVolume& caixa() { return *cena.jogadorObj->getComponent<engine::BoxVolume>(); }
    engine::SceneObject& rig() {
        engine::SceneObject* cams = j().DadosVessel->Cameras.get();
        // The last camera child is the rig that coupling shifts to suit the longer convoy.
        return *cams->child(cams->childCount() - 1);
    }
    engine::Preferences& prefs() { return cena.w.preferences(); }
    /// Touches an uncoupling point (the contact shows the button), then presses it.
    engine::SceneObject* desacoplar() {
        engine::SceneObject* ponto = cena.w.createObject("Desacoplamento");
        ponto->setLayer(20);
        // The contact has to come first: the press acts on the point being touched and does
        // nothing without one.
        j().Contato(*ponto);
        EXPECT_TRUE(cena.painel().acopl);
        j().DesacoplarRebocador();
        return ponto;
    }

    CenaViagem cena;
    Reboque* balsa = nullptr;
};

}  // namespace

TEST(Reboque, WeightsOfTheBargeAndItsLoad) {
    struct Caso {
        float comprimento, largura;
        int pesoBruto;
    };
    const Caso casos[] = {
        {20, 6, 4526},    // trunc(6 + 20 + 120) × 31
        {40, 12, 16492},  // trunc(12 + 40 + 480) × 31
        {2.5f, 1.5f, 217},  // trunc(1.5 + 2.5 + 3.75) = 7, the sum truncated before × 31
    };
    CenaViagem cena;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comprimento);
        Reboque* b = cena.CriarBalsa();
        b->Comprimento = c.comprimento;
        b->Largura = c.largura;
        EXPECT_EQ(b->PesoBruto(), c.pesoBruto);
        Embarcaveis& g = *b->Embarcados[0];
        // The weight of one item of this group, which turns the weight checks below into own
        // weight plus count times item.
        const int item = Embarcaveis::PesoEmbarcaveis(g.LayerEmbarcavel, 0);
        EXPECT_EQ(b->PesoMaximo(), c.pesoBruto + g.Capacidade * item);
        g.Quantidade = 0;
        EXPECT_EQ(b->PesoAtual(0), c.pesoBruto);
        g.Quantidade = 3;
        EXPECT_EQ(b->PesoAtual(0), c.pesoBruto + 3 * item);
        EXPECT_LE(b->PesoAtual(2), b->PesoAtual(0)) << "a reverser lightens the load";
    }
}

TEST(Reboque, TheHullSinksWithTheLoad) {
    // Empty at its own waterline, full at Empuxo, half-way with half the load's weight.
    CenaViagem cena;
    Reboque* b = cena.CriarBalsa();
    b->Empuxo = 1.2f;
    // The hull is child 0 and sinks on its own; the barge object itself stays at the waterline, so
    // its stored place is not affected by the load.
    engine::SceneObject* casco = b->object().child(0);
    b->Embarcados[0]->Quantidade = 0;
    b->EmpuxoEmbarcação();
    EXPECT_FLOAT_EQ(casco->localPosition().y, 0);
    // Half of 8 is 4, and 4 / 8 of 1.2 gives 0.6. The barge's own weight is left out of the share,
    // or the empty hull would already sit below 0.
    b->Embarcados[0]->Quantidade = b->Embarcados[0]->Capacidade / 2;
    b->EmpuxoEmbarcação();
    EXPECT_FLOAT_EQ(casco->localPosition().y, -0.6f);
    b->Embarcados[0]->Quantidade = b->Embarcados[0]->Capacidade;
    b->EmpuxoEmbarcação();
    EXPECT_FLOAT_EQ(casco->localPosition().y, -1.2f);
}

TEST(Reboque, CouplingPutsTheBargeAheadAndUncouplingGivesTheTugBack) {
    struct Caso {
        float rumo, A;
        // The player object moves forward by A along its heading: at 90° that is +6 on x, at 180°
        // with A = 4 it is -4 on z.
        engine::Vec3 deslocamento;  ///< of the player object at coupling
    };
    const Caso casos[] = {
        {90, 6, {6, 0, 0}},
        {0, 6, {0, 0, 6}},
        {180, 4, {0, 0, -4}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rumo);
        Rebocador t(c.rumo, -1, c.A);
        engine::SceneObject& eu = *t.cena.jogadorObj;
        // Place, box centre and box length are noted before coupling, since uncoupling has to
        // bring all three back.
        const engine::Vec3 p0 = eu.position();
        const engine::Vec3 centro0 = t.caixa().center();
        const float L = t.caixa().size().z;
        t.j().Velocidade = 0.8f;
        t.j().Potencia = 50;

        t.j().Contato(*Gatilho(*t.balsa));
        ASSERT_EQ(t.j().Balsa.get(), t.balsa);
        ExpectVec(eu.position(), p0 + c.deslocamento);
        EXPECT_EQ(t.balsa->object().parent(), &eu);
        // The player moved ahead by A and the barge hangs A behind it, so the barge ends on the
        // tug's old origin, wherever it lay before.
        ExpectVec(t.balsa->object().localPosition(), {0, 0, -c.A});
        ExpectVec(t.balsa->object().localEulerAngles(), {0, 0, 0});
        EXPECT_NEAR(engine::wrapDegrees180(t.balsa->object().eulerAngles().y - eu.eulerAngles().y), 0, 1e-3f)
            << "the barge takes the tug's heading";
        // The centre goes back by the same A that the player object went forward, so the box stays
        // put in the world.
        EXPECT_NEAR(t.caixa().center().z, centro0.z - c.A, 1e-4f);
        // With L = 12 and A = 6 the rig sits at 9, half the joint length; uncoupled it returns to
        // 6. The sideways 0.1 is left alone.
        ExpectVec(t.rig().localPosition(), {0.1f, 0, (L + c.A) * 0.5f});
        EXPECT_NEAR(t.j().DadosVessel->object().localPosition().z, -(L + c.A), 1e-3f) << "the tug astern of the barge";
        // The tug stops on coupling, so the speed and power it arrived with do not carry over to
        // the heavier convoy.
        EXPECT_EQ(t.j().Velocidade, 0);
        EXPECT_EQ(t.j().Potencia, 0);
        EXPECT_EQ(t.balsa->Embarcados[0]->Quantidade, t.balsa->Embarcados[0]->Capacidade) << "it comes full";
        EXPECT_FLOAT_EQ(t.balsa->object().child(0)->localPosition().y, -t.balsa->Empuxo);
        EXPECT_EQ(t.cena.painel().gruposMostrados, t.balsa->Embarcados.size()) << "the HUD counts the barge's load";

        // Read before uncoupling, because the barge must stay exactly here when it loses its
        // parent.
        const engine::Vec3 ondeFica = t.balsa->object().position();
        const float rumoFica = t.balsa->object().eulerAngles().y;
        engine::SceneObject* ponto = t.desacoplar();
        EXPECT_FALSE(t.j().Balsa);
        EXPECT_EQ(t.balsa->object().parent(), nullptr);
        ExpectVec(t.balsa->object().position(), ondeFica);
        EXPECT_NEAR(t.caixa().center().z, centro0.z, 1e-4f) << "the box is where it was before coupling";
        ExpectVec(t.rig().localPosition(), {0.1f, 0, L * 0.5f});
        ExpectVec(eu.position(), p0);
        EXPECT_TRUE(ponto->destroyRequested()) << "an uncoupling point is used once";
        EXPECT_FALSE(t.cena.painel().acopl);
        EXPECT_EQ(t.cena.painel().gruposMostrados, t.j().DadosVessel->Embarcados.size())
            << "the HUD counts the tug's own groups again";
        EXPECT_FLOAT_EQ(t.j().PesoBruto, static_cast<float>(100 + 400 + t.j().DadosVessel->PesoAtual()));
        EXPECT_NEAR(t.j().DadosVessel->object().localPosition().z, -t.j().DadosVessel->AguaRefer, 1e-4f);

        // Stored for the return leg: the barge actually left (the second of the list), where.
        EXPECT_EQ(t.prefs().getInt(Chave::Balsa_Acoplada), 1);
        EXPECT_FLOAT_EQ(t.prefs().getFloat(Chave::BalsaDesacopladaX), ondeFica.x);
        EXPECT_FLOAT_EQ(t.prefs().getFloat(Chave::BalsaDesacopladaZ), ondeFica.z);
        // The Y key carries the heading, which the return leg uses to lay the barge down again.
        EXPECT_NEAR(t.prefs().getFloat(Chave::BalsaDesacopladaY), rumoFica, 1e-3f);
    }
}

TEST(Reboque, OutboundCouplingStoresThePlaceAndTheReturnLegMarksIt) {
    for (float rumo : {0.0f, 90.0f}) {
        SCOPED_TRACE(rumo);
        Rebocador ida(rumo, -1);
        engine::SceneObject* gatilho = Gatilho(*ida.balsa);
        // Place and barge length are read first: coupling moves the barge and asks for the trigger
        // to be destroyed.
        const engine::Vec3 g = gatilho->position();
        const float W = ida.balsa->object().getComponent<engine::BoxVolume>()->size().z;
        const float b = rumo * kPi / 180;
        ida.j().Contato(*gatilho);
        ASSERT_TRUE(ida.j().Balsa);
        EXPECT_TRUE(gatilho->destroyRequested());
        // The stored place is one barge length ahead of the trigger along the heading: at 0° W is
        // added to z, at 90° to x.
        const float x = g.x + W * std::sin(b), z = g.z + W * std::cos(b);
        EXPECT_NEAR(ida.prefs().getFloat(Chave::BalsaAcopladaX), x, 1e-3f);
        EXPECT_NEAR(ida.prefs().getFloat(Chave::BalsaAcopladaZ), z, 1e-3f);
        EXPECT_NEAR(ida.prefs().getFloat(Chave::BalsaAcopladaY), rumo, 1e-3f);
        // The template carries this same name, so the search must pass over templates for the
        // result to be null.
        EXPECT_EQ(ida.cena.w.findObject("Retorno da balsa"), nullptr) << "no marker outbound";

        // The same store on the return leg: the tug finds the barge and the marker shows
        // where the barge was first taken.
        Rebocador volta(rumo, 1);
        // Written after the start because the marker's place is read on coupling, not during
        // set-up.
        volta.prefs().setFloat(Chave::BalsaAcopladaX, x);
        volta.prefs().setFloat(Chave::BalsaAcopladaZ, z);
        volta.prefs().setFloat(Chave::BalsaAcopladaY, rumo);
        volta.j().Contato(*Gatilho(*volta.balsa));
        ASSERT_TRUE(volta.j().Balsa);
        engine::SceneObject* marca = volta.cena.w.findObject("Retorno da balsa");
        ASSERT_NE(marca, nullptr);
        EXPECT_FALSE(marca->isTemplate());
        // The height is 0 because no key stores one; the marker lies on the water.
        ExpectVec(marca->position(), {x, 0, z});
        EXPECT_NEAR(engine::wrapDegrees180(marca->eulerAngles().y - rumo), 0, 1e-3f);
        EXPECT_FLOAT_EQ(volta.prefs().getFloat(Chave::BalsaAcopladaX), x) << "the return leg keeps the first place";
    }
}

TEST(Reboque, LeavingTheUncouplingPointOrPressingLateLeavesNothing) {
    Rebocador t;
    t.j().Contato(*Gatilho(*t.balsa));
    ASSERT_TRUE(t.j().Balsa);
    engine::SceneObject* ponto = t.cena.w.createObject("Desacoplamento");
    ponto->setLayer(20);
    // The point needs a volume here because leaving it is reported with the volume that was left,
    // not with the object.
    auto* volume = ponto->addComponent<engine::BoxVolume>();
    volume->setTrigger(true);
    t.j().Contato(*ponto);
    EXPECT_TRUE(t.cena.painel().acopl);
    t.j().onTriggerExit(*volume);
    EXPECT_FALSE(t.cena.painel().acopl) << "out of the point the button goes";
    // The barge is still coupled and the call is made directly, so hiding the button is not
    // enough: leaving must also drop the remembered point.
    t.j().DesacoplarRebocador();
    EXPECT_EQ(t.j().Balsa.get(), t.balsa) << "a press after leaving the point keeps the barge";
    EXPECT_FALSE(ponto->destroyRequested());
    EXPECT_EQ(t.prefs().getInt(Chave::Balsa_Acoplada), -1) << "outbound, still no barge left";
}

TEST(Reboque, CoupledAgainTheBargeGetsItsWaterEffectsBack) {
    Rebocador t;
    auto* aguas = t.cena.w.createTemplate("Aguas da balsa");
    // Ten emitters cover the indices used below; the barge looks them up by their order under the
    // parent.
    for (int i = 0; i < 10; ++i)
        t.cena.w.createObject("Emissor " + std::to_string(i), aguas)->addComponent<engine::ParticleEmitter>();
    t.balsa->AguaPosiX = 5;
    // Before coupling this refers to the template; coupling puts a live copy in its place, so the
    // barge has to keep the template apart for the next time.
    t.balsa->AguasObj = aguas;
    t.j().Contato(*Gatilho(*t.balsa));
    ASSERT_TRUE(t.balsa->AguasObj);
    engine::SceneObject* copia = t.balsa->AguasObj.get();
    EXPECT_FALSE(copia->isTemplate());
    EXPECT_EQ(copia->parent(), &t.balsa->object());
    ASSERT_NE(t.balsa->Agua(6), nullptr);
    // Emitters 6 and 7 mirror each other across the hull at plus and minus AguaPosiX.
    ExpectVec(t.balsa->Agua(6)->object().localPosition(), {5, 0, 0});
    ExpectVec(t.balsa->Agua(7)->object().localPosition(), {-5, 0, 0});
    t.desacoplar();
    EXPECT_TRUE(copia->destroyRequested());
    // Destruction is carried out by the step, so from here on the first copy is gone and cannot be
    // mistaken for a new one.
    t.cena.w.step(0.02f);
    // The first outbound coupling used up the trigger, so no contact can start a second one. The
    // test sets the link itself, as the contact would, and then calls the barge's part directly.
    t.j().Balsa = t.balsa;
    t.balsa->Acoplamento(t.j());
    ASSERT_TRUE(t.balsa->AguasObj);
    // A second coupling must copy the template again; reusing the old reference would leave the
    // barge without its effects.
    EXPECT_FALSE(t.balsa->AguasObj->isTemplate());
    EXPECT_NE(t.balsa->Agua(0), nullptr);
}
