// Navigation meshes from walkable grids, and their cache files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../core/test_world.h"
#include "nav_test_support.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

using namespace engine;

namespace {

// Builds navigation meshes from grid fields, asks them about known places on water and land, and
// feeds them bad input. The cache test runs loadOrBuildNavMesh again and again on one file and
// reads the outcome it reports. Order matters there, since each call leaves behind the file that
// the next one meets. LogCapture gathers log lines meanwhile, because a stale file is replaced
// silently while a damaged one is logged.
TEST(NavMesh, CoversTheWalkableCellsOnly) {
    const NavGridField f = navtest::riverL();
    std::string error;
    auto mesh = NavMesh::build(f, {}, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_GT(mesh->polygonCount(), 0);
    struct Case {
        const char* where;
        Vec3 p;
        bool onMesh;
    } cases[] = {
        {"mid-channel west", {20, 0, 75}, true},
        {"the bend", {425, 0, 75}, true},
        {"up the branch", {425, 0, 280}, true},
        {"land north of the channel", {200, 0, 200}, false},
        {"land south of the channel", {200, 0, 20}, false},
        {"land east of the branch", {480, 0, 250}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mesh->contains(c.p, 0.5f), c.onMesh) << c.where;
    // The nearest mesh point to a place on land is at the bank, not across it.
    auto bank = mesh->nearestPoint({200, 0, 130}, 100);
    // An empty result has to end the test here, as the next lines dereference it.
    ASSERT_TRUE(bank);
    EXPECT_NEAR(bank->z, 102.5f, 3.0f);
    EXPECT_NEAR(bank->x, 200.0f, 0.5f);
}

TEST(NavMesh, RefusesAFieldWithNothingToSailAndBadSizes) {
    NavGridField dry = navtest::riverL();
    // Keeps its size, so only the lack of water can be refused; wrong is the reverse, with water
    // but one cell too few.
    std::fill(dry.walkable.begin(), dry.walkable.end(), 0);
    NavGridField wrong = navtest::riverL();
    wrong.walkable.pop_back();
    for (const NavGridField* f : {&dry, &wrong}) {
        std::string error;
        EXPECT_FALSE(NavMesh::build(*f, {}, &error));
        EXPECT_FALSE(error.empty());
    }
    // Bytes that are no mesh, whether none at all or 400 equal ones, must give a null result.
    EXPECT_FALSE(NavMesh::fromBytes({}));
    EXPECT_FALSE(NavMesh::fromBytes(std::vector<std::uint8_t>(400, 7)));
}

TEST(NavMesh, ErodingKeepsTheMeshOffTheBanks) {
    NavMeshBuildSettings s;
    s.erodeRadius = 10;
    auto mesh = NavMesh::build(navtest::riverL(), s);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->contains({200, 0, 75}, 0.5f));
    EXPECT_FALSE(mesh->contains({200, 0, 52}, 0.5f));
    // 98 is 4.5 units from the bank at 102.5, inside the eroded strip of 10, while 75 is 27.5 away
    // and stays on the mesh.
    EXPECT_FALSE(mesh->contains({200, 0, 98}, 0.5f));
}

// Collects log messages while it lives and then puts the previous sink back. The sink holds this
// object's address, so a LogCapture must not be copied or moved. Echo stays off afterwards.
struct LogCapture {
    std::vector<std::string> lines;
    log::Sink previous;
    LogCapture() {
        log::setEcho(false);
        previous = log::setSink([this](LogLevel, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { log::setSink(previous); }
};

TEST(NavMeshCache, BuildsOnceThenLoadsAndRebuildsWhatIsStaleOrDamaged) {
    enginetest::TempDir dir;
    // The cache subdirectory does not exist yet in the fresh directory, so the first call also has
    // to create it.
    const std::string file = dir / "cache/trecho.navmesh";
    const NavGridField f = navtest::riverL();
    NavCacheOutcome o;
    auto built = loadOrBuildNavMesh(f, {}, file, &o);
    ASSERT_TRUE(built);
    EXPECT_EQ(o, NavCacheOutcome::Built);
    auto loaded = loadOrBuildNavMesh(f, {}, file, &o);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(o, NavCacheOutcome::Loaded);
    EXPECT_EQ(loaded->bytes(), built->bytes());

    // Other world data: the key differs, the file is replaced without a word.
    NavGridField other = f;
    // Cells are stored row by row: this is row 15, column 3. One changed cell is enough to make
    // the file stale.
    other.walkable[15 * other.columns + 3] = 0;
    {
        LogCapture logs;
        ASSERT_TRUE(loadOrBuildNavMesh(other, {}, file, &o));
        EXPECT_EQ(o, NavCacheOutcome::RebuiltStale);
        EXPECT_TRUE(logs.lines.empty());
    }
    // The file now belongs to other, so it is stale for f. This also puts f's mesh back for the
    // damage cases below.
    ASSERT_TRUE(loadOrBuildNavMesh(f, {}, file, &o));
    EXPECT_EQ(o, NavCacheOutcome::RebuiltStale);

    std::vector<std::uint8_t> good;
    ASSERT_EQ(readFileBytes(file, good), FileReadStatus::Ok);
    struct Damage {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> flipped = good, cut = good;
    // XOR with a nonzero value is sure to change the byte.
    flipped[good.size() / 2] ^= 0x5a;
    cut.resize(good.size() - 10);
    const Damage damages[] = {
        {"empty", {}},
        {"garbage", std::vector<std::uint8_t>(300, 0x41)},
        {"a flipped byte", flipped},
        {"truncated", cut},
    };
    for (const Damage& d : damages) {
        ASSERT_TRUE(writeFileAtomic(file, d.bytes));
        // Set up after the file is written, so the one line expected below comes from loading it.
        LogCapture logs;
        auto mesh = loadOrBuildNavMesh(f, {}, file, &o);
        ASSERT_TRUE(mesh) << d.what;
        EXPECT_EQ(o, NavCacheOutcome::RebuiltDamaged) << d.what;
        EXPECT_EQ(logs.lines.size(), 1u) << d.what;
        EXPECT_EQ(mesh->bytes(), built->bytes()) << d.what;
        loadOrBuildNavMesh(f, {}, file, &o);
        EXPECT_EQ(o, NavCacheOutcome::Loaded) << d.what << ": the rebuilt file is good again";
    }
}

TEST(NavMeshCache, TheCacheDirectoryFollowsXdg) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string keep = saved ? saved : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(userCacheDirectory("Tucunavi"), "/tmp/xdg-cache/Tucunavi");
    // A relative path is ignored, and the result is the same as with the variable unset.
    setenv("XDG_CACHE_HOME", "relative/not/allowed", 1);
    EXPECT_EQ(userCacheDirectory("Tucunavi"), homeDirectory() + "/.cache/Tucunavi");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(userCacheDirectory("Tucunavi"), homeDirectory() + "/.cache/Tucunavi");
    // The environment is shared by the whole process. If the variable was unset at the start, the
    // unsetenv above has already restored that.
    if (saved) setenv("XDG_CACHE_HOME", keep.c_str(), 1);
}

}  // namespace
