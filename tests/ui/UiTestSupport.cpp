#include "UiTestSupport.h"

#include "platform/Gbk.h"
#include "ui/QtText.h"

#include <QFile>

namespace zorvane::ui::test {

UiFixture::UiFixture(const QByteArray& settingsText) : m_clock(1'765'500'000) {
    if (!settingsText.isEmpty()) {
        // The settings file is GBK; the tests write their text in UTF-8.
        const std::string gbk = gbk::fromUtf8Lenient(settingsText.toStdString());
        QFile file(m_dir.filePath(QStringLiteral("zorvane.ini")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(gbk.data(), static_cast<qint64>(gbk.size())) !=
                static_cast<qint64>(gbk.size()))
            qFatal("cannot write the settings file");
    }
    m_state = std::make_unique<AppState>(m_clock);
    m_state->appConfig.settingsPath = toStdString(settingsPath());
    m_state->appConfig.dataDir = toStdString(m_dir.path());
    m_state->appConfig.windowTitle = "Zorvane";
    m_settings = std::make_unique<SettingsFile>(m_state->appConfig.settingsPath);
    m_window = std::make_unique<MainWindow>(*m_state, *m_settings, m_dialogs);
}

UiFixture::~UiFixture() = default;

QString UiFixture::settingsPath() const {
    return m_dir.filePath(QStringLiteral("zorvane.ini"));
}

QString UiFixture::stored(std::string_view section, std::string_view key) const {
    return toQString(m_settings->ReadSetting(section, key, "<missing>"));
}

} // namespace zorvane::ui::test
