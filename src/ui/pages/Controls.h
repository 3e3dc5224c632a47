#pragma once

// Naming controls so that tests and assistive technology find them: the objectName is the
// control's name ("按钮_搜索公式"), the accessible name what a screen reader should say (the
// caption, or the text of the label beside the control).

#include <QLabel>
#include <QString>
#include <QWidget>

namespace zorvane::ui {

// Creates a child widget with its control name and accessible name.
template <class Widget>
Widget* makeControl(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A label beside `control`: its text becomes the control's accessible name, and the label's
// buddy is the control.
inline QLabel* makeLabelFor(QWidget* parent, const QString& text, QWidget* control) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    control->setAccessibleName(text);
    return label;
}

// A control that shows its caption (button, check box): the caption is its accessible name too.
template <class Widget>
Widget* makeCaptioned(QWidget* parent, const QString& name, const QString& caption) {
    auto* widget = makeControl<Widget>(parent, name, caption);
    widget->setText(caption);
    return widget;
}

} // namespace zorvane::ui
