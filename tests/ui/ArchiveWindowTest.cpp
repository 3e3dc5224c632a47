// The draw archive in the window: a start without any answering source runs on the stored
// draws and says so; the draw list's archive tools, driven through its context menu's actions
// with scripted answers, each run on a worker and report in a message.

#include "UiTestSupport.h"
#include "app/ArchiveTools.h"
#include "archive/ArchiveRecords.h"
#include "draws/SyntheticDraws.h"
#include "ui/archive/ArchiveMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTextEdit>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

// Triggers the tool and waits for its message; the message's text.
QString runTool(UiFixture& fixture, const QString& title) {
    ArchiveMenu* tools = fixture.window().archiveMenu();
    QSignalSpy finished(tools, &ArchiveMenu::finished);
    auto* action = tools->menu()->findChild<QAction*>(title);
    if (!action)
        return QStringLiteral("<no action %1>").arg(title);
    action->trigger();
    if (!finished.wait(10'000))
        return QStringLiteral("<no outcome>");
    return finished.takeFirst().at(1).toString();
}

} // namespace

class ArchiveWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theDrawListOffersTheFourTools() {
        UiFixture fixture;
        ArchiveMenu* tools = fixture.window().archiveMenu();
        QVERIFY(tools);
        QStringList titles;
        for (QAction* action : tools->menu()->actions())
            titles << action->objectName();
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("导入开奖数据"), QStringLiteral("导出开奖数据"),
                              QStringLiteral("手工录入开奖"), QStringLiteral("检查开奖数据")}));
        auto* list = fixture.control<QWidget>(QStringLiteral("超级列表框_Zorvane"));
        QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void aStartWithoutSourcesRunsOnTheStoredDrawsAndSaysSo() {
        UiFixture fixture; // its clock stands at 2025-12-12 08:40
        {
            const std::int64_t now = fixture.clock().nowSeconds();
            const std::vector<LoadedDraw> draws = SyntheticDrawsBetween(7, now - 3 * 86400, now);
            DrawArchive archive = DrawArchive::open(ArchivePath(fixture.state().appConfig)).value();
            QVERIFY(archive.store(
                ToArchivedDraws(draws, kSourceVendor, "2025-12-12 08:40:00").value()));
        }
        QVERIFY(OpenDrawArchive(fixture.state())); // as the program's entry does
        fixture.start("http://127.0.0.1:9");       // nothing listens there
        QTRY_VERIFY_WITH_TIMEOUT(fixture.state().draws.tables()->rows() == 360, 20'000);
        // The banner holds it while the first search's lines take over the tip panel.
        auto* banner = fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"));
        QTRY_VERIFY_WITH_TIMEOUT(banner->text().contains(QStringLiteral("本地存档")), 10'000);
        QVERIFY2(banner->text().contains(QStringLiteral("存档最新一期 1212-023")),
                 qPrintable(banner->text()));
        // Once the first search is done, the search notice panel says it again.
        auto* tip = fixture.control<QTextEdit>(QStringLiteral("超级编辑框_搜索公式提示信息"));
        QTRY_VERIFY_WITH_TIMEOUT(
            tip->isVisible() && tip->toPlainText().contains(QStringLiteral("本地存档")), 60'000);
        const QString listed =
            fixture.window()
                .findChild<QAbstractItemView*>(QStringLiteral("超级列表框_Zorvane"))
                ->model()
                ->index(0, 0)
                .data()
                .toString();
        QCOMPARE(listed, QStringLiteral("1212-023"));
    }

    void importCheckEnterByHandAndExport() {
        UiFixture fixture;
        fixture.clock().adjustTo(TimeUtil::ToUnixSeconds({2026, 12, 13, 12, 0, 0}));
        fixture.dialogs().answerFile(QStringLiteral(SAMPLE_HISTORY));
        QVERIFY(runTool(fixture, QStringLiteral("导入开奖数据"))
                    .contains(QStringLiteral("新存入 360 期")));

        fixture.dialogs().answerInput(QStringLiteral("2026-12-08 2026-12-10"));
        const QString report = runTool(fixture, QStringLiteral("检查开奖数据"));
        QVERIFY2(report.contains(QStringLiteral("应有 360 期，存有 360 期")), qPrintable(report));

        // A stored period with a different result: kept apart, shown as a conflict.
        fixture.dialogs().answerInput(QStringLiteral("20261209050 00000"));
        const QString conflict = runTool(fixture, QStringLiteral("手工录入开奖"));
        QVERIFY2(conflict.contains(QStringLiteral("冲突 1 期")), qPrintable(conflict));
        fixture.dialogs().answerInput(QStringLiteral("20261209050 0000"));
        QVERIFY(runTool(fixture, QStringLiteral("手工录入开奖")).contains(QStringLiteral("号码")));

        const QString out = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("zorvane-archive-menu-%1.csv")
                                              .arg(QCoreApplication::applicationPid()));
        fixture.dialogs().answerInput(QStringLiteral("2026-12-09"));
        fixture.dialogs().answerFile(out);
        QVERIFY(
            runTool(fixture, QStringLiteral("导出开奖数据")).contains(QStringLiteral("120 期")));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().count('\n'), 121);
        written.remove();

        // A range that is not one is refused before any work.
        fixture.dialogs().clear();
        fixture.dialogs().answerInput(QStringLiteral("2026-12-10 2026-12-09"));
        fixture.window().archiveMenu()->checkRange();
        QVERIFY(!fixture.window().archiveMenu()->running());
        QVERIFY(fixture.dialogs().messages().last().contains(QStringLiteral("日期范围")));
    }
};

QTEST_MAIN(ArchiveWindowTest)
#include "ArchiveWindowTest.moc"
