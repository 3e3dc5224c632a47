/*
 * Adapts the formula engine to the scheme walk's RowPredictor interface. The factory captures a
 * compiled history and a play type. Each call with a formula and a digits-per-bet count yields a
 * predictor that runs PredictAll for the requested row. Predictors share the history pointer, but
 * each keeps its own exclusion mask.
 */
#include "app/FormulaPredictor.h"

#include "formula/CompiledFormula.h"

namespace zorvane {
namespace {

class FormulaRowPredictor final : public RowPredictor {
public:
    FormulaRowPredictor(CompiledHistoryPtr history, PlayType playType, std::string formula,
                        int numbersPerBet)
        : m_history(std::move(history)), m_playType(std::move(playType)),
          m_formula(std::move(formula)), m_numbersPerBet(numbersPerBet) {}

    std::string predictAll(int row) override {
        // Walks start at kFirstVerifiableRow, where every element can look back far enough; a row
        // the evaluator cannot serve predicts nothing.
        Result<std::string> prediction =
            PredictAll(*m_history, row, m_playType, m_formula, m_numbersPerBet, m_exclusion);
        // A row PredictAll cannot serve yields "", which the walk sees as no prediction for that
        // row.
        return prediction ? std::move(prediction).value() : std::string();
    }

private:
    CompiledHistoryPtr m_history;
    PlayType m_playType;
    std::string m_formula;
    int m_numbersPerBet;
    // Starts at 0 for each predictor and is handed to PredictAll on every call.
    ExclusionMask m_exclusion = 0;
};

} // namespace

PredictorFactory MakeFormulaPredictorFactory(CompiledHistoryPtr history, PlayType playType) {
    return [history = std::move(history),
            playType = std::move(playType)](const std::string& formula, int numbersPerBet) {
        // Each predictor gets its own copy of the history pointer, so the snapshot lives as long
        // as any predictor does.
        return std::make_unique<FormulaRowPredictor>(history, playType, formula, numbersPerBet);
    };
}

} // namespace zorvane
