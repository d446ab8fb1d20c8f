/*
 * Resolves a data file by building an ordered list of candidate directories on each call and
 * walking it twice, first for the file and then for a directory that merely exists.
 */
#include "catalog/data_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Candidatos() {
    std::vector<fs::path> dirs;
    std::error_code ec;
    // With an error code a failed read does not throw; this candidate is just left out.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) dirs.push_back(exe.parent_path() / ".." / ".." / "data");
#ifdef TUCUNAVI_DATA_DIR
    dirs.emplace_back(TUCUNAVI_DATA_DIR);
#endif
    if (const char* env = std::getenv("TUCUNAVI_CONTENT_DIR"); env && *env) dirs.emplace_back(env);
    return dirs;
}

}  // namespace

std::string dataPath(const std::string& relative) {
    const std::vector<fs::path> dirs = Candidatos();
    std::error_code ec;
    for (const auto& d : dirs)
        if (fs::exists(d / relative, ec)) return (d / relative).lexically_normal().string();
    for (const auto& d : dirs)
        if (fs::is_directory(d, ec)) return (d / relative).lexically_normal().string();
    // No candidate exists as a directory: the first one still gives a path to report.
    return dirs.empty() ? relative : (dirs.front() / relative).lexically_normal().string();
}
