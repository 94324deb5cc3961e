/*
 * Implements the desktop interface with Qt's own file dialogs and message boxes, and adapts it to
 * the engine's notifier. Both file choices go through one helper that turns the engine's
 * "caption|patterns" filter into Qt name filters and returns the first selected path, or an empty
 * string on cancel. The message boxes rename the standard buttons with local texts and mnemonics
 * but keep the standard result codes, which the four-way question maps onto TAnswer.
 * TDesktopNotifier forwards the engine's std::string messages and questions to the desktop and
 * parent widget given when it is built.
 */
#include "Desktop.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace qm {

namespace {

// Shared by open and save: open accepts only an existing file and save any name, and for a typed
// name without a suffix Qt appends defaultSuffix.
QString ChooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                   const QString& defaultSuffix) {
    QFileDialog dialog(parent);
    // Qt's own dialog shows the captions exactly as given (HideNameFilterDetails drops the
    // bracketed patterns appended for matching); a native one might not.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setSizeGripEnabled(true);
    // A cancelled dialog, or one accepted with nothing selected, gives the empty string that
    // callers read as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

QString MessageTitle() {
    return QStringLiteral("Quillmark");
}

QString TQtDesktop::ChooseFileToOpen(QWidget* parent, const QString& filter) {
    return ChooseFile(parent, QFileDialog::AcceptOpen, filter, QString());
}

QString TQtDesktop::ChooseFileToSave(QWidget* parent, const QString& filter,
                                     const QString& defaultSuffix) {
    return ChooseFile(parent, QFileDialog::AcceptSave, filter, defaultSuffix);
}

QString TQtDesktop::ChooseFolder(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void TQtDesktop::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, MessageTitle(), text, QMessageBox::Ok, parent);
    // button() returns the button made for the Ok flag, so renaming it leaves the result code
    // unchanged.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

bool TQtDesktop::Confirm(QWidget* parent, const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    // Any result other than Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

TAnswer TQtDesktop::AskYesNoAbortAll(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, MessageTitle(), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort | QMessageBox::YesToAll,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.button(QMessageBox::Abort)->setText(QStringLiteral("中止(&A)"));
    box.button(QMessageBox::YesToAll)->setText(QStringLiteral("全部(&L)"));
    // Each renamed button keeps its standard code, so exec's result maps straight onto TAnswer;
    // any other result becomes Closed.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        case QMessageBox::Abort:
            return TAnswer::Abort;
        case QMessageBox::YesToAll:
            return TAnswer::All;
        default:
            return TAnswer::Closed;
    }
}

// Blocks in the dialog's own event loop until it closes; the dialog's result code is dropped.
void TQtDesktop::RunModal(QDialog& dialog) {
    dialog.exec();
}

void TQtDesktop::OpenAddress(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

void TQtDesktop::Quit() {
    // exit(), not quit(): quit() would first close the windows and run their close handling.
    QCoreApplication::exit(0);
}

// The engine's text is read as UTF-8 by fromStdString and shown over the parent widget given when
// the notifier was built.
void TDesktopNotifier::ShowMessage(const std::string& text) {
    desktop_.ShowMessage(parent_, QString::fromStdString(text));
}

// The desktop's answer is returned as it is, so Closed reaches the engine when the box is closed
// without a choice.
TAnswer TDesktopNotifier::Ask(const std::string& question) {
    return desktop_.AskYesNoAbortAll(parent_, QString::fromStdString(question));
}

}  // namespace qm
