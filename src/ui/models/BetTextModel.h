#pragma once

// The single-bet text as rows of a list, so that 100 000 bets appear at once: one row per line
// of the text, and a text without line breaks (bets joined by spaces, commas, ...) cut into
// rows of a fixed number of characters, the way the bet box wraps it. Rows are cut on demand
// from the one text; the text itself is what the copy button puts on the clipboard.

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace zorvane::ui {

// The text with its row starts, built off the window thread.
struct BetText {
    QString text;
    std::vector<qsizetype> rowStarts; // the first character of every row

    static BetText fromText(QString text, int charactersPerRow);
    qsizetype rowCount() const { return static_cast<qsizetype>(rowStarts.size()); }
    QString row(qsizetype index) const;
};

class BetTextModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setBetText(BetText text);
    void clear();
    const QString& text() const { return m_text.text; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    BetText m_text;
};

} // namespace zorvane::ui
