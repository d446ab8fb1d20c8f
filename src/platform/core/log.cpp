/*
 * Passes each log line to standard error while echo is on, then to the sink if one is set; the two
 * settings are shared by every caller.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine::log {

namespace {
// Built on first use, so logging during another file's static initialisation finds a constructed
// sink.
Sink& sink() {
    static Sink s;
    return s;
}
bool& echo() {
    static bool e = true;
    return e;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void write(LogLevel level, const std::string& message) {
    if (echo()) std::fprintf(stderr, "[tucunavi] %s: %s\n", levelName(level), message.c_str());
    if (sink()) sink()(level, message);
}
void info(const std::string& m) { write(LogLevel::Info, m); }
void warning(const std::string& m) { write(LogLevel::Warning, m); }
void error(const std::string& m) { write(LogLevel::Error, m); }

Sink setSink(Sink s) {
    // Moved out before being overwritten, so the caller can restore it.
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}
void setEcho(bool e) { echo() = e; }

}  // namespace engine::log
