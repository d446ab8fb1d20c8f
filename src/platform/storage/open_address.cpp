// Opening an address: the address comes from outside input, so only web and
// mail addresses are accepted, and they reach xdg-open as one argument of
// execvp, never through a shell.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace engine {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Control characters would forge extra log lines; long texts are cut.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 200)) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > 200) out += "...";
    return out;
}

}  // namespace

bool isOpenableAddress(const std::string& url) {
    std::size_t schemeLength = 0;
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (startsWithNoCase(url, scheme)) schemeLength = std::strlen(scheme);
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // Everything the children need is prepared before fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec) with nothing written.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // The intermediate child exits at once, so the opener is adopted by
        // init and never becomes a zombie of the game.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, STDIN_FILENO);
                if (devnull > STDERR_FILENO) ::close(devnull);
            }
            ::execvp(args[0], args.data());
            int code = errno;
            ssize_t ignored = ::write(report[1], &code, sizeof code);
            (void)ignored;
            ::_exit(127);
        }
        int code = grandchild < 0 ? errno : 0;
        if (grandchild < 0) {
            ssize_t ignored = ::write(report[1], &code, sizeof code);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return n == 0;
}

bool openAddress(const std::string& url) {
    if (!isOpenableAddress(url)) {
        log::warning("storage: refused to open \"" + printable(url) +
                     "\": only http://, https:// and mailto: addresses are opened");
        return false;
    }
    if (!launchDetached({"xdg-open", url})) {
        log::warning("storage: could not start xdg-open for " + printable(url));
        return false;
    }
    return true;
}

}  // namespace engine
