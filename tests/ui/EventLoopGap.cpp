// zorvane-event-loop-gap: how long the window's event loop goes without a turn while the heavy
// jobs run on workers. A 1 ms precise timer stamps every turn of the loop; the longest time
// between two stamps is the worst stall the player could see. Phases: the start-up with the
// initial fetch pass from a local zorvane-feed and the first search, a 全部公式 second-pipeline
// search on 五星 started from its button (the formula list filled, the schemes rebuilt and
// walked after it), a 100 000-bet expansion, an update fetch pass, and all three at once. Run
// offscreen; prints one line per phase and the slowest deliveries of the window thread.

#include "UiTestSupport.h"
#include "schemes/SchemeReport.h"
#include "ui/LiveCycle.h"
#include "ui/pages/PredictionPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/workers/BetGenerationJob.h"
#include "ui/workers/LiveDrawsJob.h"
#include "ui/workers/SchemeEvaluationJob.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

// CPU time of the calling thread: a long gap with little of it is the machine giving the window
// thread no processor, not work done on it.
qint64 threadCpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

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

// Times (in window-thread CPU time) every event the window thread delivers from its event loop
// (nested deliveries count with the outermost one) and keeps the slowest per phase, named by
// receiver and event, so a long gap points at the work that made it.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (m_depth > 0 || QThread::currentThread() != thread())
            return deliver(receiver, event);
        const qint64 start = threadCpuNanos();
        const bool result = deliver(receiver, event);
        const qint64 nanos = threadCpuNanos() - start;
        if (nanos > 2'000'000)
            m_slow.push_back({nanos, describe(receiver, event)});
        return result;
    }
    void reset() { m_slow.clear(); }
    void report() {
        std::sort(m_slow.begin(), m_slow.end(),
                  [](const Slow& a, const Slow& b) { return a.nanos > b.nanos; });
        for (std::size_t i = 0; i < std::min<std::size_t>(m_slow.size(), 4); ++i)
            std::printf("    %6.2f ms  %s\n", m_slow[i].nanos / 1e6, m_slow[i].what.c_str());
        std::fflush(stdout);
    }

private:
    struct Slow {
        qint64 nanos;
        std::string what;
    };
    bool deliver(QObject* receiver, QEvent* event) {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        return result;
    }
    static std::string describe(QObject* receiver, QEvent* event) {
        QString name = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            name += QLatin1Char(' ') + receiver->objectName();
        if (receiver->parent())
            name += QStringLiteral(" in ") +
                    QString::fromLatin1(receiver->parent()->metaObject()->className());
        return name.toStdString() + " event " + std::to_string(int(event->type()));
    }
    int m_depth = 0;
    std::vector<Slow> m_slow;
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

// The heavy search: 全部公式 on the second pipeline, from its button, as a player starts it.
void startFullSearch(UiFixture& fixture) {
    fixture.control<QComboBox>(QStringLiteral("组合框_公式数量"))->setCurrentIndex(3);
    fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式2"))->click();
}

} // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    FeedProcess feed(600);
    UiFixture fixture({}, FixtureClock::System);
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();
    SearchPage* searchPage = window.searchPage();
    int rebuilt = 0;
    QObject::connect(searchPage, &SearchPage::schemesRebuilt, [&] { ++rebuilt; });
    TurnMeter meter;
    auto report = [&](const QString& phase) {
        meter.report(qPrintable(phase));
        app.report();
    };
    auto reset = [&] {
        meter.reset();
        app.reset();
    };

    reset();
    fixture.start(feed.url());
    if (!waitFor([&] { return state.draws.tables()->rows() >= 30; }, 60)) {
        std::fprintf(stderr, "no history from the feed\n");
        return 1;
    }
    waitFor([&] { return rebuilt > 0; }, 120); // the start-up search
    pause(200);
    report(QStringLiteral("start-up, initial fetch pass and first search"));

    auto* playType = fixture.control<QComboBox>(QStringLiteral("组合框_预测位置"));
    playType->setCurrentIndex(12); // 五星
    emit playType->activated(12);
    int evaluations = 0;
    QObject::connect(window.evaluation(), &SchemeEvaluationJob::evaluated, [&] { ++evaluations; });
    pause(500);
    reset();
    evaluations = 0;
    int before = rebuilt;
    startFullSearch(fixture);
    waitFor([&] { return rebuilt > before; }, 300);
    waitFor([&] { return evaluations > 0; }, 60); // the schemes walked with the new formulas
    pause(50);
    report(QStringLiteral("search 全部公式 pipeline 2, 五星 (%1 formulas)")
               .arg(state.formulaTable.size()));

    int expansions = 0; // the scheme walks after a search make bets of their own: count ours
    QObject::connect(window.predictionPage()->findChild<BetGenerationJob*>(),
                     &BetGenerationJob::generated, [&](const SingleBets& made, const BetText&) {
                         if (made.countLabel == "单式投注:共100000注")
                             ++expansions;
                     });
    ReportView bets;
    bets.schemeTab = true;
    const std::string all = "0,1,2,3,4,5,6,7,8,9";
    bets.openPrediction = all + "|" + all + "|" + all + "|" + all + "|" + all;
    reset();
    window.predictionPage()->showReport(bets);
    waitFor([&] { return expansions == 1; }, 60);
    report(QStringLiteral("100 000-bet expansion"));

    LiveDrawsJob* live = window.liveCycle()->liveDraws();
    reset();
    live->startFetchPass();
    pause(1500);
    report(QStringLiteral("update fetch pass"));

    reset();
    evaluations = 0;
    before = rebuilt;
    startFullSearch(fixture);
    window.predictionPage()->showReport(bets);
    live->startFetchPass();
    waitFor([&] { return rebuilt > before; }, 300);
    waitFor([&] { return expansions == 2; }, 60);
    waitFor([&] { return evaluations > 0; }, 60);
    pause(50);
    report(QStringLiteral("search + bets + fetch at once"));
    return 0;
}
