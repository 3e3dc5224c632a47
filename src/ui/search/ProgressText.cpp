/*
 * Builds the tip panel's HTML from a ProgressLog. It writes one paragraph for the activity line,
 * if there is one, then one paragraph per log line in the order lines() gives them. Each paragraph
 * has no margin, loses a trailing CRLF and has its text HTML-escaped.
 */
#include "ui/search/ProgressText.h"

#include "ui/QtText.h"

namespace zorvane::ui {
namespace {

// Without 楷体 installed, another Kai face, else the CJK serif face.
constexpr auto kActivityStyle =
    "color:#ff0000; font-family:'楷体','KaiTi','AR PL UKai CN','Noto Serif CJK SC'; "
    "font-weight:bold; font-size:13pt;";
constexpr auto kLogStyle = "color:#000000; font-weight:normal; font-size:11pt;";

// Only a trailing "\r\n" pair is removed; a lone "\n" stays. Escaping makes '<' or '&' in a step's
// text show as characters rather than markup.
QString paragraph(const char* style, const std::string& text) {
    QString line = toQString(text);
    if (line.endsWith(QStringLiteral("\r\n")))
        line.chop(2);
    return QStringLiteral("<p style=\"margin:0; ") + QString::fromUtf8(style) +
           QStringLiteral("\">") + line.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

QString ProgressRichText(const ProgressLog& log) {
    QString html = QStringLiteral("<html><body>");
    // An empty activity adds no paragraph at all.
    if (!log.activity().empty())
        html += paragraph(kActivityStyle, log.activity());
    for (const std::string& line : log.lines())
        html += paragraph(kLogStyle, line);
    return html + QStringLiteral("</body></html>");
}

} // namespace zorvane::ui
