/*
 * Registers multipliers. It passes the range-checked start, ratio and count to AutoMultiplierText
 * and prints the resulting plan as plain text or as a single {"text": ...} JSON object.
 */
#include "betting/Multipliers.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct MultipliersOptions {
    std::string start;
    // Start and ratio stay as the text typed. The options only check their range before they are
    // passed on.
    std::string ratio;
    std::int64_t count = 0;
    bool json = false;
};

int runMultipliers(const MultipliersOptions& options) {
    // This command has no failure path of its own, so it always returns 0.
    const std::string text = AutoMultiplierText(options.start, options.ratio, options.count);
    if (options.json)
        printJson({{"text", text}});
    else
        std::cout << text << '\n';
    return 0;
}

} // namespace

void addMultipliersCommand(CLI::App& app, ExitCode& exitCode) {
    auto options = std::make_shared<MultipliersOptions>();
    CLI::App* cmd = app.add_subcommand(
        "multipliers", "The automatic doubling plan from a start multiple and a ratio");
    cmd->add_option("--start", options->start, "Start multiple (text of 起始倍数)")
        ->required()
        ->check(CLI::Range(1, 1'000'000));
    cmd->add_option("--ratio", options->ratio, "Ratio between attempts (text of 倍投倍率)")
        ->required()
        ->check(finiteRange(0.01, 100));
    // A count of 0 is accepted, and the upper limit is kMaxAutoMultipliers.
    cmd->add_option("--count", options->count, "Attempts (chase periods)")
        ->required()
        ->check(CLI::Range(std::int64_t{0}, kMaxAutoMultipliers));
    cmd->add_flag("--json", options->json, "Print one JSON object {text}");
    cmd->callback([options, &exitCode] { exitCode.value = runMultipliers(*options); });
}

} // namespace zorvane::cli
