// Water effects of hulls and barges: visibility, pitch, fall, placement and spray speed by class.
#include <gtest/gtest.h>

#include "barco_de_teste.h"
#include "catalog/agua_reboque.h"

namespace {

// Where a class puts its spray. Centro moves side emitters 2 and 3 to the bow's spot on the centre
// line, Ombros sets the bow pair 0.3 to either side, and Nenhum leaves the bow in the centre and
// the sides at the hull.
enum class Arranjo { Nenhum, Centro, Ombros };

/// One row of the class rules: spray speeds as offsets from b = 10 d + 8, or the launch formulas.
struct Regra {
    const char* classe;
    // Base adds the offsets below to b. Lancha and Ajato follow the Spray curve instead, and
    // Nenhuma leaves the start speeds alone.
    enum { Base, Lancha, Ajato, Nenhuma } velocidade;
    float proa;  ///< bow speed offset from b (Base only)
    float lado;  ///< side speed offset from b; NAN: unchanged
    Arranjo arranjo;
};

// NAN compares unequal even to itself, so it has to be tested with std::isnan.
constexpr float kSem = NAN;
// Far from anything the rules produce: b is 12 here and the largest offset 5, while the Spray
// curve stays below 17.
constexpr float kInicial = 99.0f;  // start speed before any call, to see "unchanged"

// One test instance per row. XYZ is in no rule and shows that an unknown class is still placed but
// keeps its spray speeds.
const Regra kRegras[] = {
    {"LAN", Regra::Lancha, 0, kSem, Arranjo::Nenhum},   {"AJT", Regra::Ajato, 0, 0, Arranjo::Nenhum},
    {"BAR", Regra::Base, 0, 4, Arranjo::Centro},        {"EXP", Regra::Base, 0, 4, Arranjo::Centro},
    {"RBC", Regra::Base, 0, 4, Arranjo::Centro},        {"NAV", Regra::Base, 2, 5, Arranjo::Centro},
    {"CLS", Regra::Base, 2, 5, Arranjo::Centro},        {"PSC", Regra::Base, -2, 5, Arranjo::Centro},
    {"TNQ", Regra::Base, -1, 4, Arranjo::Centro},       {"FRY", Regra::Base, 0, kSem, Arranjo::Ombros},
    {"BOI", Regra::Base, 0, kSem, Arranjo::Ombros},     {"XYZ", Regra::Nenhuma, 0, kSem, Arranjo::Nenhum},
};

// A parabola in 6v. It peaks near v = 4.6 and then falls, reaching -2.255 at 10, so more speed
// does not always mean faster spray.
float Spray(float v) {
    const float sv = 6.0f * v;
    return sv - sv * sv / 55.0f + 3.2f;
}

// Builds one configured boat per class. The directory is declared before the world that is given
// its path, so it is created first and removed last.
class Agua : public ::testing::TestWithParam<Regra> {
protected:
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    ConfBarco* b = nullptr;

    void SetUp() override {
        teste::Forma f;
        f.classe = GetParam().classe;
        f.xDefensa = 1.4f;  // side spray at 1.25
        // The tests work on an instance of the boat that CriarBarco makes, as the game would from
        // a model.
        b = world.instantiate(*teste::CriarBarco(world, f));
        b->ConfigurarEmbarcação();
        b->object().setLocalPosition({2, -0.4f, 7});  // draught 0.4: b = 12
        // Written after configuring, so that a value found unchanged later can only mean that
        // AguaLancha did not touch it.
        for (auto& e : b->Aguas) e->startSpeed = kInicial;
    }
    engine::ParticleEmitter& e(std::size_t i) { return *b->Aguas[i]; }
    engine::Vec3 pos(std::size_t i) { return e(i).object().localPosition(); }
    // Wrapped because a bow raised by 3 degrees may read as 357, which would not compare with -3.
    float pitch() { return engine::wrapDegrees180(b->object().localEulerAngles().x); }

    static void Perto(const engine::Vec3& a, const engine::Vec3& esperado, const char* o) {
        EXPECT_NEAR(a.x, esperado.x, 1e-4) << o;
        EXPECT_NEAR(a.y, esperado.y, 1e-4) << o;
        EXPECT_NEAR(a.z, esperado.z, 1e-4) << o;
    }

    /// Placement after a call at speed v <= 6 (with the class's moves).
    void ConferirLugares(float v) {
        const Regra& r = GetParam();
        // The bow moves forward with draught and back with speed. At draught 0.4 and v = 6 it is 3
        // + 0.24 - 1.2 = 2.04, which puts the sides at 0.04. The stern depends on draught alone:
        // -5.16.
        const float zb = 3.0f + 0.6f * 0.4f - 0.2f * v;
        const float zl = zb - 2.0f;
        const float zs = -5.0f - 0.4f * 0.4f;
        const float xProa = r.arranjo == Arranjo::Ombros ? 0.3f : 0.0f;
        Perto(pos(0), {xProa, 0, zb}, "bow 0");
        Perto(pos(1), {-xProa, 0, zb}, "bow 1");
        // Emitters 2 and 3 change place with the class, while 4 and 5 stay at the hull's sides in
        // both branches.
        if (r.arranjo == Arranjo::Centro) {
            Perto(pos(2), {0, 0, zb}, "side 2");
            Perto(pos(3), {0, 0, zb}, "side 3");
        } else {
            Perto(pos(2), {1.25f, 0, zl}, "side 2");
            Perto(pos(3), {-1.25f, 0, zl}, "side 3");
        }
        Perto(pos(4), {1.25f, 0, zl}, "side 4");
        Perto(pos(5), {-1.25f, 0, zl}, "side 5");
        // Emitter 9, the wake, is left out, because its place follows the speed and the tests
        // check it themselves.
        for (std::size_t i = 6; i <= 8; ++i) Perto(pos(i), {0, 0, zs}, "stern");
    }

    /// Spray speeds after a call at speed v.
    void ConferirVelocidades(float v) {
        const Regra& r = GetParam();
        const float base = 0.4f * 10 + 8;
        // Both begin at the untouched value, so a rule that sets nothing is checked as strictly as
        // one that does.
        float proa = kInicial, lado = kInicial;
        switch (r.velocidade) {
            case Regra::Base:
                proa = base + r.proa;
                lado = std::isnan(r.lado) ? kInicial : base + r.lado;
                break;
            case Regra::Lancha: proa = Spray(v); break;
            case Regra::Ajato:
                // The bow gets a quarter of the curve and the sides a third: at v = 6 that is
                // about 3.91 and 5.21.
                proa = Spray(v) * 0.25f;
                lado = Spray(v) / 3.0f;
                break;
            case Regra::Nenhuma: break;
        }
        for (std::size_t i : {0u, 1u}) EXPECT_NEAR(e(i).startSpeed, proa, 1e-4) << "bow " << i << " at " << v;
        for (std::size_t i : {2u, 3u}) EXPECT_NEAR(e(i).startSpeed, lado, 1e-4) << "side " << i << " at " << v;
        // The side pair at the hull, the stern and the wake keep their start speed in every class.
        for (std::size_t i = 4; i < 10; ++i) EXPECT_EQ(e(i).startSpeed, kInicial);
    }

    // The effects' root must stay on the water, level and at height 0, although its hull lies 0.4
    // lower and is pitched. It still follows the hull in x and z.
    void ConferirNivel() {
        engine::SceneObject* raiz = e(0).object().parent();
        const engine::Vec3 p = raiz->position();
        EXPECT_NEAR(p.x, 2, 1e-4);
        EXPECT_NEAR(p.y, 0, 1e-4);
        EXPECT_NEAR(p.z, 7, 1e-4);
        EXPECT_LT(engine::angleBetween(raiz->rotation(), engine::Quat::identity()), 0.01f);
    }
};

TEST_P(Agua, AtHalfAUnitTheEffectsHideAndTheHullSettles) {
    // Shows the effects and tilts the hull first, so the next call has something to undo; from a
    // new boat the checks could pass without it doing anything.
    b->AguaLancha(3);
    b->AguaLancha(0.5f);
    EXPECT_FALSE(b->AguasObj->activeSelf());
    // The resting pitch is 1 degree for LAN and 0 for the other classes.
    EXPECT_NEAR(pitch(), GetParam().classe == std::string("LAN") ? 1.0f : 0.0f, 1e-4);
    b->AguaLancha(0);
    EXPECT_FALSE(b->AguasObj->activeSelf());
}

TEST_P(Agua, JustAboveHalfAUnitTheEffectsShowAndArePlaced) {
    const float v = 0.51f;
    b->AguaLancha(v);
    EXPECT_TRUE(b->AguasObj->activeSelf());
    const float p = GetParam().classe == std::string("LAN") ? 1.0f : 0.0f;
    // Half a degree per unit of speed comes off the resting pitch: 0.745 for LAN and -0.255 for
    // the rest.
    EXPECT_NEAR(pitch(), p - 0.5f * v, 1e-4);
    // Fall is inversely proportional to speed, about 0.188 here. The lower limit of 0.5 also keeps
    // this division away from zero.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(e(i).gravityModifier, 0.096f / v);
    EXPECT_FLOAT_EQ(e(9).gravityModifier, 0.15f / v);
    EXPECT_EQ(e(5).gravityModifier, 0.0f);
    ConferirLugares(v);
    Perto(pos(9), {0, 0, -0.25f * v}, "wake");
    ConferirVelocidades(v);
    ConferirNivel();
}

TEST_P(Agua, AtSixTheLastPlacementIsSetAndAboveItOnlyFallAndSprayChange) {
    b->AguaLancha(6);
    const bool lancha = GetParam().classe == std::string("LAN");
    EXPECT_NEAR(pitch(), (lancha ? 1.0f : 0.0f) - 3.0f, 1e-4);
    ConferirLugares(6);
    Perto(pos(9), {0, 0, -1.5f}, "wake");
    ConferirVelocidades(6);
    if (lancha) {
        // The two bow emitters of a launch mirror each other: yaw and roll change sign, the tilt
        // does not.
        EXPECT_LT(engine::angleBetween(e(0).object().localRotation(), engine::Quat::euler(-22, 105, -10)), 0.01f);
        EXPECT_LT(engine::angleBetween(e(1).object().localRotation(), engine::Quat::euler(-22, -105, 10)), 0.01f);
    }

    b->AguaLancha(10);
    EXPECT_TRUE(b->AguasObj->activeSelf());
    EXPECT_NEAR(pitch(), (lancha ? 1.0f : 0.0f) - 3.0f, 1e-4);
    // Above 6 the fall is a constant. The formula would give 0.0096 at 10; the fixed 0.015 is
    // close to its value at 6, which is 0.016.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(e(i).gravityModifier, 0.015f);
    EXPECT_FLOAT_EQ(e(9).gravityModifier, 0.025f);
    // Passing 6 again, not 10, checks that the places are still those of the earlier call.
    ConferirLugares(6);
    Perto(pos(9), {0, 0, -1.5f}, "wake");
    // The spray does follow the new speed: a launch drops from 15.636 to -2.255, while classes
    // based on b stay as they were.
    ConferirVelocidades(10);
    ConferirNivel();
}

INSTANTIATE_TEST_SUITE_P(Classes, Agua, ::testing::ValuesIn(kRegras),
                         [](const auto& info) { return std::string(info.param.classe); });

// Pins the helper that the class tests compare with, so that a slip in it cannot pass unnoticed.
TEST(AguaNumeros, LaunchSprayAndBaseSpeedsOfTheWorkedExamples) {
    EXPECT_NEAR(Spray(1), 8.545f, 1e-3);
    EXPECT_NEAR(Spray(6), 15.636f, 1e-3);
    EXPECT_NEAR(Spray(10), -2.255f, 1e-3);
}

TEST(AguaSemDefensas, SideSprayFallsBackToTheBeam) {
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    teste::Forma f;
    // With no fenders there is nothing to measure the side spray from, so 1.35 can come only from
    // the beam of 3.
    f.defensas = 0;
    f.largura = 3;
    ConfBarco* b = world.instantiate(*teste::CriarBarco(world, f));
    b->ConfigurarEmbarcação();
    b->AguaLancha(2);
    EXPECT_NEAR(b->Aguas[4]->object().localPosition().x, 1.35f, 1e-4);
}

// A barge made by hand, with the ten emitters in the order AguaReboque expects. The objects are
// created by member initialisers, so the world has to be declared above them.
class Reboque : public ::testing::Test {
protected:
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    engine::SceneObject* balsa = world.createObject("Balsa");
    engine::SceneObject* aguas = world.createObject("Aguas", balsa);
    std::vector<engine::Ref<engine::ParticleEmitter>> emissores;
    AjusteAguaBalsa ajuste;

    void SetUp() override {
        world.createObject("Casco", balsa)->setLocalPosition({0, -0.3f, 0});
        // Moves the effects behind the hull, which was created later, so that Casco is the barge's
        // first child.
        aguas->setSiblingIndex(1);
        for (int i = 0; i < 10; ++i) {
            auto* em = world.createObject("e", aguas)->addComponent<engine::ParticleEmitter>();
            em->startSpeed = kInicial;
            emissores.emplace_back(em);
        }
        // Barge and hull have different depths, 0.2 and 0.3, so the checks can tell which one a
        // formula uses.
        balsa->setLocalPosition({5, -0.2f, 9});
        ajuste = {4, 0.1f, 1, 3, -6, 0.5f, 2};
    }
    engine::Vec3 pos(std::size_t i) { return emissores[i]->object().localPosition(); }
};

TEST_F(Reboque, BargeEffectsHidePlaceAndSpray) {
    AguaReboque(0.5f, *balsa, aguas, emissores, ajuste);
    EXPECT_FALSE(aguas->activeSelf());

    AguaReboque(2, *balsa, aguas, emissores, ajuste);
    EXPECT_TRUE(aguas->activeSelf());
    // Placement takes the hull's 0.3: 4 + 0.3 - 0.2 = 4.1 for the bow, 3 less for the sides and -6
    // - 0.15 for the stern.
    const float zb = 4 + 1 * 0.3f - 0.1f * 2;
    EXPECT_NEAR(pos(0).x, 0.3f, 1e-4);
    EXPECT_NEAR(pos(0).z, zb, 1e-4);
    EXPECT_NEAR(pos(1).x, -0.3f, 1e-4);
    EXPECT_NEAR(pos(4).x, 2, 1e-4);
    EXPECT_NEAR(pos(5).x, -2, 1e-4);
    EXPECT_NEAR(pos(5).z, zb - 3, 1e-4);
    EXPECT_NEAR(pos(7).z, -6 - 0.5f * 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(emissores[2]->gravityModifier, 0.096f / 2);
    EXPECT_FLOAT_EQ(emissores[9]->gravityModifier, 0.15f / 2);
    // The spray speed takes the barge's own 0.2 instead, which gives 10. The sides keep their
    // start speed, as in the boat classes without a side offset.
    EXPECT_NEAR(emissores[0]->startSpeed, 0.2f * 10 + 8, 1e-4);
    EXPECT_EQ(emissores[2]->startSpeed, kInicial);
    // The root is back at the waterline although the barge lies 0.2 below it, and it keeps the
    // barge's x.
    EXPECT_NEAR(aguas->position().y, 0, 1e-4);
    EXPECT_NEAR(aguas->position().x, 5, 1e-4);

    AguaReboque(8, *balsa, aguas, emissores, ajuste);
    EXPECT_FLOAT_EQ(emissores[0]->gravityModifier, 0.015f);
    EXPECT_FLOAT_EQ(emissores[9]->gravityModifier, 0.025f);
    EXPECT_NEAR(pos(0).z, zb, 1e-4);  // placement kept from the last call at 6 or less
    EXPECT_NEAR(pos(0).x, 0.3f, 1e-4);
}

}  // namespace
