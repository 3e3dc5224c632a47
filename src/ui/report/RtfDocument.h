#pragma once

// Renders the rich text of the scheme report into a QTextDocument. The report's rich text is a
// small subset that the core writes (RenderReport): a font table and a colour table, then text
// with \cfN (colour), \par (new paragraph), \strike/\strike0, \b/\b0, \fN (font), \fsN (size in
// half points) and \'hh escapes of GBK bytes. Other control words (\pard, \lang, \sl ...) are
// skipped, groups keep their formatting to themselves. Pure: no widget is touched, so it may run
// on any thread with its own document.

#include <QColor>
#include <QStringList>
#include <string_view>
#include <vector>

class QTextDocument;

namespace zorvane::ui {

// The family each report font name is shown with: the Windows faces the report names map to
// the CJK faces installed here.
QString reportFontFamily(const QString& rtfFontName);

// Replaces the document's content with the rendered text.
void renderRtf(std::string_view rtf, QTextDocument& document);

} // namespace zorvane::ui
