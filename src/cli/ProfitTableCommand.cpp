/*
 * Registers profit-table. It fills a ProfitSettings with profit display and custom multipliers
 * turned on, plus the price, prize and plan texts, and asks ShowProfitTable for the table for k
 * positions, N digits and the chase periods. The table's message is printed as text or as
 * {"message": ...}.
 */
#include "betting/ProfitTable.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct ProfitTableOptions {
    int positions = 1;
    std::string numbers;
    std::string price;
    std::string prize;
    std::string multipliers;
    std::string chase;
    bool json = false;
};

int runProfitTable(const ProfitTableOptions& options) {
    // Settings not assigned here keep their defaults.
    ProfitSettings controls;
    controls.showProfit = true;
    controls.customMultipliers = true;
    controls.multiplierText = options.multipliers;
    controls.price = options.price;
    controls.prize = options.prize;
    const ProfitTableOutcome table =
        ShowProfitTable(controls, options.positions, options.numbers, options.chase);
    // A table that did not act is reported as an empty plan with exit code 1.
    if (!table.acted)
        return fail("--multipliers: the plan is empty, there is nothing to price");
    if (options.json)
        printJson({{"message", table.message}});
    else
        std::cout << table.message << '\n';
    return 0;
}

} // namespace

void addProfitTableCommand(CLI::App& app, ExitCode& exitCode) {
    auto options = std::make_shared<ProfitTableOptions>();
    CLI::App* cmd =
        app.add_subcommand("profit-table", "The doubling plan's cost and profit per attempt");
    // Between 1 and 5 positions, one for each digit of a draw.
    cmd->add_option("--positions", options->positions, "Predicted positions k")
        ->required()
        ->check(CLI::Range(1, 5));
    cmd->add_option("--numbers", options->numbers, "Digits per position N")
        ->required()
        ->check(digitsPerPositionRange());
    cmd->add_option("--price", options->price, "Price of one single bet, yuan")
        ->required()
        ->check(amountRange());
    cmd->add_option("--prize", options->prize, "Prize of one winning single bet, yuan")
        ->required()
        ->check(amountRange());
    // The plan gets no range check here. Its "|"-separated text goes to ShowProfitTable as typed.
    cmd->add_option("--multipliers", options->multipliers, "The plan, \"1|2|4\"")->required();
    cmd->add_option("--chase", options->chase, "Chase periods")
        ->required()
        ->check(chasePeriodsRange());
    cmd->add_flag("--json", options->json, "Print one JSON object {message}");
    cmd->callback([options, &exitCode] { exitCode.value = runProfitTable(*options); });
}

} // namespace zorvane::cli
