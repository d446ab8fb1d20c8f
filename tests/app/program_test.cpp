// The tucunavi program itself: exit statuses and what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../platform/core/test_world.h"

namespace {

// Starts the built program through the shell and checks its exit status and what it wrote to each
// output stream. The fixture's run() sends both streams to files in a temporary folder, waits for
// the program to end and reads the files back into a Result. Scripts and the program's data
// directory live in that same folder.
struct Result {
    int status = -1;
    std::string out, err;
};

class ProgramTest : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    // `args` goes into the shell command as it stands, so callers put their own quotes round
    // paths. Each run overwrites the two output files, which is why their text is copied into the
    // Result.
    Result run(const std::string& args) {
        std::string out = dir.str() + "/out.txt", err = dir.str() + "/err.txt";
        // DISPLAY is removed for the child alone, so the test without a display behaves the same
        // when started from a desktop.
        std::string cmd = std::string("env -u DISPLAY '") + TUCUNAVI_PROGRAM + "' " + args + " >'" + out + "' 2>'" +
                          err + "'";
        int raw = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. An abnormal end becomes -1, which no test expects.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    // The file name is fixed, so a second call replaces the first script; use it only once the
    // earlier run has ended.
    std::string script(const std::string& text) {
        std::string path = dir.str() + "/roteiro.txt";
        std::ofstream(path) << text;
        return path;
    }
    std::string dataDir() const { return "--data-dir '" + dir.str() + "/dados'"; }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(ProgramTest, BadOptionGivesOneLineAndUsageWithStatusTwo) {
    Result r = run("--windowed");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("tucunavi: unknown option --windowed\nusage: tucunavi [options]\n", 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(ProgramTest, VersionAndHelpPrintAndExit) {
    Result v = run("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("Tucunavi ", 0), 0u) << v.out;
    Result h = run("--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("--headless"), std::string::npos);
}

TEST_F(ProgramTest, HeadlessScriptStatuses) {
    Result ok = run("--headless " + dataDir() + " --script '" + script("wait 3\nexpect-scene Iniciando\nquit\n") + "'");
    EXPECT_EQ(ok.status, 0) << ok.err;
    // Script lines count from 1: the failing click is the second line, as the message checked
    // below says.
    Result failed = run("--headless " + dataDir() + " --script '" + script("wait 2\nclick Nada\n") + "'");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("line 2: no active widget shows or is named 'Nada'\n"), std::string::npos) << failed.err;
}

TEST_F(ProgramTest, NoDisplayIsAPlainMessageAndStatusOne) {
    Result r = run(dataDir() + " --frames 1");
    EXPECT_EQ(r.status, 1);
    // "cannot open the window: ...", or "this build has no window" without the renderer
    EXPECT_EQ(r.err.rfind("tucunavi: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("window"), std::string::npos) << r.err;
}
