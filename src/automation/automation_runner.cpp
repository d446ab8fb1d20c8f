/*
 * Carries out a parsed script by feeding pointer, key and text events into the world, one tick per
 * frame. Each tick passes commands to run() until one answers Step::Wait, so commands that need no
 * frame share a tick, while longer ones are small state machines that resume where they left off.
 * Their progress lives in phase_, clickPhase_, count_, until_ and dropdown_, which next() clears
 * before the following command. A command that fails goes through fail(), whose change of status_
 * ends the loop for good. The world has to step between ticks, or a press and its release would
 * fall in the same frame.
 */
#include "automation/automation_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/text3d.h"
#include "platform/ui/input.h"
#include "platform/ui/widgets.h"

namespace automation {
namespace {

// Frame times are floats; a wait of 1 s at 1/60 s must not need a 61st frame.
constexpr double kTimeSlack = 1e-6;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Stream formatting keeps the limits in messages short: 0.5 prints as 0.5, where std::to_string
// would give 0.500000.
std::string number(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

}  // namespace

// A script that did not parse starts out Failed, so tick() runs none of it and error() passes on
// the parser's message. The body reads script_ because the parameter has already been moved from.
AutomationRunner::AutomationRunner(ParsedScript script, bool canCapture)
    : script_(std::move(script)), canCapture_(canCapture) {
    if (!script_.ok()) {
        status_ = Status::Failed;
        error_ = script_.error;
    }
}

// With expect-scene followed by click, the check passes and the pointer goes down in one tick,
// then the click's Wait ends it. Once status_ has left Running, further calls just return it.
AutomationRunner::Status AutomationRunner::tick(engine::World& world) {
    while (status_ == Status::Running) {
        if (index_ >= script_.commands.size()) {
            status_ = Status::Finished;
            break;
        }
        const ScriptCommand& cmd = script_.commands[index_];
        if (run(world, cmd) == Step::Wait) break;
        // run() also returns Done after a failure or a quit. The status check then keeps index_ on
        // that command, so position() tells where the run ended.
        if (status_ == Status::Running) next();
    }
    return status_;
}

// The progress fields must be back at zero because commands take phase_ 0 to mean their first
// call. from_ and radius_ can keep old values: the commands that use them set them before reading
// them.
void AutomationRunner::next() {
    ++index_;
    phase_ = 0;
    clickPhase_ = 0;
    count_ = 0;
    until_ = 0;
    dropdown_ = nullptr;
}

// Returns a Step so that callers can write "return fail(...)"; what stops the run is status_, not
// the returned value.
AutomationRunner::Step AutomationRunner::fail(const ScriptCommand& cmd, const std::string& reason) {
    status_ = Status::Failed;
    error_ = "line " + std::to_string(cmd.line) + ": " + reason;
    return Step::Done;
}

// Finds the widget and checks that a pointer at its centre would reach it. The checks go from
// existence to input to position to cover, so the reason names the first obstacle.
engine::Widget* AutomationRunner::target(engine::World& world, const ScriptCommand& cmd, std::string& reason) const {
    engine::Widget* w = world.ui().findByTextOrName(cmd.text);
    if (!w) {
        reason = "no active widget shows or is named " + quoted(cmd.text);
        return nullptr;
    }
    if (!w->acceptsInput()) {
        reason = "widget " + quoted(cmd.text) + " is not interactable";
        return nullptr;
    }
    engine::Vec2 centre = world.ui().rectOf(*w).center();
    engine::Rect screen(0, 0, static_cast<float>(world.ui().screenWidth()), static_cast<float>(world.ui().screenHeight()));
    if (!screen.contains(centre)) {
        reason = "widget " + quoted(cmd.text) + " is off the screen";
        return nullptr;
    }
    // Something drawn over the widget would take the press instead: a player could not click it.
    engine::Widget* hit = w->raycastTarget ? world.ui().hitTest(centre) : nullptr;
    // A hit on a descendant is accepted, such as a label lying on its own button. When the widget
    // is no raycast target, or nothing is hit, the cover check is passed over.
    if (hit && hit != w && !hit->object().isDescendantOf(&w->object())) {
        reason = "widget " + quoted(cmd.text) + " is covered by " + quoted(hit->object().name());
        return nullptr;
    }
    return w;
}

// On false the failure is already recorded, so callers return Done and add no reason of their own.
// from_ is taken once, so a widget that moves later does not shift the rest of the gesture.
bool AutomationRunner::aim(engine::World& world, const ScriptCommand& cmd) {
    std::string reason;
    engine::Widget* w = target(world, cmd, reason);
    if (!w) {
        fail(cmd, reason);
        return false;
    }
    from_ = world.ui().rectOf(*w).center();
    return true;
}

// The move comes first so that the button goes down at the new position, not where the pointer was
// before.
void AutomationRunner::press(engine::World& world, const engine::Vec2& at) {
    world.input().pointerMove(at.x, at.y);
    world.input().pointerButton(true);
}

// Pointer down on this frame, up on the next: two frames.
AutomationRunner::Step AutomationRunner::click(engine::World& world, const engine::Vec2& at) {
    // The third call returns Done, and the next command starts in that same tick. clickPhase_ is
    // separate from phase_ so that runSelect() can make two clicks within one command.
    if (clickPhase_ == 0) {
        press(world, at);
        clickPhase_ = 1;
        return Step::Wait;
    }
    if (clickPhase_ == 1) {
        world.input().pointerButton(false);
        clickPhase_ = 2;
        return Step::Wait;
    }
    return Step::Done;
}

AutomationRunner::Step AutomationRunner::run(engine::World& world, const ScriptCommand& cmd) {
    engine::Input& in = world.input();
    engine::UiSystem& ui = world.ui();
    switch (cmd.kind) {
        case CommandKind::WaitFrames:
            // "wait 2" waits on ticks one and two and is done on tick three, so exactly two frames
            // pass; "wait 0" passes none.
            if (count_ >= cmd.frames) return Step::Done;
            ++count_;
            return Step::Wait;

        case CommandKind::WaitSeconds:
            if (phase_ == 0) {
                until_ = world.time().unscaledTime + cmd.seconds;
                phase_ = 1;
            }
            return world.time().unscaledTime + kTimeSlack >= until_ ? Step::Done : Step::Wait;

        case CommandKind::Click:
            if (phase_ == 0) {
                if (!aim(world, cmd)) return Step::Done;
                phase_ = 1;
            }
            return click(world, from_);

        case CommandKind::Hold:
            if (phase_ == 0) {
                if (!aim(world, cmd)) return Step::Done;
                press(world, from_);
                until_ = world.time().unscaledTime + cmd.seconds;
                phase_ = 1;
                return Step::Wait;
            }
            if (phase_ == 1) {
                // The time counts from the press. Even "0s" keeps the button down for one frame,
                // since the press phase always waits.
                if (world.time().unscaledTime + kTimeSlack < until_) return Step::Wait;
                in.pointerButton(false);
                phase_ = 2;
                return Step::Wait;
            }
            return Step::Done;

        case CommandKind::Drag:
            if (phase_ == 0) {
                if (!aim(world, cmd)) return Step::Done;
                press(world, from_);
                phase_ = 1;
                return Step::Wait;
            }
            if (phase_ == 1) {
                // Several small moves, as a hand makes them: widgets see a drag, not a jump.
                ++count_;
                // The offset is measured from from_ each time, so rounding does not add up. A dx
                // of 50 gives 5 pixels on the first move, 10 on the second and exactly 50 on the
                // tenth; the release follows one tick later.
                float t = static_cast<float>(count_) / kDragFrames;
                in.pointerMove(from_.x + static_cast<float>(cmd.dx) * t, from_.y + static_cast<float>(cmd.dy) * t);
                if (count_ >= kDragFrames) phase_ = 2;
                return Step::Wait;
            }
            if (phase_ == 2) {
                in.pointerButton(false);
                phase_ = 3;
                return Step::Wait;
            }
            return Step::Done;

        case CommandKind::Turn: {
            // A hand on the rim, at the top, going round the centre in steps of at most 5
            // degrees (clockwise on screen for positive angles), held there, then let go.
            const long steps = std::max(1L, static_cast<long>(std::ceil(std::fabs(cmd.degrees) / kTurnStepDegrees)));
            // Angle 0 is straight above the centre, as y grows downwards. With a radius of 40, 90
            // degrees is the point 40 pixels to the right of the centre.
            auto onRim = [&](double degrees) {
                const double a = degrees * 3.14159265358979 / 180.0;
                return engine::Vec2(from_.x + static_cast<float>(radius_ * std::sin(a)),
                                    from_.y - static_cast<float>(radius_ * std::cos(a)));
            };
            if (phase_ == 0) {
                if (!aim(world, cmd)) return Step::Done;
                // aim() has just succeeded with this same lookup in the same tick, so the result
                // is used without a null check.
                engine::Widget* w = world.ui().findByTextOrName(cmd.text);
                const engine::Rect r = world.ui().rectOf(*w);
                // A widget of 200 by 100 gives a radius of 40, which stays inside the shorter half
                // side of 50. It must be set before the press, because onRim() reads it.
                radius_ = 0.4 * std::min(r.width, r.height);
                press(world, onRim(0));
                phase_ = 1;
                return Step::Wait;
            }
            if (phase_ == 1) {
                ++count_;
                const engine::Vec2 p = onRim(cmd.degrees * static_cast<double>(count_) / static_cast<double>(steps));
                in.pointerMove(p.x, p.y);
                if (count_ >= steps) {
                    // The holding time starts with the last move, so it does not include the time
                    // spent turning.
                    until_ = world.time().unscaledTime + cmd.seconds;
                    phase_ = 2;
                }
                return Step::Wait;
            }
            if (phase_ == 2) {
                if (world.time().unscaledTime + kTimeSlack < until_) return Step::Wait;
                in.pointerButton(false);
                phase_ = 3;
                return Step::Wait;
            }
            return Step::Done;
        }

        case CommandKind::Type:
            if (phase_ == 0) {
                // Text goes to whatever has the focus, not to a named widget, so a click on the
                // field has to come earlier in the script.
                if (!ui.focused()) return fail(cmd, "no input field has the keyboard focus (click one first)");
                in.text(cmd.text);
                phase_ = 1;
                return Step::Wait;
            }
            return Step::Done;

        case CommandKind::Key:
            if (phase_ == 0) {
                // A "down" leaves the key held over the following commands until an "up" for it. A
                // "press" goes on to phase 1, which lets go one frame later.
                if (cmd.keyAction == KeyAction::Up)
                    in.keyUp(cmd.text);
                else
                    in.keyDown(cmd.text);
                phase_ = 1;
                return Step::Wait;
            }
            if (phase_ == 1 && cmd.keyAction == KeyAction::Press) {
                in.keyUp(cmd.text);
                phase_ = 2;
                return Step::Wait;
            }
            return Step::Done;

        case CommandKind::Select:
            return runSelect(world, cmd);

        case CommandKind::Slider: {
            // Tested before the lookup, since listeners may have hidden or renamed the slider once
            // its value changed.
            if (phase_ == 1) return Step::Done;
            auto* s = ui.find<engine::Slider>(cmd.text);
            if (!s) return fail(cmd, "no active slider shows or is named " + quoted(cmd.text));
            if (!s->interactable) return fail(cmd, "slider " + quoted(cmd.text) + " is not interactable");
            // A value outside the range fails the script instead of being left to the slider to
            // handle.
            if (cmd.value < s->minValue() || cmd.value > s->maxValue())
                return fail(cmd, "slider " + quoted(cmd.text) + " takes values from " + number(s->minValue()) +
                                     " to " + number(s->maxValue()));
            // Set as a drag would leave it: listeners hear the change, then a frame passes.
            s->setValue(cmd.value);
            phase_ = 1;
            return Step::Wait;
        }

        case CommandKind::ExpectText: {
            // A case-sensitive part of a text is enough: "Score" matches "Score: 10". The check
            // looks once, at this moment, so a script has to wait first for text that appears
            // later.
            for (const std::string& t : ui.allVisibleTexts())
                if (t.find(cmd.text) != std::string::npos) return Step::Done;
            for (engine::Text3D* t : world.findComponents<engine::Text3D>())
                if (t->enabled() && t->text.find(cmd.text) != std::string::npos) return Step::Done;
            return fail(cmd, "no active text contains " + quoted(cmd.text));
        }

        case CommandKind::ExpectScene:
            if (world.sceneName() != cmd.text)
                return fail(cmd, "the scene is " + quoted(world.sceneName()) + ", not " + quoted(cmd.text));
            return Step::Done;

        case CommandKind::Screenshot:
            // Skipping counts as success, so the same script also plays headless, only one frame
            // shorter for each screenshot.
            if (!canCapture_) {
                engine::log::info("automation: screenshot " + cmd.text + " skipped (no renderer in headless mode)");
                return Step::Done;
            }
            if (phase_ == 0) {
                world.requestScreenshot(cmd.text);
                phase_ = 1;
                return Step::Wait;  // the capture happens when this frame is drawn
            }
            return Step::Done;

        case CommandKind::Quit:
            // tick() sees the changed status and leaves without running the commands after this
            // one.
            status_ = Status::Quit;
            return Step::Done;

        case CommandKind::Registered:
            return runRegistered(world, cmd);
    }
    return Step::Done;
}

// A command from a registry: its step runs once per frame until it is done or fails.
AutomationRunner::Step AutomationRunner::runRegistered(engine::World& world, const ScriptCommand& cmd) {
    // parseScript() refuses a line whose parser gives no step, so this covers a ParsedScript put
    // together some other way.
    if (!cmd.step) return fail(cmd, cmd.text + ": no step to run");
    std::string reason;
    StepResult result = StepResult::Failed;
    // An exception from a registered step becomes an ordinary failure carrying the script's line
    // number, instead of unwinding through tick().
    try {
        result = cmd.step(world, reason);
    } catch (const std::exception& e) {
        return fail(cmd, cmd.text + ": " + e.what());
    }
    switch (result) {
        case StepResult::Running:
            return Step::Wait;
        case StepResult::Done:
            return Step::Done;
        case StepResult::Failed:
            break;
    }
    return fail(cmd, reason.empty() ? cmd.text + " failed" : reason);
}

// Opens the list with a click on the dropdown, brings the option into view and
// clicks its row: the way a player chooses, so the dropdown's own routing runs.
AutomationRunner::Step AutomationRunner::runSelect(engine::World& world, const ScriptCommand& cmd) {
    engine::UiSystem& ui = world.ui();
    if (phase_ == 0) {
        auto* d = ui.find<engine::Dropdown>(cmd.text);
        if (!d) return fail(cmd, "no active dropdown shows or is named " + quoted(cmd.text));
        if (!d->interactable) return fail(cmd, "dropdown " + quoted(cmd.text) + " is not interactable");
        // Only the upper end needs a check, as the parser accepts digits only. With 3 options,
        // indices 0 to 2 pass.
        if (cmd.index >= static_cast<int>(d->options.size()))
            return fail(cmd, "dropdown " + quoted(cmd.text) + " has " + std::to_string(d->options.size()) +
                                 " options, no index " + std::to_string(cmd.index));
        // The dropdown is kept because its caption changes with the choice, and a second lookup by
        // text could then miss it or find another.
        dropdown_ = d;
        from_ = ui.rectOf(*d).center();
        // A list that is already open skips the opening click, which might close it again.
        phase_ = d->isOpen() ? 2 : 1;
    }
    engine::Dropdown* d = dropdown_.get();
    // Repeated on every tick, since the frames between clicks give the game time to hide or
    // destroy the dropdown.
    if (!d || !d->isReachable()) return fail(cmd, "dropdown " + quoted(cmd.text) + " went away");
    if (phase_ == 1) {
        if (click(world, from_) == Step::Wait) return Step::Wait;
        if (!d->isOpen()) return fail(cmd, "dropdown " + quoted(cmd.text) + " did not open");
        // Without this reset the click on the row would count as already done, and the row would
        // never be pressed.
        clickPhase_ = 0;
        phase_ = 2;
    }
    if (phase_ == 2) {
        // a long list shows a window of rows: scroll until the option is in it
        for (std::size_t guard = 0; d->optionRect(cmd.index).width <= 0 && guard <= d->options.size(); ++guard) {
            int before = d->firstVisibleOption();
            // For option 7 with row 2 first in view the list goes down one row at a time; for
            // option 1 it goes up.
            d->scrollList(cmd.index < before ? -1 : 1);
            // An unchanged first row means the end of the list is reached. Together with the guard
            // this ends the loop even if the option never shows.
            if (d->firstVisibleOption() == before) break;
        }
        engine::Rect row = d->optionRect(cmd.index);
        if (row.width <= 0) return fail(cmd, "option " + std::to_string(cmd.index) + " cannot be shown");
        from_ = row.center();
        phase_ = 3;
    }
    if (click(world, from_) == Step::Wait) return Step::Wait;
    // Checked after the release has had its frame, so a click that some other widget took is
    // reported here rather than passing unnoticed.
    if (d->value() != cmd.index)
        return fail(cmd, "dropdown " + quoted(cmd.text) + " did not take option " + std::to_string(cmd.index));
    return Step::Done;
}

}  // namespace automation
