// One verification, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='zorvane::VerifyPlan*' build/bench/verify_once
// counts the instructions of a single 五星 verification (7 digits, chase 3, V = 30).

#include "FormulaSample.h"
#include "formula/Verify.h"

#include <cstdio>

using namespace zorvane;

int main(int argc, char** argv) {
    const CompiledHistory history(*bench::sampleTables());
    const std::string text = argc > 1 ? argv[1] : bench::mixedFormulas(1).front();
    const CompiledFormula formula(text);
    const VerifyOutcome out = VerifyPlan(history, MakePlan(formula, *PlayTypeFromItem("五星"), 0),
                                         {history.rows() - 30, 3, 7});
    std::printf("%s: %.2f%% correct %d wrong %d\n", text.c_str(), out.accuracy, out.correctCount,
                out.wrongCount);
    return 0;
}
