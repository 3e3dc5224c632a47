#include "cli/FormulaSupport.h"

namespace zorvane::cli {

Result<PlayType> PlayTypeNamed(const std::string& item) {
    if (std::optional<PlayType> type = PlayTypeFromItem(item))
        return *type;
    std::string names;
    for (const PlayTypeItem& entry : kPlayTypeItems)
        names += (names.empty() ? "" : " ") + std::string(entry.item);
    return Error{"unknown play type \"" + item + "\" (one of: " + names + ")"};
}

void addFormulaInputOptions(CLI::App& cmd, FormulaInputOptions& options) {
    addHistoryOption(cmd, options.history);
    cmd.add_option("--play", options.play,
                   "Play type: 个位 十位 百位 千位 万位 前二 后二 前三 中三 后三 前四 后四 五星")
        ->required();
    cmd.add_option("--numbers", options.numbers, "Digits per position (每注预测码数)")
        ->required()
        ->check(digitsPerPositionRange());
}

Result<FormulaInput> LoadFormulaInput(const FormulaInputOptions& options) {
    Result<TablesSnapshot> tables = LoadTables(options.history);
    if (!tables)
        return Error{tables.error()};
    Result<PlayType> playType = PlayTypeNamed(options.play);
    if (!playType)
        return Error{playType.error()};
    return FormulaInput{std::move(tables.value()), playType.value()};
}

nlohmann::json RecordJson(const FormulaRecord& r) {
    return {{"note", r.note},
            {"reserved", r.reserved},
            {"openAttempts", r.openAttempts},
            {"formula", r.formula},
            {"accuracy", r.accuracy},
            {"seedAccuracy", r.seedAccuracy},
            {"wrongCount", r.wrongCount},
            {"correctCount", r.correctCount},
            {"maxMissRun", r.maxMissRun},
            {"maxHitRun", r.maxHitRun},
            {"hitRun", r.hitRun},
            {"missRun", r.missRun},
            {"assignedScheme", r.assignedScheme},
            {"seedAccuracies", r.seedAccuracies}};
}

nlohmann::json ListRowJson(const FormulaListRow& row) {
    return {{"是否收藏", row.position},        {"公式表达式", row.formula},
            {"正确率", row.accuracy},          {"正确数量", row.correctCount},
            {"错误数量", row.wrongCount},      {"最大连对", row.maxHitRun},
            {"最大连错", row.maxMissRun},      {"当前连对", row.hitRun},
            {"应用方案", row.assignedScheme},  {"中奖率", row.seedAccuracy},
            {"预测开始行", row.seedAccuracies}};
}

} // namespace zorvane::cli
