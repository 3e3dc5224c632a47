/*
 * Reads and writes the import and export files. A CSV is first rewritten as history-file text,
 * line for line, and then parsed by ParseHistoryText, so one parser decides which draws pass.
 * Export writes either the history text (via ToHistoryRowsNewestFirst) or CSV with a header, the
 * long-form period, the five-digit text and the time, oldest first.
 */
#include "archive/DrawFiles.h"

#include "archive/ArchiveRecords.h"
#include "draws/HistoryFile.h"
#include "platform/AtomicFile.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

namespace zorvane {
namespace {

constexpr std::string_view kCsvHeader = "period,digits,time";

// Only "period" or "PERIOD" at the start counts as a header; "Period" does not.
bool startsWithHeader(std::string_view line) {
    return line.size() >= 6 && (line.substr(0, 6) == "period" || line.substr(0, 6) == "PERIOD");
}

// The fields of one CSV line; a field in double quotes may hold commas ("" is a quote).
std::vector<std::string> csvFields(std::string_view line) {
    // Starts with one empty field, so an empty line gives one field and a trailing comma an empty
    // last one. `"1,2",x` gives "1,2" and "x"; `"a""b"` gives a"b.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            // A quote anywhere outside quotes opens a quoted stretch; the quote marks themselves
            // are dropped.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace

DrawFileFormat DrawFileFormatOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The extension is lower-cased (ASCII only), so ".CSV" is CSV. No extension means the history
    // format.
    return extension == ".csv" ? DrawFileFormat::Csv : DrawFileFormat::History;
}

std::string CsvToHistoryText(std::string_view csv) {
    std::string text;
    text.reserve(csv.size());
    // Only the first line that is neither blank nor a comment may be a header; blank and comment
    // lines before it leave this set.
    bool headerAllowed = true;
    for (std::string_view line : SplitText(csv, '\n')) {
        const std::string_view trimmed = trimText(line, " \r");
        if (trimmed.empty() || trimmed.front() == '#') {
            // Blank and comment lines become "#" so the parser's line numbers stay those of the
            // CSV.
            text += "#\n";
            continue;
        }
        if (headerAllowed && startsWithHeader(trimmed)) {
            headerAllowed = false;
            text += "#\n";
            continue;
        }
        headerAllowed = false;
        std::vector<std::string> fields = csvFields(trimmed);
        // A tab inside a field would make a different history line: keep it where the history
        // reader refuses it, in a field of its own.
        std::string joined;
        // Each field is trimmed of spaces and the fields are joined with tabs:
        // `20201211057,"1,2,3,4,5",2020-12-11 10:00:00` becomes "20201211057", "1,2,3,4,5" and the
        // time, tab-separated.
        for (std::size_t f = 0; f < fields.size(); ++f)
            joined += (f == 0 ? "" : "\t") + std::string(trimText(fields[f], " "));
        text += joined + "\n";
    }
    return text;
}

Result<std::vector<LoadedDraw>> ParseDrawFileText(std::string_view text, DrawFileFormat format,
                                                  std::string_view fileName,
                                                  const DateTime& today) {
    if (format == DrawFileFormat::Csv)
        return ParseHistoryText(CsvToHistoryText(text), fileName, today);
    return ParseHistoryText(text, fileName, today);
}

Result<std::vector<LoadedDraw>> ReadDrawFile(const std::filesystem::path& path,
                                             const DateTime& today) {
    Result<std::string> content = readWholeFile(path);
    if (!content)
        return Error{content.error()};
    return ParseDrawFileText(content.value(), DrawFileFormatOf(path), path.string(), today);
}

Result<std::string> FormatDrawFile(const std::vector<ArchivedDraw>& oldestFirst,
                                   DrawFileFormat format) {
    // The history writer takes rows newest first, hence the reversing conversion.
    if (format == DrawFileFormat::History)
        return FormatHistoryText(ToHistoryRowsNewestFirst(oldestFirst));
    std::string text = std::string(kCsvHeader) + "\n";
    // 38 bytes a line: an 11-digit period, comma, 5 digits, comma, a 19-character time and a
    // newline.
    text.reserve(text.size() + oldestFirst.size() * 38);
    for (const ArchivedDraw& draw : oldestFirst)
        text += draw.period.longForm() + "," + DigitText(draw.digits) + "," + draw.drawTime + "\n";
    return text;
}

} // namespace zorvane
