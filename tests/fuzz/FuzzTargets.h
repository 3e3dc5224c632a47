#pragma once

// The fuzz targets: one plain function per target that takes any bytes and checks what must
// hold for them (no crash, no hang, and the target's own property). libFuzzer calls them
// (LibFuzzerMain.cpp, clang builds with ZORVANE_FUZZ) and so does the corpus replay
// (ReplayCorpus.cpp, every build), on every file of tests/fuzz/corpus/<target>/.

#include "draws/DrawStore.h"

#include <span>
#include <string_view>
#include <vector>

namespace zorvane::fuzz {

using FuzzTarget = void (*)(std::string_view data);

struct NamedFuzzTarget {
    std::string_view name;
    FuzzTarget run;
};

// Every target, by the name of its corpus folder.
std::span<const NamedFuzzTarget> fuzzTargets();
FuzzTarget findFuzzTarget(std::string_view name);

// A property that does not hold: prints what and aborts, so both drivers report the input.
[[noreturn]] void fuzzFailure(std::string_view what, std::string_view detail = {});
inline void fuzzCheck(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds)
        fuzzFailure(what, detail);
}

// What the program writes of a draw list (FormatHistoryText) must load back as the same draws.
void checkWrittenHistoryLoads(const std::vector<HistoryRow>& newestFirst);

void fuzzHistoryFile(std::string_view data);
void fuzzSettingsFile(std::string_view data);
void fuzzFormulaText(std::string_view data);
void fuzzResultsPage(std::string_view data);
void fuzzPageFetch(std::string_view data);
void fuzzVendorReply(std::string_view data);
void fuzzGzip(std::string_view data);
void fuzzNumberText(std::string_view data);
void fuzzBettingText(std::string_view data);

} // namespace zorvane::fuzz
