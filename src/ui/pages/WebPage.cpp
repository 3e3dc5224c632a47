/*
 * Shows a caption and either a link to the configured address or a note on how to configure it;
 * the browser name decides whether the home page or the forum address is used. The text is rebuilt
 * each time the page is shown and once at construction. Clicked links pass the web-address check
 * and then go to m_openLink, which opens them in the system browser unless replaced.
 */
#include "ui/pages/WebPage.h"

#include "app/AppState.h"
#include "ui/QtText.h"
#include "ui/pages/Controls.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

namespace zorvane::ui {
namespace {

// Only web addresses become links: a configured address never runs a local program.
bool isWebAddress(const QUrl& url) {
    // Only http and https pass; for example, a file: address is shown as a note, never as a link.
    return url.isValid() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}

} // namespace

WebPage::WebPage(UiContext& context, const QString& browserName, const QString& caption,
                 QWidget* parent)
    : Page(context, parent), m_caption(caption),
      m_homePage(browserName == QStringLiteral("互联网浏览器_Marnoq主页")),
      m_openLink([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    m_browser = makeControl<QTextBrowser>(this, browserName, caption);
    m_browser->setOpenLinks(false); // links go to the system browser
    // Link opening is turned off in the widget, so this handler is the only path a clicked link
    // takes.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (isWebAddress(url))
            m_openLink(url);
    });
    pageShown();
}

void WebPage::applyLayout(const WindowLayout& layout) {
    m_browser->setGeometry(layout.browser);
}

// Replaces what an accepted link does; the check in the click handler still runs first.
void WebPage::setLinkOpener(std::function<void(const QUrl&)> opener) {
    m_openLink = std::move(opener);
}

QString WebPage::address() const {
    const AppConfig& config = m_context.state.appConfig;
    return toQString(m_homePage ? config.homePageUrl : config.forumUrl);
}

void WebPage::pageShown() {
    const QString text = address();
    const QUrl url(text);
    QString html = QStringLiteral("<html><body style=\"font-size:11pt;\"><h2>") +
                   m_caption.toHtmlEscaped() + QStringLiteral("</h2>");
    // The href uses the URL's encoded form; the visible text is the configured text. Both are
    // HTML-escaped.
    if (isWebAddress(url)) {
        html += QStringLiteral("<p>本页在系统浏览器中打开：</p><p><a href=\"") +
                QString::fromUtf8(url.toEncoded()).toHtmlEscaped() + QStringLiteral("\">") +
                text.toHtmlEscaped() + QStringLiteral("</a></p>");
    } else {
        // Invalid or non-web addresses land here too, with a hint naming this page's config key
        // and environment variable.
        html += m_homePage
                    ? QStringLiteral("<p>尚未配置本页地址。</p><p>请在配置文件 zorvane.conf "
                                     "中设置 home_url，或设置环境变量 ZORVANE_HOME_URL。</p>")
                    : QStringLiteral("<p>尚未配置本页地址。</p><p>请在配置文件 zorvane.conf "
                                     "中设置 forum_url，或设置环境变量 ZORVANE_FORUM_URL。</p>");
    }
    m_browser->setHtml(html + QStringLiteral("</body></html>"));
}

} // namespace zorvane::ui
