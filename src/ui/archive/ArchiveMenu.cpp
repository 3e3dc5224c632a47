/*
 * Adds a context menu to the draw list with four archive tools: import a file, export a day range,
 * enter one draw by hand, and check a day range. Each tool first gathers its inputs through
 * DialogService callbacks on the window thread. run() then hands a job to WorkerRunner and shows a
 * tip while it works. The job receives the archive path and returns an Outcome, whose text appears
 * in a message box and is emitted through finished. While the runner is busy, every menu action is
 * disabled. The range tools validate the text in askRange and parse it again when it is chosen.
 */
#include "ui/archive/ArchiveMenu.h"

#include "app/ArchiveTools.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogService.h"
#include "ui/pages/UiContext.h"
#include "ui/workers/WorkerRunner.h"

#include <QAbstractItemView>
#include <QMenu>

namespace zorvane::ui {
namespace {

const QString kImportTitle = QStringLiteral("导入开奖数据");
const QString kExportTitle = QStringLiteral("导出开奖数据");
const QString kHandTitle = QStringLiteral("手工录入开奖");
const QString kCheckTitle = QStringLiteral("检查开奖数据");
// Two filter entries separated by ";;": draw files (.txt and .csv) and all files.
const QString kDrawFileFilter = QStringLiteral("开奖数据 (*.txt *.csv);;所有文件 (*)");

// parseRange only builds one with last not earlier than first.
struct DayRange {
    DateTime first;
    DateTime last;
};

// "2026-12-01 2026-12-13", or one day.
std::optional<DayRange> parseRange(const QString& text) {
    // simplified() collapses runs of whitespace, so one or two words remain. A single day makes
    // front and back the same word, and first equals last. Three or more words, an unparsable day,
    // or a last day before the first are all rejected.
    const QStringList days = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (days.isEmpty() || days.size() > 2)
        return std::nullopt;
    const std::optional<DateTime> first = ParseDay(toStdString(days.front()));
    const std::optional<DateTime> last = ParseDay(toStdString(days.back()));
    if (!first || !last || TimeUtil::ToUnixSeconds(*last) < TimeUtil::ToUnixSeconds(*first))
        return std::nullopt;
    return DayRange{*first, *last};
}

} // namespace

ArchiveMenu::ArchiveMenu(UiContext& context, QAbstractItemView& drawList, QWidget& window)
    : QObject(&window), m_context(context), m_window(window) {
    m_runner = new WorkerRunner(this);
    m_menu = new QMenu(&drawList);
    m_menu->setObjectName(QStringLiteral("菜单_开奖存档"));
    // Each entry pairs a title with the slot it triggers. The title is also the action's object
    // name.
    const std::pair<QString, void (ArchiveMenu::*)()> tools[] = {
        {kImportTitle, &ArchiveMenu::importFile},
        {kExportTitle, &ArchiveMenu::exportRange},
        {kHandTitle, &ArchiveMenu::enterByHand},
        {kCheckTitle, &ArchiveMenu::checkRange},
    };
    for (const auto& [title, tool] : tools) {
        // The ellipsis is added only to the menu text; the object name keeps the plain title.
        QAction* action = m_menu->addAction(title + QStringLiteral("…"));
        action->setObjectName(title);
        connect(action, &QAction::triggered, this, tool);
    }
    connect(m_runner, &WorkerRunner::runningChanged, this, [this](bool busy) {
        for (QAction* action : m_menu->actions())
            action->setEnabled(!busy); // one tool at a time
    });
    // The click position arrives in viewport coordinates, so it is mapped from the viewport to
    // global coordinates for the popup.
    drawList.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&drawList, &QWidget::customContextMenuRequested, this,
            [this, &drawList](const QPoint& at) {
                m_menu->popup(drawList.viewport()->mapToGlobal(at));
            });
}

bool ArchiveMenu::running() const {
    return m_runner->running();
}

void ArchiveMenu::run(
    const QString& title,
    std::function<Outcome(const std::filesystem::path& archive, std::stop_token stop)> job) {
    // The archive path is worked out on the window thread and captured by value, so the job does
    // not read shared state.
    const std::filesystem::path archive = ArchivePath(m_context.state.appConfig);
    m_context.window.showTip(title + QStringLiteral("：正在处理……"));
    m_runner->start<Outcome>([archive, job](std::stop_token stop) { return job(archive, stop); },
                             [this, title](Outcome outcome) {
                                 m_context.window.hideTip();
                                 const QString text = toQString(outcome.text);
                                 m_context.dialogs.message(&m_window, title, text,
                                                           outcome.ok ? DialogIcon::Information
                                                                      : DialogIcon::Warning);
                                 emit finished(title, text);
                             });
}

// The default answer is today twice. Cancelling does nothing. Text that parseRange rejects shows a
// warning and never reaches chosen, so chosen only ever receives a valid range.
void ArchiveMenu::askRange(const QString& title, std::function<void(const QString&)> chosen) {
    const QString today = toQString(TimeUtil::FormatDate(m_context.state.timeUtil.now()));
    m_context.dialogs.input(
        &m_window, title,
        QStringLiteral("日期范围（起止日期，如 %1 %1；只填一天即查那一天）").arg(today),
        today + QLatin1Char(' ') + today, [this, title, chosen](std::optional<QString> answer) {
            if (!answer)
                return;
            if (!parseRange(*answer)) {
                m_context.dialogs.message(&m_window, title,
                                          QStringLiteral("日期范围应为 YYYY-MM-DD YYYY-MM-DD，"
                                                         "结束日期不早于开始日期。"),
                                          DialogIcon::Warning);
                return;
            }
            chosen(*answer);
        });
}

void ArchiveMenu::importFile() {
    m_context.dialogs.chooseFile(
        &m_window, kImportTitle, false, {}, kDrawFileFilter, [this](std::optional<QString> file) {
            // A cancelled dialog or an empty file name starts no job.
            if (!file || file->isEmpty())
                return;
            const std::filesystem::path path = toStdString(*file);
            // The current time is taken on the window thread and passed into the job by value.
            const DateTime now = m_context.state.timeUtil.now();
            run(kImportTitle, [path, now](const std::filesystem::path& archive, std::stop_token) {
                Result<ImportReport> imported = ImportDrawFile(archive, path, now);
                if (!imported)
                    return Outcome{false, imported.error()};
                // Success text: the file name, the number of draws read, and the store summary.
                return Outcome{true, path.filename().string() + "：" +
                                         std::to_string(imported.value().read) + " 期\n" +
                                         StoreSummary(imported.value().stored)};
            });
        });
}

void ArchiveMenu::exportRange() {
    askRange(kExportTitle, [this](const QString& rangeText) {
        // The same text already passed parseRange in askRange, so the optional holds a value here.
        const DayRange range = *parseRange(rangeText);
        m_context.dialogs.chooseFile(
            &m_window, kExportTitle, true, QStringLiteral("开奖数据.txt"), kDrawFileFilter,
            [this, range](std::optional<QString> file) {
                if (!file || file->isEmpty())
                    return;
                const std::filesystem::path path = toStdString(*file);
                run(kExportTitle,
                    [path, range](const std::filesystem::path& archive, std::stop_token) {
                        Result<std::size_t> written =
                            ExportDrawRange(archive, range.first, range.last, path);
                        if (!written)
                            return Outcome{false, written.error()};
                        return Outcome{true, "已导出 " + std::to_string(written.value()) +
                                                 " 期到 " + path.string()};
                    });
            });
    });
}

void ArchiveMenu::enterByHand() {
    m_context.dialogs.input(
        &m_window, kHandTitle,
        QStringLiteral("期号 号码 [开奖时间]，例如：20261213050 12345 2026-12-13 16:30:00"), {},
        [this](std::optional<QString> answer) {
            if (!answer)
                return;
            // value() returns an empty string for a missing field. Everything after the second
            // word becomes the time, so a date and a clock time stay together. For example, "P
            // 12345 D T" gives period "P", digits "12345" and time "D T".
            const QStringList fields = answer->simplified().split(QLatin1Char(' '));
            const std::string period = toStdString(fields.value(0));
            const std::string digits = toStdString(fields.value(1));
            const std::string time = toStdString(fields.mid(2).join(QLatin1Char(' ')));
            const DateTime now = m_context.state.timeUtil.now();
            run(kHandTitle, [period, digits, time, now](const std::filesystem::path& archive,
                                                        std::stop_token) {
                Result<StoreOutcome> stored = EnterDrawByHand(archive, period, digits, time, now);
                if (!stored)
                    return Outcome{false, stored.error()};
                // The summary is shown either way; any conflict turns the outcome into not-ok and
                // the icon into a warning.
                return Outcome{stored.value().conflicts.empty(), StoreSummary(stored.value())};
            });
        });
}

void ArchiveMenu::checkRange() {
    askRange(kCheckTitle, [this](const QString& rangeText) {
        const DayRange range = *parseRange(rangeText);
        const DateTime now = m_context.state.timeUtil.now();
        run(kCheckTitle, [range, now](const std::filesystem::path& archive, std::stop_token) {
            Result<CheckReport> report =
                CheckDrawRange(archive, std::nullopt, range.first, range.last, now);
            if (!report)
                return Outcome{false, report.error()};
            // The check counts as ok only when the integrity result is clean and no conflicts were
            // found.
            return Outcome{report.value().integrity.clean() && report.value().conflicts.empty(),
                           report.value().text};
        });
    });
}

} // namespace zorvane::ui
