/*
 * Builds simple shapes and small hand-made meshes and checks that triangles, normals and the other
 * vertex lists agree with each other. The common yardstick is validate(), which returns an empty
 * string for a sound mesh and otherwise a message with the fault and the mesh's name. The winding
 * helper calls it before following indices into the vertex lists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh.h"
#include "platform/render/mesh_shapes.h"

using namespace engine;

namespace {

// Every triangle of a well-made shape faces the way its vertex normals point:
// a wrong winding would make the renderer cull the outside of the hull.
void expectWindingMatchesNormals(const Mesh& m) {
    // The loop below indexes vertices and normals without checks, so a bad index or a short normal
    // list has to end the helper here. ASSERT returns from this function only; the calling test
    // goes on.
    ASSERT_EQ(m.validate(), "");
    for (const auto& sm : m.subMeshes)
        for (std::size_t t = 0; t < sm.size(); t += 3) {
            // The cross product of two edges from the first corner points to the side set by the
            // winding order. A triangle with no area gives zero and fails the strict comparison
            // too.
            const Vec3 fn = cross(m.vertices[sm[t + 1]] - m.vertices[sm[t]], m.vertices[sm[t + 2]] - m.vertices[sm[t]]);
            const Vec3 vn = m.normals[sm[t]] + m.normals[sm[t + 1]] + m.normals[sm[t + 2]];
            EXPECT_GT(dot(fn, vn), 0) << m.name << " triangle " << t / 3;
        }
}

}  // namespace

TEST(MeshShapes, TrianglesFaceOutward) {
    const std::pair<const char*, std::function<MeshPtr()>> shapes[] = {
        {"box", [] { return makeBox({2, 1, 4}); }},
        {"plane", [] { return makePlane(10, 5, 3); }},
        {"quad", [] { return makeQuad(2, 1); }},
        {"cylinder", [] { return makeCylinder(1, 2, 7); }},
        {"sphere", [] { return makeSphere(1, 5, 9); }},
    };
    for (auto& [name, make] : shapes) {
        SCOPED_TRACE(name);
        MeshPtr m = make();
        ASSERT_TRUE(m);
        EXPECT_GT(m->triangleCount(), 0u);
        expectWindingMatchesNormals(*m);
    }
}

TEST(MeshShapes, QuadFacesCameraLookingForward) {
    // Text and signs are quads seen by a camera looking along +z.
    MeshPtr q = makeQuad(2, 1);
    for (const auto& n : q->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    EXPECT_EQ(q->bounds().size(), Vec3(2, 1, 0));
}

TEST(Mesh, RecalculatedNormalsFollowWinding) {
    MeshPtr box = makeBox({1, 1, 1});
    const auto authored = box->normals;
    const auto rev = box->revision();
    box->recalculateNormals();
    EXPECT_GT(box->revision(), rev);
    ASSERT_EQ(box->normals.size(), authored.size());
    // For unit normals a dot product above 0.99 means the directions differ by no more than about
    // 8 degrees.
    for (std::size_t i = 0; i < authored.size(); ++i) EXPECT_GT(dot(box->normals[i], authored[i]), 0.99f) << i;
}

TEST(Mesh, ValidateNamesTheFault) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
        const char* expected;  // substring of the message
    };
    const Case cases[] = {
        {"index out of range", [](Mesh& m) { m.subMeshes[0][2] = 99; }, "uses vertex 99"},
        {"ragged triangle list", [](Mesh& m) { m.subMeshes[0].push_back(0); }, "not a multiple of 3"},
        {"missing normal", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
        {"missing uv", [](Mesh& m) { m.uvs.pop_back(); }, "uvs"},
        {"extra colour", [](Mesh& m) { m.colors.assign(m.vertices.size() + 1, Color::white()); }, "colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh quad for each case keeps one fault from hiding another. It has 4 vertices and 6
        // indices, so index 99 is out of range and a seventh index breaks the groups of three.
        MeshPtr m = makeQuad(1, 1);
        m->name = "placa";
        c.spoil(*m);
        const std::string msg = m->validate();
        EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        EXPECT_NE(msg.find("placa"), std::string::npos) << msg;
    }
}

TEST(Mesh, AppendKeepsSlotsAndAttributesComplete) {
    Mesh hull("casco");
    hull.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    hull.subMeshes = {{0, 1, 2}};  // no normals, no uvs
    Mesh deck = *makeQuad(1, 1);   // has normals and uvs
    // The hull has only slot 0, so append must match slots by position and add the missing one,
    // not pour all triangles into the first.
    deck.subMeshes.insert(deck.subMeshes.begin(), std::vector<std::uint32_t>{});  // lands in slot 1
    hull.append(deck, Mat4::trs({0, 2, 0}, Quat::identity(), Vec3::one()));
    // The hull has no normals or uvs for its 3 vertices while the quad has them for 4. Joining the
    // lists as they are would leave 4 entries for 7 vertices and fail here.
    EXPECT_EQ(hull.validate(), "");
    EXPECT_EQ(hull.vertices.size(), 7u);
    ASSERT_EQ(hull.subMeshCount(), 2u);
    EXPECT_EQ(hull.subMeshes[0].size(), 3u);
    EXPECT_EQ(hull.subMeshes[1].size(), 6u);
    // The quad's indices must be shifted by the hull's 3 vertices, or they would point back into
    // the hull.
    for (std::uint32_t i : hull.subMeshes[1]) EXPECT_GE(i, 3u);
    // The quad reaches 0.5 above its centre and is moved up by 2, which gives 2.5.
    EXPECT_FLOAT_EQ(hull.bounds().max.y, 2.5f);
}

TEST(Mesh, EmptyMeshHasZeroBounds) {
    Mesh m;
    EXPECT_EQ(m.bounds().min, Vec3());
    EXPECT_EQ(m.bounds().max, Vec3());
    EXPECT_EQ(m.validate(), "");
}
