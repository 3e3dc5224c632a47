/*
 * Computes each countdown tick from the clock and the newest draw. CountdownRemaining gives the
 * seconds left, CountdownLabel formats them as hh:mm:ss, and PlanCountdownTick combines both into
 * what the tick should change. At zero the plan either opens the pending row of the next period
 * or, while that row is already pending, asks for a fetch at seconds ending in 9.
 */
#include "draws/Countdown.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "draws/TimeUtil.h"

namespace zorvane {

std::int64_t CountdownRemaining(std::int64_t nowSeconds, std::string_view newestDrawTime) {
    const DateTime now = TimeUtil::FromUnixTime(nowSeconds);
    const int h = now.secondsOfDay();
    const std::int64_t interval = SecondsToNextDraw(now);
    // In the morning gap the wait to 10:00 follows from the clock alone, without the newest draw's
    // time: at 09:00 it returns 3600.
    if (h >= kNightDrawsEnd && h < kDayDrawsStart)
        return interval;
    const std::optional<DateTime> last = TimeUtil::ParseDateTime(newestDrawTime);
    if (!last)
        return 0;
    // Once a whole interval has passed since the newest draw the result is 0: at 10:12 with the
    // last draw at 10:00, the elapsed 720 exceeds 600.
    const std::int64_t elapsed = nowSeconds - TimeUtil::ToUnixSeconds(*last);
    return elapsed > interval ? 0 : interval - elapsed;
}

std::string CountdownLabel(std::int64_t r) {
    const std::string prefix = "开奖剩余时间：";
    if (r < 60)
        return prefix + "00:00:" + PadNumber(r, 2);
    if (r < 3600)
        return prefix + "00:" + PadNumber(r / 60, 2) + ":" + PadNumber(r % 60, 2);
    // 3725 seconds gives 1 hour, 2 minutes and 5 seconds.
    const std::int64_t hours = r / 3600;
    const std::int64_t minutes = (r - 3600 * hours) / 60;
    const std::int64_t seconds = r - 3600 * hours - 60 * minutes;
    return prefix + PadNumber(hours, 2) + ":" + PadNumber(minutes, 2) + ":" + PadNumber(seconds, 2);
}

CountdownTickPlan PlanCountdownTick(std::int64_t nowSeconds, const NewestDraw& newest,
                                    int currentYear) {
    CountdownTickPlan plan;
    plan.remaining = newest.pending ? 0 : CountdownRemaining(nowSeconds, newest.drawTime);
    if (plan.remaining != 0) {
        plan.label = CountdownLabel(plan.remaining);
        return plan;
    }
    plan.clearBetText = true;
    const std::int64_t second = TimeUtil::FromUnixTime(nowSeconds).second;
    if (newest.pending) {
        // Seconds 9, 19, ..., 59 start a fetch, so a pending draw is asked for every ten seconds.
        plan.startFetch = second % 10 == 9;
        return plan;
    }
    // An empty normalised period leaves the label unchanged and opens no row.
    const std::string period = NormalisePeriod(newest.period, true, currentYear);
    if (!period.empty()) {
        plan.openPendingRow = period;
        plan.label = period + "期：正在开奖……";
    }
    return plan;
}

} // namespace zorvane
