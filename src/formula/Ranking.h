#pragma once

// Ordering formulas after a verification stage, thinning the front of the order so that
// similar formulas do not crowd it, and the conditions and rows of the formula list.
//
// Numeric comparisons treat values within 1e-7 of each other as equal. Records equal in both
// sort keys keep their previous relative order, so the ordering is deterministic.

#include "formula/FormulaRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr double kCompareTolerance = 1e-7;

// The sort keys of a verified record.
struct RankKeys {
    double accuracy = 0;
    double hitRun = 0;
};

// The order OrderFormulas gives records with these keys, before any thinning: order[i] is the
// index of the record that goes to place i.
std::vector<std::uint32_t> FormulaOrder(const std::vector<RankKeys>& keys);
// The same for OrderSeeds.
std::vector<std::uint32_t> SeedOrder(const std::vector<RankKeys>& keys);

// Seed order: hitRun, largest first, then accuracy within equal hitRun; then ThinBySignature.
void OrderSeeds(FormulaTable& group);

// Final order: accuracy, largest first, then hitRun within equal accuracy; the first pipeline
// also thins by signature.
void OrderFormulas(FormulaTable& table, bool thinBySignature);

// Positions 1-9 receive copies of the first nine records with distinct signatures (a signature
// is the front of the formula text: its first term, plus a piece of the next one when the
// first term's count is 4 or less). Records from position 10 on stay as they were.
void ThinBySignature(FormulaTable& table);
// ThinBySignature on an order of `table`'s records: places 1-9 of `order` receive the indices
// that ThinBySignature would copy there.
void ThinOrderBySignature(std::vector<std::uint32_t>& order, const FormulaTable& table);
std::string FormulaSignature(const std::string& formula);

enum class ConditionField { Accuracy, CorrectCount, HitRun, WrongCount };

// One condition row of the search tab; applies only while ticked.
struct FormulaCondition {
    ConditionField field = ConditionField::Accuracy;
    std::string op; // "≥", "≤", "＞", "＜" ("＝" also works); anything else never passes
    std::string threshold; // read as a number
    bool checked = true;
};

struct ListSettings {
    std::vector<FormulaCondition> conditions;
    bool onlyFirst100 = false; // 只显示前100条数据
};

bool PassesConditions(const FormulaRecord& record, const std::vector<FormulaCondition>& conditions);

// Parses "正确率≥70" (field label, operator, threshold); ASCII ">=", "<=", ">", "<", "=" stand
// for the full-width operators. Field labels: 正确率 (公式正确率), 正确数量, 当前连对, 错误数量.
// Nothing when the text is not of that form or the threshold is not a number.
std::optional<FormulaCondition> ParseCondition(const std::string& text);

// One row of the formula list.
struct FormulaListRow {
    int position = 0;           // 是否收藏: 1-based position in FormulaTable
    std::string formula;        // 公式表达式
    std::string accuracy;       // 正确率, e.g. "66.67%"
    int correctCount = 0;       // 正确数量
    int wrongCount = 0;         // 错误数量
    int maxHitRun = 0;          // 最大连对
    int maxMissRun = 0;         // 最大连错
    int hitRun = 0;             // 当前连对
    std::string assignedScheme; // 应用方案
    std::string seedAccuracy;   // 中奖率, e.g. "70%"
    std::string seedAccuracies; // 预测开始行: seedAccuracies followed by "%"

    friend bool operator==(const FormulaListRow&, const FormulaListRow&) = default;
};

// A percentage as the list shows it: shortest decimal and "%" (66.67%, 70%).
std::string PercentText(double value);

FormulaListRow MakeListRow(const FormulaRecord& record, int position);
// MakeListRow into an existing row, whose texts keep their storage: a writer of many rows
// allocates nothing per row.
void FillListRow(FormulaListRow& row, const FormulaRecord& record, int position);

// The formula list: which records pass the conditions, in table order, at most 100 when
// limited. It holds no texts: a row's texts are made when it is asked for (ListRowAt), so a
// window shows a page and the command line streams the rows without all of them built at once.
struct FormulaList {
    std::vector<std::uint32_t> positions; // 1-based FormulaTable positions of the listed records

    std::size_t size() const { return positions.size(); }
    bool empty() const { return positions.empty(); }
};

FormulaList SelectListedFormulas(const FormulaTable& table, const ListSettings& settings);

// Row i (0-based) of `list`, made now from `table`, the table the list was selected from.
// Precondition: i < list.size().
FormulaListRow ListRowAt(const FormulaTable& table, const FormulaList& list, std::size_t i);

// FillFormulaList: every row of the list at once, for small tables.
std::vector<FormulaListRow> FillFormulaList(const FormulaTable& table,
                                            const ListSettings& settings);

inline constexpr std::string_view kNoFormulaTitle = "搜索结果";
inline constexpr std::string_view kNoFormulaMessage =
    "失败：无符合条件的公式，请修改上面搜索条件。";

} // namespace zorvane
