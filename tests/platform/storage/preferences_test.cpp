/*
 * Exercises a key-value store of ints and floats that lives in one file. A set call changes memory
 * and writes the file at once, so a second store opened on the same path shows what reached the
 * disk. A file that can't be understood is moved aside under a new name, reported, and the store
 * starts empty. The fixture supplies a fresh directory and captured log lines, which several
 * checks count.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/serializer.h"
#include "storage_test_support.h"

namespace {

using namespace engine;
using storagetest::TempDir;

/// A preferences file in a fresh directory, with log lines captured.
class PreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    storagetest::LogCapture log;
    // Built from dir, so dir has to be declared first: members are initialised in the order of
    // their declaration.
    std::string path = dir / "data/Preferencias.prefs";

    /// Files in the data directory other than the preferences file itself.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        std::error_code ec;
        // With an error code the iterator starts at its end instead of throwing when the directory
        // is missing, so the result is then empty.
        for (const auto& e : std::filesystem::directory_iterator(dir / "data", ec))
            if (e.path().string() != path) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(PreferencesTest, FreshStoreReadsZeroAndCreatesNoFile) {
    Preferences prefs(path);
    for (const char* key : {"EmViagem", "Sentido", "BalsaAcoplada_X", "Galões", ""}) {
        EXPECT_EQ(prefs.getInt(key), 0) << key;
        EXPECT_EQ(prefs.getFloat(key), 0.0f) << key;
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
    // Neither opening nor reading may create the file; that waits for the first write.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        Preferences prefs(path);
        prefs.setInt("Sentido", -1);
        prefs.setInt("Galões", 12);
        prefs.setFloat("BalsaAcoplada_X", -1234.5f);
        prefs.setFloat("BalsaAcoplada_Y", 359.75f);
    }
    // The first store went out of scope above, so these values can come only from the file.
    Preferences again(path);
    EXPECT_EQ(again.getInt("Sentido"), -1);
    EXPECT_EQ(again.getInt("Galões"), 12);
    EXPECT_EQ(again.getInt("Galoes"), 0) << "keys are compared exactly";
    EXPECT_EQ(again.getFloat("BalsaAcoplada_X"), -1234.5f);
    EXPECT_EQ(again.getFloat("BalsaAcoplada_Y"), 359.75f);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, EverySetIsOnDiskAtOnce) {
    Preferences writer(path);
    writer.setInt("EmViagem", 1);
    // The writer is still alive here, so the value can't have been saved by its destructor.
    EXPECT_EQ(Preferences(path).getInt("EmViagem"), 1);
    writer.setFloat("BalsaDesacoplada_Z", 7.5f);
    EXPECT_EQ(Preferences(path).getFloat("BalsaDesacoplada_Z"), 7.5f);
    EXPECT_TRUE(writer.lastWriteSucceeded());
}

TEST_F(PreferencesTest, AKeyReadsOnlyWithTheTypeItWasWrittenWith) {
    struct Case {
        const char* what;
        bool writeInt;
        int intValue;
        float floatValue;
        int expectInt;
        float expectFloat;
    };
    const std::vector<Case> cases = {
        {"int read as float is 0.0", true, 7, 0, 7, 0.0f},
        {"float read as int is 0", false, 0, 2.5f, 0, 2.5f},
        {"integral float read as int is still 0", false, 0, 3.0f, 0, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The cases share one key and one file, so the second also replaces an int left by the
            // first.
            Preferences prefs(path);
            if (c.writeInt)
                prefs.setInt("k", c.intValue);
            else
                prefs.setFloat("k", c.floatValue);
            // No conversion takes place: a stored int 7 reads as 7 through getInt and as the
            // default 0 through getFloat.
            EXPECT_EQ(prefs.getInt("k"), c.expectInt);
            EXPECT_EQ(prefs.getFloat("k"), c.expectFloat);
        }
        Preferences reread(path);  // the file keeps the type too
        EXPECT_EQ(reread.getInt("k"), c.expectInt);
        EXPECT_EQ(reread.getFloat("k"), c.expectFloat);
    }
}

TEST_F(PreferencesTest, WritingTheOtherTypeReplacesTheValue) {
    Preferences prefs(path);
    prefs.setInt("k", 5);
    prefs.setFloat("k", 1.25f);
    // One key holds one value, so the float pushes the int out instead of standing beside it.
    EXPECT_EQ(prefs.getInt("k"), 0);
    EXPECT_EQ(prefs.getFloat("k"), 1.25f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreSaved) {
    {
        Preferences prefs(path);
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setFloat("c", 3.0f);
        prefs.deleteKey("a");
        // Deleting an absent key has to leave the others alone.
        prefs.deleteKey("missing");
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_TRUE(prefs.hasKey("b"));
        EXPECT_TRUE(prefs.hasKey("c"));
    }
    {
        Preferences prefs(path);
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.getInt("b"), 2);
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("b"));
    }
    // A new store is needed for this check, because a deletion that stayed in memory would bring b
    // and c back on the next start.
    Preferences prefs(path);
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_FALSE(prefs.hasKey("c"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const std::string& p) { storagetest::writeText(p, "not preferences at all"); }},
        {"empty file", [](const std::string& p) { storagetest::writeText(p, ""); }},
        {"truncated",
         [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 3); }},
        {"record of another class",
         [](const std::string& p) { ASSERT_TRUE(writeRecordFile(p, SerialRecord{"DadosGerais", {}})); }},
        {"a text value",
         [](const std::string& p) {
             // The record is well formed and has the right class, but the store holds only ints
             // and floats, so one text makes the whole file count as damaged.
             SerialRecord r{"Preferencias", {SerialField{"k", std::optional<std::string>("x")}}};
             ASSERT_TRUE(writeRecordFile(p, r));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the copy kept by the case before, since exactly one is expected below.
        std::filesystem::remove_all(dir / "data");
        Preferences(path).setInt("Sentido", -1);
        c.damage(path);
        // Has to be read before the store opens, because opening moves the file away.
        const std::string damaged = storagetest::readText(path);
        log.lines.clear();

        Preferences prefs(path);
        EXPECT_EQ(prefs.getInt("Sentido"), 0);
        EXPECT_FALSE(prefs.hasKey("Sentido"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.lines[0].text.find(aside[0]), std::string::npos) << "the log names the kept copy";
        EXPECT_EQ(storagetest::readText(aside[0]), damaged) << "the damaged bytes are kept as they were";
        // The old name is free after the move; a file appears there again only with the next
        // write.
        EXPECT_FALSE(std::filesystem::exists(path));

        // The store works normally afterwards, and the kept copy stays.
        prefs.setInt("Sentido", 1);
        EXPECT_EQ(Preferences(path).getInt("Sentido"), 1);
        // Reopening the rewritten file sets nothing aside, so the count stays at one.
        EXPECT_EQ(asideFiles().size(), 1u);
    }
}

TEST_F(PreferencesTest, FailedWriteIsLoggedAndKeepsTheValueInMemory) {
    std::filesystem::create_directories(dir / "data");
    storagetest::writeText(dir / "blocker", "x");
    // The blocker is a plain file, so no directory can exist below it and a write to this path
    // fails.
    Preferences prefs(dir / "blocker/Preferencias.prefs");
    prefs.setInt("k", 4);
    EXPECT_FALSE(prefs.lastWriteSucceeded());
    EXPECT_EQ(prefs.getInt("k"), 4);
    // Opening, one failed set and the reads make one log line in total.
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace

namespace {

TEST_F(PreferencesTest, DamagedFileIsReportedOnceWithWhereItWent) {
    Preferences(path).setInt("Sentido", 1);
    std::filesystem::resize_file(path, 5);
    log.lines.clear();

    // The second argument becomes part of the kept copy's name, after the file name and before a
    // dash.
    Preferences prefs(path, "danificado");
    Preferences::LoadProblem p = prefs.takeLoadProblem();
    ASSERT_TRUE(p.happened);
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(p.asidePath, aside[0]);
    EXPECT_NE(aside[0].find("Preferencias.prefs.danificado-"), std::string::npos) << aside[0];
    EXPECT_FALSE(p.reason.empty());
    // Taking the problem also clears it, so a second call has nothing to report.
    EXPECT_FALSE(prefs.takeLoadProblem().happened) << "told once";

    // The damaged file was moved and nothing has been written since, so no file is at this path
    // now.
    EXPECT_FALSE(Preferences(path).takeLoadProblem().happened) << "a missing file is no problem";
}

}  // namespace
