/*
 * Builds the report texts of the scheme tabs and turns them into rich text. The text builders emit
 * plain strings that carry "#n" colour codes and literal RTF commands; RenderReport maps each code
 * to a \cfn command, puts the shared header in front and rewrites every non-ASCII run as GBK byte
 * escapes. User text goes through ReportLiteral first, so it cannot start colour codes or RTF
 * groups. The header is the only state kept between calls, and it is built once.
 */
#include "schemes/ReportText.h"

#include "draws/Period.h"
#include "formula/Verify.h"
#include "platform/Gbk.h"
#include "platform/TextNumber.h"

#include <cmath>
#include <cstdio>

namespace zorvane {
namespace {

// \'hh escapes of the GBK bytes of every character outside ASCII.
std::string escapeNonAscii(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[pos]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        // A whole run of non-ASCII bytes is converted at once, so a multibyte UTF-8 character is
        // never split between conversions; the run ends at the next ASCII byte or at the end of
        // the input.
        std::size_t end = pos + 1;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80)
            ++end;
        for (unsigned char b : gbk::fromUtf8Lenient(utf8.substr(pos, end - pos))) {
            char hex[8];
            // Each GBK byte becomes four characters, for example \'b0; the 8-byte buffer holds
            // them plus the terminating NUL.
            std::snprintf(hex, sizeof hex, "\\'%02x", b);
            out += hex;
        }
        pos = end;
    }
    return out;
}

std::string buildHeader() {
    auto font = [](int n, std::string_view name) {
        return "{\\f" + std::to_string(n) + "\\fnil\\fcharset134 " + escapeNonAscii(name) + ";}";
    };
    // The colour table opens with an empty entry, so \cf1 selects the first row here and \cf9 the
    // last: "#n" in a report text picks row n of this array.
    static constexpr int kColours[9][3] = {{0, 0, 0},   {128, 0, 0},     {144, 0, 255},
                                           {0, 0, 255}, {0, 181, 46},    {0, 96, 192},
                                           {255, 0, 0}, {128, 160, 128}, {255, 255, 255}};
    std::string colours = "{\\colortbl ;";
    for (const auto& c : kColours)
        colours += "\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" +
                   std::to_string(c[2]) + ";";
    colours += "}";
    // Code page 936 and \fcharset134 match the GBK escapes that escapeNonAscii writes for the font
    // names and for the report body.
    return "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl" +
           font(0, "宋体") + font(1, "楷体") + font(2, "华文行楷") + "}\r\n" + colours +
           "\r\n\\viewkind4\\uc1\\pard\\sl240\\slmult1\\cf1\\lang2052\\f0\\fs18 ";
}

// Starts mid-sentence because StatisticsBlock places it right after the user's formula. It leaves
// bold on, so each tail in StatisticsBlock begins with \b0.
constexpr std::string_view kRiskLine = "公式进行计算。\\par#7\\f1\\b\\fs26购彩有风险，投注需谨慎。";
constexpr std::string_view kReminder =
    "#4\\f0\\fs20提醒:"
    "因国家彩票中心停止网络销售，本工作室不提供网络注册地址及第三方注册方式。\\par";

} // namespace

const std::string& ReportRtfHeader() {
    // A function-local static: built on the first call (the language makes that initialisation
    // thread-safe), then returned by reference.
    static const std::string header = buildHeader();
    return header;
}

std::string RenderReport(std::string_view reportText, bool multiColour) {
    std::string body;
    body.reserve(reportText.size() + reportText.size() / 4);
    // Each piece runs from just after one "#" to just before the next. Example with multiColour
    // on: "x#2ab#q9" gives "\cf2 ab" then "\cf1 9"; the x is dropped, and an invalid code still
    // uses up its character.
    std::size_t hash = reportText.find('#');
    while (hash != std::string_view::npos) {
        const std::size_t next = reportText.find('#', hash + 1);
        const std::string_view piece = reportText.substr(
            hash + 1, next == std::string_view::npos ? std::string_view::npos : next - hash - 1);
        // An empty piece, from "##" or a trailing "#", writes nothing, not even a colour change.
        if (!piece.empty()) {
            const char code = piece.front();
            const bool validCode = code >= '1' && code <= '9';
            body += "\\cf";
            body += multiColour && validCode ? code : '1';
            body += ' ';
            body += piece.substr(1);
        }
        hash = next;
    }
    // Escaping runs on the assembled body. A "#" that ReportLiteral wrote as \'23 never reached
    // the splitter, so it shows as a plain character.
    return ReportRtfHeader() + escapeNonAscii(body);
}

std::string RenderReportDocument(std::string_view reportText, bool multiColour) {
    return RenderReport(reportText, multiColour) + "\r\n}\r\n";
}

std::string ReportLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        // Written as an RTF hex escape: RenderReport's split on "#" never sees it, yet the
        // rendered text still shows the character.
        case '#':
            out += "\\'23";
            break;
        case '\\':
        case '{':
        case '}':
            // RTF control characters get a backslash. Every other byte passes through, non-ASCII
            // ones included, and RenderReport escapes it later.
            out += '\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ReportNumber(double value) {
    return formatShortest(value);
}

std::string OpenHeaderText(std::string_view window, std::string_view playTypeName,
                           std::string_view prediction) {
    return "#1第[#2" + std::string(window) + "#1]预测_#3" + std::string(playTypeName) + "#1【#4" +
           std::string(prediction) + "#1】";
}

std::string ChaseWindowLabel(long long windowEnd, int chasePeriods) {
    // Example: windowEnd 125 with chasePeriods 5 spans 121 to 125.
    return PadNumber(windowEnd - chasePeriods + 1, 3) + "-" + PadNumber(windowEnd, 3);
}

std::string StatisticsBlock(const Scheme& scheme, const ReportOptions& options,
                            std::string_view chanceLine) {
    std::string text = "\\par#1统计：正确率:" +
                       ReportNumber(AccuracyPercent(scheme.correctCount, scheme.wrongCount)) +
                       "%  正确数量:" + std::to_string(scheme.correctCount) +
                       "  错误数量:" + std::to_string(scheme.wrongCount) +
                       "  当前连对:" + std::to_string(scheme.hitRun) +
                       "  最大连对:" + std::to_string(scheme.maxHitRun) + std::string(chanceLine) +
                       "\\par#7\\b预测结果仅供参考  #4\\b0提示:以上结果使用" +
                       ReportLiteral(scheme.formulaText) + std::string(kRiskLine);
    if (options.profitDisplay)
        text += " \\b0\\f0\\fs20总盈利:" + ReportNumber(scheme.totalProfit) + "元\\par";
    else
        text += "\\b0\\par";
    text += kReminder;
    text += options.reportNotice;
    return text;
}

std::string SchemeReportText(const Scheme& scheme, const ReportOptions& options,
                             std::string_view chanceLine) {
    std::string text = scheme.finishedLines + scheme.openHeader;
    // An open result (the misses so far of a running chase) comes first. Otherwise the waiting
    // line names the first multiplier only when profit display is on and a multiplier exists.
    if (!scheme.openResult.empty())
        text += scheme.openResult + "\\par";
    else if (options.profitDisplay && !options.firstMultiplier.empty())
        text += "#5投注" + options.firstMultiplier + "倍 #7等待开奖……\\par";
    else
        text += "#7等待开奖……\\par";
    return text + StatisticsBlock(scheme, options, chanceLine);
}

std::string OverviewLine(int schemeNumber, const Scheme& scheme, std::string_view playTypeName,
                         long long anchorPeriod, int chasePeriods) {
    // The window starts one period after the anchor the prediction was made at: anchor 120 with 5
    // chase periods spans 121 to 125. The attempt shown is the miss count plus one.
    const std::string window =
        PadNumber(anchorPeriod + 1, 3) + "-" + PadNumber(anchorPeriod + chasePeriods, 3);
    return "#7方案" + std::to_string(schemeNumber) + "：#1第[#2" + window + "]#1期预测_#3" +
           std::string(playTypeName) + "#1【#4" + scheme.openPrediction + "#1】 第#7" +
           std::to_string(scheme.missedAttempts + 1) + "#1次买\\par";
}

std::string_view OverviewFooter() {
    return "\\par\\par#7\\f1\\b\\fs26购彩有风险，投注需谨慎。\\par#"
           "4\\fs66\\f2\\b预测结果仅供参考\\b0\\f0\\fs18\\par";
}

} // namespace zorvane
