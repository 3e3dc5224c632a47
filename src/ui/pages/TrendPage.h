#pragma once

// Page "走势图": the trend chart of the newest 30, 50 or 100 draws, of today, of yesterday or of
// a chosen day, with its range selector (组合框_走势范围, 日期框_走势日期), a line saying what
// it shows (标签_走势说明) and 按钮_导出走势图, which saves the visible chart as a PNG file.
// The numbers come from the core (draws/trend); the page only picks the draws and shows them.
// It follows the draw history: the window tells it when draws came in. Window thread only.

#include "ui/pages/Page.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace zorvane {
struct TrendRange;
}

namespace zorvane::ui {

class TrendChartView;

class TrendPage final : public Page {
    Q_OBJECT
public:
    TrendPage(UiContext& context, QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    void loadSettings() override;
    void pageShown() override;
    // Draws entered the history (the first table build, a new draw): the chart is made again.
    void drawsChanged();

    TrendChartView* chart() const { return m_chart; }

private:
    TrendRange selectedRange() const;
    void rangeChosen();
    void refresh();
    void exportImage();

    QLabel* m_rangeLabel = nullptr;
    QComboBox* m_range = nullptr;
    QDateEdit* m_day = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_export = nullptr;
    TrendChartView* m_chart = nullptr;
};

} // namespace zorvane::ui
