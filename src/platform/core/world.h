// The world: every scene object, the scenes, the clock, the frame loop and the engine services.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace engine {

class Input;
class UiSystem;
class PhysicsSystem;
class Storage;
class Preferences;
class AdvertisingService;
class RenderSettings;

/// How a world starts. Empty directories mean the per-user defaults.
struct WorldConfig {
    std::string dataDirectory;      ///< save files and preferences
    std::string picturesDirectory;  ///< screenshots go to <this>/<product>
    std::uint64_t seed = 0x7ac0a71ULL;
    std::string appVersion = "0.1.0";
    std::string productName = "Tucunavi";
    int screenWidth = 1280;
    int screenHeight = 720;
};

/// Owns the scene graph and runs the frame loop (order documented in docs/frame-loop.md).
class World {
public:
    explicit World(WorldConfig config = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// The world being run (the most recently constructed live one).
    static World& current();
    static World* currentPtr();

    // --- objects ---------------------------------------------------------
    /// A new object in the current scene, or under `parent` (and in its zone).
    SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
    /// A new template root: never reached by hooks, never drawn.
    SceneObject* createTemplate(const std::string& name);
    /// A new root that survives scene changes.
    SceneObject* createPersistent(const std::string& name);
    /// Copies a template (or any object) with all its components and children.
    /// References inside the copied hierarchy point to the copies; references
    /// outside keep their targets. The copy is made active-as-authored, in the
    /// current scene or under `parent`; its local pose is the template's.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    /// Instantiates the object of `component` and returns the matching component of the copy.
    template <class T>
    T* instantiate(const T& component, SceneObject* parent = nullptr) {
        SceneObject* copy = instantiate(component.object(), parent);
        return static_cast<T*>(matchingComponent(component, *copy));
    }
    /// Deferred destroy: the object and its children go at the end of the frame.
    void destroy(SceneObject* object);
    /// Deferred removal of one component.
    void destroy(Component* component);

    const std::vector<std::shared_ptr<SceneObject>>& roots(Zone zone) const;
    /// First object, active in the hierarchy, in the scene or persistent zones, with this name.
    SceneObject* findObject(const std::string& name) const;
    /// Every object active in the hierarchy with this tag.
    std::vector<SceneObject*> findWithTag(const std::string& tag) const;
    /// Every component of type T on live objects (scene and persistent zones).
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Zone z : {Zone::Persistent, Zone::Scene})
            for (auto& r : roots(z)) {
                auto v = r->getComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), v.begin(), v.end());
            }
        return out;
    }

    /// Grows whenever an object or component is added or removed, an object
    /// moves in the hierarchy (parent, sibling index, zone), an active flag or a
    /// component's enabled flag changes, or a destroy is asked. A mirror that saw
    /// the same value has nothing to add, remove or show/hide; it still polls
    /// SceneObject::transformVersion() for poses.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // --- scenes ----------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(const std::string& name, SceneBuilder build);
    bool hasScene(const std::string& name) const;
    /// Replaces the current scene at the end of the frame. An unknown name is logged and ignored.
    void loadScene(const std::string& name);
    /// Replaces the current scene now (start-up, tests). Call outside a frame.
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& pendingScene() const { return pendingScene_; }

    // --- frame -----------------------------------------------------------
    /// Advances the world by one frame of `frameSeconds` real time.
    void step(float frameSeconds);
    bool inFrame() const { return inFrame_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    // --- services --------------------------------------------------------
    Input& input();
    UiSystem& ui();
    PhysicsSystem& physics();
    Storage& storage();
    Preferences& preferences();
    Random& random() { return random_; }
    AdvertisingService& ads();
    /// Replaces the advertising provider.
    void setAds(std::unique_ptr<AdvertisingService> ads);
    RenderSettings& renderSettings();

    /// Graphics quality level 0..5; the renderer applies it.
    int graphicsQuality() const { return graphicsQuality_; }
    void setGraphicsQuality(int level);
    const std::string& appVersion() const { return config_.appVersion; }
    const std::string& productName() const { return config_.productName; }
    const WorldConfig& config() const { return config_; }

    /// Asks for a PNG of the screen at the end of this frame (served by the renderer).
    void requestScreenshot(const std::string& path);
    /// Pending requests, emptied by the call.
    std::vector<std::string> takeScreenshotRequests();

    // --- scheduler (used by Behaviour) -----------------------------------
    void schedule(Behaviour& owner, const std::string& name, double delay, double interval,
                  std::function<void()> fn);
    void cancelScheduled(const Behaviour& owner, const std::string* name);
    bool isScheduled(const Behaviour& owner, const std::string* name) const;

    /// Calls the trigger hooks on every behaviour of `target`'s object that can receive them.
    void dispatchTriggerStay(SceneObject& target, Volume& other);
    void dispatchTriggerExit(SceneObject& target, Volume& other);

private:
    friend class SceneObject;
    friend class Component;
    struct ScheduledCall {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string name;
        double due;
        double interval;  ///< <= 0: once
        std::function<void()> fn;
        std::uint64_t order;
        bool alive = true;  ///< false once cancelled or done
    };

    std::vector<std::shared_ptr<SceneObject>>& rootsMut(Zone zone);
    void noteStructureChanged() { ++structureVersion_; }
    void noteMoved(SceneObject& object);

    // --- registries: what is live, kept as it changes instead of walked each frame
    enum Kind : std::uint8_t { kBehaviourKind = 1, kPhysicsKind = 2, kWidgetKind = 4 };
    enum HookIndex { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
    struct HookList {
        std::vector<Behaviour*> items;  ///< live behaviours, and the ones that left since the last compaction
        bool garbage = false;           ///< holds some that left
        bool sorted = true;
        std::uint64_t sortedAt = 0;     ///< hierarchyEpoch_ of the last sort (Default phase)
    };
    struct TagBucket {
        std::vector<SceneObject*> objects;  ///< live objects with the tag, in no order while !sorted
        bool sorted = true;
        std::uint64_t sortedAt = 0;
    };
    void componentAttached(Component& component);
    void componentEnabledChanged(Component& component);
    void objectLiveChanged(SceneObject& object);
    void setComponentLive(Component& component, bool live);
    static bool wantsLive(const Component& component);
    void tagJoins(SceneObject& object);
    void tagLeaves(SceneObject& object);
    void noteHierarchyReordered() { ++hierarchyEpoch_; }

public:
    /// Grows whenever objects change order in the hierarchy (parent or sibling
    /// index): lists kept in hierarchy order sort again when it moved.
    std::uint64_t hierarchyOrderVersion() const { return hierarchyEpoch_; }

private:
    /// Drops what left the hook lists; called before anything is freed.
    void compactRegistries();
    void prepare(HookList& list, bool hierarchyOrder);
    /// The behaviours of one hook, phase by phase, as they are now.
    void snapshot(HookIndex hook, std::vector<Behaviour*>& out);
    static bool runsBefore(const Behaviour* a, const Behaviour* b);
    std::shared_ptr<SceneObject> newObject(const std::string& name);
    std::shared_ptr<SceneObject> cloneHierarchy(const SceneObject& original, Zone zone);
    Component* matchingComponent(const Component& original, SceneObject& copy) const;
    void runCreationHooks();
    void runFixedSteps();
    void runFrameHooks();
    void runScheduledCalls();
    void runDestruction();
    void runSceneChange();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void collectDoomed(SceneObject& o, std::vector<SceneObject*>& out);
    void clearZone(std::vector<std::shared_ptr<SceneObject>>& roots);

    WorldConfig config_;
    Time time_;
    Random random_;
    std::vector<std::shared_ptr<SceneObject>> templateRoots_, persistentRoots_, sceneRoots_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<Ref<SceneObject>> toDestroy_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::vector<std::shared_ptr<ScheduledCall>> scheduled_;
    std::uint64_t scheduleOrder_ = 0;
    /// Starts where no other world of the process started, so a mirror that saw
    /// a world at this address before never takes a new one for it.
    std::uint64_t structureVersion_ = firstStructureVersion();
    static std::uint64_t firstStructureVersion();
    std::uint64_t hierarchyEpoch_ = 1;
    std::uint64_t nextComponentOrder_ = 1;
    HookList hookLists_[kHookCount][kFramePhaseCount];
    std::vector<Behaviour*> pendingStart_;  ///< live behaviours not started yet
    std::vector<Behaviour*> scratch_[kHookCount];
    mutable std::unordered_map<std::string, TagBucket> tags_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int graphicsQuality_ = 2;
    std::vector<std::string> screenshotRequests_;

    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<AdvertisingService> ads_;
    std::unique_ptr<RenderSettings> renderSettings_;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
