#include "platform/physics/physics_system.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/body.h"
#include "platform/physics/collision_pose.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/mesh_shape.h"
#include "platform/physics/volume.h"

namespace engine {

namespace {

// Collision groups. Only pairs that can make a trigger contact reach the
// narrow phase: a solid volume of a body never meets another solid volume, and
// two volumes without a body never meet at all. Static shapes stay out of the
// pair cache; push-out queries them directly.
constexpr int kBodySolid = 1 << 6;
constexpr int kBodyTrigger = 1 << 7;
constexpr int kFreeSolid = 1 << 8;
constexpr int kFreeTrigger = 1 << 9;
constexpr int kStatic = 1 << 10;
constexpr int kQuery = 1 << 11;
constexpr int kAllVolumes = kBodySolid | kBodyTrigger | kFreeSolid | kFreeTrigger;

int maskOf(int group) {
    switch (group) {
        case kBodySolid: return kBodyTrigger | kFreeTrigger | kQuery;
        case kBodyTrigger: return kAllVolumes | kQuery;
        case kFreeSolid: return kBodyTrigger | kQuery;
        case kFreeTrigger: return kBodySolid | kBodyTrigger | kQuery;
        default: return kBodySolid | kQuery;  // static
    }
}

// Deeper than this a solid volume is pushed out; shallower contacts are left
// alone so a hull resting on the bank does not creep.
constexpr float kPushOutSlop = 1e-4f;  // world units
// Push-out passes per body and step; each removes the deepest penetration.
constexpr int kPushOutPasses = 4;

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

btTransform toBtTransform(const CollisionPose& p, const Vec3& origin) {
    btMatrix3x3 basis(p.axisX.x, p.axisY.x, p.axisZ.x,  //
                      p.axisX.y, p.axisY.y, p.axisZ.y,  //
                      p.axisX.z, p.axisY.z, p.axisZ.z);
    return btTransform(basis, toBt(origin));
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A box whose collision margin never exceeds its half extents (Bullet's default
// margin would turn a thin box inside out).
std::unique_ptr<btBoxShape> makeBox(const Vec3& half) {
    auto box = std::make_unique<btBoxShape>(toBt(half));
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

enum class ProxyKind { Volume, Static };

// One Bullet object mirroring one volume or static shape.
struct Proxy {
    explicit Proxy(ProxyKind k) : kind(k) {}
    virtual ~Proxy() = default;
    ProxyKind kind;
    Ref<PhysicsComponent> owner;          // the mirrored component
    std::size_t index = 0;                // place in Impl::proxies
    std::uint64_t serial = 0;    // order of first sight: contacts and results are sorted by it
    const void* bodyKey = nullptr;  // volumes of one body never meet each other
    int group = 0;
    bool inWorld = false;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
};

struct VolumeProxy : Proxy {
    VolumeProxy() : Proxy(ProxyKind::Volume) {}
    Ref<Volume> ref;
    Volume* raw = nullptr;
    bool trigger = false;
    Body* body = nullptr;
    SceneObject* bodyObject = nullptr;
    bool sphere = false;
    Vec3 extent;  // half extents (box) or radius in x (sphere), world units
};

struct StaticProxy : Proxy {
    StaticProxy() : Proxy(ProxyKind::Static) {}
    ~StaticProxy() override { shape.reset(); }  // a mesh shape refers to `mesh`
    Ref<StaticShape> ref;
    StaticShape* raw = nullptr;
    std::shared_ptr<const void> data;  // keeps the heights or triangles Bullet reads
    Vec3 scale;
    Vec3 localOffset;  // height field: from the object's origin to the centre Bullet expects
    HeightFieldShape* field = nullptr;  // set for height fields, valid during a step
    Mat4 toWorld, toLocal;              // the shape's object, at the last sync
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

Proxy* proxyOf(const btCollisionObject* o) { return static_cast<Proxy*>(o->getUserPointer()); }

// Rejects pairs of static shapes, and pairs of volumes of the same body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Proxy* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Proxy* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->kind != ProxyKind::Volume || b->kind != ProxyKind::Volume) return false;
        return !(a->bodyKey && a->bodyKey == b->bodyKey);
    }
};

// Collects what a query object touches or penetrates (distance <= 0).
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    TouchCallback(const btCollisionObject* self, int mask) : self_(self) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = mask;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == self_ ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Proxy* p = proxyOf(other)) touched.push_back(p);
        return 0;
    }
    const btCollisionObject* self_;
    std::vector<Proxy*> touched;
};

// Collects the penetrations of one solid volume into the static shapes.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    struct Hit {
        Proxy* other;
        Vec3 pointOnOther;  // world
        Vec3 normal;        // unit, from the other shape toward the volume
        float depth;        // world units, > 0
    };
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kStatic;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() >= 0) return 0;
        // The normal lies on the second object and points toward the first.
        bool selfFirst = w0->getCollisionObject() == self_;
        btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (!std::isfinite(float(n.length2())) || n.length2() < 1e-12) return 0;
        Proxy* other = proxyOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other) return 0;
        hits.push_back({other, fromBt(selfFirst ? cp.m_positionWorldOnB : cp.m_positionWorldOnA),
                        fromBt(n.normalized()), -float(cp.getDistance())});
        return 0;
    }
    const btCollisionObject* self_;
    std::vector<Hit> hits;
};

}  // namespace

struct PhysicsSystem::Impl {
    // An ongoing trigger contact between two volumes.
    struct Contact {
        Ref<Volume> a, b;
        std::vector<Ref<SceneObject>> toldA, toldB;  // objects hearing about b / about a
        std::uint64_t seen = 0;
    };
    // A live body; the volumes of its subtree are bodyVolumes[begin, end).
    struct BodyEntry {
        Body* body;
        SceneObject* object;
        std::size_t begin, end;
    };
    using ContactKey = std::pair<std::uint64_t, std::uint64_t>;

    explicit Impl(World& w) : world(w), dispatcher(&config), cworld(&dispatcher, &broadphase, &config) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        cworld.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        // Bullet's world reads its objects when it is destroyed: take them out first.
        while (!proxies.empty()) drop(*proxies.back());
    }

    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    PairFilter filter;
    btCollisionWorld cworld;

    std::vector<std::unique_ptr<Proxy>> proxies;  // owning, in no particular order
    std::unordered_map<const std::type_info*, bool> physicsTypes;  // dynamic type -> is a PhysicsComponent
    std::uint64_t nextSerial = 1;
    std::uint64_t stepPass = 0;
    std::vector<Ref<PhysicsComponent>> queue;  // live or leaving components to sync
    std::vector<Proxy*> fresh;                 // made by this sync, serial not given yet
    std::vector<Body*> liveBodies;             // enabled bodies on active objects, in no order
    std::vector<BodyEntry> bodies;             // the first live body of each object, hierarchy order
    std::vector<VolumeProxy*> bodyVolumes;     // bodies[i]'s subtree volumes are [begin, end)
    bool bodiesDirty = true;
    std::vector<StaticProxy*> fields;          // live height fields, hierarchy order
    bool fieldsDirty = true;
    std::uint64_t orderSeen = 0;               // World::hierarchyOrderVersion of the last ordering
    // Height fields by the cells of a square grid over x, z their bounds cover.
    float cell = 1;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> fieldCells;  // cell -> indices in fields
    std::vector<std::uint32_t> candidates;
    std::map<ContactKey, Contact> contacts;

    // --- mirroring the scene -------------------------------------------
    void enqueue(PhysicsComponent& c) {
        if (c.queued_) return;
        c.queued_ = true;
        queue.emplace_back(&c);
    }

    void sync() {
        while (!queue.empty()) {
            auto batch = std::move(queue);
            queue.clear();
            for (auto& r : batch)
                if (PhysicsComponent* c = r.get()) {
                    c->queued_ = false;
                    resync(*c);
                }
        }
        if (!fresh.empty()) {
            // Serials in hierarchy order, as a walk of the scene would meet them.
            std::sort(fresh.begin(), fresh.end(), [](Proxy* x, Proxy* y) { return before(*x->owner.get(), *y->owner.get()); });
            for (Proxy* p : fresh) p->serial = nextSerial++;
            fresh.clear();
        }
        if (orderSeen != world.hierarchyOrderVersion()) {
            orderSeen = world.hierarchyOrderVersion();
            bodiesDirty = fieldsDirty = true;
        }
        if (bodiesDirty) rebuildBodies();
        if (fieldsDirty) rebuildFields();
    }

    // Hierarchy order of two components: their objects', then their places on one object.
    static bool before(const Component& a, const Component& b) {
        const SceneObject* oa = a.objectPtr();
        const SceneObject* ob = b.objectPtr();
        if (oa != ob) return SceneObject::hierarchyBefore(oa, ob);
        for (auto& c : oa->components()) {
            if (c.get() == &a) return true;
            if (c.get() == &b) return false;
        }
        return false;
    }

    // The first live body of an object, or nullptr.
    Body* bodyOn(const SceneObject& o) {
        for (auto& c : o.components())
            if (auto* pc = asPhysics(*c); pc && pc->physicsKind() == PhysicsKind::Body && pc->live())
                return static_cast<Body*>(pc);
        return nullptr;
    }

    void resync(PhysicsComponent& c) {
        void* slot = PhysicsSystem::proxySlot(c);
        if (!c.live() || (c.physicsKind() == PhysicsKind::StaticShape && !static_cast<StaticShape&>(c).hasData())) {
            if (slot) drop(*static_cast<Proxy*>(slot));
            return;
        }
        SceneObject& o = c.object();
        if (c.physicsKind() == PhysicsKind::Volume) {
            Body* body = nullptr;
            SceneObject* bodyObject = nullptr;
            for (SceneObject* a = &o; a && !body; a = a->parent())
                if ((body = bodyOn(*a))) bodyObject = a;
            Mat4 m = o.localToWorld();
            syncVolume(static_cast<Volume&>(c), m, collisionPose(m), body, bodyObject);
        } else if (c.physicsKind() == PhysicsKind::StaticShape) {
            Mat4 m = o.localToWorld();
            syncStatic(static_cast<StaticShape&>(c), m, collisionPose(m));
        }
    }

    // Every live volume of an object's subtree, for a body that came or went above them.
    void enqueueVolumesUnder(SceneObject& o) {
        for (auto& c : o.components())
            if (auto* pc = asPhysics(*c); pc && pc->physicsKind() == PhysicsKind::Volume && pc->live()) enqueue(*pc);
        for (auto& ch : o.children())
            if (ch->activeSelf()) enqueueVolumesUnder(*ch);
    }

    void liveChanged(PhysicsComponent& c, bool live) {
        if (c.physicsKind() == PhysicsKind::Body) {
            auto* b = static_cast<Body*>(&c);
            auto it = std::find(liveBodies.begin(), liveBodies.end(), b);
            if (live && it == liveBodies.end()) liveBodies.push_back(b);
            if (!live && it != liveBodies.end()) {
                *it = liveBodies.back();
                liveBodies.pop_back();
            }
            bodiesDirty = true;
            enqueueVolumesUnder(c.object());
            return;
        }
        enqueue(c);
    }

    void rebuildBodies() {
        bodiesDirty = false;
        bodies.clear();
        bodyVolumes.clear();
        std::unordered_map<const SceneObject*, std::size_t> entryOf;
        for (Body* b : liveBodies) {
            SceneObject& o = b->object();
            if (bodyOn(o) != b) continue;
            entryOf.emplace(&o, 0);
            bodies.push_back({b, &o, 0, 0});
        }
        std::sort(bodies.begin(), bodies.end(),
                  [](const BodyEntry& x, const BodyEntry& y) { return SceneObject::hierarchyBefore(x.object, y.object); });
        for (std::size_t i = 0; i < bodies.size(); ++i) entryOf[bodies[i].object] = i;
        // Each volume with a body belongs to the subtree of every body above it.
        std::vector<std::vector<VolumeProxy*>> under(bodies.size());
        for (auto& p : proxies) {
            if (p->kind != ProxyKind::Volume) continue;
            auto* v = static_cast<VolumeProxy*>(p.get());
            if (!v->body) continue;
            for (const SceneObject* a = v->raw->objectPtr(); a; a = a->parent())
                if (auto it = entryOf.find(a); it != entryOf.end()) under[it->second].push_back(v);
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            auto& list = under[i];
            std::sort(list.begin(), list.end(), [](VolumeProxy* x, VolumeProxy* y) { return before(*x->raw, *y->raw); });
            bodies[i].begin = bodyVolumes.size();
            bodyVolumes.insert(bodyVolumes.end(), list.begin(), list.end());
            bodies[i].end = bodyVolumes.size();
        }
    }

    static std::uint64_t cellKey(int x, int z) {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
    }

    // The x, z bounds of a height field in world units.
    static void fieldBounds(const StaticProxy& f, float& x0, float& z0, float& x1, float& z1) {
        const auto& g = *f.field->grid();
        Vec3 o = f.field->origin();
        float w = (g.columns - 1) * g.cellSize, d = (g.rows - 1) * g.cellSize;
        x0 = z0 = std::numeric_limits<float>::max();
        x1 = z1 = std::numeric_limits<float>::lowest();
        for (float cx : {0.0f, w})
            for (float cy : {g.minHeight, g.maxHeight})
                for (float cz : {0.0f, d}) {
                    Vec3 p = f.toWorld.transformPoint(o + Vec3{cx, cy, cz});
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
                }
    }

    void rebuildFields() {
        fieldsDirty = false;
        fields.clear();
        for (auto& p : proxies)
            if (p->kind == ProxyKind::Static && static_cast<StaticProxy*>(p.get())->field)
                fields.push_back(static_cast<StaticProxy*>(p.get()));
        std::sort(fields.begin(), fields.end(), [](StaticProxy* x, StaticProxy* y) { return before(*x->raw, *y->raw); });
        fieldCells.clear();
        // Cells as large as the largest field: each field covers a handful of them.
        cell = 1;
        std::vector<std::array<float, 4>> bounds(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            auto& b = bounds[i];
            fieldBounds(*fields[i], b[0], b[1], b[2], b[3]);
            if (std::isfinite(b[2] - b[0]) && std::isfinite(b[3] - b[1])) cell = std::max({cell, b[2] - b[0], b[3] - b[1]});
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            auto& b = bounds[i];
            if (!std::isfinite(b[2] - b[0]) || !std::isfinite(b[3] - b[1])) continue;
            int cx0 = int(std::floor(b[0] / cell)), cx1 = int(std::floor(b[2] / cell));
            int cz0 = int(std::floor(b[1] / cell)), cz1 = int(std::floor(b[3] / cell));
            for (int x = cx0; x <= cx1; ++x)
                for (int z = cz0; z <= cz1; ++z) fieldCells[cellKey(x, z)].push_back(std::uint32_t(i));
        }
    }

    // Height fields whose bounds may hold the column through `p`, in hierarchy order.
    const std::vector<std::uint32_t>& fieldsAround(const Vec3& p) {
        candidates.clear();
        if (fields.empty() || !std::isfinite(p.x) || !std::isfinite(p.z)) return candidates;
        float fx = std::floor(p.x / cell), fz = std::floor(p.z / cell);
        if (std::fabs(fx) > 2e9f || std::fabs(fz) > 2e9f) return candidates;
        auto it = fieldCells.find(cellKey(int(fx), int(fz)));
        if (it != fieldCells.end()) candidates = it->second;
        return candidates;
    }

    // dynamic_cast compares type names for every base it passes; scanning
    // thousands of components each step, remember the answer per dynamic type.
    PhysicsComponent* asPhysics(Component& c) {
        const std::type_info* type = &typeid(c);
        auto it = physicsTypes.find(type);
        if (it == physicsTypes.end())
            it = physicsTypes.emplace(type, dynamic_cast<PhysicsComponent*>(&c) != nullptr).first;
        return it->second ? static_cast<PhysicsComponent*>(&c) : nullptr;
    }

    template <class P>
    P* proxyFor(PhysicsComponent& component, decltype(P::raw) raw) {
        void*& slot = PhysicsSystem::proxySlot(component);
        if (slot) return static_cast<P*>(slot);
        auto made = std::make_unique<P>();
        P* fresh = made.get();
        fresh->owner = &component;
        fresh->ref = raw;
        fresh->raw = raw;
        fresh->index = proxies.size();
        fresh->object.setUserPointer(fresh);
        fresh->object.setActivationState(DISABLE_DEACTIVATION);
        P* p = fresh;
        slot = p;
        proxies.push_back(std::move(made));
        this->fresh.push_back(p);
        return p;
    }

    void syncVolume(Volume& v, const Mat4& m, const CollisionPose& pose, Body* body, SceneObject* bodyObject) {
        auto* p = proxyFor<VolumeProxy>(v, &v);

        bool sphere = false;
        Vec3 extent;
        if (v.shape() == Volume::Shape::Sphere) {
            auto* s = static_cast<SphereVolume*>(&v);
            sphere = true;
            float r = std::fabs(s->radius()) * std::max({pose.scale.x, pose.scale.y, pose.scale.z});
            extent = {std::max(r, kMinimumExtent), 0, 0};
        } else if (v.shape() == Volume::Shape::Box) {
            auto* b = static_cast<BoxVolume*>(&v);
            Vec3 s = b->size();
            extent = {std::max(std::fabs(s.x) * pose.scale.x * 0.5f, kMinimumExtent),
                      std::max(std::fabs(s.y) * pose.scale.y * 0.5f, kMinimumExtent),
                      std::max(std::fabs(s.z) * pose.scale.z * 0.5f, kMinimumExtent)};
        } else {
            extent = {kMinimumExtent, 0, 0};  // a volume kind this system does not know: a point
            sphere = true;
        }
        if (!finite(extent)) extent = {kMinimumExtent, kMinimumExtent, kMinimumExtent};

        bool reshaped = false;
        if (!p->shape || p->sphere != sphere || p->extent != extent) {
            if (sphere)
                p->shape = std::make_unique<btSphereShape>(extent.x);
            else
                p->shape = makeBox(extent);
            p->sphere = sphere;
            p->extent = extent;
            p->object.setCollisionShape(p->shape.get());
            reshaped = true;
        }

        int group = body ? (v.isTrigger() ? kBodyTrigger : kBodySolid) : (v.isTrigger() ? kFreeTrigger : kFreeSolid);
        if (p->body != body || p->bodyObject != bodyObject || p->trigger != v.isTrigger()) bodiesDirty = true;
        p->trigger = v.isTrigger();
        p->body = body;
        p->bodyObject = bodyObject;
        Vec3 center = m.transformPoint(v.center());
        if (!finite(center)) center = {};
        btTransform t = toBtTransform(pose, center);
        place(*p, t, group, body, reshaped);
    }

    void syncStatic(StaticShape& s, const Mat4& m, const CollisionPose& pose) {
        auto* p = proxyFor<StaticProxy>(s, &s);
        bool reshaped = false;
        if (auto* hf = dynamic_cast<HeightFieldShape*>(&s)) {
            const auto& grid = hf->grid();
            if (!p->shape || p->data != grid || p->scale != pose.scale) {
                auto shape = std::make_unique<btHeightfieldTerrainShape>(
                    grid->columns, grid->rows, grid->heights.data(), grid->minHeight, grid->maxHeight, 1,
                    /*flipQuadEdges=*/true);
                shape->setLocalScaling(btVector3(grid->cellSize * pose.scale.x, pose.scale.y,
                                                 grid->cellSize * pose.scale.z));
                p->shape = std::move(shape);
                p->data = grid;
                p->scale = pose.scale;
                reshaped = true;
            }
            // Bullet centres a height field on its bounding box.
            p->localOffset = hf->origin() + Vec3{(grid->columns - 1) * 0.5f * grid->cellSize,
                                                 (grid->minHeight + grid->maxHeight) * 0.5f,
                                                 (grid->rows - 1) * 0.5f * grid->cellSize};
        } else if (auto* ms = dynamic_cast<MeshShape*>(&s)) {
            const auto& tris = ms->triangles();
            if (!p->shape || p->data != tris || p->scale != pose.scale) {
                btIndexedMesh part;
                part.m_numTriangles = int(tris->indices.size() / 3);
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(tris->indices.data());
                part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
                part.m_numVertices = int(tris->vertices.size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(tris->vertices.data());
                part.m_vertexStride = sizeof(Vec3);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                // The shape refers to the array: drop the old shape before its array.
                p->object.setCollisionShape(nullptr);
                p->shape.reset();
                p->mesh = std::make_unique<btTriangleIndexVertexArray>();
                p->mesh->addIndexedMesh(part, PHY_INTEGER);
                auto shape = std::make_unique<btBvhTriangleMeshShape>(p->mesh.get(), true);
                shape->setLocalScaling(toBt(pose.scale));
                p->shape = std::move(shape);
                p->data = tris;
                p->scale = pose.scale;
                reshaped = true;
            }
            p->localOffset = {};
        } else {
            drop(*p);  // unknown static kind: leave it out
            return;
        }
        if (reshaped) p->object.setCollisionShape(p->shape.get());
        p->field = dynamic_cast<HeightFieldShape*>(&s);
        if (p->field) fieldsDirty = true;
        p->toWorld = m;
        p->toLocal = m.inverse();
        // The offset is in the object's unscaled frame scaled by the object: go through the matrix.
        Vec3 origin = m.transformPoint(p->localOffset);
        if (!finite(origin)) origin = {};
        p->object.setCollisionFlags(p->object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        place(*p, toBtTransform(pose, origin), kStatic, nullptr, reshaped);
    }

    void place(Proxy& p, const btTransform& t, int group, const void* bodyKey, bool reshaped) {
        // Bullet refreshes the bounds of every active object each step and keeps
        // them in its dynamic tree: only body volumes are active. The rest are
        // refreshed here when they move and settle in the broadphase's fixed tree.
        p.object.forceActivationState(bodyKey ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        bool moved = !sameTransform(p.object.getWorldTransform(), t);
        if (moved) p.object.setWorldTransform(t);
        if (!p.inWorld || p.group != group || p.bodyKey != bodyKey) {
            // Group and body decide which pairs exist; re-adding rebuilds them.
            removeFromWorld(p);
            p.group = group;
            p.bodyKey = bodyKey;
            cworld.addCollisionObject(&p.object, group, maskOf(group));
            p.inWorld = true;
            return;  // adding computes the bounds
        }
        if (reshaped)
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.object.getBroadphaseHandle(), &dispatcher);
        if (moved || reshaped) cworld.updateSingleAabb(&p.object);
    }

    void removeFromWorld(Proxy& p) {
        if (!p.inWorld) return;
        cworld.removeCollisionObject(&p.object);
        p.inWorld = false;
    }

    // Deletes a record, and the component's link to it if the component still exists.
    void drop(Proxy& p) {
        removeFromWorld(p);
        if (p.kind == ProxyKind::Volume && static_cast<VolumeProxy&>(p).body) bodiesDirty = true;
        if (p.kind == ProxyKind::Static && static_cast<StaticProxy&>(p).field) fieldsDirty = true;
        fresh.erase(std::remove(fresh.begin(), fresh.end(), &p), fresh.end());
        if (PhysicsComponent* c = p.owner.get()) PhysicsSystem::proxySlot(*c) = nullptr;
        std::size_t i = p.index;
        if (i + 1 != proxies.size()) {
            std::swap(proxies[i], proxies.back());
            proxies[i]->index = i;
        }
        proxies.pop_back();
    }

    void forget(Component& c) {
        auto* pc = dynamic_cast<PhysicsComponent*>(&c);
        if (!pc) return;
        if (pc->physicsKind() == PhysicsKind::Body) {
            auto it = std::find(liveBodies.begin(), liveBodies.end(), static_cast<Body*>(pc));
            if (it != liveBodies.end()) {
                *it = liveBodies.back();
                liveBodies.pop_back();
                bodiesDirty = true;
            }
        }
        if (void* slot = PhysicsSystem::proxySlot(*pc)) drop(*static_cast<Proxy*>(slot));
    }

    // --- push-out ---------------------------------------------------------
    // Lowest reach of a volume along a unit direction (world units).
    static float lowestAlong(const VolumeProxy& v, const Vec3& n) {
        const btTransform& t = v.object.getWorldTransform();
        float d = dot(n, fromBt(t.getOrigin()));
        if (v.sphere) return d - v.extent.x;
        const btMatrix3x3& b = t.getBasis();
        float half[3] = {v.extent.x, v.extent.y, v.extent.z};
        for (int i = 0; i < 3; ++i) d -= half[i] * std::fabs(dot(n, Vec3(b[0][i], b[1][i], b[2][i])));
        return d;
    }

    // A height field is solid below its surface, so it always pushes up along the
    // normal of the triangle under `near` (Bullet alone sees a thin sheet, which a
    // half-buried box may leave downward). False when `near` is off the grid.
    static bool fieldPenetration(const StaticProxy& f, const VolumeProxy& v, const Vec3& near, float& depth,
                                 Vec3& direction) {
        Vec3 local = f.toLocal.transformPoint(near);
        float h;
        Vec3 n;
        if (!f.field->heightAtLocal(local.x, local.z, h) || !f.field->normalAtLocal(local.x, local.z, n))
            return false;
        Vec3 onSurface = f.toWorld.transformPoint({local.x, h, local.z});
        Vec3 tx = f.toWorld.transformVector({1, -n.x / n.y, 0});
        Vec3 tz = f.toWorld.transformVector({0, -n.z / n.y, 1});
        Vec3 up = cross(tz, tx).normalized();
        if (dot(up, f.toWorld.transformVector({0, 1, 0})) < 0) up = -up;
        if (up.lengthSquared() < 0.5f) return false;
        depth = dot(up, onSurface) - lowestAlong(v, up);
        direction = up;
        return true;
    }

    // Deepest penetration of one solid volume into the static shapes.
    float deepestPenetration(VolumeProxy& v, Vec3& direction) {
        float deepest = 0;
        auto consider = [&](float depth, const Vec3& dir) {
            if (depth > deepest && std::isfinite(depth)) {
                deepest = depth;
                direction = dir;
            }
        };
        PenetrationCallback cb(&v.object);
        cworld.contactTest(&v.object, cb);
        for (const auto& hit : cb.hits) {
            auto* sp = hit.other->kind == ProxyKind::Static ? static_cast<StaticProxy*>(hit.other) : nullptr;
            if (!sp) continue;
            float depth;
            Vec3 dir;
            if (sp->field) {
                if (fieldPenetration(*sp, v, hit.pointOnOther, depth, dir)) consider(depth, dir);
            } else {
                consider(hit.depth, hit.normal);
            }
        }
        // A volume entirely under a field touches none of its triangles: test its column too.
        // Only when its centre is under the surface: the plane of the triangle below a centre
        // over the surface, carried out to the ends of a long box, rises above the real
        // ground wherever the ground bends (a hull over a steep bed off a quay's end would be
        // lifted out of deep water). A volume over the surface that reaches into the ground
        // touches its triangles, and those contacts are tested above.
        Vec3 center = fromBt(v.object.getWorldTransform().getOrigin());
        for (std::uint32_t i : fieldsAround(center)) {
            const StaticProxy& f = *fields[i];
            const Vec3 local = f.toLocal.transformPoint(center);
            float h;
            if (!f.field->heightAtLocal(local.x, local.z, h) || local.y > h) continue;
            float depth;
            Vec3 dir;
            if (fieldPenetration(f, v, center, depth, dir)) consider(depth, dir);
        }
        return deepest;
    }

    void pushOut() {
        for (const BodyEntry& e : bodies) {
            for (int pass = 0; pass < kPushOutPasses; ++pass) {
                float deepest = kPushOutSlop;
                Vec3 direction;
                for (std::size_t i = e.begin; i < e.end; ++i) {
                    VolumeProxy* p = bodyVolumes[i];
                    if (p->trigger || p->body != e.body) continue;
                    Vec3 dir;
                    float depth = deepestPenetration(*p, dir);
                    if (depth > deepest) {
                        deepest = depth;
                        direction = dir;
                    }
                }
                if (deepest <= kPushOutSlop) break;
                Vec3 delta = direction * deepest;
                e.object->setPosition(e.object->position() + delta);
                // Everything under the body moves by the same translation.
                for (std::size_t i = e.begin; i < e.end; ++i) {
                    btCollisionObject& o = bodyVolumes[i]->object;
                    o.getWorldTransform().getOrigin() += toBt(delta);
                    cworld.updateSingleAabb(&o);
                }
            }
        }
    }

    // --- trigger contacts ---------------------------------------------------
    static void tell(std::vector<Ref<SceneObject>>& out, const VolumeProxy& p) {
        out.clear();
        out.emplace_back(&p.raw->object());
        if (p.bodyObject && p.bodyObject != &p.raw->object()) out.emplace_back(p.bodyObject);
    }

    std::vector<ContactKey> overlappingPairs() {
        // Fresh points each step: a manifold kept from the last step could
        // hold a point that no longer touches.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            dispatcher.getManifoldByIndexInternal(i)->clearManifold();
        cworld.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), cworld.getDispatchInfo(),
                                             &dispatcher);
        std::vector<ContactKey> keys;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int k = 0; k < m->getNumContacts() && !touching; ++k)
                touching = m->getContactPoint(k).getDistance() <= 0;
            if (!touching) continue;
            Proxy* a = proxyOf(m->getBody0());
            Proxy* b = proxyOf(m->getBody1());
            if (!a || !b || a->kind != ProxyKind::Volume || b->kind != ProxyKind::Volume) continue;
            auto* va = static_cast<VolumeProxy*>(a);
            auto* vb = static_cast<VolumeProxy*>(b);
            if (!va->ref.get() || !vb->ref.get()) continue;
            if (!(va->trigger || vb->trigger) || !(va->body || vb->body) || va->body == vb->body) continue;
            if (va->serial > vb->serial) std::swap(va, vb);
            keys.emplace_back(va->serial, vb->serial);
            pairProxies[keys.back()] = {va, vb};
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    void exits(std::vector<Contact>& ended) {
        for (Contact& c : ended) {
            Volume* a = c.a.get();
            Volume* b = c.b.get();
            if (b)
                for (auto& r : c.toldA)
                    if (SceneObject* o = r.get()) world.dispatchTriggerExit(*o, *b);
            if (a)
                for (auto& r : c.toldB)
                    if (SceneObject* o = r.get()) world.dispatchTriggerExit(*o, *a);
        }
    }

    void step() {
        sync();
        pushOut();
        ++stepPass;
        pairProxies.clear();
        for (const ContactKey& k : overlappingPairs()) {
            auto [pa, pb] = pairProxies[k];
            Contact& c = contacts[k];
            if (!c.a.get()) {
                c.a = pa->raw;
                c.b = pb->raw;
            }
            c.seen = stepPass;
            tell(c.toldA, *pa);
            tell(c.toldB, *pb);
        }
        std::vector<Contact> ended;
        for (auto it = contacts.begin(); it != contacts.end();) {
            if (it->second.seen != stepPass) {
                ended.push_back(std::move(it->second));
                it = contacts.erase(it);
            } else {
                ++it;
            }
        }
        exits(ended);
        // Hooks may change the scene: walk a copy.
        std::vector<Contact> live;
        live.reserve(contacts.size());
        for (auto& [k, c] : contacts) live.push_back(c);
        for (Contact& c : live) {
            Volume* a = c.a.get();
            Volume* b = c.b.get();
            if (!a || !b) continue;
            for (auto& r : c.toldA)
                if (SceneObject* o = r.get()) world.dispatchTriggerStay(*o, *b);
            for (auto& r : c.toldB)
                if (SceneObject* o = r.get()) world.dispatchTriggerStay(*o, *a);
        }
    }

    // Ends every contact `involves` accepts, with its exit hooks.
    template <class Pred>
    void endContacts(Pred involves) {
        std::vector<Contact> ended;
        for (auto it = contacts.begin(); it != contacts.end();) {
            if (involves(it->second)) {
                ended.push_back(std::move(it->second));
                it = contacts.erase(it);
            } else {
                ++it;
            }
        }
        exits(ended);
    }

    // --- queries ------------------------------------------------------------
    std::vector<Volume*> overlap(btCollisionShape& shape, const btTransform& t, QueryTriggers triggers) {
        sync();
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(t);
        int mask = triggers == QueryTriggers::Include ? kAllVolumes : (kBodySolid | kFreeSolid);
        TouchCallback cb(&probe, mask);
        cworld.contactTest(&probe, cb);
        std::vector<VolumeProxy*> found;
        for (Proxy* p : cb.touched)
            if (p->kind == ProxyKind::Volume) found.push_back(static_cast<VolumeProxy*>(p));
        std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::vector<Volume*> out;
        for (VolumeProxy* p : found)
            if (Volume* v = p->ref.get()) out.push_back(v);
        return out;
    }

    std::map<ContactKey, std::pair<VolumeProxy*, VolumeProxy*>> pairProxies;
};

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsSystem::~PhysicsSystem() = default;

void*& PhysicsSystem::proxySlot(PhysicsComponent& c) { return c.proxy_; }

void PhysicsSystem::fixedStep() { impl_->step(); }

void PhysicsSystem::onDestroying(SceneObject& object) {
    impl_->endContacts([&](const Impl::Contact& c) {
        Volume* a = c.a.get();
        Volume* b = c.b.get();
        return !a || !b || a->objectPtr() == &object || b->objectPtr() == &object;
    });
    for (auto& c : object.components()) impl_->forget(*c);
}

void PhysicsSystem::onLiveChanged(PhysicsComponent& component, bool live) { impl_->liveChanged(component, live); }

void PhysicsSystem::onObjectMoved(SceneObject& object) {
    for (auto& c : object.components())
        if (auto* pc = impl_->asPhysics(*c); pc && pc->live() && pc->physicsKind() != PhysicsKind::Body)
            impl_->enqueue(*pc);
}

void PhysicsSystem::onComponentChanged(PhysicsComponent& component) {
    if (component.live()) impl_->enqueue(component);
}

void PhysicsComponent::changed() {
    if (live()) world().physics().onComponentChanged(*this);
}

void PhysicsSystem::onComponentRemoving(Component& component) {
    if (auto* v = dynamic_cast<Volume*>(&component))
        impl_->endContacts([&](const Impl::Contact& c) { return c.a.get() == v || c.b.get() == v; });
    impl_->forget(component);
}

std::vector<Volume*> PhysicsSystem::overlapSphere(const Vec3& center, float radius, QueryTriggers triggers) {
    if (!finite(center) || !std::isfinite(radius) || radius < 0) {
        log::warning("overlapSphere: needs a finite centre and a radius >= 0");
        return {};
    }
    btSphereShape shape(std::max(radius, kMinimumExtent));
    return impl_->overlap(shape, btTransform(btQuaternion::getIdentity(), toBt(center)), triggers);
}

std::vector<Volume*> PhysicsSystem::overlapBox(const Vec3& center, const Vec3& size, const Quat& rotation,
                                               QueryTriggers triggers) {
    if (!finite(center) || !finite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
        log::warning("overlapBox: needs a finite centre and sizes >= 0");
        return {};
    }
    Vec3 half{std::max(size.x * 0.5f, kMinimumExtent), std::max(size.y * 0.5f, kMinimumExtent),
              std::max(size.z * 0.5f, kMinimumExtent)};
    auto shape = makeBox(half);
    Quat q = rotation.normalized();
    btTransform t(btQuaternion(q.x, q.y, q.z, q.w), toBt(center));
    return impl_->overlap(*shape, t, triggers);
}

std::optional<RaycastHit> PhysicsSystem::raycastStatic(const Vec3& origin, const Vec3& direction,
                                                       float maxDistance) {
    Vec3 dir = direction.normalized();
    if (!finite(origin) || !finite(direction) || dir.lengthSquared() < 0.5f || !std::isfinite(maxDistance) ||
        maxDistance < 0) {
        log::warning("raycastStatic: needs a finite origin, a non-zero direction and a distance >= 0");
        return std::nullopt;
    }
    impl_->sync();
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_collisionFilterGroup = kQuery;
    cb.m_collisionFilterMask = kStatic;
    impl_->cworld.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    if (dot(hit.normal, dir) > 0) hit.normal = -hit.normal;
    hit.distance = float(cb.m_closestHitFraction) * maxDistance;
    if (Proxy* p = proxyOf(cb.m_collisionObject); p && p->kind == ProxyKind::Static)
        hit.shape = static_cast<StaticProxy*>(p)->ref.get();
    return hit;
}

std::optional<float> PhysicsSystem::heightBelow(const Vec3& point, float maxDrop) {
    auto hit = raycastStatic(point, Vec3{0, -1, 0}, maxDrop);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

std::size_t PhysicsSystem::contactCount() const { return impl_->contacts.size(); }

}  // namespace engine
