#include "ui/window/BetTextView.h"

#include <QFontMetrics>
#include <QScrollBar>

namespace zorvane::ui {

BetTextView::BetTextView(QWidget* parent) : QListView(parent), m_model(new BetTextModel(this)) {
    setModel(m_model);
    setUniformItemSizes(true); // rows are measured once, not one by one
    // 100 000 rows are laid out in slices between event-loop turns, not in one pass.
    setLayoutMode(QListView::Batched);
    setBatchSize(10000);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void BetTextView::setBetText(BetText text) {
    m_model->setBetText(std::move(text));
}

void BetTextView::clear() {
    m_model->clear();
}

int BetTextView::charactersPerRow() const {
    const int usable = viewport()->width() > 40 ? viewport()->width() - 4 : 100;
    return std::max(1, usable / std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
}

} // namespace zorvane::ui
