#pragma once

// The search and verify buttons' part that touches the program's state: the settings a search
// runs with, taken from the state and the search tab's controls, and what its outcome changes
// (FormulaTable, VerifyPeriods, DefaultStartRow, FormulaQuota). The run itself is the formula
// engine's (SearchJob); the window shows the progress lines, the list rows and the messages.

#include "app/AppState.h"
#include "formula/SearchPipeline.h"

#include <optional>
#include <string>

namespace zorvane {

// The search tab's control values as the window reads them.
struct SearchControls {
    std::string verifyPeriods; // 编辑框_公式验证期数
    std::string quotaItem;     // 组合框_公式数量: "500", "1000", "2000" or "全部公式"
    ListSettings list;         // the condition rows and 只显示前100条数据
    std::optional<std::uint64_t> seed; // none: a fresh random seed
};

// Play type, digits per position, chase periods and element list from the state; the rest from
// the controls. A quota item outside the list counts as the first entry.
SearchSettings MakeSearchSettings(const AppState& state, const SearchControls& controls);

// Takes the new FormulaTable, the clamped verification window and the quota of a finished run.
// A verify action that found nothing to verify, or a stopped run, changes nothing.
void ApplySearchOutcome(AppState& state, SearchOutcome outcome);

} // namespace zorvane
