/*
 * Compiles formula text into per-position terms and mask steps, and wraps them in text-facing
 * prediction calls. A formula splits on '-' into sub-formulas, and each sub-formula splits on '+'
 * into terms. Each offering term records where its digits start and which prefix union covers its
 * whole offer. The step list repeats the terms, then adds the hot-order fill and a stop.
 * PredictPosition and PredictAll check their row and position ranges, evaluate through
 * EvaluatePosition with the caller's exclusion mask, and format each pick.
 */
#include "formula/CompiledFormula.h"

#include "platform/SplitText.h"

#include <algorithm>

namespace zorvane {

CompiledSubFormula CompileSubFormula(std::string_view subFormula) {
    CompiledSubFormula sub;
    sub.evaluates = NamesEvaluatedCode(subFormula);
    // A sub-formula that evaluates nothing keeps its default step list, which holds just the stop.
    if (!sub.evaluates)
        return sub;
    for (std::string_view text : SplitList(subFormula, '+')) {
        const TermReading reading = ReadTerm(text);
        CompiledTerm term;
        term.count = static_cast<std::uint8_t>(reading.count);
        const int n = reading.count;
        switch (reading.element) {
        // Skipped before push_back, so SQW never appears in terms or steps.
        case Element::SQW:
            continue;
        case Element::SLH:
            term.op = CompiledTerm::Op::Exclude;
            break;
        case Element::QHZ:
            term.op = CompiledTerm::Op::OfferPairs;
            // Oldest first starts at kSumsReversed + 9 - n, so the n entries read from there end
            // at kSumsReversed + 8.
            term.start = static_cast<std::uint8_t>(
                reading.oldestFirst ? RowPosition::kSumsReversed + 9 - n : RowPosition::kSums);
            term.run = static_cast<std::uint8_t>(
                reading.oldestFirst ? RowPosition::backwardRun(RowPosition::kSumsBackward, n)
                                    : RowPosition::kSumsForward);
            break;
        case Element::QCZ:
            term.op = CompiledTerm::Op::OfferPairs;
            term.start = static_cast<std::uint8_t>(
                reading.oldestFirst ? RowPosition::kOlderMinusNewerReversed + 9 - n
                                    : RowPosition::kNewerMinusOlder);
            term.run = static_cast<std::uint8_t>(
                reading.oldestFirst
                    ? RowPosition::backwardRun(RowPosition::kOlderMinusNewerBackward, n)
                    : RowPosition::kNewerMinusOlderForward);
            break;
        case Element::LH:
            term.op = CompiledTerm::Op::OfferHotReversed;
            term.start = RowPosition::kHotReversed;
            // A count of 10 and a filter of 0 make LH offer the whole hot order regardless of the
            // exclusion list.
            term.count = 10;
            term.run = RowPosition::kHotBackward;
            term.exclusionFilter = 0;
            break;
        case Element::RH:
            term.op = CompiledTerm::Op::OfferHotTail;
            term.start = RowPosition::kHot + 1;
            term.count = 9;
            term.run = RowPosition::kHotTail;
            break;
        }
        term.oldestFirst = reading.oldestFirst;
        // For example, run r with count 9 gives last r + 8, the prefix union of everything
        // offered. An Exclude term keeps last 0.
        if (term.op != CompiledTerm::Op::Exclude)
            term.last = static_cast<std::uint8_t>(term.run + term.count - 1);
        sub.terms.push_back(term);
    }
    sub.steps.clear();
    for (const CompiledTerm& term : sub.terms) {
        if (term.op == CompiledTerm::Op::Exclude)
            sub.steps.push_back({MaskStep::kNoOffer, term.count, 0});
        else
            sub.steps.push_back(
                {term.last, 0, static_cast<std::uint16_t>(0x3FF & ~term.exclusionFilter)});
    }
    // The fill reads the union of all ten hot-order entries and is open to every digit.
    sub.steps.push_back({RowPosition::kHotForward + 9, 0, 0x3FF});
    // The stop ends PredictMaskSteps's loop.
    sub.steps.push_back({MaskStep::kNoOffer, MaskStep::kStop, 0});
    return sub;
}

CompiledFormula::CompiledFormula(std::string_view formula) {
    for (std::string_view part : SplitList(formula, '-'))
        m_parts.push_back(CompileSubFormula(part));
}

const CompiledSubFormula& CompiledFormula::part(int i) const {
    // Indices past the end use the last sub-formula, and indices below 1 use the first.
    const std::size_t index = static_cast<std::size_t>(std::clamp(i, 1, partCount()) - 1);
    return m_parts[index];
}

std::string PickText(const PositionPick& pick) {
    std::string text;
    // Two characters per digit: digits 3 then 7 give "3,7,".
    text.reserve(2u * pick.count);
    for (int i = 0; i < pick.count; ++i) {
        text += static_cast<char>('0' + pick.digits[static_cast<std::size_t>(i)]);
        text += ',';
    }
    return text;
}

namespace {

Status checkRow(const CompiledHistory& history, int row) {
    // Accepted rows run from firstRow to rows, both ends included.
    if (row < history.firstRow() || row > history.rows())
        return Error{"row " + std::to_string(row) + " is outside the draw history (" +
                     std::to_string(history.firstRow()) + ".." + std::to_string(history.rows()) +
                     ")"};
    return {};
}

Error lookBackError(int row) {
    return Error{"the formula looks back past row 1 at row " + std::to_string(row)};
}

} // namespace

Result<std::string> PredictPosition(const CompiledHistory& history, int row, int position,
                                    std::string_view subFormula, int numbersPerBet,
                                    ExclusionMask& exclusion) {
    if (Status status = checkRow(history, row); !status)
        return Error{status.error()};
    if (position < 1 || position > 5)
        return Error{"position " + std::to_string(position) + " is not 1..5"};
    // The sub-formula is recompiled on every call.
    const CompiledSubFormula sub = CompileSubFormula(subFormula);
    PositionPick pick;
    if (!EvaluatePosition(history.at(row, position), sub, numbersPerBet, exclusion, pick))
        return lookBackError(row);
    return PickText(pick);
}

Result<std::string> PredictAll(const CompiledHistory& history, int row, const PlayType& playType,
                               std::string_view formula, int numbersPerBet,
                               ExclusionMask& exclusion) {
    if (Status status = checkRow(history, row); !status)
        return Error{status.error()};
    // The last position, firstPosition + positionCount - 1, must not pass 5: first 4 with count 2
    // passes, and first 4 with count 3 fails.
    if (playType.positionCount < 1 || playType.firstPosition < 1 ||
        playType.firstPosition + playType.positionCount - 1 > 5)
        return Error{"the play type predicts no position"};
    const CompiledFormula compiled(formula);
    std::string text;
    for (int i = 1; i <= playType.positionCount; ++i) {
        PositionPick pick;
        // Play position i maps to absolute position firstPosition + i - 1 with sub-formula
        // part(i). The same exclusion mask carries from one position to the next.
        if (!EvaluatePosition(history.at(row, playType.firstPosition + i - 1), compiled.part(i),
                              numbersPerBet, exclusion, pick))
            return lookBackError(row);
        if (i > 1)
            text += '|';
        text += PickText(pick);
    }
    return text;
}

} // namespace zorvane
