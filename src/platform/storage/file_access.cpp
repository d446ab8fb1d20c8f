// File helpers of the storage layer. Plain POSIX calls: the atomic write needs
// fsync and rename, which the C++ streams do not offer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/storage/storage.h"

namespace engine {

namespace {

std::string errnoText(int code) { return std::strerror(code); }

// Callers may pass a null `error` when they need no text.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// "a/b" gives "a" and "/b" gives "/", while a bare "b" gives an empty string that stands for the
// current directory.
std::string parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken and repeats an
// interrupted call. On false, errno still holds the cause for the caller.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing that is
// already written, so it is not reported.
void syncDirectory(const std::string& dir) {
    // The empty result of parentOf has to become ".", as open refuses an empty path.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// lstat does not follow links, so a dangling link counts as taken. So does a path that fails with
// an error other than ENOENT: the plain rename in renameAside would replace whatever is there.
bool pathTaken(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

// stat follows links, so a link to a regular file counts as a file.
bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createDirectories(const std::string& path, std::string* error) {
    if (path.empty()) {
        setError(error, "empty directory path");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by the directory being there, not by `ec`, so one that already existed or
    // that another process just made is fine.
    if (directoryExists(path)) return true;
    setError(error, ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

// Reads the whole file into `bytes`, which is left empty on every failure, and sorts the failures
// so that a caller can tell an absent file from one it may not open.
FileReadStatus readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // errno is copied at once because building the message can change it.
        int code = errno;
        setError(error, errnoText(code));
        // ENOTDIR means that a parent in the path is a file, so nothing can exist at this path.
        if (code == ENOENT || code == ENOTDIR) return FileReadStatus::Missing;
        return (code == EACCES || code == EPERM) ? FileReadStatus::NoPermission : FileReadStatus::Unreadable;
    }
    struct stat st;
    // open also succeeds on a directory when reading, so the type is checked on the open
    // descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, "not a regular file");
        return FileReadStatus::Unreadable;
    }
    // The size is just a hint for the allocation; the loop reads until read returns 0, so a file
    // that changes length meanwhile is still read to its end.
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            bytes.clear();
            setError(error, errnoText(code));
            return FileReadStatus::Unreadable;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return FileReadStatus::Ok;
}

// A read-only file system counts as a permission problem, and an exhausted quota as lack of space.
FileWriteError fileWriteErrorOf(int errnoValue) {
    switch (errnoValue) {
        case EACCES:
        case EPERM:
        case EROFS:
            return FileWriteError::NoPermission;
        case ENOSPC:
        case EDQUOT:
            return FileWriteError::NoSpace;
        default:
            return FileWriteError::Other;
    }
}

// Writes the bytes to a temporary file, flushes and closes it, then renames it over `path`.
// Another reader sees either the old content or the complete new one.
bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error,
                     FileWriteError* kind) {
    if (kind) *kind = FileWriteError::None;
    auto setKind = [&](int code) {
        if (kind) *kind = fileWriteErrorOf(code);
    };
    if (path.empty() || path.back() == '/') {
        setError(error, "not a file path: \"" + path + "\"");
        if (kind) *kind = FileWriteError::Other;
        return false;
    }
    const std::string dir = parentOf(path);
    if (!dir.empty() && !directoryExists(dir)) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!directoryExists(dir)) {
            setError(error, "cannot create directory " + dir + ": " +
                                (ec ? ec.message() : std::string("a file is in the way")));
            // When no error code was given, ENOTDIR stands in, and fileWriteErrorOf turns that
            // into Other.
            setKind(ec ? ec.value() : ENOTDIR);
            return false;
        }
    }
    // The temporary file sits beside the target because rename cannot cross file systems. O_TRUNC
    // drops whatever an interrupted write left under that name.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        int code = errno;
        setError(error, "cannot create " + temp + ": " + errnoText(code));
        setKind(code);
        return false;
    }
    // From here on the temporary file is ours; any failure removes it and the
    // previous file at `path` is never touched.
    auto fail = [&](const std::string& what, int code) {
        setError(error, what + " " + temp + ": " + errnoText(code));
        setKind(code);
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        int code = errno;
        ::close(fd);
        return fail("cannot write", code);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an empty or partial file.
    if (::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        return fail("cannot flush", code);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int code = errno;
        setError(error, "cannot replace " + path + ": " + errnoText(code));
        setKind(code);
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(dir);
    return true;
}

// Returns the new path, or an empty string when the file could not be moved. A second file set
// aside within the same second gets "-2" after the stamp, the next "-3", up to 1000.
std::string renameAside(const std::string& path, const std::string& suffix) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + "." + suffix + "-" + stamp;
    for (int n = 1; n <= 1000; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        // RENAME_NOREPLACE closes the gap between looking and moving; some file
        // systems lack it, and then a look before the plain rename must do.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS mean that the flag is not supported. Other errors, such as a missing
        // source, would recur with each candidate name, so the search ends here.
        if (errno != EINVAL && errno != ENOSYS) return {};
        if (pathTaken(candidate)) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        return {};
    }
    return {};
}

std::int64_t localTimeTicks() {
    // Ticks between 0001-01-01 and 1970-01-01 in the proleptic Gregorian calendar.
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::time_t seconds = ts.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC: one hour ahead adds 3600.
    const std::int64_t localSeconds = static_cast<std::int64_t>(seconds) + local.tm_gmtoff;
    // A tick is 100 ns, so a second holds 10,000,000 of them and the nanoseconds are divided by
    // 100.
    return kUnixEpochTicks + localSeconds * 10000000LL + ts.tv_nsec / 100;
}

}  // namespace engine
