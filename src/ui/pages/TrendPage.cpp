/*
 * Shows the trend chart for the range picked in the combo box: the newest 30, 50 or 100 draws,
 * today, yesterday or the date box's day. A range or date change, the page being shown and new
 * draws all run refresh. Refresh turns the combo index into a TrendRange, lets the core select the
 * draws and build the table, writes the summary and hands the table to the chart. Export saves the
 * chart's rendering as a PNG.
 */
#include "ui/pages/TrendPage.h"

#include "app/AppState.h"
#include "app/ArchiveTools.h"
#include "draws/trend/TrendRange.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogService.h"
#include "ui/pages/Controls.h"
#include "ui/settings/SettingsBinding.h"
#include "ui/trend/TrendChartView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace zorvane::ui {
namespace {

// The items of 组合框_走势范围, in order.
enum RangeItem { Newest30, Newest50, Newest100, Today, Yesterday, ChosenDay };
// Indexed by RangeItem value, so Newest30, Newest50 and Newest100 must stay the enum's first three
// items in this order: index 2 gives 100.
constexpr int kNewestCounts[] = {30, 50, 100};

// The controls' strip, left to right: label, range, day, summary; the button at the right end.
constexpr int kControlHeight = 24;
constexpr int kLabelWidth = 60;
constexpr int kRangeWidth = 110;
constexpr int kDayWidth = 120;
constexpr int kGap = 8;
constexpr int kExportButtonWidth = 88;
// Exported pictures have at least this many pixels per logical pixel, so they stay sharp
// when enlarged or printed.
constexpr qreal kExportScale = 2.0;

// Keeps only the date; toDateTime returns it at midnight.
QDate toQDate(const DateTime& t) {
    return QDate(t.year, t.month, t.day);
}

DateTime toDateTime(const QDate& date) {
    return {date.year(), date.month(), date.day(), 0, 0, 0};
}

} // namespace

TrendPage::TrendPage(UiContext& context, QWidget* parent) : Page(context, parent) {
    m_range = makeControl<QComboBox>(this, QStringLiteral("组合框_走势范围"), {});
    m_rangeLabel = makeLabelFor(this, QStringLiteral("统计范围"), m_range);
    m_rangeLabel->setObjectName(QStringLiteral("标签_统计范围"));
    m_range->addItems({QStringLiteral("最近30期"), QStringLiteral("最近50期"),
                       QStringLiteral("最近100期"), QStringLiteral("今天"), QStringLiteral("昨天"),
                       QStringLiteral("选择日期")});
    m_day =
        makeControl<QDateEdit>(this, QStringLiteral("日期框_走势日期"), QStringLiteral("走势日期"));
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_day->setDate(toQDate(context.state.timeUtil.now()));
    // Enabled only while 选择日期 is chosen (rangeChosen).
    m_day->setEnabled(false);
    m_summary =
        makeControl<QLabel>(this, QStringLiteral("标签_走势说明"), QStringLiteral("走势说明"));
    m_export = makeCaptioned<QPushButton>(this, QStringLiteral("按钮_导出走势图"),
                                          QStringLiteral("导出图片"));
    m_chart =
        makeControl<TrendChartView>(this, QStringLiteral("图表_走势图"), QStringLiteral("走势图"));

    connect(m_range, &QComboBox::currentIndexChanged, this, &TrendPage::rangeChosen);
    connect(m_day, &QDateEdit::dateChanged, this, &TrendPage::refresh);
    connect(m_export, &QPushButton::clicked, this, &TrendPage::exportImage);
    // Fills the chart with the first item's range before loadSettings restores the saved one.
    refresh();
}

void TrendPage::applyLayout(const WindowLayout& layout) {
    const QRect strip = layout.trend.controls;
    // Centres the 24-pixel row vertically: a strip 40 high starting at 100 gives top 108.
    const int top = strip.top() + (strip.height() - kControlHeight) / 2;
    int left = strip.left();
    for (auto [widget, width] : {std::pair<QWidget*, int>{m_rangeLabel, kLabelWidth},
                                 {m_range, kRangeWidth},
                                 {m_day, kDayWidth}}) {
        widget->setGeometry(left, top, width, kControlHeight);
        // No gap after the label, so it sits against its combo box; the range and day boxes are
        // each followed by 8 pixels. From left 0: range at 60, day at 178, and left ends at 306.
        left += width + (widget == m_rangeLabel ? 0 : kGap);
    }
    // QRect::right() is the last pixel column, so adding 1 puts the button flush with the strip's
    // right edge.
    const int buttonLeft = strip.right() + 1 - kExportButtonWidth;
    m_export->setGeometry(buttonLeft, top, kExportButtonWidth, kControlHeight);
    // The summary starts one more gap after left (314 in the example) and ends a gap before the
    // button; its width is clamped to 0 when the strip is too narrow.
    m_summary->setGeometry(left + kGap, top, std::max(0, buttonLeft - kGap - (left + kGap)),
                           kControlHeight);
    m_chart->setGeometry(layout.trend.chart);
}

void TrendPage::loadSettings() {
    m_context.binding.bindIndex(m_range, "走势范围", Newest30);
    // Called directly so the date box and chart follow the restored index even when restoring it
    // emitted no index change.
    rangeChosen();
}

void TrendPage::pageShown() {
    refresh(); // "today" may have moved on since the chart was made
}

void TrendPage::drawsChanged() {
    refresh();
}

TrendRange TrendPage::selectedRange() const {
    const DateTime now = m_context.state.timeUtil.now();
    switch (m_range->currentIndex()) {
    case Today:
        return TrendRange::onDay(now);
    case Yesterday:
        return TrendRange::onDay(TimeUtil::AddDays(now, -1));
    case ChosenDay:
        return TrendRange::onDay(toDateTime(m_day->date()));
    case Newest50:
    case Newest100:
        return TrendRange::newest(kNewestCounts[m_range->currentIndex()]);
    // Newest30 and any other index, such as -1, fall back to 30 draws.
    default:
        return TrendRange::newest(kNewestCounts[Newest30]);
    }
}

void TrendPage::rangeChosen() {
    m_day->setEnabled(m_range->currentIndex() == ChosenDay);
    refresh();
}

void TrendPage::refresh() {
    const TrendRange range = selectedRange();
    const std::vector<TrendDraw> draws =
        SelectTrendDraws(TrendSourceRows(m_context.state, range), range);
    // An empty selection still gives the chart the table built from no draws.
    if (draws.empty())
        m_summary->setText(QStringLiteral("所选范围内没有开奖数据"));
    else
        m_summary->setText(
            QStringLiteral("共 %1 期：%2 至 %3")
                .arg(draws.size())
                .arg(toQString(draws.front().period), toQString(draws.back().period)));
    m_chart->setTable(BuildTrendTable(draws));
}

void TrendPage::exportImage() {
    const QString suggested =
        QDir(toQString(m_context.state.appConfig.dataDir.string()))
            .filePath(QStringLiteral("走势图_") +
                      toQDate(m_context.state.timeUtil.now()).toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral(".png"));
    m_context.dialogs.chooseFile(
        this, QStringLiteral("导出图片"), true, suggested, QStringLiteral("PNG 图片 (*.png)"),
        [this](std::optional<QString> chosen) {
            // A cancelled dialog or an empty name saves nothing.
            if (!chosen || chosen->isEmpty())
                return;
            QString path = *chosen;
            // Case is ignored, so a name ending in .PNG is kept and one without the suffix gets
            // .png.
            if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
                path += QStringLiteral(".png");
            // Twice the logical size, or the screen's ratio if higher: on a 3.0 screen the picture
            // uses 3.0.
            const qreal scale = std::max(kExportScale, devicePixelRatioF());
            if (m_chart->renderVisible(scale).save(path, "PNG"))
                m_context.window.showNotice(ShowNotice("走势图已导出"));
            else
                m_context.dialogs.message(this, QStringLiteral("导出图片"),
                                          QStringLiteral("图片保存失败：") + path,
                                          DialogIcon::Warning);
        });
}

} // namespace zorvane::ui
