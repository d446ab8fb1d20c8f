// The engine's log: one line per event, to standard error and to an optional sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// How serious a log line is.
enum class LogLevel { Info, Warning, Error };

namespace log {
void info(const std::string& message);
void warning(const std::string& message);
void error(const std::string& message);
void write(LogLevel level, const std::string& message);
/// Replaces the sink (tests capture lines); returns the previous one.
using Sink = std::function<void(LogLevel, const std::string&)>;
Sink setSink(Sink sink);
/// Standard error output on or off (tests keep it quiet).
void setEcho(bool echo);
}  // namespace log

}  // namespace engine
