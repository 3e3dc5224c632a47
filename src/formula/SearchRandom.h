#pragma once

// The seeded random generator of formula generation. Its sequence is fixed by the seed alone
// (xoshiro256** seeded through splitmix64, bounded draws by multiply-shift), the same on every
// platform and standard library, so a search can be repeated exactly.

#include <cstdint>

namespace zorvane {

class SearchRandom {
public:
    explicit SearchRandom(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [low, high]; `low` when high < low.
    int between(int low, int high);

    // A fresh seed from the operating system's entropy, for searches without a chosen seed.
    static std::uint64_t randomSeed();

    // A seed for stream `index` of a search seeded with `seed`, independent of other streams.
    static std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t index);

private:
    std::uint64_t m_state[4];
};

} // namespace zorvane
