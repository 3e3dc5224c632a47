#pragma once

// The core's texts are UTF-8 std::string; the widgets' are QString. These two conversions are
// the only crossing point.

#include <QString>
#include <string>
#include <string_view>

namespace zorvane::ui {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toStdString(const QString& text) {
    return text.toStdString();
}

} // namespace zorvane::ui
