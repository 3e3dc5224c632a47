#pragma once

// The start-up sequence as plain functions the window calls: the clock check against the
// server time, the values the settings file gives the controls, and the data initialisation
// that starts the first fetch pass. What the window does with each result (set a control, show
// a message box) stays with the window.

#include "app/AppState.h"
#include "app/OwnerThread.h"
#include "app/Settings.h"

#include <functional>
#include <optional>
#include <string>

namespace zorvane {

inline constexpr int kBaseWindowWidth = 960;
inline constexpr int kBaseWindowHeight = 639;
inline constexpr int kShrinkPanelWidth = 88;

inline constexpr std::string_view kClockAdjustedTitle = "温馨提示";
inline constexpr std::string_view kClockAdjustedMessage =
    "本电脑系统时间与服务器有差距，为不影响获取开奖结果软件将自动调整时间。\r\n"
    "如果杀毒软件拦截，请不要阻止修改时间，否则无法及时的获取开奖结果。";
inline constexpr std::string_view kInitialisingNotice = "系统正在初始化数据，请稍后……";

// The control values start-up reads, in the order it reads them.
struct StartupSettings {
    std::string schemeCount;            // 编辑框_方案个数_Zorvane
    std::string chasePeriods;           // 编辑框_追码期数_Zorvane
    long long playTypeIndex = 0;        // 组合框_预测位置
    long long formulaQuotaIndex = 0;    // 组合框_公式数量
    std::string numbersPerBet;          // 编辑框_预测号码个数_Zorvane
    bool popupResults = true;           // 选择框_弹出开奖结果
    bool shrinkBets = true;             // 选择框_单式缩水
    int windowWidth = kBaseWindowWidth; // 88 pixels wider with the shrink panel
};

StartupSettings ReadStartupSettings(const SettingsFile& settings);

// Puts the values that live outside the controls into the state: ChasePeriods, the play type
// (an index outside the list leaves no play type), NumbersPerBet. Owner thread.
void ApplyStartupSettings(AppState& state, const StartupSettings& values);

// The ten attempt labels ①..⑩.
std::array<std::string, 10> DefaultAttemptLabels();

struct ClockCheckOutcome {
    bool adjusted = false;       // the clock now reads the server time
    std::int64_t difference = 0; // server minus local, seconds
};

// Compares the server time (decimal Unix seconds, 13 digits = milliseconds) with the clock;
// more than 20 seconds apart, the clock takes the server time. No server time, or a text that
// is not a time, changes nothing.
ClockCheckOutcome ClockCheck(Clock& clock, const std::optional<std::string>& serverTime);

// The first search's quota: 300 formulas for a play type of three or more positions, else 500.
int InitialFormulaQuota(const PlayType& playType);

struct InitialiseHooks {
    std::function<void(const std::string&)> showSearchNotice;
    std::function<void()> startFetchPass; // runs FetchDraws on a thread of its own
};

// Notice, quota, history target, first fetch pass. Owner thread.
void InitialiseData(AppState& state, const InitialiseHooks& hooks);

class VendorClient;

// What the start-up thread hands to the window along the way; every hook runs on the owner
// thread.
struct StartupHooks {
    // The clock was set to the server time: show kClockAdjustedMessage under kClockAdjustedTitle.
    std::function<void()> clockAdjusted;
    // The settings values, to be put into their controls before anything uses them.
    std::function<void(const StartupSettings&)> applyToControls;
    std::function<void()> loadDoublingSettings;
    InitialiseHooks initialise;
};

// The start-up thread's body, in its order: attempt labels, clock check, settings, doubling
// settings, data initialisation. Runs on a thread of its own: it waits for the server time and
// reads the settings file there, then posts the rest (every change of the state and every
// hook) to the owner as one task. Returns the settings values it read.
StartupSettings StartupThread(AppState& state, const SettingsFile& settings, VendorClient& vendor,
                              const StartupHooks& hooks, const PostToOwner& post);

} // namespace zorvane
