// The two web pages: the configured address as a link that opens in the system browser.

#include "ui/pages/WebPage.h"

#include "UiTestSupport.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

class WebPageTest : public QObject {
    Q_OBJECT
private slots:
    void linksOpenInTheSystemBrowser() {
        UiFixture fixture;
        fixture.state().appConfig.homePageUrl = "http://127.0.0.1:8080/home";
        fixture.window().SelectPage(5); // OnPageChanged shows the configured address
        auto* browser = fixture.control<QTextBrowser>(QStringLiteral("互联网浏览器_Marnoq主页"));
        QCOMPARE(browser->accessibleName(), QStringLiteral("Marnoq主页"));
        QVERIFY(browser->toHtml().contains(QStringLiteral("http://127.0.0.1:8080/home")));

        auto* page = qobject_cast<WebPage*>(browser->parentWidget());
        QVERIFY(page);
        QList<QUrl> opened;
        page->setLinkOpener([&](const QUrl& url) { opened.append(url); });
        emit browser->anchorClicked(QUrl(QStringLiteral("http://127.0.0.1:8080/home")));
        // Anything but a web address is never handed on.
        emit browser->anchorClicked(QUrl(QStringLiteral("file:///bin/sh")));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:8080/home"))});
        QVERIFY(browser->source().isEmpty()); // nothing is loaded inside the program
    }

    void withoutAnAddressThePageSaysHowToSetIt() {
        UiFixture fixture;
        fixture.window().SelectPage(6);
        auto* browser = fixture.control<QTextBrowser>(QStringLiteral("互联网浏览器_经验交流"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("forum_url")));
        fixture.state().appConfig.forumUrl = "javascript:alert(1)";
        fixture.window().SelectPage(1);
        fixture.window().SelectPage(6);
        QVERIFY(!browser->toHtml().contains(QStringLiteral("href")));
    }
};

QTEST_MAIN(WebPageTest)
#include "WebPageTest.moc"
