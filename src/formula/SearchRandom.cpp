/*
 * A deterministic 64-bit generator: the seed is spread over four state words, each next() mixes
 * them, and between() and streamSeed() derive bounded values and per-stream seeds from that
 * sequence.
 */
#include "formula/SearchRandom.h"

#include <random>

namespace zorvane {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

SearchRandom::SearchRandom(std::uint64_t seed) {
    // Each state word takes a successive splitMix output, the seed advancing between them.
    for (std::uint64_t& word : m_state)
        word = splitMix(seed);
}

std::uint64_t SearchRandom::next() {
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int SearchRandom::between(int low, int high) {
    if (high <= low)
        return low;
    // 32 random bits times a span below 2^32 fits in 64 bits.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    // The top 32 bits times the span, shifted down by 32, give an offset in [0, span); e.g. low 1,
    // high 6: span 6, results 1 to 6.
    return low + static_cast<int>(((next() >> 32) * span) >> 32);
}

std::uint64_t SearchRandom::randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint64_t SearchRandom::streamSeed(std::uint64_t seed, std::uint64_t index) {
    // The index is scaled into the seed, then two splitMix steps run and only the second output is
    // returned.
    std::uint64_t x = seed ^ (index * 0xD1B54A32D192ED03ull);
    splitMix(x);
    return splitMix(x);
}

} // namespace zorvane
