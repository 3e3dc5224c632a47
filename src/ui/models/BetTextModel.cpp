/*
 * Holds a bet text and the offset where each row starts: fromText finds the starts once, row cuts
 * the text between two neighbouring starts, and BetTextModel presents those rows as a flat list,
 * resetting itself whenever a new text is set.
 */
#include "ui/models/BetTextModel.h"

namespace zorvane::ui {

BetText BetText::fromText(QString text, int charactersPerRow) {
    BetText result;
    result.text = std::move(text);
    const QString& t = result.text;
    if (t.isEmpty())
        return result;
    // Any line break switches to one row per line; a trailing break adds no empty row, because the
    // loop stops once start reaches the end, so "a\nb\n" gives starts 0 and 2.
    if (t.contains(QLatin1Char('\n'))) {
        qsizetype start = 0;
        while (start < t.size()) {
            result.rowStarts.push_back(start);
            const qsizetype end = t.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                break;
            start = end + 1;
        }
        return result;
    }
    // The width is at least 1; a 10-character text at width 4 gives starts 0, 4 and 8.
    const int width = std::max(1, charactersPerRow);
    for (qsizetype start = 0; start < t.size(); start += width)
        result.rowStarts.push_back(start);
    return result;
}

QString BetText::row(qsizetype index) const {
    if (index < 0 || index >= rowCount())
        return {};
    const qsizetype start = rowStarts[static_cast<std::size_t>(index)];
    const qsizetype end =
        index + 1 < rowCount() ? rowStarts[static_cast<std::size_t>(index + 1)] : text.size();
    QString line = text.mid(start, end - start);
    // Both \n and \r are stripped, so CRLF lines display without either character.
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

void BetTextModel::setBetText(BetText text) {
    beginResetModel();
    m_text = std::move(text);
    endResetModel();
}

void BetTextModel::clear() {
    // An already empty model is not reset again.
    if (m_text.text.isEmpty())
        return;
    setBetText({});
}

int BetTextModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_text.rowCount());
}

QVariant BetTextModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return m_text.row(index.row());
}

} // namespace zorvane::ui
