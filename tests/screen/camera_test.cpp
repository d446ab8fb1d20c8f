// The vessel's camera rigs: configuration from the settings, the orbit drag and its
// screen region, and the lift out of the water.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"
#include "screen/camera.h"
#include "world/geo/camadas_desenho.h"
#include "../platform/core/test_world.h"

namespace {

// Drives the vessel's camera rigs in a small test world and checks what the player would see. Most
// tests build this fixture, which already runs one frame, then feed it pointer moves and presses;
// each helper ends with a 0.02 s step so that the rig reacts before anything is read back.
// Configuration tests call ConfCamera directly and read the camera's settings instead. Tests that
// need something in place before the first frame, such as an authored angle, build their world by
// hand.
struct Rig {
    enginetest::TestWorld tw;
    engine::World& w;
    engine::SceneObject* rig;
    engine::Camera* cam;
    Câmera* câmera;

    // `naPonta`: the camera sits on a child of the rig, like the external view.
    explicit Rig(bool naPonta, engine::Vec3 pos = {0, 5, 0}) : w(*tw) {
        // The tests press in pixels while the orbit region is given in fractions, so the size is
        // fixed here: (640, 360) is the exact middle.
        w.ui().setScreenSize(1280, 720);
        rig = w.createObject("Rig");
        rig->setPosition(pos);
        engine::SceneObject* lente = rig;
        if (naPonta) {
            lente = w.createObject("Camera", rig);
            // The starting distance of 3 differs from the 2.4 that ConfCamera is given later, so a
            // call that changed nothing would show.
            lente->setLocalPosition({0, 0.8f, -3});
        }
        cam = lente->addComponent<engine::Camera>();
        cam->fieldOfView = 70;
        câmera = rig->addComponent<Câmera>();
        w.step(0.02f);
    }
    void Pressionar(float x, float y) {
        // The pointer moves before the button goes down, so the press begins at (x, y) and not
        // where the last one ended.
        w.input().pointerMove(x, y);
        w.input().pointerButton(true);
        w.step(0.02f);
    }
    void Arrastar(float dx, float dy, int quadros) {
        for (int i = 0; i < quadros; ++i) {
            // Moves are relative to where the pointer stands, so they add up: 20 frames of 20 px
            // from x = 640 end at x = 1040.
            const engine::Vec2 p = w.input().pointerPosition();
            w.input().pointerMove(p.x + dx, p.y + dy);
            w.step(0.02f);
        }
    }
    void Soltar() {
        w.input().pointerButton(false);
        w.step(0.02f);
    }
};

TEST(CameraConf, DistanciaSensibilidadeECamada3) {
    struct Caso {
        float ren;
        float farEsperado;
    };
    // The far plane follows the render distance but does not go under 100: 50 gives 100, while 640
    // stays 640.
    for (const Caso& c : {Caso{50, 100}, Caso{100, 100}, Caso{640, 640}}) {
        Rig r(false);
        // Layer 3 is switched on first, so the check below proves that ConfCamera hides it.
        r.cam->showLayer(3);
        r.câmera->ConfCamera(c.ren, 4, 2.4f);
        EXPECT_FLOAT_EQ(r.cam->farClip, c.farEsperado) << c.ren;
        EXPECT_FLOAT_EQ(r.câmera->Sensibilidade, 4);
        EXPECT_FALSE(r.cam->drawsLayer(3));
        EXPECT_FALSE(r.cam->drawsLayer(kCamadaChãoMapa)) << "the minimap's coarse ground lies on the full one";
        EXPECT_TRUE(r.cam->drawsLayer(0));
        // A camera on the rig keeps its authored view.
        EXPECT_FLOAT_EQ(r.cam->fieldOfView, 70);
        EXPECT_FLOAT_EQ(r.cam->object().localPosition().z, 0);
    }
    // With the camera on a child, ConfCamera also sets the view: the field of view goes from 70 to
    // 60 and the third argument becomes the distance behind the rig, 2.4 giving z = -2.4. The
    // height of 0.8 is kept.
    Rig ponta(true);
    ponta.câmera->ConfCamera(300, 2, 2.4f);
    EXPECT_FLOAT_EQ(ponta.cam->fieldOfView, 60);
    const engine::Vec3 l = ponta.cam->object().localPosition();
    EXPECT_FLOAT_EQ(l.x, 0);
    EXPECT_FLOAT_EQ(l.y, 0.8f);
    EXPECT_FLOAT_EQ(l.z, -2.4f);
}

TEST(CameraConf, NumTemplateAntesDeExistir) {
    // The vessel's set-up configures rigs of a fresh copy before their creation hooks.
    enginetest::TestWorld tw;
    engine::SceneObject* t = tw->createTemplate("Rig");
    engine::SceneObject* lente = tw->createObject("Camera", t);
    auto* cam = lente->addComponent<engine::Camera>();
    auto* c = t->addComponent<Câmera>();
    // No frame is stepped in this test, so the camera reference and the distance must be in place
    // as soon as ConfCamera returns.
    c->ConfCamera(500, 3, 5);
    EXPECT_EQ(c->Visão.get(), cam);
    EXPECT_FLOAT_EQ(lente->localPosition().z, -5);
}

TEST(CameraOrbita, RegiaoCentral) {
    struct Caso {
        float x, y;  // fractions, y down
        bool dentro;
    };
    // The cases bracket each edge: top between 0.165 and 0.17, bottom between 0.65 and 0.66, sides
    // between 0.06 and 0.07 and between 0.93 and 0.94. The region reaches further up from the
    // middle than down.
    const Caso casos[] = {
        {0.5f, 0.5f, true},    {0.5f, 0.17f, true},  {0.5f, 0.165f, false}, {0.5f, 0.65f, true},
        {0.5f, 0.66f, false},  {0.5f, 0.9f, false},  {0.06f, 0.5f, false},  {0.07f, 0.5f, true},
        {0.93f, 0.5f, true},   {0.94f, 0.5f, false}, {0.5f, 0.05f, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(Câmera::NaRegiãoCentral(c.x, c.y), c.dentro) << c.x << " " << c.y;
}

TEST(CameraOrbita, ArrastarNoMeioGiraORig) {
    Rig r(false);
    const engine::Quat antes = r.rig->localRotation();
    r.Pressionar(640, 360);
    EXPECT_TRUE(r.câmera->Rotacionando());
    r.Arrastar(20, 0, 20);
    EXPECT_GT(r.câmera->RotaçãoXAtual(), 10);
    EXPECT_GT(engine::angleBetween(antes, r.rig->localRotation()), 5);
    // Turned to the right: the view looks toward +x.
    EXPECT_GT(r.rig->forward().x, 0.1f);
    r.Soltar();
    EXPECT_FALSE(r.câmera->Rotacionando());
    // Read after the release has had its frame, so the end of the drag is not taken for movement
    // without a press.
    const engine::Quat solto = r.rig->localRotation();
    r.Arrastar(20, 0, 5);
    EXPECT_LT(engine::angleBetween(solto, r.rig->localRotation()), 1e-3f) << "moving without a press does not orbit";
}

TEST(CameraOrbita, ArrastoQueComecaForaDaRegiaoNaoGira) {
    struct Caso {
        float x, y;
    };
    // As fractions these lie past the bottom (650/720 = 0.90), the top (0.08), the left (0.02) and
    // the right (0.98) of the region.
    for (const Caso& c : {Caso{640, 650}, Caso{640, 60}, Caso{30, 360}, Caso{1260, 360}}) {
        Rig r(false);
        const engine::Quat antes = r.rig->localRotation();
        r.Pressionar(c.x, c.y);
        EXPECT_FALSE(r.câmera->Rotacionando()) << c.x << " " << c.y;
        // The drag from the left edge ends at (230, 260), which is inside the region at (0.18,
        // 0.36). The rig must still not turn, because the place of the press decides.
        r.Arrastar(20, -10, 10);
        EXPECT_LT(engine::angleBetween(antes, r.rig->localRotation()), 1e-3f);
    }
}

TEST(CameraOrbita, PressionarUmControleNaoGira) {
    Rig r(false);
    engine::SceneObject* tela = r.w.createObject("Tela");
    tela->addComponent<engine::Canvas>();
    engine::SceneObject* b = r.w.createObject("Botao", tela);
    // The button covers the middle of the screen, so the press below is inside the orbit region
    // and only the widget can keep the rig still.
    b->addComponent<engine::RectLayout>()->setFixed({0.5f, 0.5f}, {0, 0}, {100, 60});
    b->addComponent<engine::Button>();
    r.w.step(0.02f);
    r.Pressionar(640, 360);
    EXPECT_FALSE(r.câmera->Rotacionando());
}

TEST(CameraOrbita, ContinuaDaVistaAutorada) {
    enginetest::TestWorld tw;
    engine::SceneObject* rig = tw->createObject("Rig");
    rig->setPosition({0, 5, 0});
    rig->setLocalEulerAngles({15, -60, 0});
    rig->addComponent<engine::Camera>();
    auto* c = rig->addComponent<Câmera>();
    tw->step(0.02f);
    // The component keeps yaw as it is but pitch with its sign turned: Euler (15, -60) is held as
    // X = -60 and Y = -15.
    EXPECT_NEAR(c->RotaçãoXAtual(), -60, 1e-3);
    EXPECT_NEAR(c->RotaçãoYAtual(), -15, 1e-3);
    // Holding still on a press keeps the authored view.
    tw->input().pointerMove(640, 360);
    tw->input().pointerButton(true);
    tw->step(0.02f);
    // Thirty frames are 0.6 s, enough for a rig that eased towards some other angle to drift past
    // the tolerance.
    for (int i = 0; i < 30; ++i) tw->step(0.02f);
    const engine::Vec3 e = rig->localEulerAngles();
    EXPECT_NEAR(e.x, 15, 0.05);
    // Euler angles may come back as 300 instead of -60, hence the wrap.
    EXPECT_NEAR(engine::wrapDegrees180(e.y), -60, 0.05);
}

TEST(CameraOrbita, NuncaDebaixoDagua) {
    // The external camera pulled back and down below the surface is lifted out.
    Rig r(true, {0, 0.5f, 0});
    // Ten units back with the rig tilted by -20 degrees puts the camera at about 0.5 - 10 *
    // sin(20) = -2.9, well under the 0.1 limit.
    r.cam->object().setLocalPosition({0, 0, -10});
    r.rig->setLocalEulerAngles({-20, 0, 0});
    ASSERT_LT(r.cam->object().position().y, 0.1f);
    // The lift may take several frames, so the loop allows up to 200 and stops once the camera
    // reaches 0.1.
    for (int i = 0; i < 200 && r.cam->object().position().y < 0.1f; ++i) r.w.step(0.02f);
    EXPECT_GE(r.cam->object().position().y, 0.1f);
    // Paused, nothing moves.
    Rig p(true, {0, 0.5f, 0});
    p.cam->object().setLocalPosition({0, 0, -10});
    p.rig->setLocalEulerAngles({-20, 0, 0});
    // Time stops before the lowered camera has had a frame, so any lift would show as a changed
    // height.
    p.w.setTimeScale(0);
    const float y = p.cam->object().position().y;
    for (int i = 0; i < 20; ++i) p.w.step(0.02f);
    EXPECT_FLOAT_EQ(p.cam->object().position().y, y);
}

TEST(Externa, OlhaParaOAlvo) {
    enginetest::TestWorld tw;
    engine::SceneObject* alvo = tw->createObject("Alvo");
    alvo->setPosition({10, 0, 0});
    engine::SceneObject* o = tw->createObject("Olho");
    o->addComponent<Externa>()->Ref = alvo;
    tw->step(0.02f);
    EXPECT_NEAR(o->forward().x, 1, 1e-4);
}

}  // namespace
