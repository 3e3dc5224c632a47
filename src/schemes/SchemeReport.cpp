/*
 * Assembles what the report view shows for the selected tab. The overview tab (0) joins one
 * OverviewLine per scheme, the overview chance text and the footer. Scheme tab N shows
 * SchemeReportText of record N-1 with its chance line, the profit table parsed from its profitRows
 * and its open prediction. Both paths end with RenderReport over the assembled text.
 */
#include "schemes/SchemeReport.h"

#include "platform/SplitText.h"
#include "platform/TextNumber.h"

namespace zorvane {
namespace {

std::vector<std::array<std::string, 8>> profitTable(const std::string& rows) {
    std::vector<std::array<std::string, 8>> table;
    // Rows are split at "|" and columns at ","; columns past the eighth are ignored.
    for (std::string_view row : SplitText(rows, '|')) {
        const std::vector<std::string_view> columns = SplitText(row, ',');
        if (columns.size() < 8)
            continue; // a short row (and the empty text after the last "|") is not shown
        std::array<std::string, 8> out;
        for (std::size_t i = 0; i < 8; ++i)
            out[i] = std::string(columns[i]);
        table.push_back(std::move(out));
    }
    return table;
}

} // namespace

std::optional<ReportView> ShowSchemeReport(const SchemeTable& schemes, const HistoryTables& tables,
                                           const ReportRequest& request) {
    // With no draw rows, neither the overview nor a scheme tab is built.
    if (tables.rows() == 0)
        return std::nullopt;
    ReportView view;
    const int t = request.selectedTab;
    if (t == 0) {
        for (std::size_t n = 0; n < schemes.size(); ++n) {
            const Scheme& s = schemes[n];
            // An anchor row outside 1..rows(), such as 0 for a scheme never walked, gives period
            // 0, so that scheme's window starts at period 1.
            const long long anchorPeriod = s.anchorRow >= 1 && s.anchorRow <= tables.rows()
                                               ? toInteger(tables.draw(s.anchorRow).period)
                                               : 0;
            view.reportText += OverviewLine(static_cast<int>(n + 1), s, request.playTypeName,
                                            anchorPeriod, request.chasePeriods);
        }
        view.reportText += OverviewChanceText(request.chances);
        view.reportText += OverviewFooter();
    } else {
        // Tab N needs at least N formulas and N scheme records; a negative tab is rejected as
        // well.
        if (t < 0 || request.formulaCount < t || static_cast<int>(schemes.size()) < t)
            return std::nullopt;
        const Scheme& s = schemes[static_cast<std::size_t>(t - 1)];
        // A missing chance entry leaves the line empty rather than indexing past the vector.
        const std::string chanceLine =
            static_cast<std::size_t>(t) <= request.chances.size()
                ? ChanceLineText(request.chances[static_cast<std::size_t>(t - 1)])
                : std::string();
        view.reportText = SchemeReportText(s, request.options, chanceLine);
        view.schemeTab = true;
        view.profitTable = profitTable(s.profitRows);
        view.openPrediction = s.openPrediction;
    }
    view.rtf = RenderReport(view.reportText, request.multiColour);
    return view;
}

} // namespace zorvane
