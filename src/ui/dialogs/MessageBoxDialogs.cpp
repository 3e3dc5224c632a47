/*
 * Implements the dialog service with real Qt dialogs. Each method builds a heap dialog parented to
 * the given widget, marks it to delete itself on close, names it, and connects its finished signal
 * to the caller's callback. It then opens the dialog with open(), which returns at once instead of
 * running a nested event loop the way exec() would. The callback therefore runs later on the
 * window thread, once the user closes the dialog.
 */
#include "ui/dialogs/MessageBoxDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zorvane::ui {
namespace {

// Maps the service's icon enum to Qt's. None, and any value outside the listed cases, falls
// through to NoIcon.
QMessageBox::Icon toQtIcon(DialogIcon icon) {
    switch (icon) {
    case DialogIcon::Information:
        return QMessageBox::Information;
    case DialogIcon::Warning:
        return QMessageBox::Warning;
    case DialogIcon::Critical:
        return QMessageBox::Critical;
    case DialogIcon::Question:
        return QMessageBox::Question;
    case DialogIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBoxDialogs::message(QWidget* parent, const QString& title, const QString& text,
                                DialogIcon icon, std::function<void()> closed) {
    auto* box = new QMessageBox(toQtIcon(icon), title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("信息框"));
    // The box itself is the connection's context, so the lambda goes away with the box. An empty
    // `closed` is allowed and simply skipped, and the finished code is ignored because a box with
    // only OK has one outcome.
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
    box->open();
}

void MessageBoxDialogs::input(QWidget* parent, const QString& title, const QString& label,
                              const QString& initial,
                              std::function<void(std::optional<QString>)> answered) {
    auto* dialog = new QInputDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("输入框"));
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setTextValue(initial);
    // The text is read inside the finished handler, right after the dialog closes. Any result
    // other than Accepted passes nullopt, so an accepted empty string stays distinct from a
    // cancel.
    QObject::connect(dialog, &QInputDialog::finished, dialog,
                     [dialog, answered = std::move(answered)](int result) {
                         if (result == QDialog::Accepted)
                             answered(dialog->textValue());
                         else
                             answered(std::nullopt);
                     });
    dialog->open();
}

void MessageBoxDialogs::confirm(QWidget* parent, const QString& title, const QString& text,
                                std::function<void(bool)> answered) {
    auto* box = new QMessageBox(QMessageBox::Question, title, text,
                                QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("确认框"));
    box->setDefaultButton(QMessageBox::Cancel); // Enter alone does not confirm
    // The answer depends on which button was clicked, not on the finished code. Any way of closing
    // other than clicking OK, such as Escape or the window's close button, yields false.
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
        answered(box->clickedButton() == box->button(QMessageBox::Ok));
    });
    box->open();
}

void MessageBoxDialogs::chooseFile(QWidget* parent, const QString& title, bool forSaving,
                                   const QString& initial, const QString& filter,
                                   std::function<void(std::optional<QString>)> chosen) {
    auto* dialog = new QFileDialog(parent, title, initial, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("文件框"));
    // Saving accepts a file that does not exist yet, while opening requires an existing one.
    dialog->setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, chosen = std::move(chosen)](int result) {
                         // Accepted alone is not enough: an empty selection also yields nullopt,
                         // and only the first selected path is passed on.
                         const QStringList files = dialog->selectedFiles();
                         if (result == QDialog::Accepted && !files.isEmpty())
                             chosen(files.front());
                         else
                             chosen(std::nullopt);
                     });
    dialog->open();
}

} // namespace zorvane::ui
