#include "cli/Commands.h"
#include "cli/FormulaSupport.h"
#include "cli/JsonOut.h"
#include "formula/CompiledFormula.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct PredictOptions {
    std::string history;
    std::string play;
    int numbers = 5;
    std::string formula;
    int row = 0; // 0: the newest row
    bool json = false;
};

int runPredict(const PredictOptions& options) {
    Result<TablesSnapshot> tables = LoadTables(options.history);
    if (!tables)
        return fail(tables.error());
    Result<PlayType> playType = PlayTypeNamed(options.play);
    if (!playType)
        return fail(playType.error());
    const CompiledHistory history(*tables.value());
    const int row = options.row == 0 ? history.rows() : options.row;
    ExclusionMask exclusion = 0; // a fresh run
    Result<std::string> prediction =
        PredictAll(history, row, playType.value(), ResolveFormula(options.formula, {}, 0),
                   options.numbers, exclusion);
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
    cmd->add_option("--history", options->history, "History file")->required();
    cmd->add_option("--play", options->play,
                    "Play type: 个位 十位 百位 千位 万位 前二 后二 前三 中三 后三 前四 后四 五星")
        ->required();
    cmd->add_option("--numbers", options->numbers, "Digits per position (每注预测码数)")
        ->required();
    cmd->add_option("--formula", options->formula, "Formula text; empty for the default formula")
        ->required();
    cmd->add_option("--row", options->row,
                    "Draw-history row the prediction is made at (default: the newest)");
    cmd->add_flag("--json", options->json, "Print one JSON object");
    cmd->callback([options, &exitCode] { exitCode.value = runPredict(*options); });
}

} // namespace zorvane::cli
