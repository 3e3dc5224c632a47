#pragma once

// A balloon's title and text as the notification area takes them: the text at most 255 bytes
// and the title at most 63 bytes in GBK (the program's byte limits), cut between characters,
// never inside one.

#include <QString>
#include <string_view>

namespace zorvane::ui {

inline constexpr std::size_t kBalloonTextBytes = 255;
inline constexpr std::size_t kBalloonTitleBytes = 63;

struct BalloonText {
    QString title;
    QString text;
};

// `title` and `text` are UTF-8.
BalloonText cutBalloonText(std::string_view title, std::string_view text);

} // namespace zorvane::ui
