// zorvane-event-loop-gap: how long the window's event loop goes without a turn while the heavy
// jobs run on workers. A 1 ms precise timer stamps every turn of the loop; the longest time
// between two stamps is the worst stall the player could see. Phases: the start-up with the
// initial fetch pass from a local zorvane-feed, a 全部公式 second-pipeline search on 五星 with
// the scheme evaluation after it, a 100 000-bet expansion, an update fetch pass, and all three
// at once. Run offscreen; prints one line per phase.

#include "DemoSearch.h"
#include "UiTestSupport.h"
#include "schemes/SchemeReport.h"
#include "ui/LiveCycle.h"
#include "ui/pages/PredictionPage.h"
#include "ui/workers/LiveDrawsJob.h"
#include "ui/workers/SchemeEvaluationJob.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

class TurnMeter {
public:
    TurnMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { stamp(); });
        m_clock.start();
        m_timer.start();
    }
    void reset() {
        m_gaps.clear();
        m_busy.clear();
        m_last = m_clock.nsecsElapsed();
        m_lastCpu = threadCpuNanos();
    }
    void report(const char* phase) {
        std::vector<qint64> gaps = m_gaps;
        std::sort(gaps.begin(), gaps.end());
        const double longest = gaps.empty() ? 0 : gaps.back() / 1e6;
        const double p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100] / 1e6;
        const double busiest =
            m_busy.empty() ? 0 : *std::max_element(m_busy.begin(), m_busy.end()) / 1e6;
        std::printf("%-44s turns %7zu  longest gap %7.2f ms  99%% %6.2f ms  "
                    "longest window-thread work %6.2f ms\n",
                    phase, gaps.size(), longest, p99, busiest);
        std::fflush(stdout);
    }

private:
    // CPU time of the window thread: a long gap with little of it is the machine giving the
    // thread no processor, not work done on it.
    static qint64 threadCpuNanos() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    void stamp() {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNanos();
        m_gaps.push_back(now - m_last);
        m_busy.push_back(cpu - m_lastCpu);
        m_last = now;
        m_lastCpu = cpu;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    std::vector<qint64> m_gaps;
    std::vector<qint64> m_busy;
};

// Waits in a plain event loop (QTest's waits sleep between turns, which would be measured).
bool waitFor(const std::function<bool()>& condition, int seconds) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return condition();
}

void pause(int millis) {
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FeedProcess feed(600);
    UiFixture fixture({}, FixtureClock::System);
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();
    TurnMeter meter;

    meter.reset();
    fixture.start(feed.url());
    if (!waitFor([&] { return state.draws.tables()->rows() >= 30; }, 60)) {
        std::fprintf(stderr, "no history from the feed\n");
        return 1;
    }
    meter.report("start-up and initial fetch pass");

    auto* playType = fixture.control<QComboBox>(QStringLiteral("组合框_预测位置"));
    playType->setCurrentIndex(12); // 五星
    emit playType->activated(12);
    int evaluations = 0;
    QObject::connect(window.evaluation(), &SchemeEvaluationJob::evaluated, [&] { ++evaluations; });
    pause(500);
    DemoSearch search(state, window);
    int formulas = 0;
    QObject::connect(&search, &DemoSearch::finished, [&](int count) { formulas = count; });
    meter.reset();
    evaluations = 0;
    search.start(Pipeline::Second, "全部公式", 7);
    waitFor([&] { return !search.running(); }, 300);
    waitFor([&] { return evaluations > 0; }, 60); // the schemes walked with the new formulas
    pause(50);
    meter.report(
        qPrintable(QStringLiteral("search 全部公式 pipeline 2, 五星 (%1 formulas)").arg(formulas)));

    auto* label = fixture.control<QLabel>(QStringLiteral("透明标签_单式投注数量"));
    ReportView bets;
    bets.schemeTab = true;
    const std::string all = "0,1,2,3,4,5,6,7,8,9";
    bets.openPrediction = all + "|" + all + "|" + all + "|" + all + "|" + all;
    meter.reset();
    window.predictionPage()->showReport(bets);
    waitFor([&] { return label->text() == QStringLiteral("单式投注:共100000注"); }, 60);
    meter.report("100 000-bet expansion");

    LiveDrawsJob* live = window.liveCycle()->liveDraws();
    meter.reset();
    live->startFetchPass();
    pause(1500);
    meter.report("update fetch pass");

    meter.reset();
    evaluations = 0;
    search.start(Pipeline::Second, "全部公式", 8);
    window.predictionPage()->showReport(bets);
    live->startFetchPass();
    waitFor([&] { return !search.running(); }, 300);
    waitFor([&] { return label->text() == QStringLiteral("单式投注:共100000注"); }, 60);
    waitFor([&] { return evaluations > 0; }, 60);
    pause(50);
    meter.report("search + bets + fetch at once");
    return 0;
}
