#pragma once

// What the formula commands (predict, verify, search) share: the history file, play type and
// digits-per-position options and loading them, the play type by its list item name, and the JSON
// forms of records and list rows (written straight to a JsonWriter).

#include "cli/CommandSupport.h"
#include "cli/JsonOut.h"
#include "draws/DrawStore.h"
#include "formula/FormulaRecord.h"
#include "formula/PlayType.h"
#include "formula/Ranking.h"
#include "formula/SearchPipeline.h"
#include "formula/stats/ChanceColumns.h"
#include "platform/Result.h"

#include <string>

namespace zorvane::cli {

// A play type by its item in the 预测位置 list (个位 ... 五星).
Result<PlayType> playTypeNamed(const std::string& item);

// The options every formula command starts with.
struct FormulaInputOptions {
    std::string history;
    std::string play;
    int numbers = 5;
};

// Adds the required --history, --play and --numbers options to `cmd`.
void addFormulaInputOptions(CLI::App& cmd, FormulaInputOptions& options);

struct FormulaInput {
    TablesSnapshot tables;
    PlayType playType;
};

// The history tables and the play type the options name, or what is wrong with them.
Result<FormulaInput> loadFormulaInput(const FormulaInputOptions& options);

// The members of a record's and a list row's JSON object, inside an object the caller opened.
void writeRecordJson(JsonWriter& json, const FormulaRecord& record);
void writeListRowJson(JsonWriter& json, const FormulaListRow& row);
// The chance figures as keys after a record's own: baseline, chance (percents) and
// holdoutAccuracy (percent, null when not checked).
void writeChanceJson(JsonWriter& json, const ChanceFigures& figures);
// A search's formula table, one {"record": …, chance keys} line a record, then its list, one
// {"row": …} line a row, each row made when it is written.
void writeSearchJsonLines(JsonWriter& json, const SearchOutcome& outcome);
// The same three as text joined by tabs: "33.01%", "<0.01%", "45.45%" ("-": not checked).
std::string chanceColumns(const FormulaRecord& record, const ChanceBasis& basis);

} // namespace zorvane::cli
