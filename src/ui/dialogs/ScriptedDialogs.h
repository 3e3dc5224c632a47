#pragma once

// The dialog service of the tests: records every dialog shown and answers from queues the test
// fills in advance (no answer left: an input box is cancelled, a question answered Cancel).
// Callbacks run before the call returns.

#include "ui/dialogs/DialogService.h"

#include <QList>
#include <deque>

namespace zorvane::ui {

struct ShownDialog {
    enum class Kind { Message, Input, Confirm };
    Kind kind = Kind::Message;
    QString title;
    QString text; // the message, the input box's label or the question
    DialogIcon icon = DialogIcon::None;
};

class ScriptedDialogs final : public DialogService {
public:
    void answerInput(std::optional<QString> answer) { m_inputs.push_back(std::move(answer)); }
    void answerConfirm(bool yes) { m_confirms.push_back(yes); }

    const QList<ShownDialog>& shown() const { return m_shown; }
    // The texts of the messages shown, in order.
    QStringList messages() const;
    void clear() { m_shown.clear(); }

    void message(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                 std::function<void()> closed = {}) override;
    void input(QWidget* parent, const QString& title, const QString& label, const QString& initial,
               std::function<void(std::optional<QString>)> answered) override;
    void confirm(QWidget* parent, const QString& title, const QString& text,
                 std::function<void(bool)> answered) override;

private:
    QList<ShownDialog> m_shown;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<bool> m_confirms;
};

} // namespace zorvane::ui
