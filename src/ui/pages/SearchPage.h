#pragma once

// Page 1 "搜索公式": the search conditions, the four search and verify buttons, the formula
// list with its context menu.

#include "ui/pages/Page.h"

namespace zorvane::ui {

class SearchPage final : public Page {
    Q_OBJECT
public:
    SearchPage(UiContext& context, QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    void fillSchemeControls(SchemeControls& controls) const override;
    void pageShown() override;

public slots:
    // The first search after the initial load (FormulaQuota already set by start-up).
    void startFirstSearch();

signals:
    // A search or verification ended and rebuilt the schemes: the scheme tabs and the report
    // follow, and the countdown starts (after the first one).
    void schemesRebuilt();

private:
    QWidget* m_group = nullptr;
    QWidget* m_list = nullptr;
};

} // namespace zorvane::ui
