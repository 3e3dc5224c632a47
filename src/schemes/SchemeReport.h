#pragma once

// What the report view shows for the selected scheme tab: the rendered rich text, and for a
// scheme tab the rows of its profit table and the prediction its single bets come from.

#include "draws/DrawStore.h"
#include "schemes/ReportChance.h"
#include "schemes/ReportText.h"
#include "schemes/Scheme.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

struct ReportRequest {
    int selectedTab = 0; // 0 = overview "综合", N = 方案N
    int formulaCount = 0;
    std::string playTypeName;
    int chasePeriods = 0;
    bool multiColour = true;
    ReportOptions options;
    // One per scheme, in table order: the chance line of a scheme tab and the overview's line
    // of schemes that beat their baseline out of sample. Empty: neither is shown.
    std::vector<SchemeChance> chances;
};

struct ReportView {
    std::string reportText; // with colour codes
    std::string rtf;        // as RenderReport makes it
    bool schemeTab = false;
    // For a scheme tab: the profit table (rows of eight columns) and the open prediction
    // whose single bets replace the bet list.
    std::vector<std::array<std::string, 8>> profitTable;
    std::string openPrediction;
};

// Nothing when there is nothing new to show: no draw history, or a scheme tab without a scheme
// record or without enough formulas.
std::optional<ReportView> ShowSchemeReport(const SchemeTable& schemes, const HistoryTables& tables,
                                           const ReportRequest& request);

} // namespace zorvane
