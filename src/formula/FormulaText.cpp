/*
 * Reads formula text: picks a "-" part, falls back from empty text to a stored or default formula,
 * reads a term's element, count and direction, and tests whether any evaluated code is named.
 */
#include "formula/FormulaText.h"

#include "platform/SplitText.h"

#include <algorithm>

namespace zorvane {

std::string_view SubFormulaFor(std::string_view formula, int i) {
    const std::vector<std::string_view> parts = SplitList(formula, '-');
    // The index is clamped, so 0 picks the first part and 7 picks the last part of "QHZ/3-LH".
    return parts[static_cast<std::size_t>(std::clamp(i, 1, static_cast<int>(parts.size())) - 1)];
}

std::string ResolveFormula(std::string_view formula, const FormulaTable& table, int position) {
    if (!formula.empty())
        return std::string(formula);
    if (position >= 1 && position <= static_cast<int>(table.size())) {
        std::string stored = table[static_cast<std::size_t>(position - 1)].formula.text();
        if (!stored.empty())
            return stored;
    }
    return std::string(kDefaultFormula);
}

TermReading ReadTerm(std::string_view term) {
    TermReading reading;
    // SLH is tested before LH because "SLH" contains "LH".
    if (term.find("SLH") != std::string_view::npos)
        reading.element = Element::SLH;
    else if (term.find("QHZ") != std::string_view::npos)
        reading.element = Element::QHZ;
    else if (term.find("SQW") != std::string_view::npos)
        reading.element = Element::SQW;
    else if (term.find("QCZ") != std::string_view::npos)
        reading.element = Element::QCZ;
    else if (term.find("LH") != std::string_view::npos)
        reading.element = Element::LH;
    // "QCZ*5" gives 5, while "RH" keeps 6.
    if (!term.empty() && term.back() >= '1' && term.back() <= '9')
        reading.count = term.back() - '0';
    // In "QHZ/3", index 3 is "/", so the pairs read oldest first; "LH" is too short and reads
    // false.
    reading.oldestFirst = term.size() >= 4 && term[3] == '/';
    return reading;
}

bool NamesEvaluatedCode(std::string_view subFormula) {
    for (std::string_view code : {"SLH", "QHZ", "QCZ", "LH", "RH"})
        if (subFormula.find(code) != std::string_view::npos)
            return true;
    return false;
}

} // namespace zorvane
