/*
 * Turns the command line into an Options value or a one-line error, and later turns those Options
 * into the engine's WorldConfig. The argc/argv overload drops the program name and hands over to
 * the vector overload, which walks the arguments once from left to right and stops at the first
 * error. A value option given twice keeps its last value. Numbers and sizes go through two helpers
 * that write their outputs only on success, so a rejected value leaves the defaults in place. The
 * usage text is written by hand: a new option needs both a branch in the parser and a line there.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace app {
namespace {

// Window sizes outside this range are typing mistakes, not screens.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

// Accepts decimal digits and nothing else. The checks before strtoull matter because that function
// skips leading spaces and takes a sign: it would read "-1" as 18446744073709551615.
bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtoull reports overflow through errno but does not clear it on success, so an old ERANGE
    // would reject a good number. 18446744073709551616, one past the largest value, sets it.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720. "1280x" fails on its empty second half,
// and "1280x720x2" fails because "720x2" is not all digits.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    std::uint64_t a = 0, b = 0;
    if (!parseUnsigned(text.substr(0, x), a) || !parseUnsigned(text.substr(x + 1), b)) return false;
    // The range is checked on the 64-bit values, before the casts to int could cut a huge number
    // down to a plausible one.
    if (a < kMinSide || b < kMinSide || a > kMaxSide || b > kMaxSide) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

engine::WorldConfig Options::worldConfig() const {
    engine::WorldConfig c;
    c.dataDirectory = dataDirectory;
    c.picturesDirectory = picturesDirectory;
    // Without --seed the default in WorldConfig stays. A seed of 0 counts as given, which is why
    // the option is an optional and not a plain number.
    if (seed) c.seed = *seed;
    c.screenWidth = width;
    c.screenHeight = height;
#ifdef TUCUNAVI_VERSION
    c.appVersion = TUCUNAVI_VERSION;
#endif
    return c;
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names with two dashes are split, and at the first '=': "--data-dir=a=b" gives the
        // name "--data-dir" and the value "a=b". "-h=1" stays whole and ends as an unknown option.
        if (name.rfind("--", 0) == 0) {
            auto eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        auto flag = [&]() {
            if (inlineValue) r.error = "option " + name + " takes no value";
            return r.ok();
        };
        // Takes the text after '=' if there was one, otherwise the next argument. Advancing i
        // makes the loop skip that argument, even if it starts with a dash: after "--script
        // --demo" the script path is "--demo".
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                r.error = "option " + name + " needs a value";
                return false;
            }
            if (out.empty()) r.error = "option " + name + " needs a non-empty value";
            return r.ok();
        };

        std::string v;
        if (name == "--headless") {
            if (flag()) o.headless = true;
        } else if (name == "--fullscreen") {
            if (flag()) o.fullscreen = true;
        } else if (name == "--version") {
            if (flag()) o.showVersion = true;
        } else if (name == "--help" || name == "-h") {
            if (flag()) o.showHelp = true;
        } else if (name == "--demo") {
            if (flag()) o.demo = true;
        } else if (name == "--script") {
            if (value(v)) o.scriptPath = v;
        } else if (name == "--data-dir") {
            if (value(v)) o.dataDirectory = v;
        } else if (name == "--pictures-dir") {
            if (value(v)) o.picturesDirectory = v;
        } else if (name == "--render-catalog") {
            if (value(v)) o.renderCatalogDirectory = v;
        } else if (name == "--render-world") {
            if (value(v)) o.renderWorldDirectory = v;
        } else if (name == "--seed") {
            std::uint64_t s = 0;
            if (value(v)) {
                if (parseUnsigned(v, s))
                    o.seed = s;
                else
                    r.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
            }
        } else if (name == "--size") {
            if (value(v) && !parseSize(v, o.width, o.height))
                r.error = "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) +
                          " to " + std::to_string(kMaxSide) + ", not '" + v + "'";
        } else if (name == "--frames") {
            std::uint64_t n = 0;
            if (value(v)) {
                // Options keeps the count signed, so anything above 9223372036854775807 is refused
                // before the cast. 0 is accepted.
                if (parseUnsigned(v, n) && n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    o.frames = static_cast<std::int64_t>(n);
                else
                    r.error = "--frames needs a whole number of frames, not '" + v + "'";
            }
        } else if (name.rfind("-", 0) == 0) {
            r.error = "unknown option " + name;
        } else {
            r.error = "unexpected argument '" + name + "'";
        }
        // Leaving at once keeps the first error from being overwritten by a later one.
        if (!r.ok()) return r;
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.demo && !o.scriptPath.empty()) r.error = "--demo plays its own script and takes no --script";
    return r;
}

ParseResult parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::string usageText() {
    return "usage: tucunavi [options]\n"
           "  --headless          run without a window, at a fixed frame time of 1/60 s\n"
           "  --script FILE       run an automation script (see docs/automation.md)\n"
           "  --demo              watch a voyage sail itself: a new player's riverboat piloted\n"
           "                      from Manaus down the river (in a new temporary data directory\n"
           "                      unless --data-dir names an empty one)\n"
           "  --data-dir DIR      keep save files and preferences in DIR\n"
           "  --pictures-dir DIR  put screenshots under DIR\n"
           "  --seed N            seed of the random generator\n"
           "  --size WxH          window (or headless screen) size in pixels, default 1280x720\n"
           "  --fullscreen        open the window full screen\n"
           "  --frames N          stop after N frames\n"
           "  --render-catalog DIR  write one PNG per catalog vessel into DIR, then exit\n"
           "  --render-world DIR  write aerial pictures of the river world into DIR, then exit\n"
           "  --version           print the version and exit\n"
           "  --help              print this text and exit\n";
}

std::string versionText() {
#ifdef TUCUNAVI_VERSION
    return std::string("Tucunavi ") + TUCUNAVI_VERSION;
#else
    return "Tucunavi";
#endif
}

}  // namespace app
