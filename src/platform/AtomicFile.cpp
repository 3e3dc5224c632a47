/*
 * Writes a file whole by filling a temporary file beside it, syncing it, renaming it over the
 * target and then syncing the folder. The public calls first resolve symbolic links with
 * followLinks and then hand the final path to replaceFile, which uses createTemporary and
 * writeAll. updateFileAtomically holds an exclusive flock on "<target>.lock" across its read,
 * change and replace, so updates that take the same lock run one after another. FileDescriptor
 * closes descriptors on every early return unless they were released.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvane {
namespace {

// Reads errno, so callers build the Error before any close or unlink that could overwrite errno.
Error systemError(const std::string& what, const std::filesystem::path& path) {
    return Error{what + " " + path.string() + ": " + std::strerror(errno)};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor back so the caller can close it and check the result; after that the
    // destructor does nothing.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than offered, so the written prefix is dropped and the rest
    // retried; EINTR retries without losing progress, and empty input returns true with no write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a path finally names once symbolic links are followed.
Result<std::filesystem::path> followLinks(std::filesystem::path path) {
    // Forty hops at most, so a cycle of links ends in an error instead of looping forever.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        // A path that does not exist, or whose status cannot be read, ends the walk and is
        // returned as it is, so a missing file is created at that path.
        if (!std::filesystem::is_symlink(path, error))
            return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return Error{"cannot follow the link " + path.string() + ": " + error.message()};
        // A relative target resolves against the link's own folder: a link /data/a pointing at b
        // gives /data/b.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return Error{"too many levels of links at " + path.string()};
}

// A new temporary file beside `path`, created exclusively (O_EXCL) and never through a link
// (O_NOFOLLOW), under a name no other writer uses.
Result<std::pair<std::filesystem::path, int>> createTemporary(const std::filesystem::path& path,
                                                              mode_t mode) {
    // Shared by all calls; the atomic increment gives each attempt in this process its own suffix,
    // and the process id keeps separate processes apart.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Only EEXIST leads to another try with the next counter value; any other failure stops at
    // once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temporary = path;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                     std::to_string(counter++);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return std::pair{temporary, fd};
        if (errno != EEXIST)
            return systemError("cannot create", temporary);
    }
    return Error{"cannot create a temporary file beside " + path.string()};
}

Status replaceFile(const std::filesystem::path& path, std::string_view bytes,
                   const AtomicWriteHooks& hooks) {
    // A new file gets 0644; an existing file keeps its permission bits, including the special ones
    // masked by 07777. open still applies the process umask.
    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;

    Result<std::pair<std::filesystem::path, int>> created = createTemporary(path, mode);
    if (!created)
        return Error{created.error()};
    const std::filesystem::path temporary = created.value().first;
    FileDescriptor fd(created.value().second);
    // The fsync puts the new content on disk before the name points at it; otherwise a crash after
    // the rename could leave an empty or partial file under the real name.
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        // The error is built before close and unlink so that errno still describes the failed
        // write or sync.
        Error e = systemError("cannot write", temporary);
        ::close(fd.release());
        ::unlink(temporary.c_str());
        return e;
    }
    // close can report a deferred write error, so its result is checked here.
    if (::close(fd.release()) != 0) {
        Error e = systemError("cannot close", temporary);
        ::unlink(temporary.c_str());
        return e;
    }
    // A false return leaves the temporary file in place, as a crash at this point would.
    if (hooks.beforeRename && !hooks.beforeRename(temporary))
        return Error{"write of " + path.string() + " abandoned before rename"};
    // The temporary file sits in the same folder, so the rename stays on one filesystem and
    // replaces the target in a single step.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Error e = systemError("cannot replace", path);
        ::unlink(temporary.c_str());
        return e;
    }
    // Make the rename itself durable; the new content is in place, but a crash could still
    // bring the old file back, so a failure here is reported too.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    // The folder is opened read-only only so that its directory entry can be synced.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        return systemError("cannot sync the folder", folder);
    return {};
}

} // namespace

Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const AtomicWriteHooks& hooks) {
    // The link is resolved first so that the rename replaces the link's target and the link itself
    // stays.
    Result<std::filesystem::path> target = followLinks(path);
    if (!target)
        return Error{target.error()};
    return replaceFile(target.value(), bytes, hooks);
}

Status updateFileAtomically(const std::filesystem::path& path,
                            const std::function<std::string(std::string_view current)>& change,
                            const AtomicWriteHooks& hooks) {
    Result<std::filesystem::path> target = followLinks(path);
    if (!target)
        return Error{target.error()};
    // The lock is named after the resolved target, so callers reaching one file through different
    // links share one lock.
    std::filesystem::path lockPath = target.value();
    lockPath += ".lock";
    // The lock file is created when missing, never through a link, and is never removed.
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (lock.get() < 0)
        return systemError("cannot lock", lockPath);
    // Blocks until every other holder releases the lock; an interrupted wait is retried.
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return systemError("cannot lock", lockPath);

    std::string current;
    std::error_code error;
    // When exists returns false (the file is missing, or its status cannot be read), `current`
    // stays empty.
    if (std::filesystem::exists(target.value(), error)) {
        Result<std::string> existing = readWholeFile(target.value());
        if (!existing)
            return Error{existing.error()}; // never replace a file we could not read
        current = std::move(existing).value();
    }
    // `change` runs while the lock is held, and the lock lasts through the rename and the folder
    // sync; it is released when `lock` is destroyed on return.
    return replaceFile(target.value(), change(current), hooks); // `lock` closes: unlocked
}

Result<std::string> readWholeFile(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return systemError("cannot open", path);
    std::string content;
    // The 64 KiB buffer sits on the stack; reading goes on until read returns 0 at end of file.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemError("cannot read", path);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

Status appendToFile(const std::filesystem::path& path, std::string_view bytes) {
    // With O_APPEND every write lands at the current end of the file; nothing is synced or
    // replaced atomically, and a new file gets 0644.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return systemError("cannot open", path);
    if (!writeAll(fd.get(), bytes))
        return systemError("cannot write", path);
    return {};
}

} // namespace zorvane
