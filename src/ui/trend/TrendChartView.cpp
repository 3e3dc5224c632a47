/*
 * Paints the trend chart from m_table in four clipped passes, each in its own translated
 * coordinates: the scrolling digit rows, the frozen period and draw columns, the header and the
 * summary rows. setTable and resizeEvent recompute m_geometry and the scroll bar ranges through
 * relayOut, and keep the view on the newest row when it was there before. Number and digit texts
 * are laid out lazily into a CellTexts keyed by device pixel ratio. paintEvent renews that set
 * when the ratio changes, and renderVisible builds a separate set for any other scale. The fonts
 * derive from the widget font and are taken again on a font change, which also discards the
 * laid-out texts.
 */
#include "ui/trend/TrendChartView.h"

#include "ui/QtText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>

namespace zorvane::ui {
namespace {

// Indexed by position 0 to 4; the same colour marks a position's header name, its circles and its
// joining line.
const QColor kPositionColours[kTrendPositions] = {
    QColor(0xd6, 0x45, 0x3d), QColor(0xe0, 0x86, 0x00), QColor(0x2e, 0x9a, 0x58),
    QColor(0x2f, 0x78, 0xd0), QColor(0x8a, 0x57, 0xc2)};
// Alternating backgrounds for neighbouring ten-column blocks, chosen by position parity.
const QColor kBlockTints[2] = {QColor(0xff, 0xff, 0xff), QColor(0xf5, 0xf7, 0xfa)};
const QColor kRowLine(0xe4, 0xe8, 0xee);
const QColor kFifthRowLine(0xc5, 0xcc, 0xd7);
const QColor kBlockLine(0xa9, 0xb3, 0xc2);
const QColor kCellLine(0xec, 0xef, 0xf3);
const QColor kMutedText(0xa6, 0xac, 0xb6);
const QColor kHeaderBack(0xe6, 0xeb, 0xf2);
const QColor kHeaderText(0x2b, 0x34, 0x45);
const QColor kFrozenBack(0xf1, 0xf3, 0xf7);
const QColor kDrawText(0xb0, 0x30, 0x28);
const QColor kSummaryBack(0xfb, 0xf5, 0xe5);
const QColor kSummaryText(0x5e, 0x4a, 0x1c);

const QString kPositionNames[kTrendPositions] = {QStringLiteral("万位"), QStringLiteral("千位"),
                                                 QStringLiteral("百位"), QStringLiteral("十位"),
                                                 QStringLiteral("个位")};
// In the order of the grids paintSummary builds: occurrences, average omission, longest omission,
// longest run.
const QString kSummaryNames[kTrendSummaryRows] = {
    QStringLiteral("出现次数"), QStringLiteral("平均遗漏"), QStringLiteral("最大遗漏"),
    QStringLiteral("最大连出")};

// A one-pixel line as a filled rectangle: sharp at every device pixel ratio.
void hLine(QPainter& painter, int left, int right, int y, const QColor& colour) {
    // right is exclusive: left 0 and right 10 cover pixels 0 to 9.
    painter.fillRect(QRect(left, y, right - left, 1), colour);
}
void vLine(QPainter& painter, int x, int top, int bottom, const QColor& colour) {
    painter.fillRect(QRect(x, top, 1, bottom - top), colour);
}

void drawCentred(QPainter& painter, const QRect& cell, const QStaticText& text) {
    const QSizeF size = text.size();
    // Uses the laid-out text's own size, so a text wider than the cell starts left of the cell.
    painter.drawStaticText(QPointF(cell.left() + (cell.width() - size.width()) / 2.0,
                                   cell.top() + (cell.height() - size.height()) / 2.0),
                           text);
}

} // namespace

TrendChartView::TrendChartView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the width stays put as tables change
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    // Opaque painting holds because paintChart fills the whole viewport white first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus); // the keyboard scrolls it
    takeFonts();
    // An empty table gives a geometry and scroll ranges before the first resize or the first real
    // table.
    setTable({});
}

void TrendChartView::takeFonts() {
    m_numberFont = font();
    // One point smaller, but never under 7 points; a pixel-sized font reports a point size of -1,
    // which also ends up as 7.
    m_numberFont.setPointSizeF(std::max(7.0, font().pointSizeF() - 1));
    m_circleFont = font();
    m_circleFont.setBold(true);
    m_boldFont = font();
    m_boldFont.setBold(true);
    // A scale of 0 never matches devicePixelRatioF, and that mismatch is what forces the rebuild.
    m_texts = {}; // laid out again in the new fonts at the next paint
}

void TrendChartView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The fonts are derived from font(), so a font change must take them again and repaint.
    if (event->type() == QEvent::FontChange) {
        takeFonts();
        viewport()->update();
    }
}

void TrendChartView::setTable(TrendTable table) {
    // Decided before the swap, because it reads the old table and the old scroll range; an empty
    // old table counts as following.
    const bool followNewest =
        m_table.rows.empty() || verticalScrollBar()->value() == verticalScrollBar()->maximum();
    m_table = std::move(table);
    m_periods.clear();
    m_draws.clear();
    for (const TrendRow& row : m_table.rows) {
        m_periods.push_back(toQString(row.period));
        QString draw;
        for (std::uint8_t digit : row.digits)
            draw += QLatin1Char(static_cast<char>('0' + digit));
        m_draws.push_back(draw);
    }
    relayOut();
    if (followNewest)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    setAccessibleDescription(QStringLiteral("共 %1 期").arg(m_table.rows.size()));
    viewport()->update();
}

void TrendChartView::relayOut() {
    m_geometry = LayOutTrendChart(static_cast<int>(m_table.rows.size()), viewport()->width());
    const int band =
        std::max(0, viewport()->height() - m_geometry.headerHeight - m_geometry.footerHeight);
    QScrollBar* vertical = verticalScrollBar();
    // The bar scrolls body pixels: 100 rows of 20 px in a 300 px band give a range of 0 to 1700.
    vertical->setRange(0, std::max(0, m_geometry.bodyHeight() - band));
    // At least one row, so a band squeezed to zero still pages.
    vertical->setPageStep(std::max(band, m_geometry.rowHeight));
    vertical->setSingleStep(m_geometry.rowHeight);
    QScrollBar* horizontal = horizontalScrollBar();
    // The range covers the whole content, frozen part included, because the frozen columns use
    // viewport width the digit area cannot.
    horizontal->setRange(0, std::max(0, m_geometry.contentWidth() - viewport()->width()));
    horizontal->setPageStep(std::max(1, viewport()->width() - m_geometry.frozenWidth()));
    horizontal->setSingleStep(m_geometry.cellWidth);
}

TrendRowSpan TrendChartView::visibleRows() const {
    // Unlike relayOut this band is not clamped; the geometry's visibleRows returns an empty span
    // for a band of zero or less.
    const int band = viewport()->height() - m_geometry.headerHeight - m_geometry.footerHeight;
    return m_geometry.visibleRows(verticalScrollBar()->value(), band);
}

// Laid out in the fonts they are drawn with: their sizes centre them in the cells.
TrendChartView::CellTexts TrendChartView::makeCellTexts(qreal scale) const {
    CellTexts texts;
    texts.numberFont = m_numberFont;
    texts.scale = scale;
    for (int digit = 0; digit < kTrendDigits; ++digit)
        texts.digits.emplace_back(QString::number(digit)).prepare(QTransform(), m_circleFont);
    return texts;
}

const QStaticText& TrendChartView::CellTexts::number(int value) const {
    // Negative values show as 0 and share its entry; the vector grows to the largest value asked
    // for, with empty texts in between.
    const int shown = std::max(value, 0);
    const auto index = static_cast<std::size_t>(shown);
    if (index >= numbers.size())
        numbers.resize(index + 1);
    QStaticText& text = numbers[index];
    // An empty text marks an entry not laid out yet; QString::number never yields an empty string,
    // so each entry is prepared once.
    if (text.text().isEmpty()) {
        text.setText(QString::number(shown));
        text.prepare(QTransform(), numberFont);
    }
    return text;
}

void TrendChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Read before relayOut changes the range, as in setTable.
    const bool atNewest = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    relayOut();
    if (atNewest)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Ignores the deltas: paintChart reads both scroll values and repaints everything, so no pixels
// are moved.
void TrendChartView::scrollContentsBy(int, int) {
    viewport()->update();
}

void TrendChartView::paintEvent(QPaintEvent*) {
    // The first paint, a font change or a move to a screen with another ratio makes the texts
    // again.
    if (m_texts.scale != devicePixelRatioF())
        m_texts = makeCellTexts(devicePixelRatioF());
    QPainter painter(viewport());
    paintChart(painter, viewport()->size(), m_texts);
}

QImage TrendChartView::renderVisible(qreal scale) const {
    const QSize size = viewport()->size();
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Reuses the screen's texts only at the same scale; otherwise it builds a temporary set and
    // leaves m_texts to the screen.
    paintChart(painter, size, scale == m_texts.scale ? m_texts : makeCellTexts(scale));
    return image;
}

void TrendChartView::paintChart(QPainter& painter, QSize size, const CellTexts& texts) const {
    const TrendChartGeometry& g = m_geometry;
    const int scrollX = horizontalScrollBar()->value();
    const int scrollY = verticalScrollBar()->value();
    const int bodyTop = g.headerHeight;
    // Never above bodyTop, so a viewport shorter than header plus summary gives an empty band
    // rather than a negative one.
    const int bodyBottom = std::max(bodyTop, size.height() - g.footerHeight);
    const TrendRowSpan span = g.visibleRows(scrollY, bodyBottom - bodyTop);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(font());

    painter.save();
    // The digit rows are clipped to the body right of the frozen columns, then shifted by both
    // scroll values so that row 0, column 0 sits at the origin.
    painter.setClipRect(
        QRect(g.frozenWidth(), bodyTop, size.width() - g.frozenWidth(), bodyBottom - bodyTop));
    painter.translate(g.frozenWidth() - scrollX, bodyTop - scrollY);
    paintDigitRows(painter, span, texts);
    painter.restore();

    painter.save();
    // The frozen columns scroll only vertically, so this translation has no x part.
    painter.setClipRect(QRect(0, bodyTop, g.frozenWidth(), bodyBottom - bodyTop));
    painter.translate(0, bodyTop - scrollY);
    paintFrozenRows(painter, span);
    painter.restore();

    if (m_table.rows.empty()) {
        painter.setPen(kMutedText);
        painter.drawText(QRect(0, bodyTop, size.width(), bodyBottom - bodyTop), Qt::AlignCenter,
                         QStringLiteral("所选范围内没有开奖数据"));
    }
    // Header and summary are painted after the rows, in viewport coordinates, and each sets its
    // own clip for its scrolling part.
    paintHeader(painter, size.width(), scrollX);
    paintSummary(painter, bodyBottom, size.width(), scrollX, texts);
}

// In the digit area's own coordinates: x from the first digit column, y from the first row.
void TrendChartView::paintDigitRows(QPainter& painter, TrendRowSpan span,
                                    const CellTexts& texts) const {
    const TrendChartGeometry& g = m_geometry;
    const int blockWidth = 10 * g.cellWidth;
    // Only the span's rows are filled and lined, so the cost follows the visible band, not the
    // table.
    const int top = span.first * g.rowHeight;
    const int bottom = span.end * g.rowHeight;
    for (int p = 0; p < kTrendPositions; ++p)
        painter.fillRect(QRect(p * blockWidth, top, blockWidth, bottom - top), kBlockTints[p % 2]);
    for (int c = 1; c < kTrendColumns; ++c)
        if (c % 10 != 0)
            vLine(painter, c * g.cellWidth, top, bottom, kCellLine);
    for (int r = span.first; r < span.end; ++r)
        hLine(painter, 0, kTrendColumns * g.cellWidth, (r + 1) * g.rowHeight - 1,
              (r + 1) % 5 == 0 ? kFifthRowLine : kRowLine);
    for (int p = 1; p < kTrendPositions; ++p)
        vLine(painter, p * blockWidth, top, bottom, kBlockLine);

    auto cellOf = [&](int row, int p, int digit) {
        // A cell leaves out the row's last pixel, which belongs to the row line.
        return QRect(g.columnLeft(p, digit), row * g.rowHeight, g.cellWidth, g.rowHeight - 1);
    };
    painter.setFont(m_numberFont);
    painter.setPen(kMutedText);
    for (int r = span.first; r < span.end; ++r) {
        const TrendRow& row = m_table.rows[static_cast<std::size_t>(r)];
        for (int p = 0; p < kTrendPositions; ++p)
            for (int d = 0; d < kTrendDigits; ++d)
                if (const int omission =
                        row.omission[static_cast<std::size_t>(p)][static_cast<std::size_t>(d)])
                    drawCentred(painter, cellOf(r, p, d), texts.number(omission));
    }

    // Antialiasing is on only for the lines and circles, and off again at the end because the
    // later passes share this painter.
    painter.setRenderHint(QPainter::Antialiasing);
    auto centreOf = [&](int row, int p) {
        const int digit = m_table.rows[static_cast<std::size_t>(row)].digits[std::size_t(p)];
        return QRectF(cellOf(row, p, digit)).center();
    };
    // The lines into the rows in sight and out of the last one, under the circles.
    const int lastSegment = std::min(span.end, m_geometry.rows - 1);
    for (int p = 0; p < kTrendPositions; ++p) {
        QPainterPath path;
        for (int r = std::max(span.first - 1, 0); r <= lastSegment; ++r) {
            if (r == std::max(span.first - 1, 0))
                path.moveTo(centreOf(r, p));
            else
                path.lineTo(centreOf(r, p));
        }
        painter.strokePath(path, QPen(kPositionColours[p], 1.4));
    }
    // The radius leaves 1.5 pixels inside the smaller cell side: a 16 by 20 cell gives 6.5.
    const qreal radius = std::min(g.cellWidth, g.rowHeight) / 2.0 - 1.5;
    painter.setFont(m_circleFont);
    for (int r = span.first; r < span.end; ++r) {
        for (int p = 0; p < kTrendPositions; ++p) {
            const QPointF centre = centreOf(r, p);
            // Pen and brush are reset for each circle because the white pen set below is still
            // active from the previous digit.
            painter.setPen(Qt::NoPen);
            painter.setBrush(kPositionColours[p]);
            painter.drawEllipse(centre, radius, radius);
            painter.setPen(Qt::white);
            const int digit = m_table.rows[static_cast<std::size_t>(r)].digits[std::size_t(p)];
            drawCentred(painter, cellOf(r, p, digit),
                        texts.digits[static_cast<std::size_t>(digit)]);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// In the rows' coordinates: x from the view's left edge, y from the first row.
void TrendChartView::paintFrozenRows(QPainter& painter, TrendRowSpan span) const {
    const TrendChartGeometry& g = m_geometry;
    const int top = span.first * g.rowHeight;
    const int bottom = span.end * g.rowHeight;
    // The background covers only the span's rows; the rest of the frozen strip stays paintChart's
    // white.
    painter.fillRect(QRect(0, top, g.frozenWidth(), bottom - top), kFrozenBack);
    for (int r = span.first; r < span.end; ++r) {
        const int y = r * g.rowHeight;
        const auto index = static_cast<std::size_t>(r);
        // Fonts and pens are set on every row because the period and draw cells alternate them.
        painter.setFont(font());
        painter.setPen(kHeaderText);
        painter.drawText(QRect(0, y, g.periodWidth, g.rowHeight - 1), Qt::AlignCenter,
                         m_periods[index]);
        painter.setFont(m_boldFont);
        painter.setPen(kDrawText);
        painter.drawText(QRect(g.periodWidth, y, g.drawWidth, g.rowHeight - 1), Qt::AlignCenter,
                         m_draws[index]);
        // The same fifth-row rule as the digit rows, so the lines meet across the frozen edge.
        hLine(painter, 0, g.frozenWidth(), y + g.rowHeight - 1,
              (r + 1) % 5 == 0 ? kFifthRowLine : kRowLine);
    }
    vLine(painter, g.periodWidth, top, bottom, kCellLine);
    // The block line sits on the last frozen pixel, just left of the digit area.
    vLine(painter, g.frozenWidth() - 1, top, bottom, kBlockLine);
}

void TrendChartView::paintHeader(QPainter& painter, int width, int scrollX) const {
    const TrendChartGeometry& g = m_geometry;
    // The header splits into two equal lines, names on top and digits 0 to 9 below; 44 gives 22
    // each.
    const int line = g.headerHeight / 2;
    painter.fillRect(QRect(0, 0, width, g.headerHeight), kHeaderBack);

    painter.save();
    // The digit part scrolls horizontally with the body, using the same clip and x shift.
    painter.setClipRect(QRect(g.frozenWidth(), 0, width - g.frozenWidth(), g.headerHeight));
    painter.translate(g.frozenWidth() - scrollX, 0);
    const int blockWidth = 10 * g.cellWidth;
    for (int p = 0; p < kTrendPositions; ++p) {
        painter.setFont(m_boldFont);
        painter.setPen(kPositionColours[p]);
        painter.drawText(QRect(p * blockWidth, 0, blockWidth, line), Qt::AlignCenter,
                         kPositionNames[p]);
        painter.setFont(font());
        painter.setPen(kHeaderText);
        for (int d = 0; d < kTrendDigits; ++d)
            painter.drawText(QRect(g.columnLeft(p, d), line, g.cellWidth, line), Qt::AlignCenter,
                             QString::number(d));
        if (p > 0)
            vLine(painter, p * blockWidth, 0, g.headerHeight, kBlockLine);
    }
    // The divider between names and digits spans only the digit columns.
    hLine(painter, 0, kTrendColumns * g.cellWidth, line, kFifthRowLine);
    painter.restore();

    painter.setFont(m_boldFont);
    painter.setPen(kHeaderText);
    // The period and draw captions span both header lines and do not scroll.
    painter.drawText(QRect(0, 0, g.periodWidth, g.headerHeight), Qt::AlignCenter,
                     QStringLiteral("期号"));
    painter.drawText(QRect(g.periodWidth, 0, g.drawWidth, g.headerHeight), Qt::AlignCenter,
                     QStringLiteral("开奖号码"));
    vLine(painter, g.periodWidth, 0, g.headerHeight, kFifthRowLine);
    vLine(painter, g.frozenWidth() - 1, 0, g.headerHeight, kBlockLine);
    // The bottom edge sits on the header's last pixel, across the whole width.
    hLine(painter, 0, width, g.headerHeight - 1, kBlockLine);
}

void TrendChartView::paintSummary(QPainter& painter, int top, int width, int scrollX,
                                  const CellTexts& texts) const {
    const TrendChartGeometry& g = m_geometry;
    painter.fillRect(QRect(0, top, width, g.footerHeight), kSummaryBack);
    // The order must match kSummaryNames, which labels row s.
    const TrendGrid* grids[kTrendSummaryRows] = {
        &m_table.summary.occurrences, &m_table.summary.averageOmission,
        &m_table.summary.longestOmission, &m_table.summary.longestRun};

    painter.save();
    painter.setClipRect(QRect(g.frozenWidth(), top, width - g.frozenWidth(), g.footerHeight));
    painter.translate(g.frozenWidth() - scrollX, top);
    painter.setFont(m_numberFont);
    painter.setPen(kSummaryText);
    for (int s = 0; s < kTrendSummaryRows; ++s) {
        const TrendGrid& grid = *grids[s];
        for (int p = 0; p < kTrendPositions; ++p)
            for (int d = 0; d < kTrendDigits; ++d)
                drawCentred(painter,
                            QRect(g.columnLeft(p, d), s * g.rowHeight, g.cellWidth, g.rowHeight),
                            texts.number(grid[std::size_t(p)][std::size_t(d)]));
    }
    for (int c = 1; c < kTrendColumns; ++c)
        vLine(painter, c * g.cellWidth, 0, g.footerHeight, c % 10 ? kRowLine : kBlockLine);
    painter.restore();

    painter.setFont(m_boldFont);
    painter.setPen(kSummaryText);
    for (int s = 0; s < kTrendSummaryRows; ++s) {
        const int y = top + s * g.rowHeight;
        // The labels span both frozen columns, not the period column alone.
        painter.drawText(QRect(0, y, g.frozenWidth(), g.rowHeight), Qt::AlignCenter,
                         kSummaryNames[s]);
        if (s > 0)
            hLine(painter, 0, width, y, kRowLine);
    }
    vLine(painter, g.frozenWidth() - 1, top, top + g.footerHeight, kBlockLine);
    // Drawn last, over the summary backgrounds and the frozen edge.
    hLine(painter, 0, width, top, kBlockLine);
}

} // namespace zorvane::ui
