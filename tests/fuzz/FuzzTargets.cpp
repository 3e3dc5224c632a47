/*
 * Lists the fuzz targets by name for both drivers and reports a failed property by printing it to
 * stderr and aborting.
 */
#include "fuzz/FuzzTargets.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace zorvane::fuzz {

std::span<const NamedFuzzTarget> fuzzTargets() {
    static constexpr std::array<NamedFuzzTarget, 9> kTargets{{
        {"history_file", fuzzHistoryFile},
        {"settings_file", fuzzSettingsFile},
        {"formula_text", fuzzFormulaText},
        {"results_page", fuzzResultsPage},
        {"page_fetch", fuzzPageFetch},
        {"vendor_reply", fuzzVendorReply},
        {"gzip", fuzzGzip},
        {"number_text", fuzzNumberText},
        {"betting_text", fuzzBettingText},
    }};
    return kTargets;
}

// A linear search by name that returns nullptr for an unknown name, which the caller must check.
FuzzTarget findFuzzTarget(std::string_view name) {
    for (const NamedFuzzTarget& target : fuzzTargets())
        if (target.name == name)
            return target.run;
    return nullptr;
}

void fuzzFailure(std::string_view what, std::string_view detail) {
    // At most 200 bytes of the detail: an input can be megabytes.
    std::fprintf(stderr, "fuzz property failed: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    // The second line is printed only when a detail was given.
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n",
                     static_cast<int>(std::min<std::size_t>(detail.size(), 200)), detail.data());
    std::abort();
}

} // namespace zorvane::fuzz
