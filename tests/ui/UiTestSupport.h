#pragma once

// A fresh window per test: its own empty settings file in a temporary folder, a manual clock,
// scripted dialogs, and no draw sources unless the test gives some. Find controls with
// control<T>("按钮_搜索公式").

#include "app/AppState.h"
#include "app/Settings.h"
#include "platform/Clock.h"
#include "ui/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace zorvane::ui::test {

class UiFixture {
public:
    // `settingsText` (UTF-8; stored as GBK): the settings file before the window reads it.
    explicit UiFixture(const QByteArray& settingsText = {});
    ~UiFixture();

    MainWindow& window() { return *m_window; }
    AppState& state() { return *m_state; }
    SettingsFile& settings() { return *m_settings; }
    ScriptedDialogs& dialogs() { return m_dialogs; }
    ManualClock& clock() { return m_clock; }
    QString settingsPath() const;
    // The stored value, or "<missing>".
    QString stored(std::string_view section, std::string_view key) const;

    template <class Widget> Widget* control(const QString& name) {
        auto* widget = m_window->findChild<Widget*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

private:
    QTemporaryDir m_dir;
    ManualClock m_clock;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<SettingsFile> m_settings;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace zorvane::ui::test
