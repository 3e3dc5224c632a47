/*
 * Turns a formula record and a chance basis into the four chance figures and their display texts.
 * The two-argument FigureChance computes the search-corrected chance from the record's counts and
 * hands it to the three-argument one.
 */
#include "formula/stats/ChanceColumns.h"

#include "formula/Ranking.h"
#include "formula/stats/Holdout.h"

namespace zorvane {

ChanceFigures FigureChance(const FormulaRecord& record, const ChanceBasis& basis) {
    return FigureChance(record, basis, basis.chance(record.correctCount, record.wrongCount));
}

ChanceFigures FigureChance(const FormulaRecord& record, const ChanceBasis& basis, double chance) {
    ChanceFigures figures;
    // baseline() is a fraction, so scaling it to percent puts it on the accuracy's scale and makes
    // the excess come out in percentage points.
    figures.baseline = basis.baseline() * 100;
    figures.excess = record.accuracy - figures.baseline;
    figures.holdoutAccuracy = HoldoutAccuracy(record);
    figures.chance = chance;
    return figures;
}

ChanceTexts ChanceColumnTexts(const FormulaRecord& record, const ChanceBasis& basis) {
    if (!basis.known())
        return {};
    const ChanceFigures figures = FigureChance(record, basis);
    return {ProbabilityPercentText(figures.baseline / 100), PointsText(figures.excess),
            figures.holdoutAccuracy ? PercentText(*figures.holdoutAccuracy) : "-",
            ChancePercentText(figures.chance)};
}

} // namespace zorvane
