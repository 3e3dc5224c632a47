#pragma once

// The six skins of the menu 换肤: the colour of the window's body and the header picture,
// drawn by code at the window's width so it stays sharp at any device pixel ratio.
// Every start uses 蓝色经典; the choice is not stored.

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace zorvane::ui {

struct Skin {
    QString name;  // the menu item
    QColor colour; // the body, drawn at alpha 250
    void (*paintHeader)(QPainter& painter, const QRectF& area);
};

// In menu order.
const std::vector<Skin>& skins();
// 蓝色经典.
int defaultSkinIndex();

} // namespace zorvane::ui
