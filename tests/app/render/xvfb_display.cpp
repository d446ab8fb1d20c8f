#include "xvfb_display.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <thread>

namespace test_support {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

/// The server pid written in an X lock file, or -1.
int lockOwner(const std::string& lock) {
    std::ifstream in(lock);
    int pid = -1;
    in >> pid;
    return in ? pid : -1;
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
    if (!exists("/usr/bin/Xvfb")) {
        error_ = "Xvfb is not installed";
        return;
    }
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = d;
    }
    for (int n = 150; n < 198 && pid_ < 0; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (exists(lock) || exists(socket)) continue;
        const std::string display = ":" + std::to_string(n);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            ::execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid < 0) {
            error_ = "fork failed";
            return;
        }
        // Wait up to 10 s for the socket; a lost race for the display makes Xvfb exit early.
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            // The socket alone could be another test's server that won the race
            // for this display; the lock file names the server that owns it.
            if (exists(socket) && lockOwner(lock) == pid) {
                pid_ = pid;
                name_ = display;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid_ < 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    if (pid_ < 0) {
        error_ = "no free display for Xvfb";
        return;
    }
    ::setenv("DISPLAY", name_.c_str(), 1);
    ready_ = true;
}

void keepGlDriversLoaded() {
    for (const char* name : {"swrast_dri.so", "kms_swrast_dri.so", "libgallium_dri.so"}) {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/dri/") + name;
        ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // only marks a loaded one
    }
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (hadDisplay_)
        ::setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace test_support
