/*
 * Turns the options every formula command shares into loaded history tables and a play type, and
 * writes formula records, chance figures and list rows as JSON members through a JsonWriter.
 * addFormulaInputOptions binds the options that loadFormulaInput later reads. loadFormulaInput
 * loads the tables before it resolves the play name, and it returns the first error it meets.
 * writeSearchJsonLines writes one line for each formula-table record, then one line for each list
 * position, and it reuses a single row object for all the rows.
 */
#include "cli/FormulaSupport.h"

#include <cmath>
#include <unordered_map>

namespace zorvane::cli {

// When the name is unknown, the error lists the item of every kPlayTypeItems entry in table order.
Result<PlayType> playTypeNamed(const std::string& item) {
    if (std::optional<PlayType> type = PlayTypeFromItem(item))
        return *type;
    // The names are joined by single spaces, with no leading or trailing space.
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

// The history is loaded first, so a bad history file is reported even when the play name is wrong
// too.
Result<FormulaInput> loadFormulaInput(const FormulaInputOptions& options) {
    Result<TablesSnapshot> tables = loadTables(options.history);
    if (!tables)
        return Error{tables.error()};
    Result<PlayType> playType = playTypeNamed(options.play);
    if (!playType)
        return Error{playType.error()};
    return FormulaInput{std::move(tables.value()), playType.value()};
}

// Keys in byte order, as nlohmann's objects print them.
void writeRecordJson(JsonWriter& json, const FormulaRecord& r) {
    // Any new field must go at its sorted place among these, or JsonWriter's output stops matching
    // nlohmann's.
    json.field("accuracy", r.accuracy);
    json.field("assignedScheme", r.assignedScheme);
    json.field("correctCount", r.correctCount);
    json.field("formula", r.formula);
    json.field("hitRun", r.hitRun);
    json.field("maxHitRun", r.maxHitRun);
    json.field("maxMissRun", r.maxMissRun);
    json.field("missRun", r.missRun);
    json.field("note", r.note);
    json.field("openAttempts", r.openAttempts);
    json.field("reserved", r.reserved);
    json.field("seedAccuracies", r.seedAccuracies);
    json.field("seedAccuracy", r.seedAccuracy);
    json.field("wrongCount", r.wrongCount);
}

void writeListRowJson(JsonWriter& json, const FormulaListRow& row) {
    // These keys are sorted by their UTF-8 bytes, not by meaning, so 中奖率 comes first and 预测开始行
    // last.
    json.field("中奖率", row.seedAccuracy);
    json.field("公式表达式", row.formula);
    json.field("应用方案", row.assignedScheme);
    json.field("当前连对", row.hitRun);
    json.field("是否收藏", row.position);
    json.field("最大连对", row.maxHitRun);
    json.field("最大连错", row.maxMissRun);
    json.field("正确数量", row.correctCount);
    json.field("正确率", row.accuracy);
    json.field("错误数量", row.wrongCount);
    json.field("预测开始行", row.seedAccuracies);
}

void writeChanceJson(JsonWriter& json, const ChanceFigures& figures) {
    json.field("baseline", figures.baseline);
    // The chance is written times 100, so 0.0025 is written as 0.25. A missing holdout accuracy
    // becomes NaN, and writeDouble writes NaN as null.
    json.field("chance", figures.chance * 100);
    json.field("holdoutAccuracy", figures.holdoutAccuracy.value_or(std::nan("")));
}

void writeSearchJsonLines(JsonWriter& json, const SearchOutcome& outcome) {
    // A record's chance depends only on its counts, which the records of a search share: each
    // pair is computed once.
    std::unordered_map<std::uint64_t, double> chanceOfCounts;
    for (const FormulaRecord& record : outcome.formulaTable) {
        json.beginObject();
        json.key("record");
        json.beginObject();
        writeRecordJson(json, record);
        json.endObject();
        // Correct goes in the high 32 bits and wrong in the low 32 bits, so correct 3 and wrong 5
        // give 0x0000000300000005. Each count is cast to uint32 first, so a negative int cannot
        // sign-extend over the other half.
        const std::uint64_t counts =
            (std::uint64_t{static_cast<std::uint32_t>(record.correctCount)} << 32) |
            static_cast<std::uint32_t>(record.wrongCount);
        // try_emplace stores a 0.0 placeholder only for a new key, and `added` says whether the
        // chance still has to be computed.
        auto [at, added] = chanceOfCounts.try_emplace(counts, 0.0);
        if (added)
            at->second = outcome.chance.chance(record.correctCount, record.wrongCount);
        writeChanceJson(json, FigureChance(record, outcome.chance, at->second));
        json.endObject();
        json.endLine();
    }
    FormulaListRow row; // one row's storage serves every row
    // Positions are 1-based indexes into formulaTable: position 1 reads formulaTable[0].
    for (const std::uint32_t position : outcome.list.positions) {
        FillListRow(row, outcome.formulaTable[position - 1], static_cast<int>(position));
        json.beginObject();
        json.key("row");
        json.beginObject();
        writeListRowJson(json, row);
        json.endObject();
        json.endObject();
        json.endLine();
    }
}

std::string chanceColumns(const FormulaRecord& record, const ChanceBasis& basis) {
    const ChanceTexts texts = ChanceColumnTexts(record, basis);
    // The three texts are joined by two tabs, with no trailing tab.
    return texts.baseline + '\t' + texts.chance + '\t' + texts.holdoutAccuracy;
}

} // namespace zorvane::cli
