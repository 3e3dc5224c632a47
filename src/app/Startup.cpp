/*
 * Reads the start-up settings, applies them to the state and starts the first data pass.
 * StartupThread does the clock check and the settings read on its own thread, then posts every
 * state change and hook to the owner as one task in a fixed order.
 */
#include "app/Startup.h"

#include "app/VendorClient.h"
#include "draws/TimeUtil.h"
#include "platform/TextNumber.h"

namespace zorvane {

StartupSettings ReadStartupSettings(const SettingsFile& settings) {
    using namespace settings;
    StartupSettings values;
    values.schemeCount = settings.ReadSetting(kEditSection, "方案个数", "9");
    values.chasePeriods = settings.ReadSetting(kEditSection, "追码期数", "3");
    values.playTypeIndex = toInteger(settings.ReadSetting(kComboSection, "预测位置", "0"));
    values.formulaQuotaIndex = toInteger(settings.ReadSetting(kComboSection, "公式数量", "0"));
    // The key belongs to the play type just read.
    const std::optional<PlayType> playType = PlayTypeFromListIndex(values.playTypeIndex);
    // An index outside the list gives position count 0, so the key is keyFor("号码个数_", 0) with
    // fallback "5"; counts above one fall back to "7".
    const int k = playType ? playType->positionCount : 0;
    values.numbersPerBet =
        settings.ReadSetting(kEditSection, keyFor("号码个数_", k), k > 1 ? "7" : "5");
    values.popupResults = isChecked(settings.ReadSetting(kCheckSection, "弹出开奖结果", kChecked));
    values.shrinkBets = isChecked(settings.ReadSetting(kCheckSection, "单式缩水注数", kChecked));
    // With the shrink panel checked the width is 960 + 88 = 1048 pixels.
    values.windowWidth = kBaseWindowWidth + (values.shrinkBets ? kShrinkPanelWidth : 0);
    return values;
}

void ApplyStartupSettings(AppState& state, const StartupSettings& values) {
    state.chasePeriods = toInt(values.chasePeriods);
    state.playType = PlayTypeFromListIndex(values.playTypeIndex).value_or(PlayType{});
    state.numbersPerBet = toInt(values.numbersPerBet);
}

std::array<std::string, 10> DefaultAttemptLabels() {
    return {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
}

ClockCheckOutcome ClockCheck(Clock& clock, const std::optional<std::string>& serverTime) {
    ClockCheckOutcome outcome;
    if (!serverTime)
        return outcome;
    const std::optional<DateTime> server = TimeUtil::FromUnixText(*serverTime);
    if (!server)
        return outcome;
    const std::int64_t serverSeconds = TimeUtil::ToUnixSeconds(*server);
    outcome.difference = serverSeconds - clock.nowSeconds();
    // Exactly 20 seconds either way leaves the clock alone; 21 sets it to the server seconds.
    if (outcome.difference > 20 || outcome.difference < -20) {
        clock.adjustTo(serverSeconds);
        outcome.adjusted = true;
    }
    return outcome;
}

int InitialFormulaQuota(const PlayType& playType) {
    return playType.positionCount >= 3 ? 300 : 500;
}

void InitialiseData(AppState& state, const InitialiseHooks& hooks) {
    if (hooks.showSearchNotice)
        hooks.showSearchNotice(std::string(kInitialisingNotice));
    // The quota follows the play type already in the state, so ApplyStartupSettings must run
    // first.
    state.formulaQuota = InitialFormulaQuota(state.playType);
    state.draws.setHistoryTarget(kInitialHistoryTarget);
    if (hooks.startFetchPass)
        hooks.startFetchPass();
}

StartupSettings StartupThread(AppState& state, const SettingsFile& settings, VendorClient& vendor,
                              const StartupHooks& hooks, const PostToOwner& post) {
    // Both calls run on the calling thread: ServerTime waits on an HTTP request and the file is
    // read under its own lock.
    const bool adjusted = ClockCheck(state.clock, vendor.ServerTime()).adjusted;
    const StartupSettings values = ReadStartupSettings(settings);
    // The state is captured by reference and must outlive the posted task; hooks and values are
    // copied in. Labels come first and the clock notice before the controls are set.
    post([&state, hooks, values, adjusted] {
        state.attemptLabels = DefaultAttemptLabels();
        if (adjusted && hooks.clockAdjusted)
            hooks.clockAdjusted();
        ApplyStartupSettings(state, values);
        if (hooks.applyToControls)
            hooks.applyToControls(values);
        if (hooks.loadDoublingSettings)
            hooks.loadDoublingSettings();
        InitialiseData(state, hooks.initialise);
    });
    return values;
}

} // namespace zorvane
