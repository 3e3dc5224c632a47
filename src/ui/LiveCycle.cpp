#include "ui/LiveCycle.h"

#include "app/AppState.h"
#include "app/FatalError.h"
#include "app/VendorClient.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogService.h"
#include "ui/pages/PredictionPage.h"
#include "ui/pages/SchemeSettingsPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/pages/TrendPage.h"
#include "ui/workers/LiveDrawsJob.h"
#include "ui/workers/StartupJob.h"

#include <QTimer>

namespace zorvane::ui {

LiveCycle::LiveCycle(MainWindow& window, UiContext& context, VendorClient& vendor, HttpClient& http)
    : QObject(&window), m_window(window), m_context(context), m_vendor(vendor) {
    m_startup = new StartupJob(this);
    m_liveDraws = new LiveDrawsJob(context.state, vendor, http, this);
    m_countdown = new QTimer(this);
    m_countdown->setObjectName(QStringLiteral("时钟_获取最新数据_Zorvane"));
    m_countdown->setSingleShot(true); // re-armed for the start of each second
    m_countdown->setTimerType(Qt::PreciseTimer);

    PredictionPage* prediction = window.predictionPage();
    connect(m_startup, &StartupJob::serverTimeKnown, this, &LiveCycle::serverTimeKnown);
    connect(m_liveDraws, &LiveDrawsJob::searchNotice, this, [this](const QString& text) {
        m_window.showTip(text);
        m_window.predictionPage()->refreshDrawList(); // the initial load fills the list
    });
    connect(m_liveDraws, &LiveDrawsJob::countdownLabel, prediction,
            &PredictionPage::setCountdownLabel);
    connect(m_liveDraws, &LiveDrawsJob::betTextCleared, prediction, &PredictionPage::clearBetText);
    connect(m_liveDraws, &LiveDrawsJob::historyBuilt, this, &LiveCycle::historyBuilt);
    connect(m_liveDraws, &LiveDrawsJob::drawArrived, this, &LiveCycle::drawArrived);
    // A search stops the countdown (no pending row opens and no fetch pass starts meanwhile);
    // its end rebuilds the schemes and starts it again.
    connect(window.searchPage(), &SearchPage::searchStarted, this,
            [this] { setCountdownRunning(false); });
    connect(m_liveDraws, &LiveDrawsJob::archiveNotice, this, &LiveCycle::showArchiveNotice);
    connect(window.searchPage(), &SearchPage::schemesRebuilt, this, &LiveCycle::startCountdown);
    connect(m_countdown, &QTimer::timeout, this, &LiveCycle::tick);
}

LiveCycle::~LiveCycle() = default;

void LiveCycle::start() {
    m_context.state.formulaElementList = SplitElementList(m_vendor.ElementList());
    m_startup->askServerTime(m_vendor);
}

bool LiveCycle::countdownRunning() const {
    return m_countdown->isActive();
}

void LiveCycle::setCountdownRunning(bool running) {
    if (!running)
        m_countdown->stop();
    else if (!m_countdown->isActive())
        tick();
}

void LiveCycle::serverTimeKnown(const std::optional<std::string>& serverTime) {
    AppState& state = m_context.state;
    if (ClockCheck(state.clock, serverTime).adjusted)
        m_context.dialogs.message(&m_window, toQString(kClockAdjustedTitle),
                                  toQString(kClockAdjustedMessage), DialogIcon::Information);
    state.attemptLabels = DefaultAttemptLabels();
    const StartupSettings values = ReadStartupSettings(m_context.settings);
    ApplyStartupSettings(state, values);
    m_window.predictionPage()->applyStartupSettings(values);
    m_window.searchPage()->loadSettings();
    m_window.schemeSettingsPage()->loadSettings(); // LoadDoublingSettings
    m_window.trendPage()->loadSettings();
    m_window.resize(values.windowWidth, m_window.height());
    m_window.relayout(); // the panel follows its box also when the width stays
    InitialiseData(
        state,
        {.showSearchNotice = [this](const std::string& text) { m_window.showTip(toQString(text)); },
         .startFetchPass = [this] { m_liveDraws->startFetchPass(); }});
    emit startupDone();
}

void LiveCycle::historyBuilt(const BuildOutcome& outcome) {
    m_window.predictionPage()->refreshDrawList();
    m_window.trendPage()->drawsChanged();
    if (outcome.status == BuildOutcome::Status::BadDigit) {
        const std::string message = std::string(kBadDigitMessage);
        (void)AppendFatalErrorLog(m_context.state.appConfig.dataDir, 48517, message);
        m_context.dialogs.message(&m_window, QString(), toQString(FatalErrorMessage(message)),
                                  DialogIcon::None, [this] { m_window.ExitProgram(1); });
        return;
    }
    if (outcome.status == BuildOutcome::Status::Built)
        m_window.searchPage()->startFirstSearch();
    if (!outcome.storedDrawsNotice.empty()) {
        m_storedDrawsNotice = toQString(outcome.storedDrawsNotice);
        showArchiveNotice(m_storedDrawsNotice);
    }
}

// The first line in the notice banner, held longer than a handler's notice; all of it in the
// tip panel, where the search's lines follow.
void LiveCycle::showArchiveNotice(const QString& text) {
    Notice notice = ShowNotice(toStdString(text.section(QLatin1Char('\n'), 0, 0)));
    notice.colour = Rgb{255, 0, 0};
    notice.periodMillis = 15'000;
    m_window.showNotice(notice);
    for (const QString& line : text.split(QLatin1Char('\n')))
        m_window.appendTipLine(line.toHtmlEscaped());
}

void LiveCycle::drawArrived(const HistoryRow&) {
    m_storedDrawsNotice.clear(); // a source answers again
    m_window.predictionPage()->refreshDrawList();
    m_window.trendPage()->drawsChanged();
    m_window.requestSchemeEvaluation();
    // The label counts towards the next draw at once, not up to a second later.
    if (countdownRunning())
        tick();
}

void LiveCycle::startCountdown() {
    if (!m_storedDrawsNotice.isEmpty())
        m_window.showTip(m_storedDrawsNotice.toHtmlEscaped());
    m_window.requestSchemeEvaluation();
    if (!m_countdown->isActive())
        tick();
}

void LiveCycle::tick() {
    m_liveDraws->countdownTick();
    m_window.predictionPage()->refreshDrawList(); // a pending row may have opened
    armTimer();
}

// The next tick a few milliseconds after the start of the next second of the game clock, so
// that no second (and no fetch at second 9, 19, ...) is skipped.
void LiveCycle::armTimer() {
    const std::int64_t millis = m_context.state.clock.nowMillis();
    const int untilNextSecond = static_cast<int>(1000 - ((millis % 1000) + 1000) % 1000);
    m_countdown->start(untilNextSecond + 5);
}

} // namespace zorvane::ui
