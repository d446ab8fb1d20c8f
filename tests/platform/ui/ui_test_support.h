// A world with one canvas, and helpers that drive it as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../core/test_world.h"
#include "platform/core/world.h"
#include "platform/ui/input.h"
#include "platform/ui/widgets.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
protected:
    enginetest::TestWorld tw;
    World& world = *tw;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        world.ui().setScreenSize(1280, 720);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    Input& input() { return world.input(); }
    void step() { world.step(1.0f / 60.0f); }

    /// An object under `parent` (the canvas by default) with a top-left anchored layout:
    /// position and size in reference pixels, and a widget of type T.
    template <class T>
    T* add(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent ? parent : canvas);
        o->addComponent<RectLayout>()->setFixed({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
        return o->addComponent<T>();
    }

    void press(Vec2 p) {
        input().pointerMove(p.x, p.y);
        input().pointerButton(true);
        step();
    }
    void moveTo(Vec2 p) {
        input().pointerMove(p.x, p.y);
        step();
    }
    void release(Vec2 p) {
        input().pointerMove(p.x, p.y);
        input().pointerButton(false);
        step();
    }
    void click(Vec2 p) {
        press(p);
        release(p);
    }
    void type(const std::string& utf8) {
        input().text(utf8);
        step();
    }
    void tap(const std::string& key) {
        input().keyDown(key);
        input().keyUp(key);
        step();
    }
};

}  // namespace uitest
