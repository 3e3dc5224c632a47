#pragma once

// One page of 选择夹_导航. A page builds its controls in its constructor (objectName = the
// control's name, accessible name = its caption or the label beside it), reads its settings in
// loadSettings() at start-up, places its controls from the window layout, and adds its control
// values to the scheme walks' settings.

#include "ui/layout/WindowLayout.h"
#include "ui/pages/UiContext.h"

#include <QWidget>

namespace zorvane::ui {

class Page : public QWidget {
    Q_OBJECT
public:
    Page(UiContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

    virtual void applyLayout(const WindowLayout& layout) = 0;
    // Start-up: the control values from the settings file.
    virtual void loadSettings() {}
    virtual void fillSchemeControls(SchemeControls&) const {}
    // The page became current (OnPageChanged).
    virtual void pageShown() {}

protected:
    UiContext& m_context;
};

} // namespace zorvane::ui
