/*
 * Owns the roots of the object graph and runs everything that happens to them in one frame, in the
 * fixed order laid down by step(). Objects enter through the create functions, instantiate() or a
 * scene builder, and are linked into a list first and made live second. Liveness changes arrive in
 * objectLiveChanged(), which files objects by tag, behaviours by hook and phase, and tells
 * physics. Those lists hold raw pointers and are cleaned and sorted lazily against
 * hierarchyEpoch_, so read them through prepare(), snapshot() or findWithTag(). Destruction is
 * queued and carried out near the end of the frame, after the hook lists have dropped what is
 * about to be freed.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>

#include "platform/ads/advertising.h"
#include "platform/core/log.h"
#include "platform/physics/physics_component.h"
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
    // The address of a copied Ref with its type erased, and the function that can retarget it. The
    // Ref must stay at that address until cloneHierarchy() has run its fixups.
    struct Pending {
        void* ref;
        detail::RemapFn fn;
    };
    std::vector<Pending> pending;
    // The context to restore when this copy ends, so a clone started from inside a component's
    // clone() records into its own list and leaves the outer one intact.
    CloneContext* previous = nullptr;
};
// Null outside a clone, which turns noteRefCopy() into a no-op for ordinary Ref copies.
thread_local CloneContext* t_clone = nullptr;
}  // namespace

namespace detail {
void noteRefCopy(void* ref, RemapFn fn) {
    if (t_clone) t_clone->pending.push_back({ref, fn});
}
// The object must already be owned by a shared_ptr, so this cannot be used from its constructor.
std::weak_ptr<void> weakOf(const SceneObject* o) {
    return std::const_pointer_cast<SceneObject>(o->shared_from_this());
}
std::weak_ptr<void> weakOf(const Component* c) {
    return std::const_pointer_cast<Component>(c->shared_from_this());
}
}  // namespace detail

// The world becomes current before its services are built. Storage comes ahead of preferences
// because their path is taken from it.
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
    // A world that is no longer the current one leaves the pointer alone.
    if (g_current == this) g_current = previousCurrent_;
}

// A world must exist here; currentPtr() is the form that can return null.
World& World::current() { return *g_current; }
World* World::currentPtr() { return g_current; }

Input& World::input() { return *input_; }
UiSystem& World::ui() { return *ui_; }
PhysicsSystem& World::physics() { return *physics_; }
Storage& World::storage() { return *storage_; }
Preferences& World::preferences() { return *preferences_; }
AdvertisingService& World::ads() { return *ads_; }
void World::setAds(std::unique_ptr<AdvertisingService> ads) {
    // Null is ignored, so the provider set up by the constructor stays and ads() and step() can
    // dereference it without a check.
    if (ads) ads_ = std::move(ads);
}
RenderSettings& World::renderSettings() { return *renderSettings_; }

// Out of range levels go to the nearest end: -1 becomes 0 and 9 becomes 5.
void World::setGraphicsQuality(int level) { graphicsQuality_ = std::clamp(level, 0, 5); }

void World::requestScreenshot(const std::string& path) { screenshotRequests_.push_back(path); }
// Swapping empties the queue as it is handed over, so a request is delivered once.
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
    // The vectors are non-const members of a non-const world here, so casting away the const added
    // by roots() is well defined.
    return const_cast<std::vector<std::shared_ptr<SceneObject>>&>(roots(zone));
}

// Returns an object that is in no list and not live. The caller sets its zone and parent, links
// it, and then calls updateLive().
std::shared_ptr<SceneObject> World::newObject(const std::string& name) {
    noteStructureChanged();
    return std::make_shared<SceneObject>(*this, name);
}

void World::noteMoved(SceneObject& object) { physics_->onObjectMoved(object); }

SceneObject* World::createObject(const std::string& name, SceneObject* parent) {
    auto o = newObject(name);
    if (parent) {
        o->parent_ = parent;
        // The parent decides the zone, so a child created under a template is part of that
        // template and stays out of the hooks.
        o->zone_ = parent->zone_;
        SceneObject::appendTo(parent->children_, o);
    } else {
        o->zone_ = Zone::Scene;
        SceneObject::appendTo(sceneRoots_, o);
    }
    // Comes after linking, because liveness depends on the parent and the ordered lists compare
    // places in the hierarchy.
    o->updateLive();
    return o.get();
}

// There is no updateLive() call: an object starts out not live, and a template stays that way.
SceneObject* World::createTemplate(const std::string& name) {
    auto o = newObject(name);
    o->zone_ = Zone::Template;
    SceneObject::appendTo(templateRoots_, o);
    return o.get();
}

SceneObject* World::createPersistent(const std::string& name) {
    auto o = newObject(name);
    o->zone_ = Zone::Persistent;
    SceneObject::appendTo(persistentRoots_, o);
    o->updateLive();
    return o.get();
}

// Works in two passes, because a Ref may point at something not copied yet. If a component on A
// refers to child B, B's copy does not exist when that component is cloned; the Ref is recorded
// and fixed once the table holds the whole hierarchy. The returned root is in no list and has no
// parent, so the caller must place it.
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
            // A pending destroy request is not carried over, so a copy of a doomed object starts
            // without one.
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
                // Set before componentAttached(), which looks at the owner to decide whether the
                // component goes live.
                nc->object_ = c.get();
                // Casting to void pointer yields the address of the complete object, so the key is
                // the same whichever base class the component is reached through.
                table[dynamic_cast<const void*>(comp.get())] = {nc, dynamic_cast<void*>(nc.get())};
                Component* raw = nc.get();
                c->components_.push_back(std::move(nc));
                w.componentAttached(*raw);  // not live yet: the copy joins the registries once placed
            }
            for (auto& ch : o.children_) SceneObject::appendTo(c->children_, copy(*ch, c.get()));
            return c;
        }
    };
    Copier copier{*this, table, zone};
    auto root = copier.copy(original, nullptr);

    // Recording stops before the fixups run, so a Ref copied by one of them cannot grow the list
    // being walked.
    t_clone = ctx.previous;
    for (auto& p : ctx.pending) p.fn(p.ref, table);
    return root;
}

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent) {
    // The zone comes from the new parent and not from the original, which is how a copy of a
    // template ends up in the scene.
    Zone zone = parent ? parent->zone_ : Zone::Scene;
    auto copy = cloneHierarchy(original, zone);
    if (parent) {
        copy->parent_ = parent;
        SceneObject::appendTo(parent->children_, copy);
    } else {
        SceneObject::appendTo(sceneRoots_, copy);
    }
    copy->updateLive();
    return copy.get();
}

SceneObject* World::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    // The copy goes live at the original's local pose and is moved right after. Position and
    // rotation are world values even under a parent. start() runs later, from runCreationHooks(),
    // so it sees the final pose.
    SceneObject* copy = instantiate(original, parent);
    copy->setPosition(position);
    copy->setRotation(rotation);
    return copy;
}

// Matches by index, which works because cloning keeps component order. It holds only until either
// object gains or loses a component; an index past the copy's end gives nullptr.
Component* World::matchingComponent(const Component& original, SceneObject& copy) const {
    const auto& list = original.object().components_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &original && i < copy.components_.size()) return copy.components_[i].get();
    return nullptr;
}

// Flags the whole subtree but queues just its top, since destroyNow() takes the descendants along.
// A second request, or one for a child of a doomed object, returns at once. The flags are set
// before updateLive() so that the new liveness takes them into account.
void World::destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    std::vector<SceneObject*> all;
    collectDoomed(*object, all);
    for (SceneObject* o : all) o->destroyRequested_ = true;
    toDestroy_.push_back(Ref<SceneObject>(object));
    noteStructureChanged();
    object->updateLive();
}

// The component is only queued and not flagged, so it keeps getting its hooks until
// runDestruction().
void World::destroy(Component* component) {
    if (!component) return;
    componentsToDestroy_.push_back(Ref<Component>(component));
    noteStructureChanged();
}

// Lists parents before their children, as raw pointers that last only as long as the subtree is
// held.
void World::collectDoomed(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children_) collectDoomed(*c, out);
}

// Walks the tree depth first, persistent roots before scene roots, and leaves templates out.
SceneObject* World::findObject(const std::string& name) const {
    struct Finder {
        static SceneObject* run(const std::shared_ptr<SceneObject>& o, const std::string& n) {
            // Stops the whole branch, so an active child of an inactive parent is not found.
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

// Sorts the bucket only if members moved in it or the hierarchy changed since the last sort. The
// slots are rewritten afterwards because tagLeaves() finds objects by them. The result is a copy,
// so the caller may destroy or retag objects while looping over it.
std::vector<SceneObject*> World::findWithTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return {};
    TagBucket& bucket = it->second;
    if (!bucket.sorted || bucket.sortedAt != hierarchyEpoch_) {
        std::sort(bucket.objects.begin(), bucket.objects.end(), SceneObject::hierarchyBefore);
        for (std::size_t i = 0; i < bucket.objects.size(); ++i) bucket.objects[i]->tagSlot_ = i;
        bucket.sorted = true;
        bucket.sortedAt = hierarchyEpoch_;
    }
    return bucket.objects;
}

void World::tagJoins(SceneObject& o) {
    TagBucket& bucket = tags_[o.tag_];
    if (bucket.objects.empty()) {
        // A single object is trivially in order. Later ones keep the bucket sorted as long as they
        // come after its last member, so objects created in hierarchy order need no sort.
        bucket.sorted = true;
        bucket.sortedAt = hierarchyEpoch_;
    } else if (bucket.sorted && !SceneObject::hierarchyBefore(bucket.objects.back(), &o)) {
        bucket.sorted = false;
    }
    o.tagBucket_ = &bucket;
    o.tagSlot_ = bucket.objects.size();
    bucket.objects.push_back(&o);
}

// Removes in constant time by moving the last object into the gap. In A, B, C, D, when B leaves
// slot 1, D takes it and the list is A, D, C, which needs a new sort. Removing D itself would have
// kept the order.
void World::tagLeaves(SceneObject& o) {
    auto* bucket = static_cast<TagBucket*>(o.tagBucket_);
    if (!bucket) return;
    auto& list = bucket->objects;
    std::size_t i = o.tagSlot_;
    if (i + 1 != list.size()) {
        list[i] = list.back();
        list[i]->tagSlot_ = i;
        bucket->sorted = false;
    }
    list.pop_back();
    o.tagBucket_ = nullptr;
}

// --- registries ------------------------------------------------------------

void World::componentAttached(Component& c) {
    // Grows with each attach. It orders behaviours on one object and those in the phases other
    // than Default.
    c.order_ = nextComponentOrder_++;
    // The kinds are worked out once here, so later code can test a bit and use static_cast.
    c.kinds_ = 0;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        c.kinds_ |= kBehaviourKind;
        int phase = static_cast<int>(b->framePhase());
        // The phase is used as an array index, so a value outside the range falls back to Default.
        b->phase_ = phase >= 0 && phase < kFramePhaseCount ? b->framePhase() : FramePhase::Default;
        b->hooks_ = b->overriddenHooks();
    }
    if (dynamic_cast<PhysicsComponent*>(&c)) c.kinds_ |= kPhysicsKind;
    if (c.object_ && wantsLive(c)) setComponentLive(c, true);
}

// Enabling a component on an inactive object changes nothing here, as wanted and recorded state
// are both not live; objectLiveChanged() picks it up when the object goes live.
void World::componentEnabledChanged(Component& c) {
    bool want = c.object_ && wantsLive(c);
    if (want != c.live_) {
        // Only components still on their object: a removed one is already gone from every list.
        auto& list = c.object_->components_;
        if (std::any_of(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; })) setComponentLive(c, want);
    }
}

bool World::wantsLive(const Component& c) {
    // Collision keeps an object whose destroy was asked until it goes (its exits run then).
    const SceneObject& o = *c.object_;
    // After destroy() an object has live_ false while shown_ can remain true, so its behaviours
    // leave at once and its physics components stay until they are removed. The component must
    // have an owner.
    return c.enabled_ && ((c.kinds_ & kPhysicsKind) ? o.shown_ : o.live_);
}

void World::objectLiveChanged(SceneObject& o) {
    // A non-null bucket means the object is filed under its tag, so comparing the two keeps a
    // repeated call from joining or leaving twice.
    if (o.live_ != (o.tagBucket_ != nullptr)) {
        if (o.live_)
            tagJoins(o);
        else
            tagLeaves(o);
    }
    for (auto& c : o.components_) {
        bool want = wantsLive(*c);
        if (want != c->live_) setComponentLive(*c, want);
    }
}

// The hierarchy part of the answer changes when objects are moved, so a list sorted with this is
// valid only for the hierarchyEpoch_ it was sorted at.
bool World::runsBefore(const Behaviour* a, const Behaviour* b) {
    const SceneObject* oa = a->objectPtr();
    const SceneObject* ob = b->objectPtr();
    if (oa == ob) return a->order_ < b->order_;
    return SceneObject::hierarchyBefore(oa, ob);
}

// Call this only when the state really flips: moveWatchers_ is a count and would drift on a
// repeated call.
void World::setComponentLive(Component& c, bool live) {
    c.live_ = live;
    if (c.kinds_ & kPhysicsKind) {
        auto& pc = static_cast<PhysicsComponent&>(c);
        if (pc.physicsKind() != PhysicsKind::Body) {
            if (live)
                ++c.object_->moveWatchers_;
            else
                --c.object_->moveWatchers_;
        }
        physics_->onLiveChanged(pc, live);
    }
    if (!(c.kinds_ & kBehaviourKind)) return;
    auto& b = static_cast<Behaviour&>(c);
    const int phase = static_cast<int>(b.phase_);
    const bool hierarchyOrder = b.phase_ == FramePhase::Default;
    // Must follow the order of HookIndex, because h indexes both this array and hookLists_.
    const unsigned bits[kHookCount] = {Behaviour::kFixedUpdateHook, Behaviour::kUpdateHook,
                                       Behaviour::kLateUpdateHook};
    if (live) {
        // A behaviour that has started is not queued again, so disabling and enabling it does not
        // repeat start().
        if (!b.started_) pendingStart_.push_back(&b);
        if (b.listed_) return;  // left and came back before the lists dropped it: still in place
        b.listed_ = true;
        for (int h = 0; h < kHookCount; ++h) {
            if (!(b.hooks_ & bits[h])) continue;
            HookList& list = hookLists_[h][phase];
            auto& items = list.items;
            if (!hierarchyOrder) {
                // Attach order is the order within the phase; one enabled again keeps its place.
                items.insert(std::upper_bound(items.begin(), items.end(), &b,
                                              [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; }),
                             &b);
            } else if (list.sorted && list.sortedAt == hierarchyEpoch_) {
                // The binary search needs a list in current hierarchy order, which the condition
                // above has just established.
                items.insert(std::upper_bound(items.begin(), items.end(), &b, runsBefore), &b);
            } else {
                // With the order already stale, appending is enough; prepare() sorts once for
                // however many were added.
                items.push_back(&b);
                list.sorted = false;
            }
        }
    } else {
        // Leaving only marks the hook lists, so switching off many behaviours costs one cleanup
        // pass. The start queue has no such pass, so the pointer is taken out right away.
        if (!b.started_) {
            auto it = std::find(pendingStart_.begin(), pendingStart_.end(), &b);
            if (it != pendingStart_.end()) pendingStart_.erase(it);
        }
        for (int h = 0; h < kHookCount; ++h)
            if (b.hooks_ & bits[h]) hookLists_[h][phase].garbage = true;
    }
}

// Must run before a component that has left is freed, since the lists would otherwise keep a
// dangling pointer. A behaviour that became live again in the meantime keeps its place.
void World::compactRegistries() {
    for (auto& hook : hookLists_)
        for (HookList& list : hook) {
            if (!list.garbage) continue;
            auto& items = list.items;
            for (Behaviour* b : items)
                if (!b->live_) b->listed_ = false;
            // A behaviour in several lists is dropped from each; listed_ is reset the same way.
            items.erase(std::remove_if(items.begin(), items.end(), [](Behaviour* b) { return !b->live_; }),
                        items.end());
            list.garbage = false;
        }
}

// Garbage goes first, so the sort compares only live behaviours. Other phases need no sort because
// setComponentLive() inserts by attach order.
void World::prepare(HookList& list, bool hierarchyOrder) {
    if (list.garbage) compactRegistries();
    if (hierarchyOrder && (!list.sorted || list.sortedAt != hierarchyEpoch_)) {
        std::stable_sort(list.items.begin(), list.items.end(), runsBefore);
        list.sorted = true;
        list.sortedAt = hierarchyEpoch_;
    }
}

// Copies the lists in phase order, so hooks may create, disable or destroy while the caller loops.
// Entries can stop being live during the loop, so callers test live_ before each call.
void World::snapshot(HookIndex hook, std::vector<Behaviour*>& out) {
    out.clear();
    for (int p = 0; p < kFramePhaseCount; ++p) {
        HookList& list = hookLists_[hook][p];
        prepare(list, static_cast<FramePhase>(p) == FramePhase::Default);
        out.insert(out.end(), list.items.begin(), list.items.end());
    }
}

// --- scenes ----------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder build) { scenes_[name] = std::move(build); }
bool World::hasScene(const std::string& name) const { return scenes_.count(name) > 0; }

// The change waits for the end of a frame, and the last valid request before then wins. An unknown
// name leaves an earlier request in place.
void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::error("loadScene: no scene named '" + name + "'; staying in '" + sceneName_ + "'");
        return;
    }
    pendingScene_ = name;
}

void World::loadSceneNow(const std::string& name) {
    // Clearing the scene in the middle of a frame would free behaviours whose hooks are still
    // running.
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
    for (auto& r : roots) r->updateLive();
    for (SceneObject* o : all) physics_->onDestroying(*o);
    compactRegistries();
    // The root list is emptied before anything is freed, so a destructor that walks it meets no
    // dying object.
    auto doomed = std::move(roots);
    roots.clear();
    noteStructureChanged();
    doomed.clear();
}

void World::runSceneChange() {
    if (pendingScene_.empty()) return;
    std::string name = pendingScene_;
    // Cleared before the builder runs, so a loadScene() made by the builder is kept as a new
    // request.
    pendingScene_.clear();
    // Persistent objects are untouched. Scheduled calls are filtered after this, because an
    // owner's Ref goes empty only once the owner is freed.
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

void World::runCreationHooks() {
    // A creation hook may create objects; theirs run in the same phase.
    std::vector<Behaviour*> batch;
    // The limit ends a chain of start() hooks that keep creating objects; whatever is still queued
    // waits for the next frame.
    for (int round = 0; round < 32 && !pendingStart_.empty(); ++round) {
        batch.swap(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Behaviour* a, const Behaviour* b) {
            if (a->phase_ != b->phase_) return a->phase_ < b->phase_;
            return a->phase_ == FramePhase::Default ? runsBefore(a, b) : a->order_ < b->order_;
        });
        for (Behaviour* b : batch) {
            // An earlier start() in this batch may have disabled it. It is still unstarted then,
            // so it queues again when enabled.
            if (b->started_ || !b->live_) continue;
            // Set before the call, so a behaviour that toggles itself in start() is not started
            // twice. It is set without a start hook too, since the frame hooks require it.
            b->started_ = true;
            if (b->hooks_ & Behaviour::kStartHook) b->start();
        }
        // Those that joined again during the round and were started in it stay out.
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](Behaviour* b) { return b->started_; }),
                            pendingStart_.end());
        batch.clear();
    }
}

// Spends scaled time in equal steps and carries the rest over. With a step of 0.02 and a frame of
// 0.05, two steps run and about 0.01 remains; the next such frame has 0.06 to spend and runs
// three.
void World::runFixedSteps() {
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime;
    // The tolerance counts a step that falls short by rounding alone, which can leave the
    // accumulator a hair below zero.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        time_.fixedTime += fixed;
        auto& live = scratch_[kFixedUpdate];
        snapshot(kFixedUpdate, live);
        for (Behaviour* b : live)
            if (b->started_ && b->live_) b->fixedUpdate();
        physics_->fixedStep();
    }
}

void World::runFrameHooks() {
    // One picture for both passes: what joins during update() waits for the next frame.
    auto& updates = scratch_[kUpdate];
    auto& lates = scratch_[kLateUpdate];
    snapshot(kUpdate, updates);
    snapshot(kLateUpdate, lates);
    // The flags are read again for each behaviour, because an earlier hook may have disabled it or
    // destroyed its object.
    for (Behaviour* b : updates)
        if (b->started_ && b->live_) b->update();
    for (Behaviour* b : lates)
        if (b->started_ && b->live_) b->lateUpdate();
}

// Delays run in scaled time and negative ones count as 0. A zero delay asked from update() runs in
// the same frame, while one asked from a scheduled call waits for the next, as the due list is
// already gathered. An interval of 0 or less makes the call run once.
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
    // An address match is not enough, since a new behaviour may sit where a dead owner was; the
    // Ref must still resolve. Clearing alive also stops a call already gathered by
    // runScheduledCalls(). A null name cancels all of the owner's calls.
    for (auto& c : scheduled_)
        if (c->ownerKey == &owner && c->owner.get() && (!name || c->name == *name)) c->alive = false;
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](auto& c) { return !c->alive; }),
                     scheduled_.end());
}

// A one-shot call is marked done before it runs, so it reports false from inside itself, while a
// repeating one reports true.
bool World::isScheduled(const Behaviour& owner, const std::string* name) const {
    for (auto& c : scheduled_)
        if (c->alive && c->ownerKey == &owner && c->owner.get() && (!name || c->name == *name)) return true;
    return false;
}

void World::runScheduledCalls() {
    if (time_.timeScale <= 0) return;
    const double now = time_.time + 1e-9;
    // Shares ownership of the due calls, so they survive a callback that schedules or cancels and
    // so changes scheduled_.
    std::vector<std::shared_ptr<ScheduledCall>> due;
    for (auto& c : scheduled_)
        if (c->alive && c->due <= now) due.push_back(c);
    // Calls due at the same time run in the order they were scheduled.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
    for (auto& c : due) {
        if (!c->alive) continue;  // cancelled by an earlier call this frame
        Behaviour* owner = c->owner.get();
        if (!owner || owner->objectPtr()->destroyRequested()) {
            c->alive = false;
            continue;
        }
        // The next time is counted from the due time, not from now, so lateness does not add up: a
        // call due at 1.0 with interval 0.5 that runs at 1.02 is next due at 1.5. It runs at most
        // once a frame.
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
    // Physics is told while the component is still registered and attached. It then leaves the
    // hook lists, and is released last, after which it must not be touched.
    physics_->onComponentRemoving(component);
    if (component.live_) setComponentLive(component, false);
    compactRegistries();
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }), list.end());
    noteStructureChanged();
}

void World::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> all;
    collectDoomed(object, all);
    // The whole subtree is still in memory while physics is told about its objects.
    for (SceneObject* o : all) physics_->onDestroying(*o);
    object.updateLive();  // already out, unless it left a doomed parent
    compactRegistries();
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
        // Taking the queue first lets requests made during this round collect in an empty one for
        // the next. A Ref that no longer resolves, such as a child freed with its parent, is
        // skipped.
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

// Zero, negative and NaN frame times count as 0. Only scaled time is clamped: with the default
// maximum of 0.25 and time scale 0.5, a frame of 0.4 adds 0.4 to unscaledTime and 0.125 to time.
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
    // The copied list keeps the components alive and the loop valid if a hook adds or removes one.
    auto comps = target.components_;
    for (auto& c : comps)
        if (c->kinds_ & kBehaviourKind)
            if (auto* b = static_cast<Behaviour*>(c.get()); b->isActiveAndEnabled()) b->onTriggerStay(other);
}

void World::dispatchTriggerExit(SceneObject& target, Volume& other) {
    auto comps = target.components_;
    for (auto& c : comps)
        if (c->kinds_ & kBehaviourKind)
            if (auto* b = static_cast<Behaviour*>(c.get()); b->isActiveAndEnabled()) b->onTriggerExit(other);
}

std::uint64_t World::firstStructureVersion() {
    // Each world gets its own range of 2^32 values.
    static std::atomic<std::uint64_t> next{1};
    // The first world starts at 1 and the second at 4294967297, so a version remembered from one
    // world does not match another until 2^32 changes have been made. The counter is atomic, so
    // worlds created on different threads get different ranges.
    return next.fetch_add(std::uint64_t{1} << 32);
}

}  // namespace engine
