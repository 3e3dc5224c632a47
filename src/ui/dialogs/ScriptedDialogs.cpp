/*
 * Test double of the dialog service. Every call first appends a record of what would be shown to
 * m_shown, then calls its callback before returning. The callback gets the next queued answer of
 * that kind, or a default meaning cancel or no. Input, confirm and file answers come from separate
 * queues, so order matters only within each kind.
 */
#include "ui/dialogs/ScriptedDialogs.h"

namespace zorvane::ui {
namespace {

// The next answer the test queued, or `answer` when it queued no more.
template <class Answer> Answer nextAnswer(std::deque<Answer>& answers, Answer answer) {
    // The front answer is consumed, so each queued answer is used once, in the order it was
    // pushed.
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}

} // namespace

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const ShownDialog& dialog : m_shown)
        if (dialog.kind == ShownDialog::Kind::Message)
            texts.append(dialog.text);
    return texts;
}

void ScriptedDialogs::message(QWidget*, const QString& title, const QString& text, DialogIcon icon,
                              std::function<void()> closed) {
    m_shown.append({ShownDialog::Kind::Message, title, text, icon});
    if (closed)
        closed();
}

void ScriptedDialogs::input(QWidget*, const QString& title, const QString& label, const QString&,
                            std::function<void(std::optional<QString>)> answered) {
    // The label fills the text slot and the initial value is not recorded.
    m_shown.append({ShownDialog::Kind::Input, title, label, DialogIcon::None});
    answered(nextAnswer(m_inputs, std::optional<QString>()));
}

void ScriptedDialogs::confirm(QWidget*, const QString& title, const QString& text,
                              std::function<void(bool)> answered) {
    m_shown.append({ShownDialog::Kind::Confirm, title, text, DialogIcon::Question});
    answered(nextAnswer(m_confirms, false));
}

void ScriptedDialogs::chooseFile(QWidget*, const QString& title, bool, const QString& initial,
                                 const QString&,
                                 std::function<void(std::optional<QString>)> chosen) {
    // For a file dialog the text slot holds the initial path, and the save flag and filter are
    // dropped.
    m_shown.append({ShownDialog::Kind::File, title, initial, DialogIcon::None});
    chosen(nextAnswer(m_files, std::optional<QString>()));
}

} // namespace zorvane::ui
