/*
 * Registers predict. It loads the history and play type, picks the row (0 means the newest),
 * compiles the history at that row, and runs PredictAll with the resolved formula and a fresh
 * exclusion mask. The prediction is printed as text or as {"prediction": ...}, and any load or
 * prediction error goes through fail().
 */
#include "cli/Commands.h"
#include "cli/FormulaSupport.h"
#include "cli/JsonOut.h"
#include "formula/CompiledFormula.h"

#include <iostream>
#include <limits>

namespace zorvane::cli {
namespace {

struct PredictOptions {
    FormulaInputOptions input;
    std::string formula;
    int row = 0; // 0: the newest row
    bool json = false;
};

int runPredict(const PredictOptions& options) {
    Result<FormulaInput> input = loadFormulaInput(options.input);
    if (!input)
        return fail(input.error());
    const int rows = input.value().tables->rows();
    // With 120 rows, --row 0 gives 120. For an out-of-range row such as 500, the history is
    // compiled at row 1, but 500 is still passed to PredictAll.
    const int row = options.row == 0 ? rows : options.row;
    // Only the predicted row is read.
    const CompiledHistory history(*input.value().tables, row >= 1 && row <= rows ? row : 1);
    ExclusionMask exclusion = 0; // a fresh run
    // exclusion is passed as an lvalue that starts at 0, so each run begins with no exclusions.
    Result<std::string> prediction =
        PredictAll(history, row, input.value().playType, ResolveFormula(options.formula, {}, 0),
                   options.input.numbers, exclusion);
    if (!prediction)
        return fail(prediction.error());
    if (options.json)
        printJson({{"prediction", prediction.value()}});
    else
        std::cout << prediction.value() << '\n';
    return 0;
}

} // namespace

void addPredictCommand(CLI::App& app, ExitCode& exitCode) {
    auto options = std::make_shared<PredictOptions>();
    CLI::App* cmd = app.add_subcommand(
        "predict", "Predict the digits of the draw after a history row with a formula");
    addFormulaInputOptions(*cmd, options->input);
    // The option must be given, even if only as "", to choose the default formula.
    cmd->add_option("--formula", options->formula, "Formula text; empty for the default formula")
        ->required();
    // Negative rows are rejected here, so 0 is the only special value.
    cmd->add_option("--row", options->row,
                    "Draw-history row the prediction is made at (default 0: the newest)")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    cmd->add_flag("--json", options->json, "Print one JSON object");
    cmd->callback([options, &exitCode] { exitCode.value = runPredict(*options); });
}

} // namespace zorvane::cli
