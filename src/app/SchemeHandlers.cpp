/*
 * Turns the scheme controls' events into changes of AppState and the settings file, returning what
 * the window must show. Committing handlers store the control value, bump schemeRevision, change
 * the state and then call resetSchemes, so every scheme goes back to unwalked. A scheme's 1-based
 * formulaIndex and its formula row's assignedScheme point at each other, and assigning a scheme a
 * new row clears its old one. Text-changed handlers only store text; lost-focus handlers commit it
 * to the state.
 */
#include "app/SchemeHandlers.h"

#include "betting/Multipliers.h"
#include "platform/TextNumber.h"
#include "schemes/SchemeSettings.h"

namespace zorvane {
namespace {

using namespace settings;

// The numbers-per-bet box after a play-type change, stored back as its change handler does.
std::string numbersPerBetFor(SettingsFile& file, int positionCount) {
    // The key carries the position count, so each play type keeps its own box value; with fewer
    // than two positions a missing key reads as "5", otherwise as empty.
    const std::string key = keyFor("号码个数_", positionCount);
    const std::string stored = file.ReadSetting(kEditSection, key, positionCount >= 2 ? "" : "5");
    const std::string text = NumbersPerBetAfterPlayTypeChange(positionCount, stored);
    // The adjusted text is written back only when the check allows storing, and is returned either
    // way for the box.
    if (CheckNumbersPerBetText(text, positionCount).store())
        file.WriteSetting(kEditSection, key, text);
    return text;
}

// Back to the default start row with no open prediction or finished lines and every counter,
// accuracy and profit at zero; formula, name and formulaIndex stay.
void resetSchemes(AppState& state) {
    for (Scheme& s : state.schemeTable) {
        s.anchorRow = state.defaultStartRow;
        s.openPrediction.clear();
        s.finishedLines.clear();
        s.openHeader.clear();
        s.openResult.clear();
        s.wrongCount = s.correctCount = s.maxMissRun = s.maxHitRun = s.hitRun = s.missRun = 0;
        s.missedAttempts = 0;
        s.checkedRow = 0;
        s.accuracy = 0;
        s.totalProfit = 0;
    }
}

void fillSchemes(AppState& state, int count) {
    FormulaTable& formulas = state.formulaTable;
    if (static_cast<int>(formulas.size()) <= count)
        return;
    for (int i = 1; i <= count; ++i) {
        // missing means the table holds fewer than i schemes, so slot i is appended; an existing
        // slot that already has formula text is skipped.
        const bool missing = static_cast<int>(state.schemeTable.size()) < i;
        if (!missing && !state.schemeTable[static_cast<std::size_t>(i - 1)].formulaText.empty())
            continue;
        // Only the first twenty rows are searched, taking the first with an empty assignedScheme:
        // rows 1 and 2 taken, row 3 free gives formulaIndex 3. No free row leaves the slot as it
        // was.
        const std::size_t searched = std::min<std::size_t>(formulas.size(), 20);
        for (std::size_t row = 0; row < searched; ++row) {
            FormulaRecord& record = formulas[row];
            if (!record.assignedScheme.empty())
                continue;
            record.assignedScheme = SchemeName(i);
            Scheme scheme;
            scheme.name = record.assignedScheme;
            scheme.formulaText = record.formula.text();
            scheme.accuracy = record.accuracy;
            scheme.formulaIndex = static_cast<int>(row + 1);
            // A scheme whose formula went missing is filled where it stands, so its number keeps
            // matching its tab.
            if (missing)
                state.schemeTable.push_back(std::move(scheme));
            else
                state.schemeTable[static_cast<std::size_t>(i - 1)] = std::move(scheme);
            // One row per slot; the claimed row now carries a name, so the next slot searches past
            // it.
            break;
        }
    }
}

} // namespace

void ResetSchemes(AppState& state) {
    ++state.schemeRevision;
    resetSchemes(state);
}

PlayTypeChange SelectPlayTypeFromList(AppState& state, SettingsFile& file, int index) {
    // An index outside kPlayTypeItems reads as an empty item, yet the raw index is still written
    // to the settings.
    const bool known = index >= 0 && index < static_cast<int>(kPlayTypeItems.size());
    PlayTypeChange change;
    change.playType =
        PlayTypeFromListItem(known ? kPlayTypeItems[static_cast<std::size_t>(index)].item : "");
    file.WriteSetting(kComboSection, "预测位置", std::to_string(index));
    change.numbersPerBetText = numbersPerBetFor(file, change.playType.positionCount);
    ++state.schemeRevision;
    state.playType = change.playType;
    resetSchemes(state);
    return change;
}

PlayTypeChange SelectPlayTypeFromPositions(AppState& state, SettingsFile& file,
                                           PositionBoxes& boxes, int clickedBox, bool checked) {
    // ClickPositionBox applies the rule to the boxes and lists the ones to store; only those are
    // written, each as a check value.
    const PositionClick click = ClickPositionBox(boxes, clickedBox, checked);
    boxes = click.boxes;
    for (int box : click.storedBoxes)
        file.WriteSetting(kCheckSection, kPositionKeys[static_cast<std::size_t>(box)],
                          checkValue(boxes[static_cast<std::size_t>(box)]));
    PlayTypeChange change;
    change.playType = PlayTypeFromPositions(boxes, state.playType.playTypeName);
    change.numbersPerBetText = numbersPerBetFor(file, change.playType.positionCount);
    ++state.schemeRevision;
    state.playType = change.playType;
    resetSchemes(state);
    return change;
}

SchemeCountResult SetSchemeCount(AppState& state, SettingsFile& file, std::string_view boxText) {
    const SchemeCountChange change = SchemeCountChanged(boxText);
    SchemeCountResult result{change.tabCaptions, change.replacement};
    file.WriteSetting(kEditSection, "方案个数",
                      change.replacement ? *change.replacement : std::string(boxText));
    ++state.schemeRevision;
    // Filling comes before the reset, so newly filled schemes also start unwalked.
    fillSchemes(state, change.count);
    resetSchemes(state);
    return result;
}

// No reset here: schemes already walked keep their results.
void FillSchemesFromFormulas(AppState& state, int count) {
    ++state.schemeRevision;
    fillSchemes(state, count);
}

void RebuildSchemesAfterSearch(AppState& state, FormulaTable& ranked, int schemeCount) {
    ++state.schemeRevision;
    // Every previous scheme is dropped and count is capped by the table: schemeCount 9 with 5
    // ranked rows gives 5 schemes.
    state.schemeTable.clear();
    const int count = std::min(schemeCount, static_cast<int>(ranked.size()));
    for (int i = 1; i <= count; ++i) {
        FormulaRecord& record = ranked[static_cast<std::size_t>(i - 1)];
        Scheme scheme;
        scheme.name = SchemeName(i);
        scheme.formulaText = record.formula.text();
        scheme.accuracy = record.accuracy;
        scheme.formulaIndex = i;
        record.assignedScheme = scheme.name;
        state.schemeTable.push_back(std::move(scheme));
    }
}

Result<ApplyResult> ApplyFormulaToScheme(AppState& state, int schemeNumber, int selectedRow) {
    ++state.schemeRevision;
    if (schemeNumber < 1 || static_cast<int>(state.schemeTable.size()) < schemeNumber)
        return Error{std::string(kNoSuchSchemeMessage)};
    ApplyResult result;
    Scheme& scheme = state.schemeTable[static_cast<std::size_t>(schemeNumber - 1)];
    FormulaTable& formulas = state.formulaTable;
    const int rows = static_cast<int>(formulas.size());
    // The old row loses its name first: scheme 2 on row 7 with selectedRow 3 clears row 7
    // (clearedRow 7), then row 3 takes SchemeName(2) (assignedRow 3).
    if (scheme.formulaIndex >= 1 && scheme.formulaIndex <= rows) {
        formulas[static_cast<std::size_t>(scheme.formulaIndex - 1)].assignedScheme.clear();
        result.clearedRow = scheme.formulaIndex;
    }
    scheme.formulaIndex = selectedRow;
    if (selectedRow >= 1 && selectedRow <= rows) {
        FormulaRecord& record = formulas[static_cast<std::size_t>(selectedRow - 1)];
        scheme.formulaText = record.formula.text();
        scheme.name = SchemeName(schemeNumber);
        record.assignedScheme = scheme.name;
        result.assignedRow = selectedRow;
    }
    return result;
}

BoxResult NumbersPerBetTextChanged(AppState& state, SettingsFile& file, std::string_view text) {
    BoxResult result;
    // Stored under the current position count's key; the state itself changes only when focus
    // leaves.
    const BoxCheck check = CheckNumbersPerBetText(text, state.playType.positionCount);
    result.replacement = check.replacement;
    if (check.store())
        file.WriteSetting(kEditSection, keyFor("号码个数_", state.playType.positionCount), text);
    return result;
}

BoxResult NumbersPerBetLostFocus(AppState& state, std::string_view text) {
    BoxResult result;
    // When NumbersPerBetConfirmed gives no value, state and schemes stay untouched and the result
    // is empty with reset false.
    const std::optional<int> confirmed = NumbersPerBetConfirmed(text, state.numbersPerBet);
    if (!confirmed)
        return result;
    result.notice = std::string(kNumbersChangedNotice);
    ++state.schemeRevision;
    state.numbersPerBet = *confirmed;
    resetSchemes(state);
    result.reset = true;
    return result;
}

BoxResult ChasePeriodsTextChanged(SettingsFile& file, std::string_view text) {
    BoxResult result;
    const BoxCheck check = CheckChasePeriodsText(text);
    result.replacement = check.replacement;
    if (check.store())
        file.WriteSetting(kEditSection, "追码期数", text);
    return result;
}

BoxResult ChasePeriodsLostFocus(AppState& state, std::string_view text,
                                std::string_view startMultiple, std::string_view ratio) {
    BoxResult result;
    const std::optional<ChaseChange> change =
        ChasePeriodsConfirmed(text, state.chasePeriods, startMultiple, ratio);
    if (!change)
        return result;
    result.notice = std::string(kChaseChangedNotice);
    result.multiplierText = change->multiplierText;
    ++state.schemeRevision;
    state.chasePeriods = change->chasePeriods;
    state.multiplierList = MultiplierListFromText(change->multiplierText);
    resetSchemes(state);
    result.reset = true;
    return result;
}

} // namespace zorvane
