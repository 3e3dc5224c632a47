#pragma once

// CountdownTick, the handler of the one-second countdown timer: it counts down to the next
// draw, turns the newest complete row into the pending row of the coming draw at draw time,
// and starts a fetch pass at seconds 9, 19, ..., 59 while that row is pending. A draw appended
// by a fetch pass gives the newest row its time again, so the next tick restarts the countdown.
//
// The timer itself belongs to the caller (the window's timer, or the command line's loop): it
// calls CountdownTick once a second on one thread. Time comes from the injected clock.

#include "draws/Countdown.h"
#include "draws/DrawStore.h"
#include "draws/TimeUtil.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zorvane {

// What the countdown changes elsewhere; each hook is optional.
struct CountdownHooks {
    std::function<void(const std::string&)> setLabel; // 标签_开奖剩余时间
    std::function<void()> clearBetText;               // 编辑框_单式投注号码, at draw time
    std::function<void()> startFetchPass;             // FetchDraws on a thread of its own
    std::function<void(const std::string&)> pendingRowOpened; // display period of the new row
    std::function<void(const std::filesystem::path&)> deleteBetFile; // the saved bets of that draw
};

class CountdownTimer {
public:
    CountdownTimer(DrawStore& store, const TimeUtil& time, std::filesystem::path dataDir,
                   CountdownHooks hooks)
        : m_store(store), m_time(time), m_dataDir(std::move(dataDir)), m_hooks(std::move(hooks)) {}

    void CountdownTick();

    // The label as last set ("开奖剩余时间：00:00:00" before the first tick).
    const std::string& label() const { return m_label; }

private:
    void setLabel(const std::string& text);

    DrawStore& m_store;
    const TimeUtil& m_time;
    std::filesystem::path m_dataDir;
    CountdownHooks m_hooks;
    std::string m_label{kCountdownInitialLabel};
};

} // namespace zorvane
