/*
 * Answers the search subcommand: it loads a history and play settings, turns the options into
 * search settings, runs the chosen search pipeline on a thread pool, then runs the out-of-sample
 * check on the top of the resulting list and stores its figures back into the formula table. The
 * results go to stdout either as JSON lines or as two tab-separated tables, the formula table and
 * the filtered list. Progress and messages go to stderr, so stdout holds only results.
 */
#include "app/VendorClient.h"
#include "cli/Commands.h"
#include "cli/FormulaSupport.h"
#include "cli/JsonOut.h"
#include "formula/SearchPipeline.h"
#include "formula/stats/Holdout.h"
#include "platform/TextNumber.h"
#include "platform/ThreadPool.h"

#include <iostream>

namespace zorvane::cli {
namespace {

// Defaults apply to options that are not required; the required ones replace their defaults during
// parsing.
struct SearchOptions {
    FormulaInputOptions input;
    int chase = 1;
    int periods = 30;
    std::string quota = "500";
    int pipeline = 1;
    std::optional<std::uint64_t> seed;
    std::string elements{kDefaultElementList};
    std::vector<std::string> conditions;
    bool top100 = false;
    int threads = 0;
    bool json = false;
};

// Clear lines carry nothing to print; a trailing "\r\n" is cut so each progress line ends with a
// single newline.
void printProgress(const ProgressLine& line) {
    if (line.kind == ProgressLine::Kind::Clear)
        return;
    std::string text = line.text;
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    std::cerr << text << '\n';
}

int runSearch(const SearchOptions& options) {
    Result<FormulaInput> input = loadFormulaInput(options.input);
    if (!input)
        return fail(input.error());
    // A quota text that is empty is refused as well, even where QuotaFromItem gives it a value.
    const std::optional<int> quota = QuotaFromItem(options.quota);
    if (!quota || options.quota.empty())
        return fail("quota must be 500, 1000, 2000 or 全部公式");

    SearchSettings settings;
    settings.playType = input.value().playType;
    settings.numbersPerBet = options.input.numbers;
    settings.chasePeriods = options.chase;
    settings.verifyPeriods = options.periods;
    settings.formulaQuota = *quota;
    settings.elementList = SplitElementList(options.elements);
    // The seed used, given or random, is reported in both output forms.
    settings.seed = options.seed ? *options.seed : SearchRandom::randomSeed();
    settings.list.onlyFirst100 = options.top100;
    // Each condition is parsed before the search starts; the first bad one ends the command with
    // an example of accepted forms.
    for (const std::string& text : options.conditions) {
        std::optional<FormulaCondition> condition = ParseCondition(text);
        if (!condition)
            return fail("bad condition \"" + text +
                        "\" (e.g. 正确率≥70, 正确数量>=10, 当前连对＞2, 错误数量≤3)");
        settings.list.conditions.push_back(*condition);
    }

    SearchHooks hooks;
    hooks.progress = printProgress;
    hooks.message = [](std::string_view title, std::string_view text) {
        std::cerr << (title.empty() ? "" : std::string(title) + ": ") << text << '\n';
    };
    SystemClock clock;
    ThreadPool pool(options.threads);
    SearchEngine engine(pool, clock);
    // Any pipeline value other than 2 runs the first pipeline; the command line admits only 1 and
    // 2.
    SearchOutcome outcome =
        engine.runSearch(options.pipeline == 2 ? Pipeline::Second : Pipeline::First,
                         input.value().tables, settings, hooks);
    // The out-of-sample check of the top of the list, as the window runs it after a search.
    const HoldoutCheckOutcome holdout = RunHoldoutCheck(MakeHoldoutCheckInput(
        input.value().tables, outcome.formulaTable, outcome.list, outcome.window, settings.playType,
        settings.numbersPerBet, settings.chasePeriods));
    // List positions are 1-based, so a result for position 3 is stored in formulaTable[2]; results
    // and positions run in step.
    for (std::size_t i = 0; i < holdout.results.size(); ++i)
        StoreHoldout(outcome.formulaTable[static_cast<std::size_t>(holdout.positions[i] - 1)],
                     holdout.window.periods, holdout.results[i]);

    if (options.json) {
        // JSON output is one header object on its own line, followed by the lines
        // writeSearchJsonLines writes for the outcome.
        JsonWriter json(std::cout);
        json.beginObject();
        json.field("defaultStartRow", outcome.window.defaultStartRow);
        json.field("formulaCount", std::uint64_t{outcome.formulaTable.size()});
        json.field("generated", outcome.generated);
        json.field("generationExhausted", outcome.generationExhausted);
        json.field("listCount", std::uint64_t{outcome.list.size()});
        json.field("seed", settings.seed);
        json.field("verifyPeriods", outcome.window.verifyPeriods);
        json.field("holdoutPeriods", holdout.window.periods);
        json.endObject();
        json.endLine();
        writeSearchJsonLines(json, outcome);
        return 0;
    }
    std::cout << "seed " << settings.seed << ", verify periods " << outcome.window.verifyPeriods
              << ", start row " << outcome.window.defaultStartRow << ", " << outcome.generated
              << " formulas generated\n";
    std::cout << "FormulaTable (" << outcome.formulaTable.size() << ")\n"
              << "#\tnote\treserved\topenAttempts\tformula\taccuracy\tseedAccuracy\twrongCount\tcor"
                 "rectCount"
                 "\tmaxMissRun\tmaxHitRun\thitRun\tmissRun\tassignedScheme\tseedAccuracies"
                 "\tbaseline\tchance\tholdoutAccuracy\n";
    // Every formula table row is printed, numbered from 1, with the chance columns computed from
    // the search's chance basis.
    for (std::size_t i = 0; i < outcome.formulaTable.size(); ++i) {
        const FormulaRecord& r = outcome.formulaTable[i];
        std::cout << i + 1 << '\t' << r.note << '\t' << r.reserved << '\t' << r.openAttempts << '\t'
                  << r.formula << '\t' << formatShortest(r.accuracy) << '\t'
                  << formatShortest(r.seedAccuracy) << '\t' << r.wrongCount << '\t'
                  << r.correctCount << '\t' << r.maxMissRun << '\t' << r.maxHitRun << '\t'
                  << r.hitRun << '\t' << r.missRun << '\t' << r.assignedScheme << '\t'
                  << r.seedAccuracies << '\t' << chanceColumns(r, outcome.chance) << '\n';
    }
    std::cout << "\nFormula list (" << outcome.list.size() << ")\n"
              << "是否收藏\t公式表达式\t正确率\t正确数量\t错误数量\t最大连对\t最大连错\t当前连对\t"
                 "应用方案"
                 "\t中奖率\t预测开始行\t随机基准\t超出基准\t样本外正确率\t偶然概率\n";
    // The list holds 1-based positions into the formula table; ListRowAt gives the row's display
    // texts and the chance texts are read from the record it points to.
    for (std::size_t i = 0; i < outcome.list.size(); ++i) {
        const FormulaListRow row = ListRowAt(outcome.formulaTable, outcome.list, i);
        const ChanceTexts chance = ChanceColumnTexts(
            outcome.formulaTable[static_cast<std::size_t>(row.position - 1)], outcome.chance);
        std::cout << row.position << '\t' << row.formula << '\t' << row.accuracy << '\t'
                  << row.correctCount << '\t' << row.wrongCount << '\t' << row.maxHitRun << '\t'
                  << row.maxMissRun << '\t' << row.hitRun << '\t' << row.assignedScheme << '\t'
                  << row.seedAccuracy << '\t' << row.seedAccuracies << '\t' << chance.baseline
                  << '\t' << chance.excess << '\t' << chance.holdoutAccuracy << '\t'
                  << chance.chance << '\n';
    }
    // The number of formulas tried is what the chance figures were corrected for.
    std::cout << "\nhold-out periods " << holdout.window.periods << ", formulas tried "
              << outcome.chance.tried << "\n";
    return 0;
}

} // namespace

void addSearchCommand(CLI::App& app, ExitCode& exitCode) {
    // Shared so the callback keeps the options alive after this function returns; exitCode is
    // captured by reference and must outlive the app.
    auto options = std::make_shared<SearchOptions>();
    CLI::App* cmd = app.add_subcommand(
        "search", "Search formulas on a history file (progress lines on stderr)");
    addFormulaInputOptions(*cmd, options->input);
    cmd->add_option("--chase", options->chase, "Chase periods (追码期数)")
        ->required()
        ->check(chasePeriodsRange());
    cmd->add_option("--periods", options->periods,
                    "Verify periods (公式验证期数), clamped to the history")
        ->required()
        ->check(atLeastOneRange());
    cmd->add_option("--quota", options->quota, "500, 1000, 2000 or 全部公式")
        ->required()
        ->check(CLI::IsMember({"500", "1000", "2000", "全部公式"}));
    cmd->add_option("--pipeline", options->pipeline, "1 (搜索公式) or 2 (搜索公式2)")
        ->required()
        ->check(CLI::IsMember({1, 2}));
    cmd->add_option("--seed", options->seed, "Seed of the random generation (default: random)");
    cmd->add_option("--elements", options->elements, "Element list, codes joined by \",\"");
    cmd->add_option("--condition", options->conditions,
                    "List condition, e.g. 正确率≥70 (repeatable)");
    cmd->add_flag("--top100", options->top100, "List at most 100 rows (只显示前100条数据)");
    // 0 is passed to ThreadPool unchanged; the upper bound is kMaxWorkerThreads.
    cmd->add_option("--threads", options->threads,
                    "Verification threads (default 0: one per hardware thread, at most 50)")
        ->check(CLI::Range(0, kMaxWorkerThreads));
    cmd->add_flag("--json", options->json, "Print one JSON object per line");
    cmd->callback([options, &exitCode] { exitCode.value = runSearch(*options); });
}

} // namespace zorvane::cli
