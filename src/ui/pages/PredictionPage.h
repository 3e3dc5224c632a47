#pragma once

// Page 0 "预测窗口": the countdown, the draw list, the play settings, the scheme tabs with the
// report, and the single-bet panel.

#include "ui/pages/Page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QTableView;
class QTabBar;
class QFrame;
class QTextEdit;

namespace zorvane::ui {

class PredictionPage final : public Page {
    Q_OBJECT
public:
    PredictionPage(UiContext& context, QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    void loadSettings() override;
    void fillSchemeControls(SchemeControls& controls) const override;

    bool shrinkPanelChecked() const;

private:
    QLabel* m_countdown = nullptr;
    QTableView* m_drawList = nullptr;
    QGroupBox* m_playSettings = nullptr;
    QTabBar* m_schemeTabs = nullptr;
    QFrame* m_schemePicture = nullptr;
    QGroupBox* m_positionGroup = nullptr;
    QTextEdit* m_report = nullptr;
    QGroupBox* m_shrinkPanel = nullptr;
    QCheckBox* m_shrinkBox = nullptr;
};

} // namespace zorvane::ui
