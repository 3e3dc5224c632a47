/*
 * Implements the load and write halves of the binding. Each load reads its section of the settings
 * file and sets the control under a QSignalBlocker, so the control's change handlers do not run
 * for the loaded value. Each write connects a change signal to a lambda that writes to the file at
 * once, asking the key function for the key at that moment. The bind functions load first and then
 * connect, with fixedKey wrapping a constant key.
 */
#include "ui/settings/SettingsBinding.h"

#include "platform/SettingsNames.h"
#include "platform/TextNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zorvane::ui {

QString SettingsBinding::loadText(QLineEdit* box, const std::string& key,
                                  std::string_view fallback) const {
    const QString text = toQString(m_file.ReadSetting(settings::kEditSection, key, fallback));
    // Blocks textChanged while the text is set; the blocker lifts at scope end.
    const QSignalBlocker blocker(box);
    box->setText(text);
    return text;
}

int SettingsBinding::loadIndex(QComboBox* box, const std::string& key, int fallback) const {
    const std::string stored =
        m_file.ReadSetting(settings::kComboSection, key, std::to_string(fallback));
    // Stored text goes through toInteger; e.g. "7" on a five-item list selects nothing and returns
    // -1.
    const auto index = static_cast<int>(toInteger(stored));
    const QSignalBlocker blocker(box);
    // An index outside the list selects nothing, as the list control does.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    return box->currentIndex();
}

bool SettingsBinding::loadChecked(QCheckBox* box, const std::string& key, bool fallback) const {
    const bool checked = settings::isChecked(
        m_file.ReadSetting(settings::kCheckSection, key, settings::checkValue(fallback)));
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
    return checked;
}

void SettingsBinding::writeText(QLineEdit* box, KeyFunction key, WriteCondition when) {
    // The box is the context object, so the connection ends with the box; key() is asked on every
    // write, so it follows the current play type.
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [this, key = std::move(key), when = std::move(when)](const QString& text) {
                         if (!when || when(text))
                             m_file.WriteSetting(settings::kEditSection, key(), toStdString(text));
                     });
}

void SettingsBinding::writeIndex(QComboBox* box, KeyFunction key) {
    // activated fires only for a user's pick, so setCurrentIndex calls, including loadIndex, are
    // never written.
    QObject::connect(box, &QComboBox::activated, box, [this, key = std::move(key)](int index) {
        m_file.WriteSetting(settings::kComboSection, key(), std::to_string(index));
    });
}

void SettingsBinding::writeChecked(QCheckBox* box, KeyFunction key) {
    // clicked fires only for user clicks, not setChecked, so program changes are not written.
    QObject::connect(box, &QCheckBox::clicked, box, [this, key = std::move(key)](bool checked) {
        m_file.WriteSetting(settings::kCheckSection, key(), settings::checkValue(checked));
    });
}

void SettingsBinding::bindText(QLineEdit* box, const std::string& key, std::string_view fallback) {
    // Load runs before the connection exists, so the loaded value is not written back.
    loadText(box, key, fallback);
    writeText(box, fixedKey(key));
}

void SettingsBinding::bindIndex(QComboBox* box, const std::string& key, int fallback) {
    loadIndex(box, key, fallback);
    writeIndex(box, fixedKey(key));
}

void SettingsBinding::bindChecked(QCheckBox* box, const std::string& key, bool fallback) {
    loadChecked(box, key, fallback);
    writeChecked(box, fixedKey(key));
}

SettingsBinding::KeyFunction SettingsBinding::fixedKey(std::string key) {
    return [key = std::move(key)] { return key; };
}

} // namespace zorvane::ui
