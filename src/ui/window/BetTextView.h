#pragma once

// The bet box 编辑框_单式投注号码: a read-only list view over the bet text (BetTextModel), so
// that a hundred thousand bets show without laying out a hundred thousand text blocks. Its
// `plainText` property is the whole text, as the copy button takes it.

#include "ui/models/BetTextModel.h"

#include <QListView>

namespace zorvane::ui {

class BetTextView final : public QListView {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)
public:
    explicit BetTextView(QWidget* parent = nullptr);

    void setBetText(BetText text);
    void clear();
    QString toPlainText() const { return m_model->text(); }
    // Characters per row when the bets are not one per line.
    int charactersPerRow() const;

private:
    BetTextModel* m_model = nullptr;
};

} // namespace zorvane::ui
