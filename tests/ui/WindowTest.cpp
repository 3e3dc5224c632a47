// The window's frame: the pages and the navigation, the notice banner and the tip panel,
// and the services the pages are built on (dialogs, settings binding, worker runner).

#include "UiTestSupport.h"
#include "platform/SettingsNames.h"
#include "ui/frame/ChromeWidget.h"
#include "ui/settings/SettingsBinding.h"
#include "ui/workers/WorkerRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <atomic>
#include <filesystem>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void pagesInTabOrder() {
        UiFixture fixture;
        // The page stack is looked up by its object name through the fixture.
        auto* pages = fixture.control<QTabWidget>(QStringLiteral("选择夹_导航"));
        // The navigation tabs are drawn by the frame, one per page.
        const ChromeWidget* navigation = fixture.window().chrome();
        const QStringList captions{QStringLiteral("预测窗口"),   QStringLiteral("搜索公式"),
                                   QStringLiteral("方案设置"),   QStringLiteral("走势图"),
                                   QStringLiteral("Marnoq主页"), QStringLiteral("经验交流")};
        // The tab widget and the frame's navigation both hold one entry per caption, six in all.
        QCOMPARE(pages->count(), captions.size());
        QCOMPARE(navigation->tabs().size(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(navigation->tabs().at(i), captions[i]);
        QCOMPARE(pages->currentIndex(), 0);
        // SelectPage and the frame's currentTab share a numbering that is one above the QTabWidget
        // index, so page 3 is index 2.
        fixture.window().SelectPage(3);
        QCOMPARE(pages->currentIndex(), 2);
        QCOMPARE(navigation->currentTab(), 3);
    }

    void pagesFollowTheWindowSize() {
        UiFixture fixture;
        fixture.window().show();
        fixture.window().resize(1200, 700);
        // The page area keeps the same margins as at the start size: 1200 − 8 = 1192 wide and 700
        // − 113 = 587 high.
        QCOMPARE(fixture.control<QTabWidget>(QStringLiteral("选择夹_导航"))->geometry(),
                 QRect(4, 88, 1192, 587));
        fixture.window().resize(600, 700);
        // QTRY_COMPARE polls the event loop, so the widening to 850 may arrive after resize()
        // returns.
        QTRY_COMPARE(fixture.window().width(), 850);
    }

    void tipPanelCloseButtonEmptiesAndHides() {
        UiFixture fixture;
        fixture.window().show();
        fixture.window().showTip(QStringLiteral("系统正在初始化数据，请稍后……"));
        auto* panel = fixture.control<QWidget>(QStringLiteral("图片框_提示信息"));
        QVERIFY(panel->isVisible());
        // The tip panel has the 672 × 168 size that the layout tests expect.
        QCOMPARE(panel->size(), QSize(672, 168));
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_关闭")),
                          Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        // An empty tip shown afterwards leaves the control named 超级编辑框_搜索公式提示信息 with empty plain
        // text.
        fixture.window().showTip({});
        QVERIFY(fixture.control<QWidget>(QStringLiteral("超级编辑框_搜索公式提示信息"))
                    ->property("plainText")
                    .toString()
                    .isEmpty());
    }

    void noticeBannerHidesWhenItsTimerFires() {
        UiFixture fixture;
        fixture.window().show();
        Notice notice = CopyBetsNotice(true);
        // A 50-millisecond period lets the banner's timer fire well inside QTRY_VERIFY's default
        // wait.
        notice.periodMillis = 50;
        fixture.window().showNotice(notice);
        auto* banner = fixture.control<QWidget>(QStringLiteral("图片框_复制方案"));
        QVERIFY(banner->isVisible());
        // CopyBetsNotice(true) carries the success caption that the banner's label shows.
        QCOMPARE(fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"))->text(),
                 QStringLiteral("方案复制成功"));
        QTRY_VERIFY(!banner->isVisible());
    }

    void failedSettingsWriteShowsInTheNoticeBanner() {
        UiFixture fixture;
        fixture.window().show();
        // A folder where the settings file should be: every write fails.
        const std::filesystem::path path = fixture.state().appConfig.settingsPath;
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        fixture.settings().WriteSetting(settings::kEditSection, "追码期数", "6");
        // lastWriteFailed reports the failure to the caller, and the same banner used for copy
        // notices shows a message that starts with 设置未能保存.
        QVERIFY(fixture.settings().lastWriteFailed());
        QVERIFY(fixture.control<QWidget>(QStringLiteral("图片框_复制方案"))->isVisible());
        QVERIFY(fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"))
                    ->text()
                    .startsWith(QStringLiteral("设置未能保存")));
    }

    void scriptedDialogsAnswerInOrder() {
        ScriptedDialogs dialogs;
        // Answers are queued before any dialog is asked and are handed out in order, one per
        // dialog of the matching kind.
        dialogs.answerConfirm(true);
        dialogs.answerInput(QStringLiteral("SQW/3"));
        bool confirmed = false;
        std::optional<QString> typed;
        dialogs.confirm(nullptr, QStringLiteral("t"), QStringLiteral("q"),
                        [&](bool yes) { confirmed = yes; });
        dialogs.input(nullptr, QStringLiteral("t"), QStringLiteral("公式"), {},
                      [&](std::optional<QString> text) { typed = text; });
        // No input answer is left for the second input, so its callback gets an empty optional.
        dialogs.input(nullptr, QStringLiteral("t"), QStringLiteral("公式"), {},
                      [&](std::optional<QString> text) { QVERIFY(!text); });
        dialogs.message(nullptr, QStringLiteral("温馨提示"), QStringLiteral("完成"),
                        DialogIcon::Information);
        QVERIFY(confirmed);
        QCOMPARE(typed.value(), QStringLiteral("SQW/3"));
        // messages() keeps only the texts passed to message(), while shown() records all four
        // dialogs.
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("完成")});
        QCOMPARE(dialogs.shown().size(), 4);
    }

    void settingsBindingReadsAndWrites() {
        // The fixture starts from this settings text, which has section headers and CRLF line
        // ends.
        UiFixture fixture("[编辑框]\r\n追码期数=4\r\n[选择框]\r\n弹出开奖结果=1\r\n");
        SettingsBinding binding(fixture.settings());
        QLineEdit box;
        QCheckBox check;
        QComboBox combo;
        combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
        binding.bindText(&box, "追码期数", "3");
        // The stored 4 wins over the default 3, and editing the box writes the new text straight
        // back.
        QCOMPARE(box.text(), QStringLiteral("4"));
        box.setText(QStringLiteral("6"));
        QCOMPARE(fixture.stored(settings::kEditSection, "追码期数"), QStringLiteral("6"));
        // Only "真" counts as checked.
        binding.bindChecked(&check, "弹出开奖结果", true);
        // The stored value is 1, so the box starts unchecked despite the default of true; a click
        // writes 真 back.
        QVERIFY(!check.isChecked());
        check.click();
        QCOMPARE(fixture.stored(settings::kCheckSection, "弹出开奖结果"), QStringLiteral("真"));
        binding.bindIndex(&combo, "公式数量", 0);
        QCOMPARE(combo.currentIndex(), 0);
        // With no stored value, the combo shows the default index and the binding writes nothing,
        // so the fixture reports <missing>.
        QCOMPARE(fixture.stored(settings::kComboSection, "公式数量"), QStringLiteral("<missing>"));
    }

    void workerOutcomeArrivesOnTheWindowThread() {
        WorkerRunner runner;
        QThread* jobThread = nullptr;
        QThread* applyThread = nullptr;
        int applied = 0;
        // The job receives a stop_token and runs off the calling thread; the apply callback gets
        // its result back on the calling thread.
        runner.start<int>(
            [&](std::stop_token) {
                jobThread = QThread::currentThread();
                return 42;
            },
            [&](int value) {
                applyThread = QThread::currentThread();
                applied = value;
            });
        // running() is true right after start() and false again once the result has been applied.
        QVERIFY(runner.running());
        QTRY_COMPARE(applied, 42);
        QVERIFY(jobThread != QThread::currentThread());
        QCOMPARE(applyThread, QThread::currentThread());
        QVERIFY(!runner.running());
    }

    void newerJobSupersedesAndCancelsTheOlder() {
        WorkerRunner runner;
        std::atomic<bool> firstStopped{false};
        QList<int> applied;
        // The first job returns only after a stop has been requested.
        runner.start<int>(
            [&](std::stop_token stop) {
                while (!stop.stop_requested())
                    QThread::msleep(1);
                firstStopped = true;
                return 1;
            },
            [&](int value) { applied.append(value); });
        // Starting a second job requests a stop on the first, and only the newer job's result is
        // applied.
        runner.start<int>([](std::stop_token) { return 2; },
                          [&](int value) { applied.append(value); });
        QTRY_COMPARE(applied, QList<int>{2});
        QTRY_VERIFY(firstStopped.load());
        runner.waitAll();
        // Even after waitAll(), once the first job has returned 1, its result stays dropped.
        QCOMPARE(applied, QList<int>{2});
    }

    void destroyingTheRunnerWaitsAndDropsTheOutcome() {
        bool applied = false;
        std::atomic<bool> finished{false};
        {
            WorkerRunner runner;
            runner.start<int>(
                [&](std::stop_token) {
                    // The job is still sleeping when the runner goes out of scope.
                    QThread::msleep(30);
                    finished = true;
                    return 1;
                },
                [&](int) { applied = true; });
        }
        // finished being true shows that the destructor waited for the job; the event loop then
        // delivers no apply call.
        QVERIFY(finished.load());
        QCoreApplication::processEvents();
        QVERIFY(!applied);
    }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
