#pragma once

// The settings file: the control values that survive a restart. There is no settings object
// in memory; each change is written at once and start-up reads the values back. Sections are
// named after the kind of control: "编辑框" (edit boxes, the text as typed), "组合框" (combo
// boxes, the item index as decimal text) and "选择框" (check boxes, "真" or "假"). Keys that
// end in "_" take the play type's position count ("号码个数_3").
//
// Thread-safe: reads and writes from the window thread and the start-up thread are serialised.
//
// A write that fails (a full disk, a read-only folder) keeps the program going with the values
// it holds; the user is told once through the notice sink, and told again only after a write
// has succeeded in between.

#include "app/NoticeSink.h"
#include "platform/IniFile.h"
#include "platform/SettingsNames.h"

#include <mutex>
#include <string>
#include <string_view>

namespace zorvane {

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path, AtomicWriteHooks hooks = {},
                          NoticeSink notices = {});

    // The stored value, or `fallback` when the key is missing.
    std::string ReadSetting(std::string_view section, std::string_view key,
                            std::string_view fallback = {}) const;
    // Stores the value at once. A failed write is not an error for the caller: the control
    // keeps its value for this run and the notice sink hears of it (see above).
    void WriteSetting(std::string_view section, std::string_view key, std::string_view value);
    // Whether the last write failed.
    bool lastWriteFailed() const;
    // Replaces the notice sink: a window made after the file takes the notices from then on
    // (an empty sink while it goes away).
    void setNoticeSink(NoticeSink notices);

    const std::filesystem::path& path() const { return m_ini.path(); }

private:
    mutable std::mutex m_mutex;
    IniFile m_ini;
    NoticeSink m_notices;
    bool m_failing = false; // the last write failed and was reported
};

} // namespace zorvane
