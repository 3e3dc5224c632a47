#pragma once

// The search and verify buttons' part that touches the program's state: the settings a search
// runs with, taken from the state and the search tab's controls, and what its outcome changes
// (FormulaTable, VerifyPeriods, DefaultStartRow, FormulaQuota). The run itself is the formula
// engine's (SearchJob); the window shows the progress lines, the list rows and the messages.
//
// Threads (AppState.h): MakeSearchSettings and ApplySearchOutcome run on the owner thread;
// StartFormulaSearch and StartFormulaVerification are called there too and run the search on a
// thread of its own over a snapshot of the tables, so draws entered meanwhile do not reach it.
// The search hooks (progress, messages, rebuildSchemes) run on the search thread and must not
// touch AppState: the schemes are rebuilt on the owner once the outcome is applied
// (RebuildSchemesAfterSearch with state.formulaTable).

#include "app/AppState.h"
#include "app/OwnerThread.h"
#include "formula/SearchJob.h"
#include "formula/SearchPipeline.h"

#include <functional>
#include <memory>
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

// Called on the owner with the outcome after ApplySearchOutcome took it (the formula table now
// lives in the state; the list rows and counters are still in `outcome`).
using SearchApplied = std::function<void(const SearchOutcome& outcome)>;

// A search button: the settings and a tables snapshot are taken now; the outcome is posted to
// the owner, applied there, then handed to `applied`. Destroying the job stops the run; an
// outcome already posted is still applied.
std::unique_ptr<SearchJob> StartFormulaSearch(AppState& state, SearchEngine& engine,
                                              Pipeline pipeline, const SearchControls& controls,
                                              SearchHooks hooks, PostToOwner post,
                                              SearchApplied applied);
// A verify button: as above on a copy of the current FormulaTable.
std::unique_ptr<SearchJob> StartFormulaVerification(AppState& state, SearchEngine& engine,
                                                    Pipeline pipeline,
                                                    const SearchControls& controls,
                                                    SearchHooks hooks, PostToOwner post,
                                                    SearchApplied applied);

} // namespace zorvane
