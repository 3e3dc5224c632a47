/*
 * Checks that JsonWriter and appendJsonDouble produce exactly the bytes nlohmann::json prints for
 * the same values. recordTree and rowTree build the expected object for a FormulaRecord or
 * FormulaListRow, and treeLine prints it compactly. written runs a lambda against a JsonWriter on
 * a string stream and returns what it wrote. The cases push escapes, control bytes, invalid UTF-8,
 * integer extremes, NaN, negative zero and exponent-form doubles through both paths, plus records
 * whose formula and seedAccuracies are joined from shared pieces.
 */
#include "cli/JsonOut.h"

#include "cli/FormulaSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace zorvane::cli {
namespace {

// What the writer must equal: nlohmann's object for a record, printed as printJson does.
std::string treeLine(const nlohmann::json& value) {
    // Indent -1 gives the single-line form, ensure_ascii false leaves valid UTF-8 as raw bytes,
    // and the replace handler turns each invalid byte sequence into U+FFFD instead of throwing;
    // the appended newline stands for what endLine adds.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// nlohmann's default object keeps its keys in a std::map, so the printed order is sorted by key
// bytes whatever the order below; writeRecordJson has to emit its fields in that same sorted order
// to match.
nlohmann::json recordTree(const FormulaRecord& r) {
    return {{"note", r.note},
            {"reserved", r.reserved},
            {"openAttempts", r.openAttempts},
            {"formula", r.formula.text()},
            {"accuracy", r.accuracy},
            {"seedAccuracy", r.seedAccuracy},
            {"wrongCount", r.wrongCount},
            {"correctCount", r.correctCount},
            {"maxMissRun", r.maxMissRun},
            {"maxHitRun", r.maxHitRun},
            {"hitRun", r.hitRun},
            {"missRun", r.missRun},
            {"assignedScheme", r.assignedScheme},
            {"seedAccuracies", r.seedAccuracies.text()}};
}

// The same key sorting applies here: these keys are ordered by their UTF-8 bytes, not as listed.
nlohmann::json rowTree(const FormulaListRow& row) {
    return {{"是否收藏", row.position},        {"公式表达式", row.formula},
            {"正确率", row.accuracy},          {"正确数量", row.correctCount},
            {"错误数量", row.wrongCount},      {"最大连对", row.maxHitRun},
            {"最大连错", row.maxMissRun},      {"当前连对", row.hitRun},
            {"应用方案", row.assignedScheme},  {"中奖率", row.seedAccuracy},
            {"预测开始行", row.seedAccuracies}};
}

// The writer lives in an inner block so it is destroyed before out.str() is taken, and anything it
// writes when it finishes is part of the returned text.
template <class Write> std::string written(Write write) {
    std::ostringstream out;
    {
        JsonWriter json(out);
        write(json);
    }
    return out.str();
}

TEST(JsonWriter, WritesRecordsAndRowsByteForByteAsTheObjectTree) {
    const std::vector<std::string> texts = {
        "",
        "SLH3+QHZ/2+RH-LH",
        "方案1",
        "quote \" backslash \\ tab \t newline \n bell \x07 del \x7f",
        "broken \xff\xfe utf-8 \xe6\x96",                    // invalid bytes are replaced
        "overlong \xc0\xaf surrogate \xed\xa0\x80 \xf4\x90", // forms the decoder rejects
        "four bytes \xf0\x9f\x98\x80 end",
    };
    // nlohmann prints NaN as null and keeps the sign of -0.0, so the writer must treat both the
    // same way.
    const std::vector<double> numbers = {
        0,    66.67, 70,     100,   1e-7, 33.333333333333336,
        -0.0, 1e21,  123456, 0.125, -2.5, std::numeric_limits<double>::quiet_NaN()};
    // Each text is rotated through all four string fields by the offsets 0 to 3, and the two
    // doubles use indices i and i+7 modulo 12, which over seven texts reach all twelve numbers:
    // for i = 4, accuracy is 1e-7 and seedAccuracy is index 11, NaN.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        FormulaRecord record;
        record.note = texts[i];
        record.formula = texts[(i + 1) % texts.size()];
        record.assignedScheme = texts[(i + 2) % texts.size()];
        record.seedAccuracies = texts[(i + 3) % texts.size()];
        record.accuracy = numbers[i % numbers.size()];
        record.seedAccuracy = numbers[(i + 7) % numbers.size()];
        // INT32_MIN is spelled as -2147483647 - 1 because the literal 2147483648 does not have
        // type int; together with INT32_MAX below it checks the widest signed values.
        record.reserved = -2147483647 - 1;
        record.wrongCount = 2147483647;
        record.correctCount = static_cast<std::int32_t>(i);
        // The record is nested under an outer "record" key, so key(), the nested beginObject and
        // both closing braces are checked along with the fields.
        const auto recordLine = [&](const FormulaRecord& r) {
            return written([&](JsonWriter& json) {
                json.beginObject();
                json.key("record");
                json.beginObject();
                writeRecordJson(json, r);
                json.endObject();
                json.endObject();
                json.endLine();
            });
        };
        EXPECT_EQ(recordLine(record), treeLine({{"record", recordTree(record)}})) << i;
        // Texts joined from pieces are written from the pieces, escapes and all.
        FormulaRecord joined = record;
        // Both joined fields share one TextPieces; recordTree sees only their text(), so whatever
        // the writer escapes piece by piece must give the same bytes as escaping the whole string.
        const auto pieces = std::make_shared<const TextPieces>(
            TextPieces{{texts[(i + 1) % texts.size()], texts[(i + 4) % texts.size()]}, '-'});
        joined.formula = JoinedText(pieces, {1, 0, 1}, 3);
        joined.seedAccuracies = JoinedText(pieces, {0, 1}, 2);
        EXPECT_EQ(recordLine(joined), treeLine({{"record", recordTree(joined)}})) << i;

        // Positions run from 1 to 7, so each row also carries a distinct position value.
        const FormulaListRow row = MakeListRow(record, static_cast<int>(i) + 1);
        EXPECT_EQ(written([&](JsonWriter& json) {
                      json.beginObject();
                      json.key("row");
                      json.beginObject();
                      writeListRowJson(json, row);
                      json.endObject();
                      json.endObject();
                      json.endLine();
                  }),
                  treeLine({{"row", rowTree(row)}}))
            << i;
    }
    // appendJsonDouble alone must match a bare nlohmann number dump, NaN included.
    for (const double number : numbers) {
        std::string text;
        appendJsonDouble(text, number);
        EXPECT_EQ(text, nlohmann::json(number).dump()) << number;
    }
}

TEST(JsonWriter, WritesDoublesAsTheObjectTreeDoes) {
    // Amounts, percentages and ratios as the program makes them, and every switch between the
    // fixed and the exponent form.
    std::vector<double> numbers = {1e15,    1e16,     999999999999999.9, 123456789012345.6,
                                   1e-4,    1e-5,     0.00012345,        2.5e-300,
                                   1.7e308, 5e-324,   0.1 + 0.2,         1.0 / 3,
                                   2.0 / 3, 19.5 * 3, 1960.0 / 7,        -1e-7};
    // Powers of ten from 1e-20 to 1e25 step across both the small and the large switch between
    // fixed and exponent notation.
    for (int e = -20; e <= 25; ++e)
        numbers.push_back(std::pow(10.0, e));
    // Two-decimal values from -30.00 to 300.00 in steps of 0.07, 4715 of them, cover percentages
    // whose binary values are not exact hundredths.
    for (int h = -3000; h <= 30000; h += 7)
        numbers.push_back(h / 100.0);
    for (const double number : numbers) {
        std::string text;
        appendJsonDouble(text, number);
        // ASSERT stops at the first mismatch, so a wrong formatter reports one number instead of
        // thousands.
        ASSERT_EQ(text, nlohmann::json(number).dump()) << number;
    }
    // Direct field() calls print in call order, so the expected text here is written by hand; it
    // covers the full uint64 range, a bool and a negative int64.
    EXPECT_EQ(written([](JsonWriter& json) {
                  json.beginObject();
                  json.field("big", std::uint64_t{18446744073709551615u});
                  json.field("flag", false);
                  json.field("small", std::int64_t{-9});
                  json.endObject();
                  json.endLine();
              }),
              "{\"big\":18446744073709551615,\"flag\":false,\"small\":-9}\n");
}

} // namespace
} // namespace zorvane::cli
