// The trend chart: making its numbers for a stretch of draws (core), and painting one screenful
// of a 1 000-draw chart at device pixel ratio 1 and 2, at the newest rows and scrolled, through
// the same code the window paints with (offscreen).

#include "draws/SyntheticDraws.h"
#include "draws/TimeUtil.h"
#include "draws/trend/TrendRange.h"
#include "draws/trend/TrendTable.h"
#include "ui/trend/TrendChartView.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace zorvane;
using namespace zorvane::ui;

namespace {

// The draw list as the window holds it (newest first) of `days` days.
std::vector<HistoryRow> drawList(int days) {
    const std::int64_t from = TimeUtil::ToUnixSeconds({2025, 1, 1, 0, 0, 0});
    std::vector<HistoryRow> list;
    for (const LoadedDraw& draw :
         SyntheticDrawsBetween(11, from, from + std::int64_t{days} * 86400)) {
        HistoryRow row;
        row.period = draw.period;
        for (std::size_t m = 0; m < 5; ++m)
            row.digits[m] = draw.numbers.substr(m * 2, 1);
        row.drawTime = draw.drawTime;
        list.push_back(std::move(row));
    }
    std::reverse(list.begin(), list.end());
    return list;
}

// Choosing the newest N draws of 30 days of history and making the chart's numbers.
void BM_TrendTable(benchmark::State& state) {
    const std::vector<HistoryRow> list = drawList(30);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BuildTrendTable(SelectTrendDraws(list, TrendRange::newest(count))));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TrendTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of the chart view (1 032 x 480, the trend page at the window's start size) showing
// 1 000 draws, painted as on screen; arguments: device pixel ratio, and 1 to scroll to a new
// place every frame.
void BM_TrendPaint(benchmark::State& state) {
    const std::vector<HistoryRow> list = drawList(10);
    TrendChartView view;
    view.resize(1032, 480);
    view.show(); // a hidden view lays out its viewport only when shown
    QApplication::processEvents();
    view.setTable(BuildTrendTable(SelectTrendDraws(list, TrendRange::newest(1000))));
    QScrollBar* scroll = view.verticalScrollBar();
    const qreal scale = static_cast<qreal>(state.range(0));
    int step = 0;
    for (auto _ : state) {
        if (state.range(1))
            scroll->setValue((step++ * 37) % (scroll->maximum() + 1));
        QImage frame(view.viewport()->size() * scale, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(scale);
        view.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_TrendPaint)->Args({1, 0})->Args({2, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// 导出图片: the visible chart as an image of twice the pixels.
void BM_TrendExport(benchmark::State& state) {
    TrendChartView view;
    view.resize(1032, 480);
    view.show();
    QApplication::processEvents();
    view.setTable(BuildTrendTable(SelectTrendDraws(drawList(10), TrendRange::newest(1000))));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.renderVisible(2.0));
}
BENCHMARK(BM_TrendExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
