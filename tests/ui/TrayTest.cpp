// The tray and the way out: the close confirmation, ExitProgram, the balloon's byte limits and
// the window without a notification area (offscreen has none).

#include "UiTestSupport.h"
#include "platform/Gbk.h"
#include "ui/QtText.h"
#include "ui/frame/ChromeWidget.h"
#include "ui/tray/BalloonText.h"
#include "ui/tray/TrayIcon.h"

#include <QLabel>
#include <QMenu>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

class TrayTest : public QObject {
    Q_OBJECT
private slots:
    void closeAsksFirstAndExitsOnlyOnOk() {
        UiFixture fixture;
        MainWindow& window = fixture.window();
        QList<int> exits;
        window.setExitHandler([&](int code) { exits.append(code); });
        window.show();

        // The window's close button: Cancel keeps the program running and the window shown.
        fixture.dialogs().answerConfirm(false);
        window.close();
        QCOMPARE(fixture.dialogs().shown().size(), 1);
        const ShownDialog& question = fixture.dialogs().shown().front();
        QCOMPARE(question.kind, ShownDialog::Kind::Confirm);
        QCOMPARE(question.title, QStringLiteral("询问"));
        QCOMPARE(question.text, QStringLiteral("确定要关闭软件吗？"));
        QVERIFY(exits.isEmpty());
        QVERIFY(window.isVisible());

        // OK: ExitProgram hides the window and ends the event loop with 0.
        fixture.dialogs().answerConfirm(true);
        window.requestClose();
        QCOMPARE(exits, QList<int>{0});
        QVERIFY(!window.isVisible());
    }

    void trayMenuOffersShowAndExit() {
        UiFixture fixture;
        MainWindow& window = fixture.window();
        QList<int> exits;
        window.setExitHandler([&](int code) { exits.append(code); });
        auto* menu = window.findChild<QMenu*>(QStringLiteral("托盘菜单"));
        QVERIFY(menu);
        QStringList entries;
        for (QAction* action : menu->actions())
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(entries, (QStringList{QStringLiteral("显示主界面"), QStringLiteral("-"),
                                       QStringLiteral("退出软件")}));
        menu->findChild<QAction*>(QStringLiteral("显示主界面"))->trigger();
        QVERIFY(window.isVisible());
        // "退出软件" ends the program at once, without the question.
        menu->findChild<QAction*>(QStringLiteral("退出软件"))->trigger();
        QCOMPARE(exits, QList<int>{0});
        QVERIFY(fixture.dialogs().shown().isEmpty());
    }

    void balloonTextIsCutBetweenCharacters() {
        // 300 GBK bytes: two ASCII letters, then 149 two-byte characters. The 255-byte limit
        // falls inside a character, which is left out whole.
        const std::string text = "ab" + [] {
            std::string han;
            for (int i = 0; i < 149; ++i)
                han += "中";
            return han;
        }();
        QCOMPARE(gbk::byteLength(text), std::size_t{300});
        const std::string title(70, 'x');
        const BalloonText cut = cutBalloonText(title, text);
        const std::string shown = toStdString(cut.text);
        QCOMPARE(gbk::byteLength(shown), std::size_t{254});
        QVERIFY(text.starts_with(shown));
        QCOMPARE(cut.title.size(), 63);
        // Short texts stay whole.
        QCOMPARE(cutBalloonText("定胆个位：已中奖", "开奖结果：7").text,
                 QStringLiteral("开奖结果：7"));
    }

    void withoutANotificationAreaTheWindowStays() {
        UiFixture fixture;
        MainWindow& window = fixture.window();
        window.show();
        QVERIFY(!window.canHideToTray()); // offscreen: no notification area
        window.hideToTray();
        QVERIFY(window.isVisible());
        // Title button 3 is drawn faint and does nothing.
        QVERIFY(!window.chrome()->trayButtonOffered());
        window.chrome()->activateTitleButton(3);
        QVERIFY(window.isVisible());

        // A balloon goes to the notice banner instead.
        window.trayIcon()->showBalloon("定胆个位：已中奖", "开奖结果：7\r\n购买:0,2,4,6,7",
                                       TrayIcon::Information);
        QVERIFY(fixture.control<QWidget>(QStringLiteral("图片框_复制方案"))->isVisible());
        QCOMPARE(fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"))->text(),
                 QStringLiteral("定胆个位：已中奖  开奖结果：7 购买:0,2,4,6,7"));
    }
};

QTEST_MAIN(TrayTest)
#include "TrayTest.moc"
