/*
 * Answers the verify subcommand: each given formula is walked over the recent draws of a history
 * file from a start row, and its record is printed with chance figures. Before the walks, the
 * out-of-sample check runs all formulas over the draws just before the verified ones; its results
 * are stored in each record before the chance figures are worked out from it. Output is one JSON
 * object per formula or one tab-separated line each under a header.
 */
#include "cli/Commands.h"
#include "cli/FormulaSupport.h"
#include "cli/JsonOut.h"
#include "formula/SearchPipeline.h"
#include "formula/Verify.h"
#include "formula/stats/ChanceColumns.h"
#include "formula/stats/Holdout.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace zorvane::cli {
namespace {

// Filled by CLI11 during parsing; exactly one of startRow and periods must end up set.
struct VerifyOptions {
    FormulaInputOptions input;
    int chase = 1;
    std::optional<int> startRow;
    std::optional<int> periods;
    int slot = 0;
    std::vector<std::string> formulas;
    std::optional<std::int64_t> tried;
    bool json = false;
};

int runVerify(const VerifyOptions& options) {
    Result<FormulaInput> input = loadFormulaInput(options.input);
    if (!input)
        return fail(input.error());
    // The command line forbids giving both, and this refuses giving neither.
    if (options.startRow.has_value() == options.periods.has_value())
        return fail("give either --start-row or --periods");
    const HistoryTables& tables = *input.value().tables;
    // With --periods the start row comes from the clamped window; with 200 rows and a window of 50
    // periods the walk would start near row 150.
    const int startRow = options.startRow
                             ? *options.startRow
                             : ClampVerifyWindow(tables.rows(), *options.periods).defaultStartRow;
    // The walk predicts from the start row (at least row 10) on and reads nothing older.
    const CompiledHistory history(tables, std::max(startRow, kFirstVerifiableRow));
    const VerifyParams params{startRow, options.chase, options.input.numbers};
    // The chance figures: each formula on its own unless told how many a search tried to find
    // it, and checked on the draws just before the verified ones.
    const PlayType& playType = input.value().playType;
    // Slot 0 counts every position of the play type as a chance; a single slot counts one.
    const ChanceBasis basis{options.slot == 0 ? playType.positionCount : 1, options.input.numbers,
                            options.chase,
                            options.tried.value_or(1)};
    // The window covers from the first predicted row to the end: 200 rows from row 150 gives 50
    // periods starting at row 150.
    const VerifyWindow window{tables.rows() - std::max(startRow, kFirstVerifiableRow),
                              std::max(startRow, kFirstVerifiableRow), false};
    FormulaTable given;
    FormulaList all;
    for (const std::string& text : options.formulas) {
        // Each formula gets its own record; its position is pushed after the push_back, so
        // positions are 1-based.
        given.push_back({});
        given.back().formula = ResolveFormula(text, {}, 0);
        all.positions.push_back(static_cast<std::uint32_t>(given.size()));
    }
    HoldoutCheckInput check = MakeHoldoutCheckInput(input.value().tables, given, all, window,
                                                    playType, options.input.numbers, options.chase);
    // Clearing the formulas leaves the check with no results, so records for a single slot get no
    // hold-out figures and the i < size test below skips them.
    if (options.slot != 0) // the check walks every position of the play type
        check.formulas.clear();
    const HoldoutCheckOutcome holdout = RunHoldoutCheck(check);

    // The header is printed only for text output.
    if (!options.json)
        std::cout << "formula\taccuracy\tcorrectCount\twrongCount\thitRun\tmissRun\tmaxHitRun\tmaxM"
                     "issRun\topenAttempts\tbaseline\tchance\tholdoutAccuracy\n";
    JsonWriter json(std::cout);
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string formula = given[i].formula.text();
        const VerifyOutcome out =
            VerifyFormula(history, formula, input.value().playType, options.slot, params);
        FormulaRecord& record = given[i];
        // The record takes the verify result, then the hold-out figures, before FigureChance reads
        // it.
        StoreVerifyOutcome(record, out, false);
        if (i < holdout.results.size())
            StoreHoldout(record, holdout.window.periods, holdout.results[i]);
        const ChanceFigures figures = FigureChance(record, basis);
        if (options.json) {
            json.beginObject();
            json.field("accuracy", out.accuracy);
            json.field("correctCount", out.correctCount);
            json.field("formula", formula);
            json.field("hitRun", out.hitRun);
            json.field("maxHitRun", out.maxHitRun);
            json.field("maxMissRun", out.maxMissRun);
            json.field("missRun", out.missRun);
            json.field("openAttempts", out.openAttempts);
            json.field("wrongCount", out.wrongCount);
            writeChanceJson(json, figures);
            json.endObject();
            json.endLine();
        } else {
            std::cout << formula << '\t' << PercentText(out.accuracy) << '\t' << out.correctCount
                      << '\t' << out.wrongCount << '\t' << out.hitRun << '\t' << out.missRun << '\t'
                      << out.maxHitRun << '\t' << out.maxMissRun << '\t' << out.openAttempts << '\t'
                      << chanceColumns(record, basis) << '\n';
        }
    }
    return 0;
}

} // namespace

void addVerifyCommand(CLI::App& app, ExitCode& exitCode) {
    // Shared so the callback keeps the options alive after this function returns; exitCode is
    // captured by reference and must outlive the app.
    auto options = std::make_shared<VerifyOptions>();
    CLI::App* cmd =
        app.add_subcommand("verify", "Verify formulas over the recent draws of a history file");
    addFormulaInputOptions(*cmd, options->input);
    cmd->add_option("--chase", options->chase, "Chase periods (追码期数)")
        ->required()
        ->check(chasePeriodsRange());
    auto* start =
        cmd->add_option("--start-row", options->startRow, "First draw-history row predicted from")
            ->check(atLeastOneRange());
    auto* periods = cmd->add_option("--periods", options->periods,
                                    "Verify periods (公式验证期数), clamped to the history")
                        ->check(atLeastOneRange());
    start->excludes(periods);
    // Slot 0 verifies all positions together; 1 to 5 picks a single position.
    cmd->add_option("--slot", options->slot, "Position slot: 0 all positions, i one position")
        ->check(CLI::Range(0, 5));
    cmd->add_option("--formula", options->formulas, "Formula text (repeatable)")->required();
    cmd->add_option("--tried", options->tried,
                    "Formulas a search tried to find these: the chance is corrected for them (default 1)")
        ->check(atLeastOneRange());
    cmd->add_flag("--json", options->json, "Print one JSON object per formula");
    cmd->callback([options, &exitCode] { exitCode.value = runVerify(*options); });
}

} // namespace zorvane::cli
