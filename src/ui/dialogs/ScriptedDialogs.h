#pragma once

// The dialog service of the tests: records every dialog shown and answers from queues the test
// fills in advance (no answer left: an input box or a file dialog is cancelled, a question answered
// "no"). Callbacks run before the call returns.

#include "ui/dialogs/DialogService.h"

#include <QList>
#include <deque>

namespace zorvane::ui {

struct ShownDialog {
    enum class Kind { Message, Input, Confirm, File };
    Kind kind = Kind::Message;
    QString title;
    QString text; // the message, the input box's label, the question or the initial path
    DialogIcon icon = DialogIcon::None;
};

class ScriptedDialogs final : public DialogService {
public:
    void answerInput(std::optional<QString> answer) { m_inputs.push_back(std::move(answer)); }
    void answerConfirm(bool yes) { m_confirms.push_back(yes); }
    void answerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }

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
    void chooseFile(QWidget* parent, const QString& title, bool forSaving, const QString& initial,
                    const QString& filter,
                    std::function<void(std::optional<QString>)> chosen) override;

private:
    QList<ShownDialog> m_shown;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<bool> m_confirms;
    std::deque<std::optional<QString>> m_files;
};

} // namespace zorvane::ui
