#pragma once

// Message boxes, input boxes and confirmations behind one interface, injected into the window
// and its pages, so that tests answer them in advance instead of blocking on a modal dialog.
// Every call returns at once; an answer reaches its callback later on the window thread (or at
// once with the scripted service). Window thread only.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zorvane::ui {

enum class DialogIcon { None, Information, Warning, Critical, Question };

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message with an OK button; `closed` runs when it is dismissed.
    virtual void message(QWidget* parent, const QString& title, const QString& text,
                         DialogIcon icon, std::function<void()> closed = {}) = 0;
    // A one-line input box; the answer is the text, or nothing when cancelled.
    virtual void input(QWidget* parent, const QString& title, const QString& label,
                       const QString& initial,
                       std::function<void(std::optional<QString>)> answered) = 0;
    // A question with OK and Cancel, Cancel the default button; true for OK.
    virtual void confirm(QWidget* parent, const QString& title, const QString& text,
                         std::function<void(bool)> answered) = 0;
    // A file dialog: a file to read, or (`forSaving`) a path to write, starting at `initial`,
    // with a filter such as "PNG 图片 (*.png)"; nothing when cancelled.
    virtual void chooseFile(QWidget* parent, const QString& title, bool forSaving,
                            const QString& initial, const QString& filter,
                            std::function<void(std::optional<QString>)> chosen) = 0;
};

} // namespace zorvane::ui
