#pragma once

// What the formula commands (predict, verify, search) share: loading the history tables from a
// file, the play type by its list item name, and the JSON forms of records and list rows.

#include "draws/DrawStore.h"
#include "formula/FormulaRecord.h"
#include "formula/PlayType.h"
#include "formula/Ranking.h"
#include "platform/Result.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zorvane::cli {

// The tables of a history file, built as the initial load builds them.
Result<TablesSnapshot> LoadTables(const std::string& historyPath);

// A play type by its item in the 预测位置 list (个位 ... 五星).
Result<PlayType> PlayTypeNamed(const std::string& item);

nlohmann::json RecordJson(const FormulaRecord& record);
nlohmann::json ListRowJson(const FormulaListRow& row);

} // namespace zorvane::cli
