/*
 * Serialises reads and writes of the IniFile behind one mutex and turns write failures into at
 * most one notice per run of failures.
 */
#include "app/Settings.h"

namespace zorvane {

Notice SettingsNotSavedNotice(const std::string& error) {
    return ShowNotice("设置未能保存（" + error + "），本次运行继续使用新的设置。");
}

SettingsFile::SettingsFile(std::filesystem::path path, AtomicWriteHooks hooks, NoticeSink notices)
    : m_ini(std::move(path), std::move(hooks)), m_notices(std::move(notices)) {}

std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key,
                                      std::string_view fallback) const {
    std::lock_guard lock(m_mutex);
    return m_ini.read(section, key, fallback);
}

void SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                std::string_view value) {
    std::unique_lock lock(m_mutex);
    const Status written = m_ini.write(section, key, value);
    // m_failing follows every write, so fail, fail, succeed, fail gives notices on the first and
    // fourth writes only.
    const bool firstFailure = !written && !m_failing;
    m_failing = !written;
    const NoticeSink notices = firstFailure ? m_notices : NoticeSink();
    // The sink is copied under the lock and called after unlocking, so a sink that touches this
    // file does not block on the mutex.
    lock.unlock();
    if (notices)
        notices(SettingsNotSavedNotice(written.error()));
}

bool SettingsFile::lastWriteFailed() const {
    std::lock_guard lock(m_mutex);
    return m_failing;
}

void SettingsFile::setNoticeSink(NoticeSink notices) {
    std::lock_guard lock(m_mutex);
    m_notices = std::move(notices);
}

} // namespace zorvane
