#pragma once

// What every page is given: the program state, the settings file and its binding helper, the
// dialog service, and the window's shared services. Pages call src/app with these and show
// what comes back; they hold no program logic of their own. Window thread only.

#include "app/SchemeEvaluation.h"
#include "betting/Notice.h"

#include <QString>

namespace zorvane {
struct AppState;
class SettingsFile;
} // namespace zorvane

namespace zorvane::ui {

class DialogService;
class SettingsBinding;

// The window-level elements and cross-page requests, implemented by the main window.
class WindowServices {
public:
    virtual ~WindowServices() = default;
    // The one-line notice banner (图片框_复制方案).
    virtual void showNotice(const Notice& notice) = 0;
    // The tip panel (图片框_提示信息): replace its text (rich text) and show it; add a line;
    // empty and hide it.
    virtual void showTip(const QString& richText) = 0;
    virtual void appendTipLine(const QString& richText) = 0;
    virtual void hideTip() = 0;
    // The values the scheme walks read, gathered from every page.
    virtual SchemeControls schemeControls() const = 0;
    // EvaluateAllSchemes off the window thread; the result reaches the pages.
    virtual void requestSchemeEvaluation() = 0;
    // The report of the selected tab without walking (tab change, colour switch).
    virtual void refreshReport() = 0;
    // LayoutWindow again (the single-bet panel changed the window width).
    virtual void relayout() = 0;
    virtual int currentPage() const = 0;
    // The text of another page's control by its name (a combo box's current text, an edit
    // box's text), and setting an edit box's text as if typed; pages share controls this way
    // without knowing each other's classes. Unknown names read "" and set nothing.
    virtual QString controlText(const QString& name) const {
        (void)name;
        return {};
    }
    virtual void setControlText(const QString& name, const QString& text) {
        (void)name;
        (void)text;
    }
    // The countdown timer (时钟_获取最新数据_Zorvane) stops while a search runs; its end starts
    // it again (SearchPage::schemesRebuilt does that too).
    virtual void setCountdownRunning(bool running) { (void)running; }
};

struct UiContext {
    AppState& state;
    SettingsFile& settings;
    SettingsBinding& binding;
    DialogService& dialogs;
    WindowServices& window;
};

} // namespace zorvane::ui
