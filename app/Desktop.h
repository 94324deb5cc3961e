#pragma once
// Everything the window asks of the desktop beyond its own widgets: file dialogs, message boxes,
// modal windows, the default handler for addresses and ending the program. One interface, so
// that the window tests can answer in place of a person.

#include <QString>
#include <QStringList>

#include "platform/UserNotifier.h"

class QDialog;
class QUrl;
class QWidget;

namespace qm {

class TDesktop {
  public:
    virtual ~TDesktop() = default;
    // `filter` is "caption|patterns|caption|patterns...", patterns separated by ';'.
    // Both return the chosen full path, or an empty string when the user cancels.
    virtual QString ChooseFileToOpen(QWidget* parent, const QString& filter) = 0;
    virtual QString ChooseFileToSave(QWidget* parent, const QString& filter,
                                     const QString& defaultSuffix) = 0;
    // An existing folder's full path, or an empty string when the user cancels.
    virtual QString ChooseFolder(QWidget* parent) = 0;
    // A plain message with an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A question with a question icon and the buttons Yes and No; true for Yes.
    virtual bool Confirm(QWidget* parent, const QString& title, const QString& question) = 0;
    // The engine's question with Yes, No, Abort and All.
    virtual TAnswer AskYesNoAbortAll(QWidget* parent, const QString& question) = 0;
    // Shows a dialog modally and returns when it is closed.
    virtual void RunModal(QDialog& dialog) = 0;
    // Opens a web or mail address in the user's default program.
    virtual void OpenAddress(const QUrl& address) = 0;
    // Ends the program at once; no window gets its close handling.
    virtual void Quit() = 0;
};

// The real thing: Qt's file dialogs and message boxes.
class TQtDesktop : public TDesktop {
  public:
    QString ChooseFileToOpen(QWidget* parent, const QString& filter) override;
    QString ChooseFileToSave(QWidget* parent, const QString& filter,
                             const QString& defaultSuffix) override;
    QString ChooseFolder(QWidget* parent) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& question) override;
    TAnswer AskYesNoAbortAll(QWidget* parent, const QString& question) override;
    void RunModal(QDialog& dialog) override;
    void OpenAddress(const QUrl& address) override;
    void Quit() override;
};

// Qt's name filters for a "caption|patterns|..." filter. Each caption is kept as the text the
// user sees; the patterns follow it in brackets for Qt to match, "*.*" becoming "*" so that
// files without an extension count as all files too.
QStringList QtNameFilters(const QString& filter);

// The title of the program's plain message boxes.
QString MessageTitle();

// Passes the engine's messages and questions on to the desktop's message boxes.
class TDesktopNotifier : public TUserNotifier {
  public:
    TDesktopNotifier(TDesktop& desktop, QWidget* parent) : desktop_(desktop), parent_(parent) {}
    void ShowMessage(const std::string& text) override;
    TAnswer Ask(const std::string& question) override;

  private:
    TDesktop& desktop_;
    QWidget* parent_;
};

}  // namespace qm
