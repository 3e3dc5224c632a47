#pragma once

// Page 2 "方案设置": the money settings of the doubling plan and the profit detail list.

#include "ui/pages/Page.h"

#include <array>
#include <string>
#include <vector>

namespace zorvane::ui {

class SchemeSettingsPage final : public Page {
    Q_OBJECT
public:
    SchemeSettingsPage(UiContext& context, QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    void loadSettings() override;
    void fillSchemeControls(SchemeControls& controls) const override;

public slots:
    // What an evaluation or a report brings for this page: the selected scheme's profit rows
    // and a new first item of 组合框_起始统计期号.
    void showEvaluation(const zorvane::EvaluationResult& result);
    void showReport(const zorvane::ReportView& report);
    // The play type changed: the money settings of its size (LoadDoublingSettings).
    void playTypeChanged();

private:
    QWidget* m_group = nullptr;
    QWidget* m_list = nullptr;
};

} // namespace zorvane::ui
