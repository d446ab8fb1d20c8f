/*
 * Exercises the storage layer through its public functions: directory resolution, file reading and
 * atomic writing, setting damaged files aside, local time ticks, and handing addresses to another
 * program. Tests that touch files work inside a TempDir, and tests that depend on the environment
 * change it through ScopedEnv, which puts the former value back when it goes out of scope.
 * Table-driven tests run rows through one check, with a label or the input printed on failure.
 * Where a failure should be logged, a LogCapture has to exist before the call, because it collects
 * only lines written during its lifetime.
 */
#include "platform/storage/storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <regex>

#include "storage_test_support.h"

namespace {

using namespace engine;
using storagetest::ScopedEnv;
using storagetest::TempDir;

// --- directories -------------------------------------------------------------

/// Every variable the resolution reads, set for one case (nullopt: unset).
struct EnvCase {
    const char* what;
    // Passed on through value_or(""), so a row without an override calls the resolver with an
    // empty string.
    std::optional<std::string> override_;
    std::optional<std::string> tucunaviDir;
    std::optional<std::string> xdg;
    std::string expected;  ///< "~" stands for the test's home directory
};

// Replaces only a leading "~", so with home "/t/home" the text "~/Imagens" becomes
// "/t/home/Imagens". Absolute paths and empty text come back unchanged.
std::string expandHome(const std::string& s, const std::string& home) {
    return s.compare(0, 1, "~") == 0 ? home + s.substr(1) : s;
}

// Resolution goes from strongest to weakest source: override, TUCUNAVI_DATA_DIR, XDG_DATA_HOME,
// then HOME. The first two are taken as the complete path, while the last two get the product name
// appended.
TEST(StorageDirectories, DataDirectoryResolution) {
    TempDir dir;
    const std::string home = dir / "home";
    // This test never creates the home folder, so the expected paths have to come from the text of
    // the variable alone.
    ScopedEnv homeEnv("HOME", home);
    const std::vector<EnvCase> cases = {
        {"override wins over everything", "/o/data", "/env/data", "/xdg", "/o/data"},
        {"trailing slash dropped", "/o/data/", std::nullopt, std::nullopt, "/o/data"},
        {"environment variable", std::nullopt, "/env/data", "/xdg", "/env/data"},
        {"XDG data home", std::nullopt, std::nullopt, "/xdg", "/xdg/Tucunavi"},
        {"XDG data home with slash", std::nullopt, std::nullopt, "/xdg/", "/xdg/Tucunavi"},
        {"relative XDG data home ignored", std::nullopt, std::nullopt, "rel/xdg", "~/.local/share/Tucunavi"},
        {"empty environment values ignored", std::nullopt, "", "", "~/.local/share/Tucunavi"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "~/.local/share/Tucunavi"},
    };
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables are set or unset afresh for each row, so neither the previous row nor the
        // shell that started the tests can influence the result.
        ScopedEnv a("TUCUNAVI_DATA_DIR", c.tucunaviDir);
        ScopedEnv b("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(resolveDataDirectory(c.override_.value_or(""), "Tucunavi"), expandHome(c.expected, home));
    }
}

TEST(StorageDirectories, ProductNameNamesTheDataFolder) {
    // This variable outranks XDG_DATA_HOME and is used without the product name, so a value left
    // in the environment would hide what the test checks.
    ScopedEnv a("TUCUNAVI_DATA_DIR", std::nullopt);
    ScopedEnv b("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(resolveDataDirectory("", "OutroJogo"), "/xdg/OutroJogo");
}

struct PicturesCase {
    const char* what;
    std::optional<std::string> override_;
    std::optional<std::string> tucunaviDir;
    std::optional<std::string> userDirsFile;  ///< contents of user-dirs.dirs; nullopt: no file
    std::string expected;                     ///< "~" stands for the test's home directory
};

TEST(StorageDirectories, PicturesDirectoryResolution) {
    TempDir dir;
    const std::string home = dir / "home";
    const std::string config = dir / "config";
    // The folder has to exist before the loop, because writeText creates only the file.
    std::filesystem::create_directories(config);
    ScopedEnv homeEnv("HOME", home);
    ScopedEnv configEnv("XDG_CONFIG_HOME", config);
    // A comment and another folder's assignment come before the pictures line, so the parser has
    // to pick its key out instead of taking the first value.
    const std::string standard =
        "# This file is written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Imagens\"\n";
    // An unusable user-dirs value is treated like a missing one and falls back to Pictures under
    // home. That covers a commented line, a relative path such as "fotos", and "$HOME/", which
    // names the home folder itself.
    const std::vector<PicturesCase> cases = {
        {"override", "/o/pics", "/env/pics", standard, "/o/pics"},
        {"environment variable", std::nullopt, "/env/pics", standard, "/env/pics"},
        {"user-dirs with $HOME", std::nullopt, std::nullopt, standard, "~/Imagens"},
        {"user-dirs with ${HOME}", std::nullopt, std::nullopt, "XDG_PICTURES_DIR=\"${HOME}/Fotos\"\n", "~/Fotos"},
        {"user-dirs absolute", std::nullopt, std::nullopt, "XDG_PICTURES_DIR=\"/mnt/fotos\"\n", "/mnt/fotos"},
        {"user-dirs commented out", std::nullopt, std::nullopt, "# XDG_PICTURES_DIR=\"/mnt/fotos\"\n", "~/Pictures"},
        {"user-dirs relative value ignored", std::nullopt, std::nullopt, "XDG_PICTURES_DIR=\"fotos\"\n",
         "~/Pictures"},
        {"user-dirs disabled (home itself)", std::nullopt, std::nullopt, "XDG_PICTURES_DIR=\"$HOME/\"\n",
         "~/Pictures"},
        {"last assignment wins", std::nullopt, std::nullopt,
         "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        {"no user-dirs file", std::nullopt, std::nullopt, std::nullopt, "~/Pictures"},
    };
    for (const PicturesCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv a("TUCUNAVI_PICTURES_DIR", c.tucunaviDir);
        // Clears the previous row's file. Without this the last row, which expects no file, would
        // still read "/b" from the row before it. Removing a file that does not exist is not an
        // error.
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (c.userDirsFile) storagetest::writeText(config + "/user-dirs.dirs", *c.userDirsFile);
        EXPECT_EQ(resolvePicturesDirectory(c.override_.value_or("")), expandHome(c.expected, home));
    }
}

TEST(StorageDirectories, UserDirsFileFoundUnderHomeConfigWithoutXdgConfigHome) {
    TempDir dir;
    const std::string home = dir / "home";
    ScopedEnv homeEnv("HOME", home);
    // With this variable unset, the lookup has to fall back to .config under HOME, which is where
    // the file is written below.
    ScopedEnv configEnv("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv picturesEnv("TUCUNAVI_PICTURES_DIR", std::nullopt);
    std::filesystem::create_directories(home + "/.config");
    storagetest::writeText(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Imagens\"\n");
    EXPECT_EQ(resolvePicturesDirectory(""), home + "/Imagens");
}

TEST(StorageDirectories, NothingIsCreatedUntilAsked) {
    TempDir dir;
    Storage storage(dir / "data", dir / "pictures", "Tucunavi");
    EXPECT_EQ(storage.dataDirectory(), dir / "data");
    EXPECT_EQ(storage.picturesDirectory(), dir / "pictures");
    // Checked after the constructor and both getters but before ensureDataDirectory(), so it shows
    // that none of those three touches the disk.
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    EXPECT_TRUE(storage.ensureDataDirectory());
    EXPECT_TRUE(directoryExists(dir / "data"));
}

TEST(StorageDirectories, EnsureDataDirectoryFailsWhenAFileIsInTheWay) {
    TempDir dir;
    storagetest::writeText(dir / "data", "x");
    // Starts before the Storage is constructed, so the single expected line covers the constructor
    // and the failed call together.
    storagetest::LogCapture log;
    Storage storage(dir / "data", dir / "pictures", "Tucunavi");
    EXPECT_FALSE(storage.ensureDataDirectory());
    EXPECT_EQ(log.lines.size(), 1u);
}

// --- files -------------------------------------------------------------------

TEST(StorageFiles, ExistenceAndReading) {
    TempDir dir;
    // The explicit length keeps the embedded zero byte; built from the literal alone, the string
    // would stop after "ab". Reading back four bytes shows that the content is not treated as C
    // text.
    storagetest::writeText(dir / "a.save", std::string("ab\0c", 4));
    std::filesystem::create_directory(dir / "sub");

    EXPECT_TRUE(fileExists(dir / "a.save"));
    EXPECT_FALSE(fileExists(dir / "sub")) << "a directory is not a file";
    EXPECT_FALSE(fileExists(dir / "none"));
    EXPECT_FALSE(fileExists(""));

    // Starts with old content, so a read that appended instead of replacing would give six bytes.
    std::vector<std::uint8_t> bytes{9, 9};
    EXPECT_EQ(readFileBytes(dir / "a.save", bytes), FileReadStatus::Ok);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b', 0, 'c'}));
    std::string error;
    EXPECT_EQ(readFileBytes(dir / "none", bytes, &error), FileReadStatus::Missing);
    // A failed read empties the buffer, so a caller cannot mistake the bytes of an earlier read
    // for this file's content.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(error.empty());
    // The path exists but cannot be read as a file, which is reported differently from a path
    // where nothing exists.
    EXPECT_EQ(readFileBytes(dir / "sub", bytes), FileReadStatus::Unreadable);
    // A path that leads through a regular file counts as Missing, since nothing can exist below a
    // file.
    EXPECT_EQ(readFileBytes(dir / "a.save/x", bytes), FileReadStatus::Missing);
}

TEST(StorageFiles, AtomicWriteReplacesWholeFile) {
    TempDir dir;
    const std::string path = dir / "x.bin";
    // The old text is longer than the new one, so overwriting in place without truncating would
    // leave its tail after "new".
    storagetest::writeText(path, "a much longer old content");
    ASSERT_TRUE(writeFileAtomic(path, {'n', 'e', 'w'}));
    EXPECT_EQ(storagetest::readText(path), "new");
    // Empty content is a valid write and leaves an empty file, not a missing one.
    ASSERT_TRUE(writeFileAtomic(path, {}));
    EXPECT_EQ(storagetest::readText(path), "");
    // The temporary file sits beside the target with ".tmp" appended, and a successful write must
    // not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(StorageFiles, AtomicWriteRefusesDirectoryPaths) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(writeFileAtomic("", {'x'}, &error));
    EXPECT_FALSE(error.empty());
    // A trailing slash leaves no file name to write to, so the path is refused just like the empty
    // one.
    EXPECT_FALSE(writeFileAtomic(dir.str() + "/", {'x'}, &error));
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(writeFileAtomic(dir / "sub", {'x'}, &error)) << "a directory is never replaced by a file";
    EXPECT_TRUE(directoryExists(dir / "sub"));
}

// The kind of a failed write decides the player's message, so each errno a write
// can leave must land in the right kind.
TEST(StorageFiles, WriteFailureKinds) {
    // A read-only file system counts as a permission problem and an exhausted quota as a lack of
    // space. Codes that fit neither group become Other.
    const std::vector<std::pair<int, FileWriteError>> cases = {
        {EACCES, FileWriteError::NoPermission}, {EPERM, FileWriteError::NoPermission},
        {EROFS, FileWriteError::NoPermission},  {ENOSPC, FileWriteError::NoSpace},
        {EDQUOT, FileWriteError::NoSpace},      {EIO, FileWriteError::Other},
        {ENOTDIR, FileWriteError::Other},       {EISDIR, FileWriteError::Other},
    };
    for (const auto& [code, kind] : cases) EXPECT_EQ(fileWriteErrorOf(code), kind) << std::strerror(code);
}

TEST(StorageFiles, FailedWritesTellTheirKind) {
    TempDir dir;
    std::string error;
    FileWriteError kind = FileWriteError::None;
    ASSERT_TRUE(writeFileAtomic(dir / "ok.bin", {'x'}, &error, &kind));
    EXPECT_EQ(kind, FileWriteError::None);

    // /sys refuses new files to everyone, root included.
    EXPECT_FALSE(writeFileAtomic("/sys/tucunavi-test.save", {'x'}, &error, &kind));
    EXPECT_EQ(kind, FileWriteError::NoPermission) << error;
    // Here the parent folder is missing as well, and the kind must still be NoPermission.
    EXPECT_FALSE(writeFileAtomic("/sys/tucunavi-test/Progresso.save", {'x'}, &error, &kind));
    EXPECT_EQ(kind, FileWriteError::NoPermission) << error;

    // A file where the folder should be is neither a permission nor a space problem.
    storagetest::writeText(dir / "folder", "x");
    // The path leads through a regular file, which the system reports as ENOTDIR; the table above
    // maps that to Other.
    EXPECT_FALSE(writeFileAtomic(dir / "folder/a.save", {'x'}, &error, &kind));
    EXPECT_EQ(kind, FileWriteError::Other) << error;
    // A directory takes the name the temporary file needs, so the write fails before the target
    // itself is involved.
    std::filesystem::create_directory(dir / "b.save.tmp");
    EXPECT_FALSE(writeFileAtomic(dir / "b.save", {'x'}, &error, &kind));
    EXPECT_EQ(kind, FileWriteError::Other) << error;
}

TEST(StorageFiles, CreateDirectories) {
    TempDir dir;
    EXPECT_TRUE(createDirectories(dir / "a/b/c"));
    EXPECT_TRUE(createDirectories(dir / "a/b/c")) << "existing is fine";
    storagetest::writeText(dir / "f", "x");
    std::string error;
    // An existing path is accepted only if it is a directory; a file in its place is a failure, as
    // is a path below that file.
    EXPECT_FALSE(createDirectories(dir / "f", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(createDirectories(dir / "f/g"));
    EXPECT_FALSE(createDirectories(""));
}

TEST(StorageFiles, RenameAsideKeepsEveryDamagedCopy) {
    TempDir dir;
    const std::string path = dir / "Progresso.save";
    storagetest::writeText(path, "first");
    const std::string a = renameAside(path, "damaged");
    ASSERT_FALSE(a.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(storagetest::readText(a), "first");
    const std::string name = std::filesystem::path(a).filename().string();
    // regex_match has to cover the whole name, so the first copy must carry just the date and
    // time, with no counter after them.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Progresso\.save\.damaged-\d{8}-\d{6})"))) << name;

    // A second damaged file within the same second must not replace the first.
    storagetest::writeText(path, "second");
    // The clock may move to the next second between the two calls, so the "-2" suffix is required
    // only when the time stamps agree. For a first name ending in "-101530", the second then ends
    // in "-101530-2". In either case both copies must survive with their own content.
    std::string b = renameAside(path, "damaged");
    if (b.substr(0, a.size()) == a) {  // same second: the suffix tells them apart
        EXPECT_EQ(b, a + "-2");
    }
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(storagetest::readText(a), "first");
    EXPECT_EQ(storagetest::readText(b), "second");

    // With nothing to rename the result is an empty string, which is also what a caller tests for
    // failure.
    EXPECT_EQ(renameAside(dir / "none", "damaged"), "");
}

// --- local time --------------------------------------------------------------

TEST(StorageTime, LocalTimeTicksFollowTheTimeZone) {
    // .NET ticks count units of 100 ns from the start of year 1. Subtracting the ticks at 1970 and
    // dividing by 10,000,000 gives seconds that can be compared with time().
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    struct Zone {
        const char* tz;
        std::int64_t offsetSeconds;  ///< local minus UTC
    };
    // POSIX zone strings count hours west of UTC as positive, the reverse of the offset stored
    // here. "<-04>4" is therefore -14400 seconds, and "<+0530>-5:30" is +19800.
    for (Zone z : {Zone{"UTC0", 0}, Zone{"<-04>4", -4 * 3600}, Zone{"<+0530>-5:30", 5 * 3600 + 1800}}) {
        SCOPED_TRACE(z.tz);
        {
            ScopedEnv tz("TZ", std::string(z.tz));
            // The C library keeps the zone it read last, so a change to TZ has to be followed by
            // tzset() before local time is asked for.
            tzset();
            // The two time() calls bracket the tick reading, so the bounds hold however slowly the
            // test runs.
            const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
            const std::int64_t ticks = localTimeTicks();
            const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
            const std::int64_t localSeconds = (ticks - kUnixEpochTicks) / 10000000LL;
            EXPECT_GE(localSeconds, before + z.offsetSeconds);
            // time() reads the coarse clock, which may still show the previous second
            // when the precise clock behind the ticks has just passed into the next.
            EXPECT_LE(localSeconds, after + 1 + z.offsetSeconds);
        }
        // Placed after the inner block, where ScopedEnv has already restored TZ, so the library
        // picks up the original zone again.
        tzset();
    }
}

TEST(StorageTime, TicksOfAKnownDateMatchDotNet) {
    // 2026-12-23 14:28:00 UTC, whose .NET ticks are 639336328800000000.
    ScopedEnv tz("TZ", std::string("UTC0"));
    tzset();
    const std::int64_t ticks = localTimeTicks();
    const std::int64_t unixNow = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t known = 639336328800000000LL;
    const std::int64_t knownUnix = 1798036080LL;
    // Compares the distance from the known date in both units. unixNow holds whole seconds while
    // the ticks carry fractions, so the tolerance is 2e7 ticks, or two seconds.
    EXPECT_NEAR(static_cast<double>(ticks - known), static_cast<double>((unixNow - knownUnix) * 10000000LL), 2e7);
    tzset();
}

// --- opening addresses -------------------------------------------------------

TEST(StorageAddress, OnlyWebAndMailAddressesAreAccepted) {
    struct Case {
        // A std::string rather than a C string, because one row contains a zero byte that has to
        // reach the function.
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://www.example.com/jogo", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:contato@example.com", true},
        {"http://", false},
        {"mailto:", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"xterm -e sh", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--", false},
        {std::string("http://example.com/\0x", 21), false},
        {" http://example.com", false},
        {"httpx://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableAddress(c.url), c.accepted) << c.url;
}

TEST(StorageAddress, RefusedAddressIsLoggedAndNothingStarts) {
    storagetest::LogCapture log;
    EXPECT_FALSE(openAddress("file:///etc/passwd"));
    EXPECT_FALSE(openAddress("sh -c 'rm -rf ~'\nforged log line"));
    // An ASSERT, because the lines below index both entries and must not run if one is absent.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("file:///etc/passwd"), std::string::npos);
    EXPECT_EQ(log.lines[1].text.find('\n'), std::string::npos) << "control characters never reach the log";
}

TEST(StorageAddress, LaunchDetachedReportsWhetherTheProgramStarted) {
    // `true` stands in for xdg-open: it starts and exits at once.
    EXPECT_TRUE(launchDetached({"true", "https://example.com"}));
    // A program that cannot be executed has to be reported to the caller, even though the launch
    // is detached.
    EXPECT_FALSE(launchDetached({"/nonexistent/tucunavi-opener"}));
    EXPECT_FALSE(launchDetached({}));
    EXPECT_FALSE(launchDetached({""}));
}

TEST(StorageAddress, ArgumentReachesTheProgramUnchangedWithoutAShell) {
    TempDir dir;
    const std::string marker = dir / "touched";
    // If a shell were involved, the text after ';' would run and create the marker.
    EXPECT_TRUE(launchDetached({"true", "https://x.example/;touch " + marker}));
    // Shows that a launched program really can create a file here; without it, the missing marker
    // would prove nothing.
    EXPECT_TRUE(launchDetached({"touch", marker + "-direct"}));
    // The detached child may still be running: wait for its file, without timing anything.
    for (int i = 0; i < 10000 && !std::filesystem::exists(marker + "-direct"); ++i) ::usleep(1000);
    EXPECT_TRUE(std::filesystem::exists(marker + "-direct"));
    // Checked after the wait, since a launch returns before its child has necessarily done its
    // work.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
