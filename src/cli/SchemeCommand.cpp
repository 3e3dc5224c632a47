// zorvane-cli scheme: one scheme walked over a history file as the program does it: the
// tables from all but the last K draws, an evaluation, then each of the last K draws entered
// through a pending row and evaluated, as the refresh cycle does.

#include "app/AppState.h"
#include "app/HistoryImport.h"
#include "app/SchemeEvaluation.h"
#include "app/Startup.h"
#include "betting/Multipliers.h"
#include "cli/Commands.h"
#include "cli/FormulaSupport.h"
#include "cli/JsonOut.h"
#include "cli/ReportTerminal.h"
#include "draws/HistoryFile.h"
#include "formula/SearchPipeline.h"
#include "formula/Verify.h"
#include "platform/AtomicFile.h"
#include "platform/TextNumber.h"
#include "schemes/ReportText.h"

#include <iostream>
#include <limits>

namespace zorvane::cli {
namespace {

// Filled by CLI11 during parsing; startRow and periods are optional because at most one may be
// given, and with neither the state keeps its own default window.
struct SchemeOptions {
    FormulaInputOptions input; // --history, --play, --numbers
    int chase = 0;
    std::optional<int> startRow;
    std::optional<int> periods;
    std::string formula;
    int live = 0;
    bool profit = false;
    std::string price;
    std::string prize;
    std::string multipliers;
    std::string profitFrom;
    bool mono = false;
    std::string rtfOut;
    bool json = false;
};

// The record of one scheme as JSON; accuracy is derived here from the correct and wrong counts
// rather than stored in the scheme.
nlohmann::json schemeJson(const Scheme& s) {
    return {{"name", s.name},
            {"formulaText", s.formulaText},
            {"finishedLines", s.finishedLines},
            {"openHeader", s.openHeader},
            {"openResult", s.openResult},
            {"openPrediction", s.openPrediction},
            {"correctCount", s.correctCount},
            {"wrongCount", s.wrongCount},
            {"hitRun", s.hitRun},
            {"missRun", s.missRun},
            {"maxHitRun", s.maxHitRun},
            {"maxMissRun", s.maxMissRun},
            {"accuracy", AccuracyPercent(s.correctCount, s.wrongCount)},
            {"anchorRow", s.anchorRow},
            {"missedAttempts", s.missedAttempts},
            {"betsPerPrediction", s.betsPerPrediction},
            {"totalProfit", s.totalProfit},
            {"profitRows", s.profitRows}};
}

// The tables from all but the last `live` draws of the file; those come back in `later`.
Status loadHistory(AppState& state, const SchemeOptions& o, std::vector<LoadedDraw>& later) {
    Result<std::vector<LoadedDraw>> draws = LoadHistoryFile(o.input.history, state.timeUtil.now());
    if (!draws)
        return Error{draws.error()};
    std::vector<LoadedDraw> all = std::move(draws).value();
    // A --live of 0 leaves every draw in the tables; one equal to the file's size leaves none, so
    // all draws are entered one at a time.
    if (o.live < 0 || o.live > static_cast<int>(all.size()))
        return Error{"--live must be between 0 and the number of draws in the file"};
    // For a file of 100 draws and --live 3, later receives draws 98 to 100 in file order and all
    // is cut to the first 97 before the import.
    later.assign(all.end() - o.live, all.end());
    all.resize(all.size() - static_cast<std::size_t>(o.live));
    Result<BuildOutcome> built =
        ImportDraws(state, all, o.input.history + " (without the live draws)");
    if (!built)
        return Error{built.error()};
    return {};
}

// Scheme 1 with the formula, and the settings values of the options.
void setUpScheme(AppState& state, const SchemeOptions& o, const PlayType& playType) {
    state.playType = playType;
    state.numbersPerBet = o.input.numbers;
    state.chasePeriods = o.chase;
    state.attemptLabels = DefaultAttemptLabels();
    // --start-row and --periods exclude each other on the command line, so at most one branch
    // runs; --periods is clamped to the rows of the tables already loaded, which is why
    // loadHistory must run before this.
    if (o.startRow) {
        state.defaultStartRow = *o.startRow;
    } else if (o.periods) {
        const VerifyWindow window = ClampVerifyWindow(state.draws.tables()->rows(), *o.periods);
        state.defaultStartRow = window.defaultStartRow;
        state.verifyPeriods = window.verifyPeriods;
    }
    // An empty --multipliers text is passed on unchanged; what list it yields is left to
    // MultiplierListFromText.
    state.multiplierList = MultiplierListFromText(o.multipliers);

    // The formula goes into the formula table and into scheme 1 as the program's own tables hold
    // them: the record names scheme 1, and the scheme points back to formula index 1.
    FormulaRecord record;
    record.formula = o.formula;
    record.assignedScheme = SchemeName(1);
    state.formulaTable.push_back(record);
    Scheme scheme;
    scheme.name = SchemeName(1);
    scheme.formulaText = o.formula;
    scheme.formulaIndex = 1;
    state.schemeTable.push_back(scheme);
}

// Settings as the window's controls would show them: the numeric options turn into text, and
// multiColour is the inverse of --mono.
SchemeControls schemeControls(const SchemeOptions& o) {
    SchemeControls controls;
    // Tab 1 of 2 is selected, the tab scheme 1 lives on.
    controls.selectedTab = 1;
    controls.tabCount = 2;
    controls.chasePeriods = std::to_string(o.chase);
    controls.numbersPerBet = std::to_string(o.input.numbers);
    controls.multiColour = !o.mono;
    controls.profit.showProfit = o.profit;
    controls.profit.price = o.price;
    controls.profit.prize = o.prize;
    controls.profit.statsStartPeriod = o.profitFrom;
    return controls;
}

// The first evaluation, then each live draw entered through a pending row and evaluated; the
// balloons of the live draws collect in `balloons`.
Result<EvaluationResult> walkLiveDraws(AppState& state, const SchemeControls& controls,
                                       const std::vector<LoadedDraw>& later,
                                       std::vector<nlohmann::json>& balloons) {
    // The first evaluation runs on the tables without the live draws; if later is empty, this
    // result is the one returned.
    EvaluationResult result = EvaluateAllSchemes(state, controls);
    for (const LoadedDraw& draw : later) {
        (void)state.draws.openPendingRow(draw.period); // AppendDraw says whether it took the draw
        if (!AppendDraw(state.draws, draw.period, draw.numbers, draw.drawTime))
            return Error{"draw " + draw.period + " could not be entered (" + draw.numbers + ")"};
        // Each entered draw is followed by a fresh evaluation, so the returned result reflects the
        // last draw while balloons keep the message each draw raised, tagged with its period.
        result = EvaluateAllSchemes(state, controls);
        if (result.balloon)
            balloons.push_back({{"period", draw.period},
                                {"title", result.balloon->title},
                                {"text", result.balloon->text},
                                {"kind", result.balloon->kind}});
    }
    return result;
}

int printScheme(const AppState& state, const SchemeOptions& o, const ReportView& report,
                const std::vector<nlohmann::json>& balloons) {
    const Scheme& walked = state.schemeTable.front();
    const TablesSnapshot tables = state.draws.tables();
    // anchorPeriod is the period of the anchor row as an integer when the anchor lies within the
    // table's rows 1 to rows(), and 0 otherwise, for example when no anchor is set.
    const long long anchorPeriod = walked.anchorRow >= 1 && walked.anchorRow <= tables->rows()
                                       ? toInteger(tables->draw(walked.anchorRow).period)
                                       : 0;
    const std::string overview =
        OverviewLine(1, walked, state.playType.playTypeName, anchorPeriod, state.chasePeriods);

    // The .rtf file is written before anything is printed, so a failed write ends the command with
    // no output on stdout.
    if (!o.rtfOut.empty()) {
        if (Status written =
                writeFileAtomically(o.rtfOut, RenderReportDocument(report.reportText, !o.mono));
            !written)
            return fail(written.error());
    }
    if (o.json) {
        // JSON keeps both the report text and its rich-text form, and lists every balloon from the
        // live draws.
        printJson({{"scheme", schemeJson(walked)},
                   {"report", report.reportText},
                   {"overview", overview},
                   {"rtf", report.rtf},
                   {"balloons", balloons}});
        return 0;
    }
    nlohmann::json fields = schemeJson(walked);
    // The markup fields are dropped from the list; everything else prints as key and value in
    // nlohmann::json's sorted key order, strings unquoted and other values as JSON text.
    for (const char* markup : {"finishedLines", "openHeader", "openResult"})
        fields.erase(markup); // shown readable in the report below
    for (const auto& [key, value] : fields.items())
        std::cout << key << '\t' << (value.is_string() ? value.get<std::string>() : value.dump())
                  << '\n';
    // The terminal is checked once, so the report and the overview line are styled the same way;
    // the overview is rendered to rich text first so it takes the same path as the report.
    const bool colours = stdoutTakesColours();
    std::cout << '\n'
              << reportTerminalText(report.rtf, colours) << '\n'
              << reportTerminalText(RenderReport(overview, !o.mono), colours);
    return 0;
}

int runScheme(const SchemeOptions& o) {
    Result<PlayType> playType = playTypeNamed(o.input.play);
    if (!playType)
        return fail(playType.error());
    // Also refused here before any file is read, whatever range the command-line checks allow.
    if (o.input.numbers < 1 || o.chase < 1)
        return fail("--numbers and --chase must be 1 or more");

    // The state reads time from the system clock, which loadHistory passes to the history loader.
    SystemClock clock;
    AppState state(clock);
    std::vector<LoadedDraw> later;
    if (Status loaded = loadHistory(state, o, later); !loaded)
        return fail(loaded.error());
    // Set up only after the history is loaded, since a --periods window is clamped to the loaded
    // rows.
    setUpScheme(state, o, playType.value());

    std::vector<nlohmann::json> balloons;
    Result<EvaluationResult> result = walkLiveDraws(state, schemeControls(o), later, balloons);
    if (!result)
        return fail(result.error());
    // An evaluation can finish without a report; that case is treated as failure rather than
    // printing an empty one.
    if (!result.value().report)
        return fail("no report: the scheme could not be shown");
    return printScheme(state, o, *result.value().report, balloons);
}

} // namespace

void addSchemeCommand(CLI::App& app, ExitCode& exitCode) {
    // Shared so the callback keeps the options alive after this function returns; exitCode is
    // captured by reference and must outlive the app.
    auto o = std::make_shared<SchemeOptions>();
    CLI::App* cmd = app.add_subcommand(
        "scheme", "Walk one scheme over a history file and print its record and report");
    addFormulaInputOptions(*cmd, o->input);
    cmd->add_option("--chase", o->chase, "Chase periods")->required()->check(chasePeriodsRange());
    auto* start = cmd->add_option("--start-row", o->startRow,
                                  "Row the walk starts at (default: the program's own default "
                                  "start row)")
                      ->check(atLeastOneRange());
    auto* periods =
        cmd->add_option("--periods", o->periods, "Verification periods (clamped to the history)")
            ->check(atLeastOneRange());
    // Giving both is a parse error; giving neither keeps the program's default start row.
    start->excludes(periods);
    cmd->add_option("--formula", o->formula, "Formula text of scheme 1")->required();
    // Only negatives are refused here; the upper limit depends on the file and is checked in
    // loadHistory.
    cmd->add_option("--live", o->live,
                    "Enter the last K draws one at a time after the first evaluation")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    cmd->add_flag("--profit", o->profit, "Show the money record");
    cmd->add_option("--price", o->price, "Amount of one bet (每注金额)")->check(amountRange());
    cmd->add_option("--prize", o->prize, "Prize of one winning bet (单注中奖金额)")
        ->check(amountRange());
    cmd->add_option("--multipliers", o->multipliers, "Doubling plan, e.g. 1|2|4");
    cmd->add_option("--profit-from", o->profitFrom, "Statistics start period, MMDD-SSS");
    cmd->add_flag("--mono", o->mono, "Render the report in one colour");
    cmd->add_option("--rtf-out", o->rtfOut, "Write the report as an .rtf file");
    cmd->add_flag("--json", o->json, "Print one JSON object");
    cmd->callback([o, &exitCode] { exitCode.value = runScheme(*o); });
}

} // namespace zorvane::cli
