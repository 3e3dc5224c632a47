#pragma once

// The dialog service of the running program: window-modal Qt dialogs opened without a nested
// event loop; each dialog deletes itself when closed.

#include "ui/dialogs/DialogService.h"

namespace zorvane::ui {

class MessageBoxDialogs final : public DialogService {
public:
    void message(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                 std::function<void()> closed = {}) override;
    void input(QWidget* parent, const QString& title, const QString& label, const QString& initial,
               std::function<void(std::optional<QString>)> answered) override;
    void confirm(QWidget* parent, const QString& title, const QString& text,
                 std::function<void(bool)> answered) override;
    void chooseFile(QWidget* parent, const QString& title, bool forSaving, const QString& initial,
                    const QString& filter,
                    std::function<void(std::optional<QString>)> chosen) override;
};

} // namespace zorvane::ui
