#pragma once

// The trend chart (图表_走势图), drawn with QPainter: a header with the position names over the
// digits 0-9, one row per draw (period, draw, then per position the drawn digit in a coloured
// circle joined to the next row's by a line, and the omission count in the other cells), and
// the four summary rows at the bottom. Header, summary rows and the period and draw columns
// stay in place while the draw rows scroll.
//
// Every number comes from the core's TrendTable; the view lays the chart out once per table or
// width (TrendChartGeometry) and paints only the rows in sight, so a chart of thousands of
// draws scrolls as lightly as one of thirty. Window thread only.

#include "draws/trend/TrendTable.h"
#include "ui/trend/TrendChartGeometry.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QStaticText>
#include <vector>

namespace zorvane::ui {

class TrendChartView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TrendChartView(QWidget* parent = nullptr);

    // Shows `table`. A view that showed the newest rows (or nothing yet) shows the newest rows
    // of the new table, so a new draw comes into sight.
    void setTable(TrendTable table);
    const TrendTable& table() const { return m_table; }
    const TrendChartGeometry& chartGeometry() const { return m_geometry; }
    // The draw rows in sight.
    TrendRowSpan visibleRows() const;

    // What the view shows now, as an image of `scale` device pixels per logical pixel.
    QImage renderVisible(qreal scale) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Texts laid out once and drawn many times: the numbers on the chart and the ten digits of
    // the circles. A number is laid out when first drawn, so a chart of thousands of rows lays
    // out only the numbers in sight. A laid-out text keeps the glyph positions of the device
    // it was first drawn on, so each device pixel ratio gets texts of its own.
    struct CellTexts {
        QFont numberFont;
        qreal scale = 0;
        mutable std::vector<QStaticText> numbers; // an empty text: not laid out yet
        std::vector<QStaticText> digits;

        const QStaticText& number(int value) const;
    };
    CellTexts makeCellTexts(qreal scale) const;

    void takeFonts();
    void relayOut();
    void paintChart(QPainter& painter, QSize size, const CellTexts& texts) const;
    void paintDigitRows(QPainter& painter, TrendRowSpan span, const CellTexts& texts) const;
    void paintFrozenRows(QPainter& painter, TrendRowSpan span) const;
    void paintHeader(QPainter& painter, int width, int scrollX) const;
    void paintSummary(QPainter& painter, int top, int width, int scrollX,
                      const CellTexts& texts) const;

    TrendTable m_table;
    TrendChartGeometry m_geometry;
    CellTexts m_texts; // for the screen; made again when the device pixel ratio changes
    // Each row's period and draw, made once per table.
    std::vector<QString> m_periods;
    std::vector<QString> m_draws;
    QFont m_numberFont;
    QFont m_circleFont;
    QFont m_boldFont;
};

} // namespace zorvane::ui
