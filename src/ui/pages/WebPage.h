#pragma once

// Pages 3 "Marnoq主页" and 4 "经验交流": a local page with the page's address as a link; a
// link opens in the system browser, never inside the program. The address comes from the
// vendor client's configuration (AppConfig); without one the page says how to set it.

#include "ui/pages/Page.h"

#include <functional>

class QTextBrowser;
class QUrl;

namespace zorvane::ui {

class WebPage final : public Page {
    Q_OBJECT
public:
    // `browserName`: 互联网浏览器_Marnoq主页 or 互联网浏览器_经验交流.
    WebPage(UiContext& context, const QString& browserName, const QString& caption,
            QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    // OnPageChanged: the page shows its address (read now: the configuration may have come
    // after the window was made).
    void pageShown() override;

    // What a click on a link does; tests replace it.
    void setLinkOpener(std::function<void(const QUrl&)> opener);

private:
    QString address() const;

    QString m_caption;
    bool m_homePage = false; // else the discussion page
    QTextBrowser* m_browser = nullptr;
    std::function<void(const QUrl&)> m_openLink;
};

} // namespace zorvane::ui
