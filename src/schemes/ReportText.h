#pragma once

// The texts of the scheme report. Report texts carry colour codes "#1".."#9" (each selects the
// colour of the text after it) and a few literal rich-text commands (\par, \strike, \b, \f1,
// \fs26 ...); RenderReport turns a report text into the rich text the report view shows.
// Pure functions, callable from any thread.

#include "formula/PlayType.h"
#include "schemes/Scheme.h"

#include <string>
#include <string_view>

namespace zorvane {

// The rich-text prologue of every rendered report: code page 936, the three fonts, the nine
// report colours, 9-point text in colour 1.
const std::string& ReportRtfHeader();

// The report text as rich text: each "#n" becomes \cfn (or \cf1 for every n when `multiColour`
// is off); the text before the first "#" is dropped; characters outside ASCII are written as
// \'hh escapes of their GBK bytes so the result is plain ASCII.
std::string RenderReport(std::string_view reportText, bool multiColour);

// A complete rich-text document (header, report, closing brace), as an .rtf file holds it.
std::string RenderReportDocument(std::string_view reportText, bool multiColour);

// Makes a user-supplied text (a formula typed by the user) safe inside a report text: no "#"
// can start a colour code and no \, { or } can start a rich-text command or group.
std::string ReportLiteral(std::string_view text);

// A number in the report's shortest decimal form (66.67, 70, -9.5).
std::string ReportNumber(double value);

// "#1第[#2" W "#1]预测_#3" name "#1【#4" P "#1】"
std::string OpenHeaderText(std::string_view window, std::string_view playTypeName,
                           std::string_view prediction);

// The chase window label: the serials of (end - chase + 1) and end, three digits each.
std::string ChaseWindowLabel(long long windowEnd, int chasePeriods);

struct ReportOptions {
    bool profitDisplay = false;  // 选择框_显示盈亏金额
    std::string firstMultiplier; // first MultiplierList entry, "" when the list is empty
    std::string reportNotice;    // appended to the statistics block when not ""
};

// The statistics block of a scheme; `chanceLine` (ReportChance.h) follows the 统计 line.
std::string StatisticsBlock(const Scheme& scheme, const ReportOptions& options,
                            std::string_view chanceLine = {});

// The report text of a scheme's tab.
std::string SchemeReportText(const Scheme& scheme, const ReportOptions& options,
                             std::string_view chanceLine = {});

// One overview line; `anchorPeriod` is the table-form period of the scheme's anchor row.
std::string OverviewLine(int schemeNumber, const Scheme& scheme, std::string_view playTypeName,
                         long long anchorPeriod, int chasePeriods);
std::string_view OverviewFooter();

} // namespace zorvane
