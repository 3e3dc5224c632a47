/*
 * Brings one scheme's record up to date with the draw history in two stages, which Walk::run calls
 * in order. The live check tests the open prediction against each draw since the last check. If
 * the chase closes there, the back-test starts from that row: it asks the predictor for a new
 * prediction and tests it against the following draws until a hit or the chase limit closes it.
 * Closed chases become coloured report lines and counter updates, plus profit rows when pricing
 * applies. The last prediction is left open with its header and partial result. With a scheme
 * index below 1, only the walk's own counters are kept and returned as formula statistics.
 */
#include "schemes/SchemeWalk.h"

#include "betting/ChaseProfit.h"
#include "formula/Verify.h"
#include "platform/SplitText.h"
#include "platform/TextNumber.h"
#include "schemes/ReportText.h"

#include <algorithm>
#include <cmath>

namespace zorvane {
namespace {

enum class Path { Live, BackTest };

// "7,3,0,|1,5,2," -> "0,3,7|1,2,5"
std::string sortedPrediction(std::string_view predicted) {
    std::string out;
    bool firstPosition = true;
    for (std::string_view position : SplitList(predicted, '|')) {
        std::string digits;
        for (char c : position)
            if (c >= '0' && c <= '9')
                digits += c;
        std::sort(digits.begin(), digits.end());
        if (!firstPosition)
            out += '|';
        firstPosition = false;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i)
                out += ',';
            out += digits[i];
        }
    }
    return out;
}

struct DrawTest {
    bool hit = true;
    std::vector<bool> positionHit;
    std::vector<char> digits; // the drawn digits of the predicted positions
};

DrawTest testPrediction(std::string_view prediction, const HistoryTables& tables, int row,
                        const PlayType& playType) {
    DrawTest test;
    const std::vector<std::string_view> lists = SplitList(prediction, '|');
    const Digits& drawn = tables.draw(row).digits;
    for (int k = 0; k < playType.positionCount; ++k) {
        const char digit = static_cast<char>(
            '0' + drawn[static_cast<std::size_t>(playType.firstPosition - 1 + k)]);
        const bool hit = k < static_cast<int>(lists.size()) &&
                         lists[static_cast<std::size_t>(k)].find(digit) != std::string_view::npos;
        test.positionHit.push_back(hit);
        test.digits.push_back(digit);
        test.hit = test.hit && hit;
    }
    return test;
}

// One closed chase in a set of counters (a scheme record, or the walk's own).
template <class Counters> void countClosing(Counters& c, bool hit) {
    if (hit) {
        ++c.correctCount;
        ++c.hitRun;
        c.maxHitRun = std::max(c.maxHitRun, c.hitRun);
        c.missRun = 0;
    } else {
        ++c.wrongCount;
        ++c.missRun;
        c.maxMissRun = std::max(c.maxMissRun, c.missRun);
        c.hitRun = 0;
    }
}

std::string missedDigit(char d) {
    return std::string("\\strike#2") + d + "\\strike0";
}

// The coloured result text of one test.
std::string resultText(const DrawTest& test, Path path, bool lastAttempt) {
    const std::size_t n = test.digits.size();
    if (n == 1 && path == Path::BackTest) {
        if (test.hit)
            return std::string("#6") + test.digits[0];
        return missedDigit(test.digits[0]) + (lastAttempt ? " " : "");
    }
    std::string text;
    for (std::size_t k = 0; k < n; ++k) {
        const bool last = k + 1 == n;
        if (test.positionHit[k])
            text += std::string("#6") + test.digits[k] + (last ? "" : "|");
        else if (last)
            text += missedDigit(test.digits[k]) + " ";
        else
            text += missedDigit(test.digits[k]) + (path == Path::Live ? "#6|" : "#1|");
    }
    return text;
}

std::string closedLine(const std::string& header, const std::string& label, const DrawTest& test,
                       const std::string& result, Path path,
                       const std::optional<std::string>& amount) {
    const bool onePosition = test.digits.size() == 1;
    // On the live path with one position, liveCheck passes an empty result, so the drawn digit is
    // written here; every other case wraps the given result with the verdict.
    std::string line = header + "#2" + label;
    if (path == Path::Live && onePosition) {
        const char d = test.digits[0];
        if (test.hit)
            line += std::string("#1开 #6") + d + " #7中 √";
        else
            line += "#1开 " + missedDigit(d) + "#8 错 ×";
    } else if (path == Path::BackTest && onePosition && !test.hit) {
        line += "#1开 " + result + "#8 错 ×";
    } else {
        line += "#1开 " + result + (test.hit ? " #7中 √" : " #8错 ×");
    }
    // The amount is the profit on a hit and the total cost on a miss, as price returns it.
    if (amount)
        line += (test.hit ? " 盈利:" : " 亏损:") + *amount + "元";
    return line + "\\par";
}

// Holds references to the request, to the scheme it updates and to the context; WalkScheme builds
// one per call and runs it at once. m_newest fixes the newest draw row at construction.
class Walk {
public:
    Walk(const WalkRequest& request, Scheme& scheme, const WalkContext& context)
        : m_request(request), m_scheme(scheme), m_context(context), m_tables(*context.tables),
          m_newest(m_tables.rows()) {}

    WalkOutcome run();

private:
    bool liveCheck(int& backTestStart);
    void backTest(int start, int attempt);
    // Prices a closing at draw row `row` when the money check passes; the amount text.
    std::optional<std::string> price(int row, int attempt, bool hit);
    long long periodNumber(int row) const { return toInteger(m_tables.draw(row).period); }
    std::string stakeSuffix(int multiplierNumber, std::string_view lead) const;

    const WalkRequest& m_request;
    Scheme& m_scheme;
    const WalkContext& m_context;
    const HistoryTables& m_tables;
    const int m_newest;
    WalkOutcome m_outcome;
};

std::string Walk::stakeSuffix(int multiplierNumber, std::string_view lead) const {
    // No stake text unless profit display is on; an attempt number with no multiplier entry also
    // gives none.
    if (!m_context.profit.showProfit)
        return "";
    const std::optional<std::string> entry =
        MultiplierEntry(m_context.multipliers, multiplierNumber);
    return entry ? std::string(lead) + *entry + "倍 " : "";
}

std::optional<std::string> Walk::price(int row, int attempt, bool hit) {
    const std::string& period = m_tables.draw(row).period;
    // When this returns nothing, the scheme's money record is left unchanged.
    if (m_request.schemeIndex < 1 || !ProfitApplies(m_context.profit, m_context.multipliers,
                                                    std::to_string(m_context.chasePeriods), period))
        return std::nullopt;
    // Both paths price with the bets the current settings give, so a live closing never uses
    // a stale or zero count.
    m_scheme.betsPerPrediction =
        BetsPerPrediction(m_context.numbersPerBet, m_context.playType.positionCount);
    const std::optional<ChaseAmounts> amounts =
        PriceChase(m_context.multipliers, attempt, m_scheme.betsPerPrediction,
                   m_context.profit.price, m_context.profit.prize);
    if (!amounts)
        return std::nullopt;
    // Changes happen only once PriceChase gives amounts: the net goes into totalProfit and one row
    // into profitRows, and only the returned text is rounded to cents.
    m_scheme.totalProfit += ChaseNet(*amounts, hit);
    m_scheme.profitRows += ProfitRow(period, *amounts, hit, m_request.schemeIndex);
    return formatShortest(RoundToCents(hit ? amounts->profit : amounts->totalCost));
}

bool Walk::liveCheck(int& backTestStart) {
    Scheme& s = m_scheme;
    // A scheme never checked tests only the newest draw. Otherwise each draw after checkedRow is
    // tested once, so walking again without a new draw does nothing.
    int from = s.checkedRow > 0 ? s.checkedRow + 1 : m_newest;
    if (from > m_newest)
        return false; // no draw since the last check: nothing to test, nothing to redo
    const bool onePosition = m_context.playType.positionCount == 1;
    for (int row = from; row <= m_newest; ++row) {
        const int attempt = s.missedAttempts + 1;
        const DrawTest test = testPrediction(s.openPrediction, m_tables, row, m_context.playType);
        const std::string result = onePosition ? "" : resultText(test, Path::Live, false);
        // checkedRow advances before any return, so a tested row is never tested again.
        s.checkedRow = row;

        // The balloon covers only the newest draw, and only when this scheme's tab is the selected
        // one; kind 1 marks a hit and 3 a miss.
        if (row == m_newest && m_context.selectedTab == m_request.schemeIndex) {
            Balloon balloon;
            balloon.title = m_context.playType.playTypeName + (test.hit ? "：已中奖" : "：未中奖");
            balloon.kind = test.hit ? 1 : 3;
            std::string drawn;
            for (char d : test.digits)
                drawn += (drawn.empty() ? "" : "|") + std::string(1, d);
            std::string bought = s.openPrediction;
            // Each "|" becomes a line break plus seven spaces, and pos skips the nine inserted
            // characters. Example: "1,2|3" becomes "1,2\r\n       3".
            for (std::size_t pos = 0; (pos = bought.find('|', pos)) != std::string::npos;) {
                bought.replace(pos, 1, "\r\n       ");
                pos += 9;
            }
            balloon.text = "开奖结果：" + drawn + "\r\n购买:" + bought;
            m_outcome.balloon = balloon;
        }

        const std::string label = AttemptLabel(m_context.attemptLabels, attempt);
        // A miss before the chase limit keeps the prediction open: the miss count and openResult
        // are updated, openResult shows the stake for the next attempt, and the next row is
        // tested.
        if (!test.hit && attempt < m_context.chasePeriods) {
            s.missedAttempts = attempt;
            if (onePosition)
                s.openResult = "#2" + label + "#1开 " + missedDigit(test.digits[0]) +
                               stakeSuffix(attempt + 1, "#5 投注:");
            else
                s.openResult =
                    "#2" + label + "#1开 " + result + stakeSuffix(attempt + 1, "#5 投注");
            continue;
        }

        // The chase closes: the record's own counters advance.
        countClosing(s, test.hit);
        const std::optional<std::string> amount = price(row, attempt, test.hit);
        s.finishedLines += closedLine(s.openHeader, label, test, result, Path::Live, amount);
        s.accuracy = AccuracyPercent(s.correctCount, s.wrongCount);
        // The closing row becomes the anchor and the back-test start, so the next prediction is
        // made at it.
        s.anchorRow = row;
        s.missedAttempts = 0;
        s.openPrediction.clear();
        s.openResult.clear();
        backTestStart = row;
        return true;
    }
    // Every new draw missed within the limit, so the chase stays open and run skips the back-test.
    return false; // the chase goes on: no back-test
}

void Walk::backTest(int start, int attempt) {
    Scheme& s = m_scheme;
    const int chase = m_context.chasePeriods;
    // No prediction is made from a row before kFirstVerifiableRow.
    start = std::max(start, kFirstVerifiableRow);

    // The formula is the request's text, else the FormulaTable row through formulaOfRow, else
    // kDefaultFormula.
    std::string formula = m_request.formulaText;
    if (formula.empty() && m_context.formulaOfRow && m_request.formulaIndex > 0)
        formula = m_context.formulaOfRow(m_request.formulaIndex);
    if (formula.empty())
        formula = std::string(kDefaultFormula);
    // MakeWalkRequest doubled the box value, so halving gives back the clamped count: box 7 gives
    // 14, then 7.
    std::unique_ptr<RowPredictor> predictor =
        m_context.makePredictor(formula, m_request.maxListLength / 2);

    VerifyOutcome counts;
    std::string lines = s.finishedLines;
    long long windowEnd = 0;
    std::string header;
    std::string current;
    std::string result; // the coloured text of the last test of the open chase
    for (int row = start; row <= m_newest; ++row) {
        // The window end is the period of the row the prediction is made at plus the chase length:
        // period 120 with chase 5 gives 125, labelled 121-125.
        if (windowEnd == 0)
            windowEnd = periodNumber(row) + chase;
        // A prediction is made at one row and tested against the next; its header stays fixed for
        // the whole chase.
        if (current.empty()) {
            current = sortedPrediction(predictor->predictAll(row));
            header = OpenHeaderText(ChaseWindowLabel(windowEnd, chase),
                                    m_context.playType.playTypeName, current);
        }
        ++attempt;
        if (row < m_newest) {
            const DrawTest test = testPrediction(current, m_tables, row + 1, m_context.playType);
            result = resultText(test, Path::BackTest, attempt >= chase);
            // A chase closes on a hit or at the limit. Example: with chase 3, a prediction made at
            // row 10 is tested against rows 11, 12 and 13, and three misses close it in the
            // iteration for row 12.
            if (test.hit || attempt >= chase) {
                countClosing(counts, test.hit);
                if (m_request.schemeIndex >= 1) {
                    const std::optional<std::string> amount = price(row + 1, attempt, test.hit);
                    lines += closedLine(header, AttemptLabel(m_context.attemptLabels, attempt),
                                        test, result, Path::BackTest, amount);
                    s.finishedLines = lines;
                    // The scheme's counters take the walk's own values, while its maxima keep the
                    // larger of the old and new values.
                    s.correctCount = counts.correctCount;
                    s.wrongCount = counts.wrongCount;
                    s.hitRun = counts.hitRun;
                    s.missRun = counts.missRun;
                    s.maxHitRun = std::max(s.maxHitRun, counts.hitRun);
                    s.maxMissRun = std::max(s.maxMissRun, counts.missRun);
                    s.anchorRow = row + 1;
                    s.missedAttempts = 0;
                }
                // The next iteration makes the next prediction at the draw just tested, so the new
                // window is measured from its period.
                windowEnd = periodNumber(row + 1) + chase;
                current.clear();
                result.clear();
                attempt = 0;
            } else if (m_request.schemeIndex >= 1) {
                s.finishedLines = lines;
                s.missedAttempts = attempt;
            }
        } else if (m_request.schemeIndex >= 1) {
            s.openHeader = header;
            s.openPrediction = current;
            // attempt already counts the untested pending attempt, so the last test is labelled
            // attempt - 1 and the stake is for attempt. The text is empty when the prediction was
            // made at the newest row.
            s.openResult = result.empty()
                               ? ""
                               : "#2" + AttemptLabel(m_context.attemptLabels, attempt - 1) +
                                     "#1开#8 " + result + stakeSuffix(attempt, "#5 投注");
            s.checkedRow = m_newest;
        }
    }

    // Statistics go out only when some chase closed and the result slot is 0; openAttempts
    // includes the pending attempt.
    if (counts.correctCount + counts.wrongCount > 0 && m_request.resultSlot == 0) {
        counts.accuracy = AccuracyPercent(counts.correctCount, counts.wrongCount);
        counts.openAttempts = attempt;
        m_outcome.formulaStatistics = counts;
    }
}

WalkOutcome Walk::run() {
    // A request without the marker is not accepted and leaves the scheme untouched.
    if (m_request.marker != kWalkRequestMarker)
        return m_outcome;
    m_outcome.accepted = true;
    // The request is accepted but nothing is done without draws, positions, a chase length or a
    // predictor factory.
    if (m_newest == 0 || m_context.playType.positionCount < 1 || m_context.chasePeriods < 1 ||
        !m_context.makePredictor)
        return m_outcome;

    int start = m_request.startRow;
    // Without an open prediction, the back-test continues a chase from the request's miss count.
    // With one, a live chase that closes restarts the count at zero.
    int attempt = m_request.openPrediction.empty() ? m_request.missedAttempts : 0;
    if (!m_request.openPrediction.empty() && m_request.schemeIndex >= 1) {
        if (!liveCheck(start))
            return m_outcome;
        attempt = 0;
    }
    backTest(start, attempt);
    return m_outcome;
}

} // namespace

WalkRequest MakeWalkRequest(const Scheme& scheme, int schemeNumber, int numbersPerBetBox) {
    WalkRequest request;
    request.schemeIndex = schemeNumber;
    request.startRow = scheme.anchorRow;
    request.openPrediction = scheme.openPrediction;
    request.missedAttempts = scheme.missedAttempts;
    // Ten digits fill any position, and no count below 1 lets more than the pre-seed in; clamped
    // so that the doubling cannot overflow.
    request.maxListLength = 2 * std::clamp(numbersPerBetBox, 0, 10);
    request.formulaText = scheme.formulaText;
    request.formulaIndex = scheme.formulaIndex;
    return request;
}

WalkOutcome WalkScheme(const WalkRequest& request, Scheme& scheme, const WalkContext& context) {
    return Walk(request, scheme, context).run();
}

std::string AttemptLabel(const std::array<std::string, 10>& labels, int attempt) {
    // Attempts 1 to 10 use their label when it is set; any other attempt, such as 12, gets "[12]".
    if (attempt >= 1 && attempt <= 10 && !labels[static_cast<std::size_t>(attempt - 1)].empty())
        return labels[static_cast<std::size_t>(attempt - 1)];
    return "[" + std::to_string(attempt) + "]";
}

} // namespace zorvane
