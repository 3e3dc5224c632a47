/*
 * Answers the schedule subcommand: from a clock moment and the newest draw's time it asks the
 * countdown planner what the countdown shows at that moment, and works out the draw that follows
 * the newest one. CLI11 fills the options during parsing, and the callback runs the command and
 * returns its exit code through the shared ExitCode.
 */
#include "cli/Commands.h"
#include "cli/JsonOut.h"
#include "draws/Countdown.h"
#include "draws/DrawSchedule.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct ScheduleOptions {
    std::string at;
    std::string last;
    std::string period;
    bool json = false;
};

int runSchedule(const ScheduleOptions& options) {
    const std::optional<DateTime> at = TimeUtil::ParseDateTime(options.at);
    // Each time must parse and also be exactly 19 characters, the length of "YYYY-MM-DD HH:MM:SS",
    // so shorter or longer forms the parser might accept are refused.
    if (!at || options.at.size() != 19)
        return fail("--at: expected \"YYYY-MM-DD HH:MM:SS\", got \"" + options.at + "\"");
    const std::optional<DateTime> last = TimeUtil::ParseDateTime(options.last);
    if (!last || options.last.size() != 19)
        return fail("--last: expected \"YYYY-MM-DD HH:MM:SS\", got \"" + options.last + "\"");

    const std::int64_t now = TimeUtil::ToUnixSeconds(*at);
    const NewestDraw newest{options.period, options.last, false};
    // The planner gets --at as the current time and takes its year, so a countdown planned across
    // a year boundary uses the year of the clock, not of the newest draw.
    const CountdownTickPlan plan = PlanCountdownTick(now, newest, at->year);
    const DateTime next = TimeUtil::FromUnixTime(NextDrawTime(*last));

    // pendingRowOpens is true exactly when the countdown has reached zero; pendingPeriod is added
    // below only when the plan names a row to open.
    nlohmann::json out = {
        {"remaining", plan.remaining},
        {"label", plan.label ? nlohmann::json(*plan.label) : nlohmann::json(nullptr)},
        {"nextDrawTime", TimeUtil::FormatDateTime(next)},
        {"pendingRowOpens", plan.remaining == 0},
    };
    if (plan.openPendingRow)
        out["pendingPeriod"] = *plan.openPendingRow;
    if (options.json) {
        printJson(out);
        return 0;
    }
    // When the plan has no label, this fixed text is printed in its place.
    std::cout << (plan.label ? *plan.label : std::string("(draw time: the pending row opens)"))
              << '\n'
              << "NextDrawTime\t" << TimeUtil::FormatDateTime(next) << '\n';
    return 0;
}

} // namespace

void addScheduleCommand(CLI::App& app, ExitCode& exitCode) {
    // Held by shared_ptr so the callback's copy keeps the options alive after this function
    // returns; exitCode is captured by reference and must outlive the app's run.
    auto options = std::make_shared<ScheduleOptions>();
    CLI::App* cmd = app.add_subcommand(
        "schedule", "The countdown at a moment, and the draw after the last one");
    cmd->add_option("--at", options->at, "The clock, \"YYYY-MM-DD HH:MM:SS\" (game time, UTC+8)")
        ->required();
    cmd->add_option("--last", options->last, "Time of the newest draw, \"YYYY-MM-DD HH:MM:SS\"")
        ->required();
    cmd->add_option("--period", options->period,
                    "Display period of the newest draw (names the pending row)");
    cmd->add_flag("--json", options->json, "Print one JSON object");
    cmd->callback([options, &exitCode] { exitCode.value = runSchedule(*options); });
}

} // namespace zorvane::cli
