// The libFuzzer entry of one target, chosen at build time by ZORVANE_FUZZ_TARGET.

#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zorvane::fuzz::FuzzTarget target =
        zorvane::fuzz::findFuzzTarget(ZORVANE_FUZZ_TARGET);
    target({reinterpret_cast<const char*>(data), size});
    return 0;
}
