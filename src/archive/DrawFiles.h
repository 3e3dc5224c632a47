#pragma once

// The files the archive imports and exports: the history file (draws/HistoryFile.h) and CSV with
// one draw a line, "period,digits,time" (an optional header line "period,digits,time"; the
// digits as 12345, "1 2 3 4 5" or quoted "1,2,3,4,5"; the time optional). A CSV line is read by
// the history file's rules, so both formats accept and refuse the same draws.

#include "archive/DrawArchive.h"
#include "draws/DrawStore.h"
#include "platform/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

enum class DrawFileFormat { History, Csv };

// CSV for a name ending in ".csv" (any case), else the history format.
DrawFileFormat DrawFileFormatOf(const std::filesystem::path& path);

// The CSV text as history-file text, line for line (so errors name the CSV's own lines).
std::string CsvToHistoryText(std::string_view csv);

Result<std::vector<LoadedDraw>> ParseDrawFileText(std::string_view text, DrawFileFormat format,
                                                  std::string_view fileName, const DateTime& today);
Result<std::vector<LoadedDraw>> ReadDrawFile(const std::filesystem::path& path,
                                             const DateTime& today);

// The draws (oldest first) as file text.
Result<std::string> FormatDrawFile(const std::vector<ArchivedDraw>& oldestFirst,
                                   DrawFileFormat format);

} // namespace zorvane
