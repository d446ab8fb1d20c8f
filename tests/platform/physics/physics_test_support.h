// Helpers for the physics tests: a behaviour that records trigger hooks, and
// builders for bodies and trigger volumes in a real World.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/test_world.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/volume.h"

namespace physicstest {

/// One trigger hook as seen by one object.
struct HookCall {
    std::string kind;   ///< "stay" or "exit"
    std::string self;   ///< object whose behaviour got the call
    std::string other;  ///< object of the other volume
    bool operator==(const HookCall& o) const { return kind == o.kind && self == o.self && other == o.other; }
};

inline std::ostream& operator<<(std::ostream& os, const HookCall& c) {
    return os << c.kind << ":" << c.self << "<-" << c.other;
}

using HookLog = std::shared_ptr<std::vector<HookCall>>;

/// Writes every trigger hook into a log that outlives the object.
struct Recorder : engine::BehaviourOf<Recorder> {
    HookLog log;
    void onTriggerStay(engine::Volume& other) override {
        log->push_back({"stay", object().name(), other.object().name()});
    }
    void onTriggerExit(engine::Volume& other) override {
        log->push_back({"exit", object().name(), other.object().name()});
    }
};

/// A test world with one shared hook log.
class PhysicsTest : public ::testing::Test {
protected:
    enginetest::TestWorld tw;
    engine::World& world = *tw;
    HookLog log = std::make_shared<std::vector<HookCall>>();

    engine::SceneObject* object(const std::string& name, const engine::Vec3& pos,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.createObject(name, parent);
        o->setPosition(pos);
        o->addComponent<Recorder>()->log = log;
        return o;
    }
    /// An object with a Body and a solid box.
    engine::SceneObject* bodyBox(const std::string& name, const engine::Vec3& pos,
                                 const engine::Vec3& size = engine::Vec3::one()) {
        engine::SceneObject* o = object(name, pos);
        o->addComponent<engine::Body>();
        o->addComponent<engine::BoxVolume>()->setSize(size);
        return o;
    }
    engine::BoxVolume* box(engine::SceneObject* o, const engine::Vec3& size, bool trigger) {
        auto* b = o->addComponent<engine::BoxVolume>();
        b->setSize(size);
        b->setTrigger(trigger);
        return b;
    }
    engine::SphereVolume* sphere(engine::SceneObject* o, float radius, bool trigger) {
        auto* s = o->addComponent<engine::SphereVolume>();
        s->setRadius(radius);
        s->setTrigger(trigger);
        return s;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(0.02f);
    }
    int count(const std::string& kind, const std::string& self, const std::string& other) const {
        int n = 0;
        for (auto& c : *log)
            if (c.kind == kind && c.self == self && c.other == other) ++n;
        return n;
    }
    int count(const std::string& kind) const {
        int n = 0;
        for (auto& c : *log)
            if (c.kind == kind) ++n;
        return n;
    }
};

}  // namespace physicstest
