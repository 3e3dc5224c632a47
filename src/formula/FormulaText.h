#pragma once

// The text rules of formulas, shared by the compiler and by everything that shows or builds
// formula texts.

#include "formula/FormulaRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The i-th (1-based) "-"-separated part of `formula`, or the last part when there are fewer
// than i. A trailing "-" ends the last part ("QHZ/3-LH-" has the parts "QHZ/3" and "LH"); empty
// parts in the middle count ("QHZ/3--LH" has three).
std::string_view SubFormulaFor(std::string_view formula, int i);

// A formula given as empty text: the formula of `table`'s 1-based `position`; when that entry
// does not exist or its text is empty, the default formula.
std::string ResolveFormula(std::string_view formula, const FormulaTable& table, int position);

enum class Element : std::uint8_t { SLH, QHZ, SQW, QCZ, LH, RH };

// How one term reads: element by substring search in the order SLH, QHZ, SQW, QCZ, LH (else
// RH); the count from the last character (outside 1..9 it is 6); the direction from the 4th
// character ("/" means oldest pair first).
struct TermReading {
    Element element = Element::RH;
    int count = 6;
    bool oldestFirst = false;
};
TermReading ReadTerm(std::string_view term);

// Whether a sub-formula names any of SLH, QHZ, QCZ, LH, RH; without one no term is evaluated.
bool NamesEvaluatedCode(std::string_view subFormula);

} // namespace zorvane
