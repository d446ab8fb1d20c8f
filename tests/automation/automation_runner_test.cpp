// Scripts played headless against a small scene with widgets, frame by frame as the game plays them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "../platform/core/test_world.h"
#include "automation/automation_runner.h"
#include "automation/headless_play.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/widgets.h"

using namespace engine;
using automation::AutomationRunner;

namespace {

// A form like the game's screens: a name field, a port dropdown, a volume
// slider, a horn hold button, a start button that changes scene, and labels
// that show what the widgets did.
void buildForm(World& w) {
    SceneObject* canvas = w.createObject("Canvas");
    canvas->addComponent<Canvas>();
    // Centres a widget across the canvas with its top edge y below the canvas top. With the
    // default height of 40, rows 50 apart leave a gap of 10: Nome covers 60 to 100 and Porto
    // starts at 110. Rows must not overlap, since a covered widget cannot be clicked.
    auto place = [&](const std::string& name, float y, const Vec2& size = {300, 40}) {
        SceneObject* o = w.createObject(name, canvas);
        o->addComponent<RectLayout>()->setFixed({0.5f, 0}, {0, y}, size, {0.5f, 0});
        return o;
    };
    auto* status = place("Estado", 10)->addComponent<Label>("pronto");

    auto* nome = place("Nome", 60)->addComponent<InputField>();
    nome->placeholder = "Digite o nome";
    // The greeting appears when editing ends, which the script brings about with the return key,
    // so typing alone does not change the label.
    nome->onEndEdit.add([status](std::string t) { status->text = "Olá, " + t; });

    auto* porto = place("Porto", 110)->addComponent<Dropdown>();
    porto->addOptions({"Manaus", "Itacoatiara", "Parintins"});
    auto* portoTexto = place("PortoTexto", 160)->addComponent<Label>("Porto: Manaus");
    // The label takes the option's text by index, so "select Porto 2" shows "Porto: Parintins".
    porto->onValueChanged.add([porto, portoTexto](int i) { portoTexto->text = "Porto: " + porto->options[i]; });

    auto* volume = place("Volume", 210)->addComponent<Slider>();
    auto* volumeTexto = place("VolumeTexto", 260)->addComponent<Label>("Volume: 0");
    // A stream prints 0.75 as "0.75" and 0 as "0", the exact words the script expects;
    // std::to_string would add trailing zeros.
    volume->onValueChanged.add([volumeTexto](float v) {
        std::ostringstream o;
        o << "Volume: " << v;
        volumeTexto->text = o.str();
    });

    SceneObject* buzina = place("Buzina", 310, {200, 60});
    auto* hold = buzina->addComponent<HoldButton>();
    auto* buzinaTexto = place("BuzinaTexto", 380)->addComponent<Label>("Buzina: parada");
    // Both handlers need the press time and outlive this function, so each holds a share of one
    // heap value instead of a reference to a local.
    auto pressedAt = std::make_shared<double>(0);
    hold->onPointerDown.add([buzinaTexto, pressedAt, &w] {
        *pressedAt = w.time().unscaledTime;
        buzinaTexto->text = "Buzina: tocando";
    });
    hold->onPointerUp.add([buzinaTexto, pressedAt, &w] {
        std::ostringstream o;
        // Turns seconds into frames at the headless 60 per second. Rounding matters because the
        // difference of two times may come out as 29.9999 frames, which must still read as 30.
        o << "Buzina: tocou por " << std::lround((w.time().unscaledTime - *pressedAt) * 60) << " quadros";
        buzinaTexto->text = o.str();
    });

    SceneObject* iniciar = place("BotaoIniciar", 450, {200, 60});
    auto* button = iniciar->addComponent<Button>();
    // The caption sits on a child, while the button is on the parent. Scripts that click "Iniciar
    // viagem" therefore depend on finding a button by the text shown below it in the tree.
    SceneObject* legenda = w.createObject("Legenda", iniciar);
    legenda->addComponent<Label>("Iniciar viagem");
    // Asks for the scene change from inside a click handler; the script waits a frame before it
    // expects "Segunda".
    button->onClick.add([&w] { w.loadScene("Segunda"); });

    // Drawn over everything, but only while "Capa" is active.
    SceneObject* capa = w.createObject("Capa", canvas);
    capa->addComponent<RectLayout>()->setStretch();
    capa->addComponent<Panel>();
    // Starts hidden, because a panel stretched over the canvas would otherwise block clicks on the
    // start button from the first frame.
    capa->setActive(false);
    SceneObject* mostrar = place("Mostrar", 520, {200, 60});
    // After this click the panel lies over the start button, so a later click there has to fail
    // with "covered by 'Capa'".
    mostrar->addComponent<Button>()->onClick.add([capa] { capa->setActive(true); });
    w.createObject("MostrarTexto", mostrar)->addComponent<Label>("Mostrar capa");

    // Active and findable by name, so a script that uses it fails for its position and not for a
    // missing widget.
    place("Fora", 2000)->addComponent<Button>();  // below the bottom of the screen
}

// The scene behind the start button. Its label holds more words than the script looks for:
// "Bem-vindo" has to match as a part of "Bem-vindo a bordo".
void buildSecond(World& w) {
    SceneObject* canvas = w.createObject("Canvas");
    canvas->addComponent<Canvas>();
    SceneObject* o = w.createObject("Titulo", canvas);
    o->addComponent<RectLayout>()->setStretch();
    o->addComponent<Label>("Bem-vindo a bordo");
}

// What one run left behind, flattened from the headless result so that tests can compare plain
// fields. The error is empty unless something failed, and frames counts this run alone.
struct Outcome {
    int status = 0;
    std::string error;
    AutomationRunner::Status runner = AutomationRunner::Status::Running;
    std::int64_t frames = 0;
};

// Gives each test a new world with the form loaded. Several runs inside one test share that world,
// so a later script starts from the widgets and clock the earlier one left.
class AutomationRunnerTest : public ::testing::Test {
protected:
    enginetest::TestWorld world;
    void SetUp() override {
        world->registerScene("Formulario", buildForm);
        world->registerScene("Segunda", buildSecond);
        // Loads at once, so the form exists before the script's first line looks for a widget.
        world->loadSceneNow("Formulario");
    }
    // Parses and plays a script to its end. With canCapture false, a screenshot line passes and
    // the script goes on, which lets the form test include one without a renderer.
    Outcome run(const std::string& text, bool canCapture = false) {
        automation::ParsedScript script = automation::parseScript(text);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. It must come before the script is moved into the runner.
        EXPECT_TRUE(script.ok()) << script.error;
        AutomationRunner runner(std::move(script), canCapture);
        // a runaway script ends instead of hanging the test
        automation::HeadlessResult played = automation::playHeadless(*world, runner, 2000);
        Outcome r;
        r.status = played.exitStatus();
        r.error = played.error;
        r.runner = played.status;
        r.frames = played.frames;
        return r;
    }
    // The named object must exist and carry a Label, as neither lookup is checked here.
    std::string text(const std::string& object) {
        return world->findObject(object)->getComponent<Label>()->text;
    }
};

}  // namespace

// The order of the lines matters. "select Parintins 0" finds the dropdown by the option chosen
// just before, and the long drag left has to stop at the slider's minimum, 0. The last line would
// fail if it ran, so status 0 also proves that quit ends the script there.
TEST_F(AutomationRunnerTest, PlaysTheFormLikeAPlayer) {
    Outcome r = run(
        "expect-scene Formulario\n"
        "expect-text pronto\n"
        "click Nome\n"
        "type \"Maria José\"\n"
        "key return press\n"
        "expect-text \"Olá, Maria José\"\n"
        "select Porto 2\n"
        "expect-text \"Porto: Parintins\"\n"
        "select Parintins 0\n"
        "expect-text \"Porto: Manaus\"\n"
        "slider Volume 0.75\n"
        "expect-text \"Volume: 0.75\"\n"
        "drag Volume -1000 0\n"
        "expect-text \"Volume: 0\"\n"
        "screenshot nao-gravada.png\n"
        "click \"Iniciar viagem\"\n"
        "wait 1\n"
        "expect-scene Segunda\n"
        "expect-text \"Bem-vindo\"\n"
        "quit\n"
        "expect-text \"never checked\"\n");
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.runner, AutomationRunner::Status::Quit);
    EXPECT_EQ(world->sceneName(), "Segunda");
}

TEST_F(AutomationRunnerTest, WaitsCountFramesAndGameSecondsAndHoldKeepsThePointerDown) {
    Outcome r = run("wait 10\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.runner, AutomationRunner::Status::Finished) << "the end of the script ends the run";
    EXPECT_EQ(r.frames, 10);

    // The world has already run 10 frames, so 60 here also shows that the count starts anew with
    // each run.
    Outcome seconds = run("wait 1s\n");
    EXPECT_EQ(seconds.frames, 60) << "1 s at the headless 1/60 s";

    // Half a second is 30 frames at 1/60 s, measured by the horn's own handlers between pointer
    // down and pointer up.
    Outcome held = run("hold Buzina 0.5s\nexpect-text \"Buzina: tocou por 30 quadros\"\n");
    EXPECT_EQ(held.status, 0) << held.error << " / " << text("BuzinaTexto");
}

// `turn` goes round a widget's centre as a hand turns a wheel: down on the rim at the top,
// round in small steps (clockwise on screen for positive angles), held, then up.
TEST_F(AutomationRunnerTest, TurnGoesRoundTheWidgetsCentreAndHolds) {
    // The top left corner at (20, 300) and a side of 200 put the centre at (120, 400), the value
    // Giro holds. The expected rim radius is 0.4 * 200 = 80.
    SceneObject* roda = world->createObject("Roda", world->findObject("Canvas"));
    roda->addComponent<RectLayout>()->setFixed({0, 0}, {20, 300}, {200, 200}, {0, 0});
    auto* área = roda->addComponent<PointerArea>();
    // Records one turn as the widget feels it. The radius limits start at opposite extremes so
    // that the first drag sets both, and soltouEm stays -1 until the pointer is let go.
    struct Giro {
        Vec2 centro{120, 400};
        double graus = 0, raioMin = 1e9, raioMax = 0;
        Vec2 antes;
        bool segurando = false;
        double soltouEm = -1;
    };
    // The handlers share this record, so assigning a new Giro through the pointer resets what they
    // see without adding them again.
    auto g = std::make_shared<Giro>();
    // Zero is straight up and angles grow clockwise, since y grows downwards on screen: the point
    // (200, 400) gives atan2(80, 0), which is 90.
    auto ângulo = [g](Vec2 p) { return std::atan2(p.x - g->centro.x, g->centro.y - p.y) * 180 / 3.14159265358979; };
    área->onDown.add([g, ângulo](Vec2 p) {
        g->segurando = true;
        g->antes = p;
        EXPECT_NEAR(ângulo(p), 0, 1e-3) << "down at the top of the rim";
    });
    área->onDrag.add([g, ângulo](Vec2 p) {
        double d = ângulo(p) - ângulo(g->antes);
        // Undoes the jump of atan2 at the bottom of the circle. A step from 178 to -177 gives -355
        // and becomes 5; without this the sum would lose a whole turn.
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        EXPECT_LE(std::fabs(d), 5.001) << "small steps";
        g->graus += d;
        const double r = (p - g->centro).length();
        g->raioMin = std::min(g->raioMin, r);
        g->raioMax = std::max(g->raioMax, r);
        g->antes = p;
    });
    área->onUp.add([g, this](Vec2) {
        g->segurando = false;
        g->soltouEm = world->time().unscaledTime;
    });

    // One angle in each direction. -390 goes past a full circle, so the sum has to keep the whole
    // turn and not just the final position of -30.
    for (double graus : {-390.0, 90.0}) {
        *g = Giro{};
        const double início = world->time().unscaledTime;
        std::ostringstream roteiro;
        roteiro << "turn Roda " << graus << " 0.5s\n";
        Outcome r = run(roteiro.str());
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_NEAR(g->graus, graus, 1e-3);
        EXPECT_NEAR(g->raioMin, 80, 0.01) << "on the rim, 0.4 of the widget's side from its centre";
        EXPECT_NEAR(g->raioMax, 80, 0.01);
        EXPECT_FALSE(g->segurando);
        // round in |graus| / 5 frames, held half a second, then let go
        EXPECT_NEAR(g->soltouEm - início, (std::fabs(graus) / 5 + 30 + 1) / 60.0, 1.5 / 60);
    }
}

// The probe sets its flags and never clears them, because a key's down and up edges are brief. The
// release is the script's last command, so a frame must still be played after it for the probe to
// see the edge.
TEST_F(AutomationRunnerTest, KeysReachTheInputState) {
    bool sawDown = false, sawUp = false;
    struct Probe : BehaviourOf<Probe> {
        bool* down = nullptr;
        bool* up = nullptr;
        void update() override {
            if (world().input().getKeyDown("w")) *down = true;
            if (world().input().getKeyUp("w")) *up = true;
        }
    };
    auto* probe = world->createObject("Sonda")->addComponent<Probe>();
    // The probe tests no pointer for null, so both must be set before the run steps its first
    // frame.
    probe->down = &sawDown;
    probe->up = &sawUp;
    Outcome r = run("key w down\nwait 3\nkey w up\n");
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(sawUp);
}

struct FailingCase {
    const char* script;
    const char* error;
};

// Adds the parameter through WithParamInterface, since the base fixture already derives from Test
// and TestWithParam would bring in a second copy.
class AutomationRunnerFailures : public AutomationRunnerTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(AutomationRunnerFailures, StopTheRunWithLineAndReason) {
    Outcome r = run(GetParam().script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.runner, AutomationRunner::Status::Failed);
    EXPECT_EQ(r.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomationRunnerFailures,
    ::testing::Values(
        FailingCase{"wait 1\nclick Sair\n", "line 2: no active widget shows or is named 'Sair'"},
        FailingCase{"expect-text \"Olá\"\n", "line 1: no active text contains 'Olá'"},
        FailingCase{"expect-scene MenudeJogo\n", "line 1: the scene is 'Formulario', not 'MenudeJogo'"},
        FailingCase{"type abc\n", "line 1: no input field has the keyboard focus (click one first)"},
        FailingCase{"select Volume 0\n", "line 1: no active dropdown shows or is named 'Volume'"},
        FailingCase{"select Porto 3\n", "line 1: dropdown 'Porto' has 3 options, no index 3"},
        FailingCase{"slider Volume 2\n", "line 1: slider 'Volume' takes values from 0 to 1"},
        FailingCase{"drag Fora 10 10\n", "line 1: widget 'Fora' is off the screen"},
        FailingCase{"turn Fora 90 0s\n", "line 1: widget 'Fora' is off the screen"},
        FailingCase{"click \"Mostrar capa\"\nclick \"Iniciar viagem\"\n",
                    "line 2: widget 'Iniciar viagem' is covered by 'Capa'"}));

TEST_F(AutomationRunnerTest, NotInteractableWidgetsCannotBeUsed) {
    // Changed after the scene is loaded, so the runner has to read the flag when it clicks. The
    // unchanged scene name then proves that the click handler did not run.
    world->findObject("BotaoIniciar")->getComponent<Button>()->interactable = false;
    Outcome r = run("click \"Iniciar viagem\"\n");
    EXPECT_EQ(r.error, "line 1: widget 'Iniciar viagem' is not interactable");
    EXPECT_EQ(world->sceneName(), "Formulario");
}

// Catcher stands where a renderer would and empties the request queue late in the frame. The
// comparison demands both paths, once each and in script order.
TEST_F(AutomationRunnerTest, WindowedScreenshotIsRequestedFromTheRenderer) {
    std::vector<std::string> served;
    struct Catcher : BehaviourOf<Catcher> {
        std::vector<std::string>* out = nullptr;
        void lateUpdate() override {
            for (auto& p : world().takeScreenshotRequests()) out->push_back(p);
        }
    };
    world->createObject("Captura")->addComponent<Catcher>()->out = &served;
    Outcome r = run("screenshot a.png\nscreenshot b.png\n", /*canCapture=*/true);
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(served, (std::vector<std::string>{"a.png", "b.png"}));
}
