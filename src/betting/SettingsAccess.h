#pragma once

// The settings file as the betting tools see it: read a value with a fallback, write a value.
// The application adapts its settings file to this interface, so the doubling-plan handlers can
// store and load their values without knowing the file; tests pass an in-memory map.
//
// Section and key names are the settings file's own (platform/SettingsNames.h).

#include "platform/SettingsNames.h"

#include <string>
#include <string_view>

namespace zorvane {

class SettingsAccess {
public:
    virtual ~SettingsAccess() = default;
    // The stored value, or `fallback` when the key is missing.
    virtual std::string ReadSetting(std::string_view section, std::string_view key,
                                    std::string_view fallback) const = 0;
    // Stores the value at once; a failed write is not the caller's concern.
    virtual void WriteSetting(std::string_view section, std::string_view key,
                              std::string_view value) = 0;
};

} // namespace zorvane
