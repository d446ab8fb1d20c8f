// The scene mirror on Irrlicht's null driver: what changes without a change of the
// world's structure (poses, meshes, materials edited in place) must still show.
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "app/render/gpu_cache.h"
#include "app/render/scene_mirror.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

using namespace engine;

namespace {

// Runs the scene mirror on a world holding one box under a parent object, with an Irrlicht device
// on the null driver, so no window opens. Each test gets its own world, device, cache and mirror
// from SetUp. The mirror tests change the world, call sync and then look at the Irrlicht nodes
// that meshNode finds; walkCount tells whether a sync had to go through the object structure
// again. The last test leaves the mirror aside and reads the buffers the cache builds from a mesh.
class Mirror : public ::testing::Test {
protected:
    void SetUp() override {
        WorldConfig c;
        c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-mirror-test").string();
        world = std::make_unique<World>(c);
        device = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(device, nullptr);
        cache = std::make_unique<app::GpuCache>(device->getVideoDriver());
        mirror = std::make_unique<app::SceneMirror>(device, *cache, nullptr);
        parent = world->createObject("casco");
        object = world->createObject("cabine", parent);
        material = std::make_shared<Material>("tinta", Color(1, 0, 0));
        renderer = object->addComponent<MeshRenderer>(makeBox({1, 1, 1}), std::vector<MaterialPtr>{material});
    }
    void TearDown() override {
        // The mirror was given the cache and the device, and the cache was built from the device's
        // driver, so they go in reverse order of creation. gtest runs TearDown even when an ASSERT
        // in SetUp failed, hence the null check on the device.
        mirror.reset();
        cache.reset();
        if (device) device->drop();
    }
    /// The mesh node of the one drawn object (under its matrix node).
    irr::scene::IMeshSceneNode* meshNode() {
        // Looks exactly two levels below the root and takes the first mesh node there; null means
        // that no mesh is mirrored, which the tests also use as an answer.
        for (irr::scene::ISceneNode* n : device->getSceneManager()->getRootSceneNode()->getChildren())
            for (irr::scene::ISceneNode* c : n->getChildren())
                if (c->getType() == irr::scene::ESNT_MESH) return static_cast<irr::scene::IMeshSceneNode*>(c);
        return nullptr;
    }
    std::unique_ptr<World> world;
    irr::IrrlichtDevice* device = nullptr;
    std::unique_ptr<app::GpuCache> cache;
    std::unique_ptr<app::SceneMirror> mirror;
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;
    MaterialPtr material;
    MeshRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(Mirror, ChangesWithinTheSameStructureShowInTheSameSync) {
    mirror->sync(*world, 2);
    ASSERT_NE(meshNode(), nullptr);
    const std::uint64_t walks = mirror->walkCount();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool(irr::scene::IMeshSceneNode&)> shows;
    };
    auto halfWidth = [](irr::scene::IMeshSceneNode& n) { return n.getMesh()->getBoundingBox().MaxEdge.X; };
    // The cases run in this order on one world and their effects add up: the box of edge 2 reaches
    // x = 1, and the last case doubles the vertices of that same box, so it must reach 2.
    const Case cases[] = {
        {"a parent's move", [&] { parent->setPosition({5, 0, 0}); },
         [](irr::scene::IMeshSceneNode& n) { return std::abs(n.getAbsolutePosition().X - 5) < 1e-4f; }},
        {"a material edited in place", [&] { material->color = Color(0, 0, 1); },
         [](irr::scene::IMeshSceneNode& n) { return n.getMaterial(0).DiffuseColor.getBlue() == 255; }},
        {"a new material array", [&] { renderer->setMaterials({std::make_shared<Material>("verde", Color(0, 1, 0))}); },
         [](irr::scene::IMeshSceneNode& n) { return n.getMaterial(0).DiffuseColor.getGreen() == 255; }},
        {"another mesh", [&] { renderer->mesh = makeBox({2, 2, 2}); },
         [&](irr::scene::IMeshSceneNode& n) { return std::abs(halfWidth(n) - 1) < 1e-4f; }},
        {"the mesh edited", [&] {
             for (Vec3& v : renderer->mesh->vertices) v.x *= 2;
             renderer->mesh->markChanged();
         },
         [&](irr::scene::IMeshSceneNode& n) { return std::abs(halfWidth(n) - 2) < 1e-4f; }},
    };
    for (const Case& c : cases) {
        c.change();
        mirror->sync(*world, 2);
        irr::scene::IMeshSceneNode* n = meshNode();
        ASSERT_NE(n, nullptr) << c.what;
        // Nothing is drawn here, so Irrlicht has not refreshed the node's absolute transformation,
        // which getAbsolutePosition only reads back.
        n->updateAbsolutePosition();
        EXPECT_TRUE(c.shows(*n)) << c.what;
    }
    EXPECT_EQ(mirror->walkCount(), walks) << "none of these changes the structure";
}

TEST_F(Mirror, StructureChangesAreWalkedAndDropNodesAtOnce) {
    mirror->sync(*world, 2);
    EXPECT_EQ(mirror->objectCount(), 1u);
    parent->setActive(false);
    mirror->sync(*world, 2);
    EXPECT_EQ(mirror->objectCount(), 0u) << "under an inactive parent";
    EXPECT_EQ(meshNode(), nullptr);
    // Reactivation, new parent and move all come before one sync. The box joins the new parent
    // while both sit at the origin, so the later move by 3 carries it to y = 3.
    parent->setActive(true);
    SceneObject* other = world->createObject("outro");
    object->setParent(other);
    other->setPosition({0, 3, 0});
    mirror->sync(*world, 2);
    ASSERT_NE(meshNode(), nullptr) << "back, under another parent";
    meshNode()->updateAbsolutePosition();
    EXPECT_NEAR(meshNode()->getAbsolutePosition().Y, 3, 1e-4f);
    renderer->setEnabled(false);
    mirror->sync(*world, 2);
    ASSERT_NE(meshNode(), nullptr);
    EXPECT_EQ(mirror->partCount(), 1u) << "a disabled renderer keeps its node, hidden when drawn";
}

TEST_F(Mirror, EachSubMeshBufferHoldsTheVerticesItUsesInOrderOfFirstUse) {
    // Two sub-meshes sharing vertex 2, the second using its vertices out of order.
    auto m = std::make_shared<Mesh>("duas partes");
    // x carries the vertex number, so a buffer position tells which source vertex it came from.
    for (int i = 0; i < 6; ++i) {
        m->vertices.push_back({static_cast<float>(i), 0, static_cast<float>(i * i)});
        m->normals.push_back({0, 1, 0});
    }
    m->subMeshes = {{0, 1, 2}, {5, 2, 4, 4, 2, 3}};
    struct Caso {
        std::vector<int> posições;  // x of each buffer vertex, in order
        std::vector<int> índices;
    };
    // For the second sub-mesh, 5, 2 and 4 get the new numbers 0, 1 and 2 as they first appear, the
    // repeated 4 and 2 reuse 2 and 1, and 3 becomes 3: six indices over four vertices. Vertex 2 is
    // stored in both buffers.
    const Caso casos[] = {{{0, 1, 2}, {0, 1, 2}}, {{5, 2, 4, 3}, {0, 1, 2, 2, 1, 3}}};
    irr::scene::IMesh* im = cache->mesh(m);
    ASSERT_NE(im, nullptr);
    ASSERT_EQ(im->getMeshBufferCount(), 2u);
    for (irr::u32 b = 0; b < 2; ++b) {
        irr::scene::IMeshBuffer* buf = im->getMeshBuffer(b);
        const Caso& c = casos[b];
        ASSERT_EQ(buf->getVertexCount(), c.posições.size()) << b;
        ASSERT_EQ(buf->getIndexCount(), c.índices.size()) << b;
        EXPECT_EQ(buf->getIndexType(), irr::video::EIT_16BIT);
        for (std::size_t i = 0; i < c.posições.size(); ++i) EXPECT_EQ(buf->getPosition(static_cast<irr::u32>(i)).X, c.posições[i]) << b;
        for (std::size_t i = 0; i < c.índices.size(); ++i) EXPECT_EQ(buf->getIndices()[i], c.índices[i]) << b;
    }
    // The edge count is asked for casters only, and answered the same either way.
    EXPECT_FALSE(cache->isClosed(m));
    EXPECT_TRUE(cache->isClosed(makeBox({1, 1, 1})));
}
