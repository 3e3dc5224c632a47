#pragma once

// The settings file behind the interface the betting tools store their values through.

#include "app/Settings.h"
#include "betting/SettingsAccess.h"

namespace zorvane {

class SettingsFileAccess final : public SettingsAccess {
public:
    explicit SettingsFileAccess(SettingsFile& file) : m_file(file) {}

    std::string ReadSetting(std::string_view section, std::string_view key,
                            std::string_view fallback) const override {
        return m_file.ReadSetting(section, key, fallback);
    }
    // A failed write keeps the control's value for this run; the settings file tells the user.
    void WriteSetting(std::string_view section, std::string_view key,
                      std::string_view value) override {
        m_file.WriteSetting(section, key, value);
    }

private:
    SettingsFile& m_file;
};

} // namespace zorvane
