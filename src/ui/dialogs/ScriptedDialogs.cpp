#include "ui/dialogs/ScriptedDialogs.h"

namespace zorvane::ui {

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
    m_shown.append({ShownDialog::Kind::Input, title, label, DialogIcon::None});
    std::optional<QString> answer;
    if (!m_inputs.empty()) {
        answer = m_inputs.front();
        m_inputs.pop_front();
    }
    answered(answer);
}

void ScriptedDialogs::confirm(QWidget*, const QString& title, const QString& text,
                              std::function<void(bool)> answered) {
    m_shown.append({ShownDialog::Kind::Confirm, title, text, DialogIcon::Question});
    bool yes = false;
    if (!m_confirms.empty()) {
        yes = m_confirms.front();
        m_confirms.pop_front();
    }
    answered(yes);
}

void ScriptedDialogs::saveFileName(QWidget*, const QString& title, const QString& suggestedPath,
                                   const QString&,
                                   std::function<void(std::optional<QString>)> answered) {
    m_shown.append({ShownDialog::Kind::SaveFile, title, suggestedPath, DialogIcon::None});
    std::optional<QString> answer;
    if (!m_saveFiles.empty()) {
        answer = m_saveFiles.front();
        m_saveFiles.pop_front();
    }
    answered(answer);
}

} // namespace zorvane::ui
