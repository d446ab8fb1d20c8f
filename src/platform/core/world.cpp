#include "platform/core/world.h"

#include <algorithm>

#include "platform/ads/advertising.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_settings.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {
World* g_current = nullptr;

// While a hierarchy is being copied, every Ref copied into it is recorded here
// so it can be pointed at the copies once all of them exist.
struct CloneContext {
    struct Pending {
        void* ref;
        detail::RemapFn fn;
    };
    std::vector<Pending> pending;
    CloneContext* previous = nullptr;
};
thread_local CloneContext* t_clone = nullptr;
}  // namespace

namespace detail {
void noteRefCopy(void* ref, RemapFn fn) {
    if (t_clone) t_clone->pending.push_back({ref, fn});
}
std::weak_ptr<void> weakOf(const SceneObject* o) {
    return std::const_pointer_cast<SceneObject>(o->shared_from_this());
}
std::weak_ptr<void> weakOf(const Component* c) {
    return std::const_pointer_cast<Component>(c->shared_from_this());
}
}  // namespace detail

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
    previousCurrent_ = g_current;
    g_current = this;
    storage_ = std::make_unique<Storage>(config_.dataDirectory, config_.picturesDirectory, config_.productName);
    // A damaged store goes aside under the same suffix as the damaged save files.
    preferences_ = std::make_unique<Preferences>(storage_->dataDirectory() + "/Preferencias.prefs", "danificado");
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<UiSystem>(*this);  // sized from the config
    physics_ = std::make_unique<PhysicsSystem>(*this);
    ads_ = std::make_unique<LocalAdProvider>();
    renderSettings_ = std::make_unique<RenderSettings>();
}

World::~World() {
    // Objects go before the services their components may still talk to.
    scheduled_.clear();
    sceneRoots_.clear();
    persistentRoots_.clear();
    templateRoots_.clear();
    if (g_current == this) g_current = previousCurrent_;
}

World& World::current() { return *g_current; }
World* World::currentPtr() { return g_current; }

Input& World::input() { return *input_; }
UiSystem& World::ui() { return *ui_; }
PhysicsSystem& World::physics() { return *physics_; }
Storage& World::storage() { return *storage_; }
Preferences& World::preferences() { return *preferences_; }
AdvertisingService& World::ads() { return *ads_; }
void World::setAds(std::unique_ptr<AdvertisingService> ads) {
    if (ads) ads_ = std::move(ads);
}
RenderSettings& World::renderSettings() { return *renderSettings_; }

void World::setGraphicsQuality(int level) { graphicsQuality_ = std::clamp(level, 0, 5); }

void World::requestScreenshot(const std::string& path) { screenshotRequests_.push_back(path); }
std::vector<std::string> World::takeScreenshotRequests() {
    std::vector<std::string> out;
    out.swap(screenshotRequests_);
    return out;
}

// --- objects ---------------------------------------------------------------

const std::vector<std::shared_ptr<SceneObject>>& World::roots(Zone zone) const {
    switch (zone) {
        case Zone::Template: return templateRoots_;
        case Zone::Persistent: return persistentRoots_;
        case Zone::Scene: break;
    }
    return sceneRoots_;
}

std::vector<std::shared_ptr<SceneObject>>& World::rootsMut(Zone zone) {
    return const_cast<std::vector<std::shared_ptr<SceneObject>>&>(roots(zone));
}

std::shared_ptr<SceneObject> World::newObject(const std::string& name) {
    noteStructureChanged();
    return std::make_shared<SceneObject>(*this, name);
}

void World::noteMoved(SceneObject& object) { (void)object; }

SceneObject* World::createObject(const std::string& name, SceneObject* parent) {
    auto o = newObject(name);
    if (parent) {
        o->parent_ = parent;
        o->zone_ = parent->zone_;
        parent->children_.push_back(o);
    } else {
        o->zone_ = Zone::Scene;
        sceneRoots_.push_back(o);
    }
    return o.get();
}

SceneObject* World::createTemplate(const std::string& name) {
    auto o = newObject(name);
    o->zone_ = Zone::Template;
    templateRoots_.push_back(o);
    return o.get();
}

SceneObject* World::createPersistent(const std::string& name) {
    auto o = newObject(name);
    o->zone_ = Zone::Persistent;
    persistentRoots_.push_back(o);
    return o.get();
}

std::shared_ptr<SceneObject> World::cloneHierarchy(const SceneObject& original, Zone zone) {
    CloneContext ctx;
    ctx.previous = t_clone;
    t_clone = &ctx;
    detail::RemapTable table;

    struct Copier {
        World& w;
        detail::RemapTable& table;
        Zone zone;
        std::shared_ptr<SceneObject> copy(const SceneObject& o, SceneObject* parentCopy) {
            auto c = w.newObject(o.name_);
            c->tag_ = o.tag_;
            c->layer_ = o.layer_;
            c->active_ = o.active_;
            c->zone_ = zone;
            c->parent_ = parentCopy;
            c->localPosition_ = o.localPosition_;
            c->localRotation_ = o.localRotation_;
            c->localScale_ = o.localScale_;
            table[&o] = {c, c.get()};
            for (auto& comp : o.components_) {
                std::shared_ptr<Component> nc = comp->clone();
                nc->object_ = c.get();
                table[dynamic_cast<const void*>(comp.get())] = {nc, dynamic_cast<void*>(nc.get())};
                c->components_.push_back(std::move(nc));
            }
            for (auto& ch : o.children_) c->children_.push_back(copy(*ch, c.get()));
            return c;
        }
    };
    Copier copier{*this, table, zone};
    auto root = copier.copy(original, nullptr);

    t_clone = ctx.previous;
    for (auto& p : ctx.pending) p.fn(p.ref, table);
    return root;
}

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent) {
    Zone zone = parent ? parent->zone_ : Zone::Scene;
    auto copy = cloneHierarchy(original, zone);
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    } else {
        sceneRoots_.push_back(copy);
    }
    return copy.get();
}

SceneObject* World::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    SceneObject* copy = instantiate(original, parent);
    copy->setPosition(position);
    copy->setRotation(rotation);
    return copy;
}

Component* World::matchingComponent(const Component& original, SceneObject& copy) const {
    const auto& list = original.object().components_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &original && i < copy.components_.size()) return copy.components_[i].get();
    return nullptr;
}

void World::destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    std::vector<SceneObject*> all;
    collectDoomed(*object, all);
    for (SceneObject* o : all) o->destroyRequested_ = true;
    toDestroy_.push_back(Ref<SceneObject>(object));
    noteStructureChanged();
}

void World::destroy(Component* component) {
    if (!component) return;
    componentsToDestroy_.push_back(Ref<Component>(component));
    noteStructureChanged();
}

void World::collectDoomed(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children_) collectDoomed(*c, out);
}

SceneObject* World::findObject(const std::string& name) const {
    struct Finder {
        static SceneObject* run(const std::shared_ptr<SceneObject>& o, const std::string& n) {
            if (!o->active_ || o->destroyRequested_) return nullptr;
            if (o->name_ == n) return o.get();
            for (auto& c : o->children_)
                if (SceneObject* r = run(c, n)) return r;
            return nullptr;
        }
    };
    for (Zone z : {Zone::Persistent, Zone::Scene})
        for (auto& r : roots(z))
            if (SceneObject* f = Finder::run(r, name)) return f;
    return nullptr;
}

std::vector<SceneObject*> World::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    struct Finder {
        static void run(const std::shared_ptr<SceneObject>& o, const std::string& t, std::vector<SceneObject*>& out) {
            if (!o->active_ || o->destroyRequested_) return;
            if (o->tag_ == t) out.push_back(o.get());
            for (auto& c : o->children_) run(c, t, out);
        }
    };
    for (Zone z : {Zone::Persistent, Zone::Scene})
        for (auto& r : roots(z)) Finder::run(r, tag, out);
    return out;
}

// --- scenes ----------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder build) { scenes_[name] = std::move(build); }
bool World::hasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::error("loadScene: no scene named '" + name + "'; staying in '" + sceneName_ + "'");
        return;
    }
    pendingScene_ = name;
}

void World::loadSceneNow(const std::string& name) {
    if (inFrame_) {
        log::warning("loadSceneNow called inside a frame; the scene changes at the end of the frame");
        loadScene(name);
        return;
    }
    if (!hasScene(name)) {
        log::error("loadSceneNow: no scene named '" + name + "'");
        return;
    }
    pendingScene_ = name;
    runSceneChange();
}

void World::clearZone(std::vector<std::shared_ptr<SceneObject>>& roots) {
    // Everything is told first (trigger exits see live objects), then freed.
    std::vector<SceneObject*> all;
    for (auto& r : roots) collectDoomed(*r, all);
    for (SceneObject* o : all) o->destroyRequested_ = true;
    for (SceneObject* o : all) physics_->onDestroying(*o);
    auto doomed = std::move(roots);
    roots.clear();
    noteStructureChanged();
    doomed.clear();
}

void World::runSceneChange() {
    if (pendingScene_.empty()) return;
    std::string name = pendingScene_;
    pendingScene_.clear();
    clearZone(sceneRoots_);
    // Calls pending on behaviours of the old scene die with them.
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](auto& c) { return !c->owner.get(); }),
                     scheduled_.end());
    sceneName_ = name;
    auto it = scenes_.find(name);
    if (it != scenes_.end()) it->second(*this);
}

// --- frame -----------------------------------------------------------------

std::vector<Behaviour*> World::liveBehaviours() const {
    std::vector<Behaviour*> out;
    struct Walker {
        static void run(const SceneObject& o, std::vector<Behaviour*>& out) {
            if (!o.active_ || o.destroyRequested_) return;
            for (auto& c : o.components_)
                if (c->enabled())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
            for (auto& ch : o.children_) run(*ch, out);
        }
    };
    for (auto& r : persistentRoots_) Walker::run(*r, out);
    for (auto& r : sceneRoots_) Walker::run(*r, out);
    return out;
}

void World::runCreationHooks() {
    // A creation hook may create objects; theirs run in the same phase.
    for (int round = 0; round < 32; ++round) {
        bool any = false;
        for (Behaviour* b : liveBehaviours()) {
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            any = true;
            b->start();
        }
        if (!any) return;
    }
}

void World::runFixedSteps() {
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        time_.fixedTime += fixed;
        for (Behaviour* b : liveBehaviours())
            if (b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
        physics_->fixedStep();
    }
}

void World::runFrameHooks() {
    auto live = liveBehaviours();
    for (Behaviour* b : live)
        if (b->started_ && b->isActiveAndEnabled()) b->update();
    for (Behaviour* b : live)
        if (b->started_ && b->isActiveAndEnabled()) b->lateUpdate();
}

void World::schedule(Behaviour& owner, const std::string& name, double delay, double interval,
                     std::function<void()> fn) {
    auto c = std::make_shared<ScheduledCall>();
    c->owner = Ref<Behaviour>(&owner);
    c->ownerKey = &owner;
    c->name = name;
    c->due = time_.time + std::max(0.0, delay);
    c->interval = interval;
    c->fn = std::move(fn);
    c->order = scheduleOrder_++;
    scheduled_.push_back(std::move(c));
}

void World::cancelScheduled(const Behaviour& owner, const std::string* name) {
    for (auto& c : scheduled_)
        if (c->ownerKey == &owner && c->owner.get() && (!name || c->name == *name)) c->alive = false;
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](auto& c) { return !c->alive; }),
                     scheduled_.end());
}

bool World::isScheduled(const Behaviour& owner, const std::string* name) const {
    for (auto& c : scheduled_)
        if (c->alive && c->ownerKey == &owner && c->owner.get() && (!name || c->name == *name)) return true;
    return false;
}

void World::runScheduledCalls() {
    if (time_.timeScale <= 0) return;
    const double now = time_.time + 1e-9;
    std::vector<std::shared_ptr<ScheduledCall>> due;
    for (auto& c : scheduled_)
        if (c->alive && c->due <= now) due.push_back(c);
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
    for (auto& c : due) {
        if (!c->alive) continue;  // cancelled by an earlier call this frame
        Behaviour* owner = c->owner.get();
        if (!owner || owner->objectPtr()->destroyRequested()) {
            c->alive = false;
            continue;
        }
        if (c->interval > 0)
            c->due += c->interval;
        else
            c->alive = false;
        auto fn = c->fn;  // the call may cancel itself
        fn();
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](auto& c) { return !c->alive || !c->owner.get(); }),
                     scheduled_.end());
}

void World::destroyComponentNow(Component& component) {
    SceneObject* o = component.objectPtr();
    if (!o) return;
    physics_->onComponentRemoving(component);
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }), list.end());
    noteStructureChanged();
}

void World::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> all;
    collectDoomed(object, all);
    for (SceneObject* o : all) physics_->onDestroying(*o);
    auto& list = object.parent_ ? object.parent_->children_ : rootsMut(object.zone_);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        auto keep = *it;  // freed after it has left the list
        list.erase(it);
        noteStructureChanged();
    }
}

void World::runDestruction() {
    // Exit hooks run during destruction may destroy more; repeat until calm.
    for (int round = 0; round < 32 && (!toDestroy_.empty() || !componentsToDestroy_.empty()); ++round) {
        auto comps = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(*c);
        auto objs = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
}

void World::step(float frameSeconds) {
    inFrame_ = true;
    float unscaled = frameSeconds > 0 ? frameSeconds : 0.0f;
    float clamped = std::min(unscaled, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;

    input_->update(unscaled);      // 1. input and widgets
    ui_->processInput(*input_);
    runCreationHooks();            // 2. creation hooks
    runFixedSteps();               // 3. physics steps with trigger contacts
    runFrameHooks();               // 4. frame hooks
    ads_->update(unscaled);
    runScheduledCalls();           // 5. due scheduled calls
    runDestruction();              // 6. deferred destruction
    runSceneChange();              // 7. scene change
    runDestruction();              //    and what its exit hooks and the new scene's builder destroyed
    input_->endFrame();
    ++time_.frameCount;
    inFrame_ = false;
}

void World::dispatchTriggerStay(SceneObject& target, Volume& other) {
    auto comps = target.components_;
    for (auto& c : comps)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (b->isActiveAndEnabled()) b->onTriggerStay(other);
}

void World::dispatchTriggerExit(SceneObject& target, Volume& other) {
    auto comps = target.components_;
    for (auto& c : comps)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (b->isActiveAndEnabled()) b->onTriggerExit(other);
}

}  // namespace engine
