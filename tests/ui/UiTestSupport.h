#pragma once

// A fresh window per test: its own empty settings file in a temporary folder, a manual clock,
// scripted dialogs, and no draw sources unless the test gives some. Find controls with
// control<T>("按钮_搜索公式").

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/VendorClient.h"
#include "draws/HttpClient.h"
#include "platform/Clock.h"
#include "platform/CurlTransport.h"
#include "ui/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace zorvane::ui::test {

enum class FixtureClock { Manual, System };

class UiFixture {
public:
    // `settingsText` (UTF-8; stored as GBK): the settings file before the window reads it.
    // The manual clock stands still; live tests take the system clock, which follows the
    // feed's server time after the start-up clock check.
    explicit UiFixture(const QByteArray& settingsText = {},
                       FixtureClock clockKind = FixtureClock::Manual);
    ~UiFixture();

    // Runs start-up as the program does, against `url` (the feed) or without any source.
    void start(const std::string& url = {});
    // Waits for start-up to have put the settings into the controls.
    bool waitForStartup();

    MainWindow& window() { return *m_window; }
    AppState& state() { return *m_state; }
    SettingsFile& settings() { return *m_settings; }
    ScriptedDialogs& dialogs() { return m_dialogs; }
    Clock& clock() { return *m_clock; }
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
    std::unique_ptr<Clock> m_clock;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<SettingsFile> m_settings;
    std::unique_ptr<CurlTransport> m_transport;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<VendorClient> m_vendor;
    std::unique_ptr<MainWindow> m_window;
    bool m_started = false;
};

// zorvane-feed on a free loopback port for the length of a test.
class FeedProcess {
public:
    // `dueIn`: seconds to the feed's next draw.
    explicit FeedProcess(int dueIn);
    ~FeedProcess();
    const std::string& url() const { return m_url; }

private:
    std::unique_ptr<QProcess> m_process;
    std::string m_url;
};

// A formula table of `count` simple formulas, for tests that need schemes without a search.
FormulaTable SampleFormulas(int count);

} // namespace zorvane::ui::test
