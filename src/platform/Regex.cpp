/*
 * Wraps PCRE2's 8-bit API. compile turns a pattern into a code object owned by a shared_ptr that
 * frees it. findAll creates its own match data and match context on each call, so one compiled
 * Regex can serve several searches at once. Each match copies group 0 and the submatches into
 * strings. Any engine error other than "no match" drops the matches found so far and returns the
 * error instead.
 */
#include "platform/Regex.h"

// This must be set before pcre2.h is included, so that the plain PCRE2 names resolve to the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace zorvane {
namespace {

// Turns a PCRE2 error code, from compiling or from matching, into the engine's message text.
std::string errorText(int code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(code, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

} // namespace

Result<Regex> Regex::compile(std::string_view pattern, Options options) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // Only dotAll becomes a compile flag; the match limit is applied to each search through the
    // match context.
    const uint32_t flags = options.dotAll ? PCRE2_DOTALL : 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     flags, &errorCode, &errorOffset, nullptr);
    if (!code)
        return Error{"bad pattern at offset " + std::to_string(errorOffset) + ": " +
                     errorText(errorCode)};
    // Copies of the Regex share the one code object, and pcre2_code_free runs when the last copy
    // goes away.
    return Regex(std::shared_ptr<pcre2_code>(code, pcre2_code_free), options.matchLimit);
}

Result<std::vector<RegexMatch>> Regex::findAll(std::string_view text) const {
    std::vector<RegexMatch> matches;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(m_code.get(), nullptr), pcre2_match_data_free);
    std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context(
        pcre2_match_context_create(nullptr), pcre2_match_context_free);
    if (!data || !context)
        return Error{"regular expression: out of memory"};
    if (m_matchLimit > 0)
        pcre2_set_match_limit(context.get(), m_matchLimit);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE start = 0;
    // Using <= lets an empty match be found at the very end. For example, "x*" on "ab" matches
    // empty at 0, 1 and 2, and the search then stops with start at 3.
    while (start <= text.size()) {
        const int count =
            pcre2_match(m_code.get(), subject, text.size(), start, 0, data.get(), context.get());
        if (count == PCRE2_ERROR_NOMATCH)
            break;
        if (count < 0)
            return Error{"regular expression: " + errorText(count)};
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        const uint32_t groups = pcre2_get_ovector_count(data.get());
        RegexMatch match;
        for (uint32_t g = 0; g < groups; ++g) {
            const PCRE2_SIZE from = ovector[2 * g];
            const PCRE2_SIZE to = ovector[2 * g + 1];
            // A group that took no part has unset offsets and becomes an empty string.
            match.emplace_back(from == PCRE2_UNSET ? std::string_view{}
                                                   : text.substr(from, to - from));
        }
        matches.push_back(std::move(match));
        // An empty match must still move on, or the search would stand still.
        start = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
    }
    return matches;
}

} // namespace zorvane
