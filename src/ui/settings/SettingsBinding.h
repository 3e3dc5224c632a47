#pragma once

// Connects controls to the settings file: a control's value is read from the file when the
// window starts (without running its change handler) and written the moment it changes. Edit
// boxes live in section "编辑框" (the text), combo boxes in "组合框" (the item index as decimal
// text), check boxes in "选择框" ("真"/"假"). A key may depend on the current play type
// ("号码个数_" + positionCount): pass a function that names the key at the time of the write.
//
// Handlers that write their control's value themselves through src/app (the play-type, count
// and chase handlers) only use the load functions. Window thread only.

#include "app/Settings.h"
#include "ui/QtText.h"

#include <QString>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zorvane::ui {

class SettingsBinding {
public:
    using KeyFunction = std::function<std::string()>;
    // Whether a changed value is to be written (for "written when its integer is above 0").
    using WriteCondition = std::function<bool(const QString&)>;

    explicit SettingsBinding(SettingsFile& file) : m_file(file) {}

    SettingsFile& file() const { return m_file; }

    // Start-up reads: the stored value, or the fallback, into the control with its signals
    // blocked. Return what was set.
    QString loadText(QLineEdit* box, const std::string& key, std::string_view fallback) const;
    int loadIndex(QComboBox* box, const std::string& key, int fallback) const;
    bool loadChecked(QCheckBox* box, const std::string& key, bool fallback) const;

    // Writes on change: the edit box's text on every edit (and every program change), the
    // combo box's index when the user picks an item, the check box's state when clicked.
    void writeText(QLineEdit* box, KeyFunction key, WriteCondition when = {});
    void writeIndex(QComboBox* box, KeyFunction key);
    void writeChecked(QCheckBox* box, KeyFunction key);

    // Both: load at once, then write on change (fixed keys).
    void bindText(QLineEdit* box, const std::string& key, std::string_view fallback);
    void bindIndex(QComboBox* box, const std::string& key, int fallback);
    void bindChecked(QCheckBox* box, const std::string& key, bool fallback);

    static KeyFunction fixedKey(std::string key);

private:
    SettingsFile& m_file;
};

} // namespace zorvane::ui
