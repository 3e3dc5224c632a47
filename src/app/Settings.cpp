#include "app/Settings.h"

namespace zorvane {

SettingsFile::SettingsFile(std::filesystem::path path, AtomicWriteHooks hooks)
    : m_ini(std::move(path), std::move(hooks)) {}

std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key,
                                      std::string_view fallback) const {
    std::lock_guard lock(m_mutex);
    return m_ini.read(section, key, fallback);
}

Status SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                  std::string_view value) {
    std::lock_guard lock(m_mutex);
    return m_ini.write(section, key, value);
}

} // namespace zorvane
