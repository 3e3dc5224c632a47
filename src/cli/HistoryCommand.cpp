/*
 * Registers make-history. It parses the two times, checks that the span is positive and not too
 * long, generates seeded synthetic draws between them, and turns the draws into history rows in
 * reverse order. The rows are formatted with a one-line header and written to standard output or
 * atomically to a file.
 */
#include "cli/Commands.h"
#include "cli/JsonOut.h"
#include "draws/DrawSchedule.h"
#include "draws/HistoryFile.h"
#include "draws/SyntheticDraws.h"
#include "platform/AtomicFile.h"

#include <iostream>

namespace zorvane::cli {
namespace {

// About 880 000 draws: a few hundred megabytes while they are built.
constexpr std::int64_t kMaxSpanYears = 20;

// An empty `out`, or "-", means standard output. With the default seed of 1, runs with the same
// times give the same draws.
struct MakeHistoryOptions {
    std::string from;
    std::string to;
    std::uint64_t seed = 1;
    std::string out;
};

// Returns 0 on success, or the code from fail() after printing the reason.
int runMakeHistory(const MakeHistoryOptions& options) {
    const std::optional<DateTime> from = TimeUtil::ParseDateTime(options.from);
    const std::optional<DateTime> to = TimeUtil::ParseDateTime(options.to);
    if (!from || !to)
        return fail("--from and --to take \"YYYY-MM-DD[ HH:MM:SS]\"");
    const std::int64_t fromSeconds = TimeUtil::ToUnixSeconds(*from);
    const std::int64_t toSeconds = TimeUtil::ToUnixSeconds(*to);
    // Equal times are rejected as well. The later span limit uses 366-day years, so 20 years allow
    // 632 448 000 seconds, computed in int64.
    if (toSeconds <= fromSeconds)
        return fail("--to must be later than --from");
    // The draws are held in memory before they are written.
    if (toSeconds - fromSeconds > kMaxSpanYears * 366 * 86400)
        return fail("--to must be at most " + std::to_string(kMaxSpanYears) +
                    " years after --from");
    const std::vector<LoadedDraw> draws =
        SyntheticDrawsBetween(options.seed, fromSeconds, toSeconds);
    std::vector<HistoryRow> rows;
    // The rows are written in the reverse of the order SyntheticDrawsBetween returned.
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        HistoryRow row;
        row.period = it->period;
        // Digit m comes from character m*2 of the draw's numbers (characters 0, 2, 4, 6 and 8),
        // and the characters between them are skipped.
        for (std::size_t m = 0; m < 5; ++m)
            row.digits[m] = std::string(1, it->numbers[m * 2]);
        row.drawTime = it->drawTime;
        rows.push_back(std::move(row));
    }
    Result<std::string> body = FormatHistoryText(rows);
    if (!body)
        return fail(body.error());
    // The header starts with "#" and repeats the seed and the --from and --to texts as typed.
    const std::string text = "# Synthetic draws, seed " + std::to_string(options.seed) + ", " +
                             options.from + " to " + options.to + "\n" + body.value();
    if (options.out.empty() || options.out == "-") {
        std::cout << text;
        return 0;
    }
    if (Status written = writeFileAtomically(options.out, text); !written)
        return fail(written.error());
    return 0;
}

} // namespace

void addHistoryCommand(CLI::App& app, ExitCode& exitCode) {
    // The options live in a shared_ptr, so the callback keeps them alive after this function
    // returns, while CLI11 writes the parsed values into the same object.
    auto options = std::make_shared<MakeHistoryOptions>();
    CLI::App* cmd = app.add_subcommand(
        "make-history", "Write a history file of made-up draws on the real timetable");
    cmd->add_option("--from", options->from, "Start (exclusive), \"YYYY-MM-DD[ HH:MM:SS]\"")
        ->required();
    cmd->add_option("--to", options->to,
                    "End (inclusive), \"YYYY-MM-DD[ HH:MM:SS]\", at most " +
                        std::to_string(kMaxSpanYears) + " years after --from")
        ->required();
    cmd->add_option("--seed", options->seed, "Seed of the digits");
    cmd->add_option("--out", options->out, "Output file (default: standard output)");
    // exitCode is captured by reference, so it must outlive the parse that runs this callback.
    cmd->callback([options, &exitCode] { exitCode.value = runMakeHistory(*options); });
}

} // namespace zorvane::cli
