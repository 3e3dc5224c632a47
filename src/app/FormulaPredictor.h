#pragma once

// The scheme walk's predictions made by the formula engine: one compiled formula and the walk's
// own exclusion list over a compiled tables snapshot.

#include "formula/CompiledHistory.h"
#include "formula/PlayType.h"
#include "schemes/SchemeWalk.h"

namespace zorvane {

// Predictors for walks over `history`; every predictor the factory makes starts with an empty
// exclusion list.
PredictorFactory MakeFormulaPredictorFactory(CompiledHistoryPtr history, PlayType playType);

} // namespace zorvane
