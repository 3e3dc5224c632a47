#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvane {
namespace {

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
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes) {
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

} // namespace

Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const AtomicWriteHooks& hooks) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;

    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (fd.get() < 0)
        return systemError("cannot create", temporary);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        Error e = systemError("cannot write", temporary);
        ::close(fd.release());
        ::unlink(temporary.c_str());
        return e;
    }
    if (::close(fd.release()) != 0) {
        Error e = systemError("cannot close", temporary);
        ::unlink(temporary.c_str());
        return e;
    }
    if (hooks.beforeRename && !hooks.beforeRename(temporary))
        return Error{"write of " + path.string() + " abandoned before rename"};
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Error e = systemError("cannot replace", path);
        ::unlink(temporary.c_str());
        return e;
    }
    // Make the rename itself durable; the new content is in place, but a crash could still
    // bring the old file back, so a failure here is reported too.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        return systemError("cannot sync the folder", folder);
    return {};
}

Result<std::string> readWholeFile(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return systemError("cannot open", path);
    std::string content;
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
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return systemError("cannot open", path);
    if (!writeAll(fd.get(), bytes))
        return systemError("cannot write", path);
    return {};
}

} // namespace zorvane
