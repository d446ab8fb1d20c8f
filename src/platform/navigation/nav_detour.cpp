// Recast turns the walkable cells into polygons; Detour holds them as one tile,
// and DetourCrowd steers the agents of a surface over it. The only file that
// names the backing library's types.
#include "platform/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"

namespace engine {


// Bakes a walkable grid into a Detour tile and moves agents over it. NavMesh::build() runs the
// Recast stages, each feeding the next, and passes the resulting bytes to fromBytes(), which also
// revives cached meshes, so both routes end in the same state. NavMeshSurface::step() is the frame
// path: it makes the crowd on demand, settles who is on it, passes on settings and targets,
// advances it and copies the poses back. A crowd slot is recorded in both Entry::index and the
// agent's crowdIndex_, and join() and leave() change the two together.
struct NavMesh::Impl {
    std::vector<std::uint8_t> bytes;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polyCount = 0;
    Vec3 bmin, bmax;
};


NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first.
    if (impl_->query) dtFreeNavMeshQuery(impl_->query);
    if (impl_->mesh) dtFreeNavMesh(impl_->mesh);
}

namespace {

// Recast's steps allocate and free their own structures; this keeps them paired.
struct RecastBuild {
    rcContext ctx{false};
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    ~RecastBuild() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
    }
};

// Vertical unit of the heightfield. The walkable height of 2 cells and climb of 1 cell in build()
// become 1.0 and 0.5 world units for Detour.
constexpr float kCellHeight = 0.5f;

}  // namespace

std::shared_ptr<NavMesh> NavMesh::build(const NavGridField& field, const NavMeshBuildSettings& settings,
                                        std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<NavMesh> {
        if (error) *error = why;
        return nullptr;
    };
    // The sign tests come first, so the cast below can't turn a negative count into a huge one.
    // Casting before multiplying keeps the product from overflowing an int.
    if (field.columns <= 0 || field.rows <= 0 || field.cellSize <= 0 ||
        field.walkable.size() != static_cast<std::size_t>(field.columns) * field.rows)
        return fail("the field's size does not match its cells");

    RecastBuild b;
    const float cs = field.cellSize;
    // Cell (c, r) is centred on its node, so the heightfield starts half a cell before node 0.
    float bmin[3] = {field.originX - cs * 0.5f, field.height - 1.0f, field.originZ - cs * 0.5f};
    // With originX 0, a cell size of 2 and 5 columns, x runs from -1 to 9 and the nodes sit at 0,
    // 2, 4, 6 and 8.
    float bmax[3] = {bmin[0] + cs * field.columns, field.height + 1.0f, bmin[2] + cs * field.rows};
    if (!rcCreateHeightfield(&b.ctx, *b.hf, field.columns, field.rows, bmin, bmax, cs, kCellHeight))
        return fail("out of memory for the heightfield");
    bool any = false;
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.columns; ++c)
            if (field.walkable[static_cast<std::size_t>(r) * field.columns + c]) {
                // The span covers height cells 0 to 2, which is 1 unit above the floor at height -
                // 1, so its top lies at field.height. Other cells get no span and become holes in
                // the mesh.
                rcAddSpan(&b.ctx, *b.hf, c, r, 0, 2, RC_WALKABLE_AREA, 1);
                any = true;
            }
    if (!any) return fail("no walkable cell");

    const int walkableHeight = 2, walkableClimb = 1;
    if (!rcBuildCompactHeightfield(&b.ctx, walkableHeight, walkableClimb, *b.hf, *b.chf))
        return fail("compact heightfield failed");
    // Rounded up so the margin is at least what was asked: a radius of 5 with cells of 2 gives 3
    // cells, or 6 units.
    const int erode = static_cast<int>(std::ceil(settings.erodeRadius / cs));
    if (erode > 0 && !rcErodeWalkableArea(&b.ctx, erode, *b.chf)) return fail("erosion failed");
    // The region step reads this distance field, and erosion has to come before it because it
    // changes which cells are walkable.
    if (!rcBuildDistanceField(&b.ctx, *b.chf)) return fail("distance field failed");
    // No border, as there is a single tile. Regions under minRegionCells are dropped, and those
    // under 400 cells are merged into a neighbour where possible.
    if (!rcBuildRegions(&b.ctx, *b.chf, 0, settings.minRegionCells, 400)) return fail("regions failed");
    // The 24 is in cells, the error in world units: with cells of 2, wall edges longer than 48
    // units are split.
    if (!rcBuildContours(&b.ctx, *b.chf, settings.maxEdgeError, 24, *b.cset)) return fail("contours failed");
    if (!rcBuildPolyMesh(&b.ctx, *b.cset, DT_VERTS_PER_POLYGON, *b.pmesh)) return fail("polygons failed");
    if (b.pmesh->npolys == 0) return fail("no polygon left after the small islands were dropped");

    // Recast leaves the flags at 0, and Detour's default filter skips polygons without a flag bit,
    // so without this no query would find anything.
    for (int i = 0; i < b.pmesh->npolys; ++i) b.pmesh->flags[i] = 1;

    dtNavMeshCreateParams p;
    // The fields not set below must be zero: they stand for no detail mesh, no off-mesh links and
    // tile 0,0.
    std::memset(&p, 0, sizeof p);
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = b.pmesh->flags;
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    // The surface is flat: no height detail, Detour makes the polygons' own triangles.
    p.walkableHeight = walkableHeight * kCellHeight;
    p.walkableRadius = settings.erodeRadius;
    p.walkableClimb = walkableClimb * kCellHeight;
    rcVcopy(p.bmin, b.pmesh->bmin);
    rcVcopy(p.bmax, b.pmesh->bmax);
    p.cs = cs;
    p.ch = kCellHeight;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("too many vertices for one tile");
    // The buffer came from Detour's allocator, so it is copied out and then released with dtFree.
    std::vector<std::uint8_t> bytes(data, data + size);
    dtFree(data);
    auto mesh = fromBytes(bytes);
    if (!mesh) return fail("the built tile was refused");
    return mesh;
}

std::shared_ptr<NavMesh> NavMesh::fromBytes(const std::vector<std::uint8_t>& bytes) {
    // Guards the header copy below. A cached tile from a Detour with another tile version is
    // refused after it, and the cache code then rebuilds.
    if (bytes.size() < sizeof(dtMeshHeader)) return nullptr;
    dtMeshHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
    std::shared_ptr<NavMesh> out(new NavMesh());
    // Detour works inside the buffer it is given and writes links into it, so a separate untouched
    // copy is kept for saving.
    out->impl_->bytes = bytes;
    // Must come from dtAlloc, since DT_TILE_FREE_DATA makes the mesh release it with dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, bytes.data(), bytes.size());
    out->impl_->mesh = dtAllocNavMesh();
    if (!out->impl_->mesh ||
        dtStatusFailed(out->impl_->mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        if (!out->impl_->mesh) dtFree(data);
        return nullptr;  // the mesh frees the data it was given, even when init fails
    }
    out->impl_->query = dtAllocNavMeshQuery();
    if (!out->impl_->query || dtStatusFailed(out->impl_->query->init(out->impl_->mesh, 2048))) return nullptr;
    out->impl_->polyCount = header.polyCount;
    out->impl_->bmin = {header.bmin[0], header.bmin[1], header.bmin[2]};
    out->impl_->bmax = {header.bmax[0], header.bmax[1], header.bmax[2]};
    return out;
}

const std::vector<std::uint8_t>& NavMesh::bytes() const { return impl_->bytes; }
int NavMesh::polygonCount() const { return impl_->polyCount; }
Vec3 NavMesh::boundsMin() const { return impl_->bmin; }
Vec3 NavMesh::boundsMax() const { return impl_->bmax; }

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& p, float searchRadius) const {
    // These are half sizes of a box, not a radius: a point may be found up to about 1.41 times
    // searchRadius away at a corner, and nothing more than 20 units above or below is seen.
    float pos[3] = {p.x, p.y, p.z}, ext[3] = {searchRadius, 20.0f, searchRadius}, out[3];
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    // The call succeeds with a ref of 0 when the box holds no polygon, so both have to be tested.
    if (dtStatusFailed(impl_->query->findNearestPoly(pos, ext, &filter, &ref, out)) || !ref) return std::nullopt;
    return Vec3{out[0], out[1], out[2]};
}

// The box is one unit larger than the tolerance, so a tolerance of 0 still has something to
// search; the flat distance then decides. With a tolerance of 5, a nearest point 3 and 4 units off
// passes, as 25 <= 25.
bool NavMesh::contains(const Vec3& p, float tolerance) const {
    auto q = nearestPoint(p, tolerance + 1.0f);
    if (!q) return false;
    const float dx = q->x - p.x, dz = q->z - p.z;
    return dx * dx + dz * dz <= tolerance * tolerance;
}

// --- the crowd of a surface -------------------------------------------------

struct NavMeshSurface::Crowd {
    dtCrowd* crowd = dtAllocCrowd();
    ~Crowd() { dtFreeCrowd(crowd); }
};

NavMeshSurface::NavMeshSurface() = default;

// The agent list and crowd start empty. A copy made before the source was called carries the
// source and calls it itself; one made later shares the loaded mesh.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& o)
    : BehaviourOf<NavMeshSurface>(o), maxAgents(o.maxAgents), maxAgentRadius(o.maxAgentRadius),
      mesh_(o.mesh_), source_(o.source_) {}

// Agents can outlive their surface, and onMesh() would otherwise go on reporting a slot in a crowd
// that is gone.
NavMeshSurface::~NavMeshSurface() {
    for (auto& e : agents_)
        if (NavMeshAgent* a = e.agent.get()) a->crowdIndex_ = -1;
}

// Agents leave while the old crowd still exists, but stay listed, so the next step joins them to
// the new mesh.
void NavMeshSurface::setMesh(std::shared_ptr<NavMesh> mesh) {
    for (auto& e : agents_)
        if (e.index >= 0) leave(e);
    crowd_.reset();
    mesh_ = std::move(mesh);
    source_ = nullptr;
}

// Has no effect while a mesh is set, because mesh() turns to the source only when it has none.
void NavMeshSurface::setMeshSource(std::function<std::shared_ptr<NavMesh>()> source) {
    source_ = std::move(source);
}

const std::shared_ptr<NavMesh>& NavMeshSurface::mesh() {
    if (!mesh_ && source_) {
        mesh_ = source_();
        // Cleared even if the source returned null, so a failed load isn't repeated every frame.
        source_ = nullptr;
    }
    return mesh_;
}

void NavMeshSurface::addAgent(NavMeshAgent& agent) {
    // The address alone is not enough: a new agent may sit where a destroyed one was, and the dead
    // entry must not keep it out.
    for (auto& e : agents_)
        if (e.key == &agent && e.agent) return;
    agents_.push_back({Ref<NavMeshAgent>(&agent), &agent, -1});
}

int NavMeshSurface::activeAgentCount() const {
    int n = 0;
    for (auto& e : agents_) n += e.index >= 0;
    return n;
}

void NavMeshSurface::update() { step(world().time().deltaTime); }

// Returns true once a crowd exists. maxAgents and maxAgentRadius are read at that moment, so later
// changes wait until setMesh() discards the crowd.
bool NavMeshSurface::ensureCrowd() {
    if (crowd_) return true;
    if (!mesh()) return false;
    auto c = std::make_unique<Crowd>();
    if (!c->crowd || !c->crowd->init(maxAgents, maxAgentRadius, mesh_->impl().mesh)) {
        log::error("navigation: the crowd of '" + object().name() + "' could not be set up");
        // With the source already used up, dropping the mesh makes later steps stop quietly
        // instead of failing and logging each frame.
        mesh_.reset();
        return false;
    }
    // Vessels on open water: a coarse velocity sampling is plenty and keeps the step cheap.
    dtObstacleAvoidanceParams oa = *c->crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    // Slot 0 is the one agentParams() selects through obstacleAvoidanceType.
    c->crowd->setObstacleAvoidanceParams(0, &oa);
    crowd_ = std::move(c);
    return true;
}

namespace {

dtCrowdAgentParams agentParams(const NavMeshAgent& a) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = a.radius;
    p.height = 2.0f;
    p.maxAcceleration = a.acceleration;
    // A negative speed counts as standing still.
    p.maxSpeed = a.speed() < 0 ? 0 : a.speed();
    // Both ranges grow with the agent: the default radius of 4 gives 48 units for neighbours and
    // 120 for path shortcuts.
    p.collisionQueryRange = a.radius * 12.0f;
    p.pathOptimizationRange = a.radius * 30.0f;
    p.separationWeight = 1.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

float flatDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Brings an angle into -180..180, so turns take the short way: 350 becomes -10 and -190 becomes
// 170. One correction is enough because fmod leaves less than a full turn.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void NavMeshSurface::join(Entry& e) {
    NavMeshAgent& a = *e.agent;
    const Vec3 at = a.object().position();
    auto q = mesh_->nearestPoint(at, a.destinationSearch);
    if (!q) return;  // off the mesh: it waits where it is, as a stranded agent would
    const float pos[3] = {q->x, q->y, q->z};
    const dtCrowdAgentParams p = agentParams(a);
    const int idx = crowd_->crowd->addAgent(pos, &p);
    // No free slot. The index stays -1, so the next step tries again.
    if (idx < 0) return;
    e.index = idx;
    a.crowdIndex_ = idx;
    a.paramsDirty_ = false;
    // A new slot has no target, so an agent that comes back has its destination sent again.
    a.targetDirty_ = a.hasDestination_;
    // The object's own position, not the snapped point: on a step with no time nothing is written
    // back, and the difference would look like a move by others.
    a.lastWritten_ = at;
}

void NavMeshSurface::leave(Entry& e) {
    if (crowd_ && e.index >= 0) crowd_->crowd->removeAgent(e.index);
    e.index = -1;
    if (NavMeshAgent* a = e.agent.get()) {
        a->crowdIndex_ = -1;
        a->velocity_ = {};
    }
}

void NavMeshSurface::pushParams(NavMeshAgent& a) {
    const dtCrowdAgentParams p = agentParams(a);
    crowd_->crowd->updateAgentParameters(a.crowdIndex_, &p);
    a.paramsDirty_ = false;
}

void NavMeshSurface::pushTarget(NavMeshAgent& a) {
    // Cleared before the search, so a destination off the mesh is looked up once, not each step,
    // until a new request or a rejoin.
    a.targetDirty_ = false;
    a.stopped_ = false;
    a.targetValid_ = false;
    if (!a.hasDestination_) {
        crowd_->crowd->resetMoveTarget(a.crowdIndex_);
        return;
    }
    const float pos[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
    const float ext[3] = {a.destinationSearch, 20.0f, a.destinationSearch};
    float nearest[3];
    dtPolyRef ref = 0;
    // Filter 0 is also the agents' queryFilterType, so the polygon picked is one they may travel
    // on.
    const dtQueryFilter* filter = crowd_->crowd->getFilter(0);
    if (dtStatusFailed(crowd_->crowd->getNavMeshQuery()->findNearestPoly(pos, ext, filter, &ref, nearest)) || !ref) {
        crowd_->crowd->resetMoveTarget(a.crowdIndex_);
        return;
    }
    crowd_->crowd->requestMoveTarget(a.crowdIndex_, ref, nearest);
    a.target_ = {nearest[0], nearest[1], nearest[2]};
    a.targetValid_ = true;
}

// The first loop brings membership, settings and targets up to date, then the crowd moves, then
// the second loop writes poses back. Changes made since the last step therefore count in this one.
void NavMeshSurface::step(float dt) {
    // A surface nobody sails (a stretch copy about to go) never loads its mesh.
    if (agents_.empty() || !ensureCrowd()) return;
    for (std::size_t i = 0; i < agents_.size();) {
        Entry& e = agents_[i];
        NavMeshAgent* a = e.agent.get();
        if (!a) {
            // The slot is freed before the entry that knows its index is erased. The index i isn't
            // advanced, as the next entry slides into its place.
            leave(e);
            agents_.erase(agents_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        if (!a->isActiveAndEnabled()) {
            if (e.index >= 0) leave(e);
            continue;
        }
        // The crowd keeps its own position for each slot, so an object moved from outside gives up
        // its slot and rejoins at the new place within this same step. The 0.01 allows for
        // rounding.
        if (e.index >= 0 && flatDistance(a->object().position(), a->lastWritten_) > 0.01f) leave(e);  // moved by others
        if (e.index < 0) join(e);
        if (e.index < 0) continue;
        if (a->paramsDirty_) pushParams(*a);
        if (a->targetDirty_) pushTarget(*a);
        // A stoppingDistance of 0 leaves arrival to the crowd. Once stopped_ is set, it holds
        // until pushTarget() runs again; targetValid_ stays true, so remainingDistance() still
        // reports what is left.
        if (a->targetValid_ && !a->stopped_ && a->stoppingDistance > 0 &&
            flatDistance(a->object().position(), a->target_) <= a->stoppingDistance) {
            crowd_->crowd->resetMoveTarget(e.index);
            a->stopped_ = true;
        }
    }
    // At a time scale of 0, joins, leaves and requests above are still handled, but nothing moves.
    if (dt <= 0) return;
    crowd_->crowd->update(dt, nullptr);
    for (auto& e : agents_) {
        if (e.index < 0) continue;
        NavMeshAgent* a = e.agent.get();
        const dtCrowdAgent* ag = crowd_->crowd->getAgent(e.index);
        if (!a || !ag || !ag->active) continue;
        SceneObject& o = a->object();
        Vec3 p = o.position();
        p.x = ag->npos[0];
        p.z = ag->npos[2];
        o.setPosition(p);
        a->lastWritten_ = p;
        a->velocity_ = {ag->vel[0], ag->vel[1], ag->vel[2]};
        const float v2 = ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2];
        // 0.0025 is 0.05 squared: below 0.05 units/s the direction is too unsteady to turn by, so
        // the heading is kept.
        if (v2 > 0.0025f && a->angularSpeed > 0) {
            const Vec3 eu = o.eulerAngles();
            // Heading 0 looks along +z and 90 along +x: a velocity of (1, 0, 0) gives 90.
            const float want = std::atan2(ag->vel[0], ag->vel[2]) * 57.29578f;
            const float diff = wrapDegrees(want - eu.y);
            const float maxTurn = a->angularSpeed * dt;
            // From 350 toward 10, diff wraps to 20; at 60 degrees/s and a dt of 0.1 the turn is
            // held to 6, giving 356.
            const float turn = diff > maxTurn ? maxTurn : (diff < -maxTurn ? -maxTurn : diff);
            o.setEulerAngles({eu.x, eu.y + turn, eu.z});
        }
    }
}

}  // namespace engine
