#include "formula/Ranking.h"

#include "platform/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace zorvane {
namespace {

bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= kCompareTolerance;
}

// Whole hundredths below 2^20, the form of every accuracy and run count a verification makes.
constexpr int kHundredthsBits = 20;

std::optional<std::uint32_t> hundredthsOf(double value) {
    if (!(value >= 0) || value >= static_cast<double>(1u << kHundredthsBits) / 100)
        return std::nullopt;
    // Rounded by adding a half, which is cheaper than std::round; a value this misjudges fails
    // the exactness test.
    const auto hundredths = static_cast<std::uint32_t>(value * 100 + 0.5);
    if (hundredths / 100.0 != value)
        return std::nullopt;
    return hundredths;
}

// Reorders `order` stably by key[order[i]], largest first.
void countingSortDescending(std::vector<std::uint32_t>& order,
                            const std::vector<std::uint32_t>& key) {
    const std::uint32_t largest = *std::max_element(key.begin(), key.end());
    // starts[largest - k]: where the next index of key k goes.
    std::vector<std::uint32_t> starts(std::size_t{largest} + 2, 0);
    for (const std::uint32_t i : order)
        ++starts[largest - key[i] + 1];
    for (std::size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
    std::vector<std::uint32_t> sorted(order.size());
    for (const std::uint32_t i : order)
        sorted[starts[largest - key[i]]++] = i;
    order.swap(sorted);
}

// The order of orderByTwoKeys by counting, when every key is whole hundredths: such keys are
// equal or at least 0.01 apart, so runs of nearly equal keys are runs of equal keys, and a
// stable sort by `second` followed by a stable sort by `first` gives the same order. Empty
// otherwise.
template <class First, class Second>
std::vector<std::uint32_t> orderOnHundredths(std::size_t count, First first, Second second) {
    std::vector<std::uint32_t> firstKeys(count);
    std::vector<std::uint32_t> secondKeys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::uint32_t> a = hundredthsOf(first(i));
        const std::optional<std::uint32_t> b = hundredthsOf(second(i));
        if (!a || !b)
            return {};
        firstKeys[i] = *a;
        secondKeys[i] = *b;
    }
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    countingSortDescending(order, secondKeys);
    countingSortDescending(order, firstKeys);
    return order;
}

// The indices 0..count-1 sorted by `first`, largest first, then every run of indices equal in
// `first` (within the tolerance) by `second`; ties keep their index order. The sorts compare
// exactly, which keeps them strict weak orders; the tolerance only decides where a run ends.
template <class First, class Second>
std::vector<std::uint32_t> orderByTwoKeys(std::size_t count, First first, Second second) {
    if (count == 0)
        return {};
    std::vector<std::uint32_t> order = orderOnHundredths(count, first, second);
    if (order.size() == count)
        return order;
    struct Keys {
        double first;
        double second;
        std::uint32_t index;
    };
    std::vector<Keys> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = {first(i), second(i), static_cast<std::uint32_t>(i)};
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keys& a, const Keys& b) { return a.first > b.first; });
    auto runStart = keys.begin();
    while (runStart != keys.end()) {
        auto runEnd = runStart + 1;
        while (runEnd != keys.end() && nearlyEqual(runEnd->first, (runEnd - 1)->first))
            ++runEnd;
        std::stable_sort(runStart, runEnd,
                         [](const Keys& a, const Keys& b) { return a.second > b.second; });
        runStart = runEnd;
    }
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = keys[i].index;
    return order;
}

// Puts record order[i] at position i. Records are large, so each is moved once, along the
// cycles of the permutation, rather than into a second table.
void applyOrder(FormulaTable& table, std::vector<std::uint32_t> order) {
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        FormulaRecord held = std::move(table[start]);
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            table[at] = std::move(table[from]);
            order[at] = static_cast<std::uint32_t>(at);
            at = from;
        }
        table[at] = std::move(held);
        order[at] = static_cast<std::uint32_t>(at);
    }
}

std::vector<RankKeys> keysOf(const FormulaTable& table) {
    std::vector<RankKeys> keys(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        keys[i] = {table[i].accuracy, static_cast<double>(table[i].hitRun)};
    return keys;
}

// mid(f, start, length) with 1-based start; shorter or empty past the end.
std::string mid(const std::string& f, std::size_t start, std::size_t length) {
    if (start - 1 >= f.size())
        return {};
    return f.substr(start - 1, length);
}

// The number read from one character; a non-digit reads as 0.
int digitAt(const std::string& f, std::size_t position) {
    const std::string c = mid(f, position, 1);
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

std::string canonicalOperator(const std::string& op) {
    if (op == ">=")
        return "≥";
    if (op == "<=")
        return "≤";
    if (op == ">")
        return "＞";
    if (op == "<")
        return "＜";
    if (op == "=")
        return "＝";
    return op;
}

} // namespace

std::vector<std::uint32_t> FormulaOrder(const std::vector<RankKeys>& keys) {
    return orderByTwoKeys(
        keys.size(), [&](std::size_t i) { return keys[i].accuracy; },
        [&](std::size_t i) { return keys[i].hitRun; });
}

std::vector<std::uint32_t> SeedOrder(const std::vector<RankKeys>& keys) {
    return orderByTwoKeys(
        keys.size(), [&](std::size_t i) { return keys[i].hitRun; },
        [&](std::size_t i) { return keys[i].accuracy; });
}

void OrderSeeds(FormulaTable& group) {
    applyOrder(group, SeedOrder(keysOf(group)));
    ThinBySignature(group);
}

void OrderFormulas(FormulaTable& table, bool thinBySignature) {
    applyOrder(table, FormulaOrder(keysOf(table)));
    if (thinBySignature)
        ThinBySignature(table);
}

std::string FormulaSignature(const std::string& f) {
    if (!f.starts_with("SLH")) {
        if (digitAt(f, 5) > 4)
            return f.substr(0, 4);
        return f.substr(0, 4) + "+" + mid(f, 7, 4);
    }
    if (digitAt(f, 10) > 4)
        return "SLH" + mid(f, 6, 4);
    return "SLH" + mid(f, 6, 4) + "+" + mid(f, 11, 3);
}

void ThinOrderBySignature(std::vector<std::uint32_t>& order, const FormulaTable& table) {
    std::unordered_set<std::string> signatures;
    std::size_t slot = 1;
    for (std::size_t j = 1; j <= order.size() && slot < 10; ++j) {
        std::string signature = FormulaSignature(table[order[j - 1]].formula.text());
        if (!signatures.insert(std::move(signature)).second)
            continue;
        order[slot - 1] = order[j - 1];
        ++slot;
    }
}

void ThinBySignature(FormulaTable& table) {
    std::vector<std::uint32_t> order(table.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    ThinOrderBySignature(order, table);
    // A place takes a copy of a record at or behind it, so no record is read after it changed.
    for (std::size_t i = 0; i < std::min<std::size_t>(order.size(), 9); ++i)
        if (order[i] != i)
            table[i] = table[order[i]];
}

bool PassesConditions(const FormulaRecord& record,
                      const std::vector<FormulaCondition>& conditions) {
    for (const FormulaCondition& condition : conditions) {
        if (!condition.checked)
            continue;
        double x = 0;
        switch (condition.field) {
        case ConditionField::Accuracy:
            x = record.accuracy;
            break;
        case ConditionField::CorrectCount:
            x = record.correctCount;
            break;
        case ConditionField::HitRun:
            x = record.hitRun;
            break;
        case ConditionField::WrongCount:
            x = record.wrongCount;
            break;
        }
        const double d = x - toDouble(condition.threshold);
        bool passes = false;
        if (condition.op == "＞")
            passes = d > kCompareTolerance;
        else if (condition.op == "≥")
            passes = d >= -kCompareTolerance;
        else if (condition.op == "＜")
            passes = d < -kCompareTolerance;
        else if (condition.op == "≤")
            passes = d <= kCompareTolerance;
        else if (condition.op == "＝")
            passes = std::fabs(d) <= kCompareTolerance;
        if (!passes)
            return false;
    }
    return true;
}

std::optional<FormulaCondition> ParseCondition(const std::string& text) {
    static constexpr std::pair<std::string_view, ConditionField> kFields[] = {
        {"公式正确率", ConditionField::Accuracy},
        {"正确率", ConditionField::Accuracy},
        {"正确数量", ConditionField::CorrectCount},
        {"当前连对", ConditionField::HitRun},
        {"错误数量", ConditionField::WrongCount}};
    static constexpr std::string_view kOperators[] = {"≥",  "≤",  "＞", "＜", "＝",
                                                      ">=", "<=", ">",  "<",  "="};
    for (const auto& [label, field] : kFields) {
        if (!text.starts_with(label))
            continue;
        const std::string rest = text.substr(label.size());
        for (std::string_view op : kOperators) {
            if (!rest.starts_with(op))
                continue;
            FormulaCondition condition;
            condition.field = field;
            condition.op = canonicalOperator(std::string(op));
            condition.threshold = rest.substr(op.size());
            if (!wholeNumber(condition.threshold))
                return std::nullopt; // empty, or not a number ("abc" would silently be 0)
            return condition;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string PercentText(double value) {
    // Accuracies hold at most two decimals; those print from integer hundredths, which is much
    // cheaper than the general shortest form and gives the same text.
    const double hundredths = std::round(value * 100);
    if (std::fabs(hundredths) < 1e15 && hundredths / 100 == value) {
        const auto whole = static_cast<long long>(hundredths);
        const long long magnitude = whole < 0 ? -whole : whole;
        std::string text = (whole < 0 ? "-" : "") + std::to_string(magnitude / 100);
        const long long fraction = magnitude % 100;
        if (fraction != 0) {
            text += '.';
            text += static_cast<char>('0' + fraction / 10);
            if (fraction % 10 != 0)
                text += static_cast<char>('0' + fraction % 10);
        }
        return text + "%";
    }
    return formatShortest(value) + "%";
}

FormulaListRow MakeListRow(const FormulaRecord& record, int position) {
    FormulaListRow row;
    FillListRow(row, record, position);
    return row;
}

void FillListRow(FormulaListRow& row, const FormulaRecord& record, int position) {
    row.position = position;
    row.formula.clear();
    record.formula.appendTo(row.formula);
    row.accuracy = PercentText(record.accuracy);
    row.correctCount = record.correctCount;
    row.wrongCount = record.wrongCount;
    row.maxHitRun = record.maxHitRun;
    row.maxMissRun = record.maxMissRun;
    row.hitRun = record.hitRun;
    row.assignedScheme = record.assignedScheme;
    row.seedAccuracy = PercentText(record.seedAccuracy);
    row.seedAccuracies.clear();
    record.seedAccuracies.appendTo(row.seedAccuracies);
    row.seedAccuracies += '%';
}

FormulaList SelectListedFormulas(const FormulaTable& table, const ListSettings& settings) {
    FormulaList list;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!PassesConditions(table[i], settings.conditions))
            continue;
        list.positions.push_back(static_cast<std::uint32_t>(i + 1));
        if (settings.onlyFirst100 && list.size() > 99)
            break;
    }
    return list;
}

FormulaListRow ListRowAt(const FormulaTable& table, const FormulaList& list, std::size_t i) {
    const std::uint32_t position = list.positions[i];
    return MakeListRow(table[position - 1], static_cast<int>(position));
}

std::vector<FormulaListRow> FillFormulaList(const FormulaTable& table,
                                            const ListSettings& settings) {
    const FormulaList list = SelectListedFormulas(table, settings);
    std::vector<FormulaListRow> rows;
    rows.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        rows.push_back(ListRowAt(table, list, i));
    return rows;
}

} // namespace zorvane
