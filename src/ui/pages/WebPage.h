#pragma once

// Pages 3 "Marnoq主页" and 4 "经验交流": a local page whose links open the system browser.

#include "ui/pages/Page.h"

namespace zorvane::ui {

class WebPage final : public Page {
    Q_OBJECT
public:
    // `browserName`: 互联网浏览器_Marnoq主页 or 互联网浏览器_经验交流.
    WebPage(UiContext& context, const QString& browserName, const QString& caption,
            QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    void pageShown() override;

private:
    QWidget* m_browser = nullptr;
};

} // namespace zorvane::ui
