#pragma once

// The header pictures of the six skins, painted into `area` (the window's width x 88). The
// left part stays calm and dark enough for the white title and tab captions; the motif sits
// to the right, under the title buttons' strip.

#include <QRectF>

class QPainter;

namespace zorvane::ui {

void paintLoveHeader(QPainter& painter, const QRectF& area);
void paintGreatWallHeader(QPainter& painter, const QRectF& area);
void paintRoadHeader(QPainter& painter, const QRectF& area);
void paintDuskHeader(QPainter& painter, const QRectF& area);
void paintGreenHeader(QPainter& painter, const QRectF& area);
void paintBlueHeader(QPainter& painter, const QRectF& area);

} // namespace zorvane::ui
