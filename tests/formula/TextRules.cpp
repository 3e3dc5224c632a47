/*
 * Evaluates formulas on plain texts, each digit written as "d," and membership found by substring
 * search, as a reference for the compiled evaluator. textVerify gives each position its
 * sub-formula, walks the rows and, whenever no prediction is open, calls textPredictPosition once
 * per position. One exclusion text is shared by every call of the walk, and any SLH term
 * overwrites it, so earlier calls change later predictions.
 */
#include "formula/TextRules.h"

#include <cmath>
#include <vector>

namespace zorvane::testing {
namespace {

// A separator ends the part before it, so a trailing one opens no empty part; empty parts in
// the middle stay.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (text.empty() || text.back() != separator)
        parts.push_back(current);
    return parts;
}

// Looks for the digit followed by its comma, so in lists of one-digit entries "3" is found only
// where 3 itself was written.
bool holds(const std::string& list, const std::string& digit) {
    return list.find(digit + ",") != std::string::npos;
}

std::string subFormulaFor(const std::string& formula, int i) {
    const std::vector<std::string> parts = split(formula, '-');
    // An index past the last part takes the last part: for "QHZ/3-LH", i = 3 gives min(3, 2) - 1 =
    // 1, so "LH".
    return parts[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(parts.size())) - 1)];
}

} // namespace

std::optional<std::string> textPredictPosition(const HistoryTables& tables, int r, int position,
                                               const std::string& subFormula, int numbersPerBet,
                                               std::string& exclusion) {
    const auto limitReached = [&](const std::string& pred) {
        // Each digit takes two characters, so this counts digits; a numbersPerBet of 0 or below is
        // reached at once, which leaves only the first hot digit.
        return static_cast<long>(pred.size()) >= 2L * numbersPerBet;
    };
    const std::string& hot = tables.draw(r).hotOrder;
    const std::vector<std::string> entries =
        hot.empty() ? std::vector<std::string>{} : split(hot, ',');
    const auto d = [&](int row) {
        return static_cast<int>(tables.draw(row).digits[static_cast<std::size_t>(position - 1)]);
    };

    std::string pred;
    for (const std::string& e : entries) {
        if (!holds(exclusion, e)) {
            pred += e + ",";
            break;
        }
    }
    bool named = false;
    for (const char* code : {"SLH", "QHZ", "QCZ", "LH", "RH"})
        named = named || subFormula.find(code) != std::string::npos;
    // The first hot entry not in the exclusion goes in before any limit check; a sub-formula
    // naming none of the codes, such as SQW/1, stops there.
    if (limitReached(pred) || !named)
        return pred;

    const auto offer = [&](const std::string& digit, bool consultExclusion) {
        if (limitReached(pred))
            return;
        if (!holds(pred, digit) && !(consultExclusion && holds(exclusion, digit)))
            pred += digit + ",";
    };
    for (const std::string& term : split(subFormula, '+')) {
        if (limitReached(pred))
            break;
        // n is the term's last character when that is a digit from 1 to 9, else 6: "QHZ*7" gives 7
        // and "LH" gives 6.
        int n =
            term.empty() ? 0 : (term.back() >= '0' && term.back() <= '9' ? term.back() - '0' : 0);
        if (n < 1 || n > 9)
            n = 6;
        const bool oldestFirst = term.size() >= 4 && term[3] == '/';
        const auto has = [&](const char* code) { return term.find(code) != std::string::npos; };
        // Tested before LH because "SLH" contains "LH"; it replaces the exclusion with the first n
        // digits of this position's digit order and adds no digit.
        if (has("SLH")) {
            exclusion = tables.digitOrders(r).orders[static_cast<std::size_t>(position - 1)].substr(
                0, 2u * n);
        } else if (has("QHZ") || (!has("SQW") && has("QCZ"))) {
            const bool sum = has("QHZ");
            for (int i = 1; i <= n; ++i) {
                if (limitReached(pred))
                    break;
                const int k = oldestFirst ? n + 1 - i : i;
                // textVerify starts at row 10 at least and n is at most 9, so there this never
                // fires; a prediction that is already full breaks out before reaching it.
                if (r - k < 1)
                    return std::nullopt;
                const int older = d(r - k);
                const int newer = d(r - k + 1);
                // Worked pair, older 2 and newer 9: QHZ gives 1, QCZ newest first gives 7, and QCZ
                // oldest first gives 3.
                int value = 0;
                if (sum)
                    value = (older + newer) % 10;
                else
                    value = oldestFirst ? (older + 10 - newer) % 10 : (newer + 10 - older) % 10;
                offer(std::to_string(value), true);
            }
        } else if (has("SQW")) {
            continue;
        } else if (has("LH")) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                offer(*it, false);
        } else {
            // RH and any unrecognised term offer the hot order from its second entry on, and here
            // the exclusion is kept.
            for (std::size_t i = 1; i < entries.size(); ++i)
                offer(entries[i], true);
        }
    }
    // The fill walks L once: a second walk could add nothing.
    for (const std::string& e : entries)
        offer(e, false);
    return pred;
}

VerifyOutcome textVerify(const HistoryTables& tables, const std::string& formula,
                         const PlayType& playType, int positionSlot, int startRow, int chasePeriods,
                         int numbersPerBet) {
    VerifyOutcome out;
    std::vector<int> positions;
    std::vector<std::string> subs;
    // A positive slot checks that one position; 0 or below checks every position of the play type,
    // and a hit then needs all of them.
    if (positionSlot >= 1) {
        positions.push_back(playType.firstPosition + positionSlot - 1);
        subs.push_back(subFormulaFor(formula, positionSlot));
    } else {
        for (int i = 1; i <= playType.positionCount; ++i) {
            positions.push_back(playType.firstPosition + i - 1);
            subs.push_back(subFormulaFor(formula, i));
        }
    }
    std::string exclusion;
    std::vector<std::string> open;
    int attempts = 0;
    const int last = tables.rows();
    // Starting at row 10 or later means every QHZ or QCZ term finds its earlier rows, so the
    // dereference below always has a value.
    for (int r = std::max(startRow, 10); r <= last; ++r) {
        if (open.empty()) {
            for (std::size_t i = 0; i < positions.size(); ++i)
                open.push_back(*textPredictPosition(tables, r, positions[i], subs[i], numbersPerBet,
                                                    exclusion));
            attempts = 0;
        }
        ++attempts;
        // The newest row has no next draw to check against, so its prediction stays open and is
        // counted in openAttempts.
        if (r == last)
            break;
        bool hit = true;
        for (std::size_t i = 0; i < positions.size(); ++i)
            hit = hit &&
                  holds(open[i],
                        std::to_string(
                            tables.draw(r + 1).digits[static_cast<std::size_t>(positions[i] - 1)]));
        if (hit) {
            ++out.correctCount;
            ++out.hitRun;
            out.maxHitRun = std::max(out.maxHitRun, out.hitRun);
            out.missRun = 0;
            open.clear();
        } else if (attempts >= chasePeriods) {
            ++out.wrongCount;
            ++out.missRun;
            out.maxMissRun = std::max(out.maxMissRun, out.missRun);
            out.hitRun = 0;
            open.clear();
        }
    }
    out.openAttempts = attempts;
    const int total = out.correctCount + out.wrongCount;
    // Rounded half up to two places: 2 right and 1 wrong give floor(6666.67 + 0.5) / 100 = 66.67;
    // no closed prediction gives 0.
    out.accuracy = total == 0 ? 0 : std::floor(out.correctCount * 10000.0 / total + 0.5) / 100.0;
    return out;
}

} // namespace zorvane::testing
