#pragma once

// Regular expressions with non-greedy groups on PCRE2 (8-bit, byte-wise). Not std::regex: it
// recurses per character and overflows the stack on large pages.
//
// A compiled Regex is immutable and may be shared between threads; each search uses its own
// match data.

#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace zorvane {

// One match: group 0 is the whole match, then the submatches ("" for a group that took no
// part).
using RegexMatch = std::vector<std::string>;

class Regex {
public:
    struct Options {
        bool dotAll = false;          // "." also matches line breaks
        std::uint32_t matchLimit = 0; // the engine's work limit per match; 0: PCRE2's default
    };

    static Result<Regex> compile(std::string_view pattern, Options options);

    // Every non-overlapping match, left to right. An engine error (a match limit reached, no
    // memory) is an error with the engine's text, never a shorter list.
    Result<std::vector<RegexMatch>> findAll(std::string_view text) const;

private:
    Regex(std::shared_ptr<pcre2_real_code_8> code, std::uint32_t matchLimit)
        : m_code(std::move(code)), m_matchLimit(matchLimit) {}
    std::shared_ptr<pcre2_real_code_8> m_code;
    std::uint32_t m_matchLimit = 0;
};

} // namespace zorvane
