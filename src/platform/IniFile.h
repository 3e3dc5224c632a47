#pragma once

// An INI file read and written the way the Windows private-profile functions do: the file is
// the only copy (every read parses it afresh, every write updates it at once), section and key
// names match whatever their ASCII case, a missing or unreadable file reads as empty, and a
// write keeps every other section, key, comment and blank line as it was. The file is GBK (one
// an editor saved as UTF-8 is read and written as UTF-8); callers pass and receive UTF-8. Lines
// end at CR LF, LF or a lone CR. Writes replace the file atomically under an advisory lock
// (AtomicFile.h), so writers in several threads or processes serialise and lose no key; a
// symlinked file is written through to its target.

#include "platform/AtomicFile.h"
#include "platform/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane {

class IniFile {
public:
    // A value is read into a buffer of this many bytes including the terminating zero, so a
    // stored value longer than kValueBufferBytes - 1 GBK bytes reads cut.
    static constexpr std::size_t kValueBufferBytes = 10240;

    explicit IniFile(std::filesystem::path path, AtomicWriteHooks hooks = {});

    const std::filesystem::path& path() const { return m_path; }

    // The stored value, or `fallback` when the file, the section or the key is missing.
    std::string read(std::string_view section, std::string_view key,
                     std::string_view fallback = {}) const;

    // Stores the value, creating the file and the section when missing.
    Status write(std::string_view section, std::string_view key, std::string_view value);

private:
    std::filesystem::path m_path;
    AtomicWriteHooks m_hooks;
};

} // namespace zorvane
