// history_file: any text as a history file. A file that loads enters the draw list, and what
// the program writes of that list loads back as the same draws.

#include "draws/HistoryFile.h"
#include "fuzz/FuzzTargets.h"

namespace zorvane::fuzz {

// Writes the list with FormatHistoryText, parses the text back and requires the same settled draws
// in the same order. Pending rows have no digits yet, so they are left out of the expectation.
void checkWrittenHistoryLoads(const std::vector<HistoryRow>& newestFirst) {
    const Result<std::string> formatted = FormatHistoryText(newestFirst);
    fuzzCheck(formatted.ok(), "a loaded draw list cannot be written",
              formatted.ok() ? std::string_view{} : std::string_view(formatted.error()));
    const std::string& written = formatted.value();
    // A fixed reference time is passed instead of the machine clock, so whether the written text
    // loads does not depend on when the fuzzer runs.
    const Result<std::vector<LoadedDraw>> reread =
        ParseHistoryText(written, "written.txt", DateTime{2026, 12, 31, 23, 59, 59});
    fuzzCheck(reread.ok(), "a written history file does not load",
              reread.ok() ? std::string_view{} : std::string_view(reread.error()));
    std::vector<LoadedDraw> expected;
    // The list arrives newest first, while the check compares the parsed draws index by index from
    // the oldest. Walking in reverse builds the expectation in that order.
    for (auto row = newestFirst.rbegin(); row != newestFirst.rend(); ++row) {
        if (row->pending())
            continue;
        const auto& d = row->digits;
        expected.push_back(
            {row->period, d[0] + "," + d[1] + "," + d[2] + "," + d[3] + "," + d[4], row->drawTime});
    }
    const std::vector<LoadedDraw>& draws = reread.value();
    fuzzCheck(draws.size() == expected.size(), "a written history file loads another draw count",
              written);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        fuzzCheck(draws[i].period == expected[i].period &&
                      draws[i].numbers == expected[i].numbers &&
                      draws[i].drawTime == expected[i].drawTime,
                  "a written history file loads another draw", expected[i].period);
    }
}

void fuzzHistoryFile(std::string_view data) {
    const Result<std::vector<LoadedDraw>> loaded =
        ParseHistoryText(data, "fuzz.txt", DateTime{2026, 12, 11, 12, 0, 0});
    // A refused file is not a failure, but it must always carry a non-empty error text.
    if (!loaded) {
        fuzzCheck(!loaded.error().empty(), "a refused history file without an error text");
        return;
    }
    DrawStore store;
    // The round trip goes through a store, so the list written is the one the program holds after
    // the initial load, not the raw parse.
    EnterInitialDraws(store, loaded.value());
    checkWrittenHistoryLoads(store.historyList());
}

} // namespace zorvane::fuzz
