#pragma once

// The out-of-sample check after a search or verify run (formula/stats/Holdout.h), in the
// program's three steps (AppState.h): MakeHoldoutCheck on the owner copies the top of the
// list, the window and the settings the run used; RunHoldoutCheck works on that copy on any
// thread; ApplyHoldoutCheck puts the counts into the records on the owner. The list is shown
// before the check starts, so the check never delays it.

#include "app/AppState.h"
#include "formula/stats/Holdout.h"

#include <vector>

namespace zorvane {

// The first 100 records of `list` (the list the last applied run made of state.formulaTable),
// checked before the run's verification window with the run's settings.
HoldoutCheckInput MakeHoldoutCheck(const AppState& state, const FormulaList& list);

// Stores each result in the record it was made for, unless another run has replaced the table
// (a different window or settings) or the record now holds another formula. Returns the
// positions whose records changed.
std::vector<int> ApplyHoldoutCheck(AppState& state, const HoldoutCheckInput& input,
                                   const HoldoutCheckOutcome& outcome);

} // namespace zorvane
