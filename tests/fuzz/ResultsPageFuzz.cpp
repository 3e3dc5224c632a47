// results_page: any text as a results page. The parse ends (libFuzzer's -timeout catches a
// slow one) and every cell it takes has the shape the fetch relies on.

#include "draws/ResultsPageSource.h"
#include "fuzz/FuzzTargets.h"

namespace zorvane::fuzz {

void fuzzResultsPage(std::string_view data) {
    const auto rows = ParseResultsPage(data);
    if (!rows)
        return;
    for (const auto& row : *rows) {
        for (const ResultsPageCell& cell : row) {
            fuzzCheck(cell.longPeriod.starts_with("20"), "a page cell's period lost its century",
                      cell.longPeriod);
            fuzzCheck(cell.displayPeriod.empty() || cell.displayPeriod.size() == 8,
                      "a page cell's display period is not MMDD-NNN", cell.displayPeriod);
        }
    }
}

} // namespace zorvane::fuzz
