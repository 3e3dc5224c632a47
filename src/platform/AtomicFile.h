#pragma once

// Replacing a file as a whole without ever leaving a half-written one: the new content goes to
// a temporary file beside it, is flushed to disk, and is renamed over the old file. A crash or
// a full disk at any step leaves either the old file or the new one, never a mix.
//
// A path that is a symbolic link is written through: the link's target is replaced and the link
// stays. The temporary file gets a name of its own, created exclusively and never through a
// link, so a file planted under a likely name cannot redirect the write.

#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zorvane {

struct AtomicWriteHooks {
    // Called after the temporary file is complete and synced, before the rename. Returning
    // false abandons the write as a crash at that moment would (tests use it).
    std::function<bool(const std::filesystem::path& temporary)> beforeRename;
};

Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const AtomicWriteHooks& hooks = {});

// Read, change and write back under an advisory lock (flock on "<file>.lock" beside the file),
// so that updates from several threads or processes serialise and none is lost. `change` gets
// the current content ("" for a missing file) and returns the new one. A file that exists but
// cannot be read is an error and is left alone.
Status updateFileAtomically(const std::filesystem::path& path,
                            const std::function<std::string(std::string_view current)>& change,
                            const AtomicWriteHooks& hooks = {});

// Reads a whole file; an error when it cannot be opened or read.
Result<std::string> readWholeFile(const std::filesystem::path& path);

// Appends bytes to a file, creating it when missing.
Status appendToFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace zorvane
