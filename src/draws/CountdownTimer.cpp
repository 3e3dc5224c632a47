/*
 * Applies one countdown tick to the draw store: it reads the newest row, lets PlanCountdownTick
 * decide, and carries out the plan through the optional hooks, remembering the last label text.
 */
#include "draws/CountdownTimer.h"

#include "draws/Countdown.h"
#include "platform/BetFilePath.h"

namespace zorvane {

void CountdownTimer::setLabel(const std::string& text) {
    m_label = text;
    if (m_hooks.setLabel)
        m_hooks.setLabel(text);
}

void CountdownTimer::CountdownTick() {
    const std::optional<HistoryRow> newestRow = m_store.newestRow();
    if (!newestRow)
        return; // nothing loaded yet: the countdown has nothing to count towards
    const DateTime now = m_time.now();
    const NewestDraw newest{newestRow->period, newestRow->drawTime, newestRow->pending()};
    const CountdownTickPlan plan = PlanCountdownTick(m_time.nowSeconds(), newest, now.year);

    if (plan.remaining != 0) {
        if (plan.label)
            setLabel(*plan.label);
        return;
    }
    if (plan.clearBetText && m_hooks.clearBetText)
        m_hooks.clearBetText();
    if (plan.startFetch && m_hooks.startFetchPass)
        m_hooks.startFetchPass();
    // openPendingRow returns false while the top row is pending, so the steps below run once per
    // draw.
    if (!plan.openPendingRow || !m_store.openPendingRow(*plan.openPendingRow))
        return; // the row is pending already (or was opened by an earlier tick)
    // PlanCountdownTick sets the label together with openPendingRow, so it holds a value here.
    setLabel(*plan.label);
    if (m_hooks.pendingRowOpened)
        m_hooks.pendingRowOpened(*plan.openPendingRow);
    // The last three characters of the next period, its serial, name the bet file to delete; a
    // shorter period deletes nothing.
    const std::string next = m_store.nextPeriod();
    if (m_hooks.deleteBetFile && next.size() >= 3)
        m_hooks.deleteBetFile(
            betFilePath(m_dataDir, now, std::string_view(next).substr(next.size() - 3)));
}

} // namespace zorvane
