/*
 * Splits by finding each separator in turn and slicing the views between them. SplitList only
 * drops one trailing separator and then hands over to SplitText, so both share the same empty-part
 * rules.
 */
#include "platform/SplitText.h"

namespace zorvane {

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t next = text.find(separator, pos);
        if (next == std::string_view::npos) {
            parts.push_back(text.substr(pos));
            return parts;
        }
        parts.push_back(text.substr(pos, next - pos));
        // When the separator is the last character, pos becomes the text's size and an empty final
        // part follows.
        pos = next + 1;
    }
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
    if (!text.empty() && text.back() == separator)
        text.remove_suffix(1);
    return SplitText(text, separator);
}

} // namespace zorvane
