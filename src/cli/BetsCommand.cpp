/*
 * Adds the "bets" command, which builds a SingleBetsRequest from its options, switches on one
 * filter for each --kill caption and runs GenerateSingleBets without a stop token. It prints the
 * bet text and the count label, or a JSON object.
 */
#include "betting/SingleBets.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct BetsOptions {
    std::string prediction;
    std::vector<std::string> kill;
    // Both separators default to the shared constants when the options are not given.
    std::string separator = std::string(kDefaultBetSeparator);
    std::string innerSeparator = std::string(kDefaultInnerSeparator);
    bool json = false;
};

int runBets(const BetsOptions& options) {
    SingleBetsRequest request;
    request.prediction = options.prediction;
    request.separators = {options.separator, options.innerSeparator};
    // Any unknown caption ends the run before anything is generated; a caption given twice
    // switches on the same filter again.
    for (const std::string& caption : options.kill) {
        const std::optional<KillFilter> filter = KillFilterFromCaption(caption);
        if (!filter)
            return fail("--kill: unknown filter \"" + caption +
                        "\" (全奇, 全偶, 四连, 五连, 四叠, 五叠)");
        switchOn(request.filters, *filter);
    }
    // No stop token is passed, so only the limit errors can come back.
    Result<SingleBets> bets = GenerateSingleBets(request);
    if (!bets)
        return fail(bets.error());
    if (options.json) {
        // The JSON form carries the numeric count in place of the label.
        printJson({{"text", bets.value().output.boxText}, {"count", bets.value().count}});
        return 0;
    }
    std::cout << bets.value().output.boxText << '\n' << bets.value().countLabel << '\n';
    return 0;
}

} // namespace

void addBetsCommand(CLI::App& app, ExitCode& exitCode) {
    auto options = std::make_shared<BetsOptions>();
    CLI::App* cmd =
        app.add_subcommand("bets", "Expand a prediction into single bets and shrink them");
    cmd->add_option("--prediction", options->prediction,
                    "Prediction text: positions joined by \"|\", digits by \",\" (1,3,5|0,2|7)")
        ->required();
    cmd->add_option("--kill", options->kill, "Shrink filters: 全奇,全偶,四连,五连,四叠,五叠")
        ->delimiter(',');
    cmd->add_option("--separator", options->separator,
                    "Between bets: 换行, 空格, 逗号, 引号, 竖线, 冒号 (other texts: nothing)");
    cmd->add_option("--inner-separator", options->innerSeparator,
                    "Between the digits of a bet: 无, 空格, 逗号, 引号, 竖线");
    cmd->add_flag("--json", options->json, "Print one JSON object {text, count}");
    cmd->callback([options, &exitCode] { exitCode.value = runBets(*options); });
}

} // namespace zorvane::cli
