#pragma once

// The handlers of the scheme controls as functions over the state and the settings file: the
// play-type selectors, the scheme count, digits per position and chase periods, and the formula
// list's "apply to scheme". Each changes the state and returns what the window must show; the
// window then asks for an evaluation (SchemeEvaluator::request) where the result says so.
// Owner thread only (AppState.h); each change of the tables counts in AppState::schemeRevision,
// so a walk that was running meanwhile is dropped and run again.

#include "app/AppState.h"
#include "app/Settings.h"
#include "schemes/PlayTypeSelection.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kNoSuchSchemeMessage = "未找到该方案，请确认方案是否正确。";

// Every scheme back to "not walked": the next walk is a full back-test from DefaultStartRow.
void ResetSchemes(AppState& state);

struct PlayTypeChange {
    PlayType playType;
    std::string numbersPerBetText; // the new text of 编辑框_预测号码个数_Zorvane
};

// 组合框_预测位置: item `index` chosen.
PlayTypeChange SelectPlayTypeFromList(AppState& state, SettingsFile& settings, int index);

// One of the position boxes clicked: the boxes after the contiguity rule come back in
// `boxes`.
PlayTypeChange SelectPlayTypeFromPositions(AppState& state, SettingsFile& settings,
                                           PositionBoxes& boxes, int clickedBox, bool checked);

// 编辑框_方案个数_Zorvane changed: the tabs to show and the box text to put back, if any. The
// schemes of new tabs are filled from the formula list.
struct SchemeCountResult {
    std::vector<std::string> tabCaptions;
    std::optional<std::string> replacement;
};
SchemeCountResult SetSchemeCount(AppState& state, SettingsFile& settings, std::string_view boxText);

// Up to `count` schemes get a formula from the first twenty free rows of the formula list.
void FillSchemesFromFormulas(AppState& state, int count);

// The end of a search or verification: scheme i takes row i of the ranked table, which records
// the scheme's name.
void RebuildSchemesAfterSearch(AppState& state, FormulaTable& ranked, int schemeCount);

// 方案N of the formula list's context menu with row `selectedRow` (1-based) selected. An error
// names a scheme that does not exist; otherwise the 应用方案 column changes for the rows given.
struct ApplyResult {
    std::optional<int> clearedRow;  // its 应用方案 cell becomes ""
    std::optional<int> assignedRow; // its 应用方案 cell shows the scheme's name
};
Result<ApplyResult> ApplyFormulaToScheme(AppState& state, int schemeNumber, int selectedRow);

// Text changed and focus lost of the digits-per-position and chase boxes. A replacement goes
// back into the box; a notice is shown in the banner; `reset` means the schemes were reset and
// an evaluation is due.
struct BoxResult {
    std::optional<std::string> replacement;
    std::optional<std::string> notice;
    std::optional<std::string> multiplierText; // for 编辑框_自定义倍投倍数
    bool reset = false;
};
BoxResult NumbersPerBetTextChanged(AppState& state, SettingsFile& settings, std::string_view text);
BoxResult NumbersPerBetLostFocus(AppState& state, std::string_view text);
BoxResult ChasePeriodsTextChanged(SettingsFile& settings, std::string_view text);
BoxResult ChasePeriodsLostFocus(AppState& state, std::string_view text,
                                std::string_view startMultiple, std::string_view ratio);

} // namespace zorvane
