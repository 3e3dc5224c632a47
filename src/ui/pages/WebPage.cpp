#include "ui/pages/WebPage.h"

#include "ui/pages/Controls.h"

#include <QTextBrowser>

namespace zorvane::ui {

WebPage::WebPage(UiContext& context, const QString& browserName, const QString& caption,
                 QWidget* parent)
    : Page(context, parent) {
    m_browser = makeControl<QTextBrowser>(this, browserName, caption);
}

void WebPage::applyLayout(const WindowLayout& layout) {
    m_browser->setGeometry(layout.browser);
}

void WebPage::pageShown() {}

} // namespace zorvane::ui
