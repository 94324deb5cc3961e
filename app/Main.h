#pragma once
// The main window: a Pascal source editor with the formatting options as menus and toolbar
// buttons. It keeps a working copy of the opened file in the current directory, formats that
// copy with the engine and shows the result as one undoable edit.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "SourceText.h"
#include "convert/FormatEntry.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;

namespace qm {

class TDesktop;
class TSourceEditor;

// How the window formats a file; the engine's FormatFile unless a test says otherwise.
using TFormatter = std::function<bool(const std::string& fileName, const TFormatOptions&)>;

class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    // Always a bare name: the copy lives in whatever folder is current.
    static inline const QString kWorkingCopyName = QStringLiteral("~$QuillmarkTemp");
    static inline const QString kHomePage = QStringLiteral("https://quillmark.example.org/");
    static inline const QString kEmailAddress = QStringLiteral("quillmark@example.org");

    explicit TMainForm(TDesktop& desktop, TFormatter formatter = nullptr,
                       QWidget* parent = nullptr);

    // Opens a file as if it had been chosen in the Open dialog (its folder becomes current).
    void OpenChosenFile(const QString& fileName);

    const QString& OpenedFileName() const { return openedFileName_; }
    TSourceEditor* Editor() const { return editor_; }
    QString StatusText() const;
    // The locale's code page, which decides how files that are not UTF-8 are read; the
    // system's unless set (tests set it, so that they never depend on the machine's locale).
    void SetLocaleCodePage(const QByteArray& codePage) { localeCodePage_ = codePage; }
    // The eighteen format-entry choices that the menus and the indentation box stand for.
    TFormatOptions MenuOptions(int indentSpaces) const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    QAction* NewAction(const char* name, const QString& caption, const char* shortcut = nullptr,
                       int image = -1, const QString& buttonCaption = QString());
    QActionGroup* RadioGroup(const QList<QAction*>& items, int checked);

    void OpenMenuClick();
    void ReopenMenuClick();
    void FormatSource();
    void FolderMenuClick();
    void SaveMenuClick();
    void SaveAsMenuClick();
    void UndoMenuClick();
    void RedoMenuClick();
    void WrapMenuClick();
    void AboutMenuClick();
    void SettingsMenuClick();

    // Reads the opened file in `codePage`, or as DecodeSource tells when that is empty.
    void LoadOpenedFile(const QByteArray& codePage = QByteArray());
    // The indentation box's number; empty, after telling the user, when it holds none.
    std::optional<int> CheckedIndentSpaces();
    void BuildCodePageMenu(QMenu* file);
    QAction* CodePageAction(const QByteArray& codePage);
    void ChooseCodePage(const QByteArray& codePage);
    void ShowCodePage();
    void SetStatus(const QString& text, bool paintNow = false);
    void Message(const QString& text);
    QByteArray EditorBytes() const;
    // Runs a command; an error ends it and is shown in a message box.
    void Guarded(const std::function<void()>& command);

    TDesktop& desktop_;
    TFormatter formatter_;
    QString openedFileName_;
    TSourceText source_;
    QByteArray localeCodePage_ = SystemLocaleCodePage();
    // Absolute names of the working copies this window made, so that closing removes them
    // even after a dialog has moved the current directory elsewhere.
    QStringList workingCopies_;
    QList<QIcon> images_;

    TSourceEditor* editor_ = nullptr;
    QComboBox* indentCombo_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QLabel* hintPanel_ = nullptr;
    QLabel* codePagePanel_ = nullptr;
    QMenu* codePageMenu_ = nullptr;
    QActionGroup* codePageGroup_ = nullptr;

    QAction *open_, *reopen_, *format_, *folder_, *save_, *saveAs_, *quit_;
    QAction *undo_, *redo_, *wrap_, *ms_, *borland_;
    QList<QAction*> indent_;
    QAction *comment_, *align_, *split_, *settings_;
    QList<QAction*> begin_, end_, else_, case_, directive_, operator_, type_, constant_;
    QAction *homepage_, *email_, *about_;
};

}  // namespace qm
