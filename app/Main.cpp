/*
 * The program's main window. BuildActions creates each command once, and the menus and toolbar
 * share those actions. Opening a file records its path in openedFileName_, decodes it into source_
 * and copies its raw bytes to the working copy kWorkingCopyName in the current folder. Format
 * writes the editor text as UTF-8 to that copy, runs formatter_ on it, reads the result back,
 * replaces the editor text as a single edit and marks the changed lines, then rewrites the copy in
 * the file's code page. Commands that can throw run through Guarded, which turns a std::exception
 * into a message, and closing the window deletes every working copy made.
 */
#include "Main.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <exception>
#include <optional>

#include "About.h"
#include "Desktop.h"
#include "FolderRun.h"
#include "Images.h"
#include "LineDiff.h"
#include "SettingsWindow.h"
#include "SourceEditor.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"

namespace qm {

namespace {

// Each filter is a caption followed by its patterns, and the parts are separated by '|'.
const QString kOpenFilter = QStringLiteral("Pascal Files (*.pas)|*.pas|All Files (*.*)|*.*");
const QString kSaveFilter =
    QStringLiteral("Pascal Files (*.pas; *.dpr; *.dpk)|*.pas;*.dpr;*.dpk|All Files (*.*)|*.*");

// isFile is false both for a missing path and for a folder, so a folder bearing the working copy's
// name counts as absent.
bool FileExists(const QString& name) {
    return QFileInfo(name).isFile();
}

// The value of the first checked item, or `otherwise` when none of those items is checked.
template <typename T>
T Choice(const QList<QAction*>& items, std::initializer_list<T> values, T otherwise) {
    // Values are paired with items by position, so `values` must not outnumber `items`.
    qsizetype i = 0;
    for (T value : values) {
        if (items.value(i++)->isChecked()) return value;
    }
    return otherwise;
}

// For example, with the third item checked the result is wcCapitalFirst; the fourth item has no
// value in the list, so it falls through to wcLeave.
TWordCase CaseChoice(const QList<QAction*>& items) {
    return Choice(items, {wcUpper, wcLower, wcCapitalFirst}, wcLeave);
}

TBlockBreak BlockChoice(const QList<QAction*>& items) {
    return Choice(items, {bbBreak, bbJoin}, bbLeave);
}

}  // namespace

TMainForm::TMainForm(TDesktop& desktop, TFormatter formatter, QWidget* parent)
    : QMainWindow(parent),
      desktop_(desktop),
      formatter_(std::move(formatter)),
      images_(ImageList()) {
    // An empty formatter falls back to FormatFile on the named file; a caller may pass its own
    // instead.
    if (!formatter_) {
        formatter_ = [](const std::string& name, const TFormatOptions& options) {
            return FormatFile(name, options);
        };
    }
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pascal源代码格式化/美化工具 —— Quillmark 开发组"));
    setWindowIcon(WindowIcon());
    resize(980, 680);

    editor_ = new TSourceEditor(this);
    editor_->setObjectName(QStringLiteral("SourceEditor"));
    setCentralWidget(editor_);

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    // Gathers the shortcut of every action created by now, including empty ones from actions
    // without a shortcut, and hands the list to the editor.
    QList<QKeySequence> shortcuts;
    for (const QAction* action : findChildren<QAction*>())
        shortcuts << action->shortcut();
    editor_->ReleaseKeys(shortcuts);
    editor_->setFocus();
}

// `image` indexes images_ in ImageList's order, and a negative value leaves the action without an
// icon. An empty buttonCaption leaves the icon text and tool tip to Qt, which derives them from
// `caption`.
QAction* TMainForm::NewAction(const char* name, const QString& caption, const char* shortcut,
                              int image, const QString& buttonCaption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (shortcut) action->setShortcut(QKeySequence(QLatin1String(shortcut)));
    if (image >= 0) {
        action->setIcon(images_.at(image));
        action->setProperty("imageIndex", image);
    }
    if (!buttonCaption.isEmpty()) {
        action->setIconText(buttonCaption);
        action->setToolTip(buttonCaption);
    }
    return action;
}

// `checked` must be a valid index into `items`. The group is parented to the window and not kept,
// and it makes the items mutually exclusive.
QActionGroup* TMainForm::RadioGroup(const QList<QAction*>& items, int checked) {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (QAction* item : items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    items.at(checked)->setChecked(true);
    return group;
}

void TMainForm::BuildActions() {
    open_ =
        NewAction("OpenMenu", QStringLiteral("打开(&O)..."), "Ctrl+O", 0, QStringLiteral("打开"));
    reopen_ = NewAction("ReopenMenu", QStringLiteral("重新打开(&R)"), "Shift+Ctrl+O", 1,
                        QStringLiteral("重新打开"));
    format_ = NewAction("FormatMenu", QStringLiteral("格式化(&F)"), "Ctrl+F", 2,
                        QStringLiteral("格式化"));
    folder_ = NewAction("FolderMenu", QStringLiteral("格式化文件夹(&D)..."));
    save_ =
        NewAction("SaveMenu", QStringLiteral("保存(&S)..."), "Ctrl+S", 3, QStringLiteral("保存"));
    saveAs_ = NewAction("SaveAsMenu", QStringLiteral("另存为(&V)..."), "Shift+Ctrl+S", 4,
                        QStringLiteral("另存为"));
    quit_ = NewAction("QuitMenu", QStringLiteral("退出(&Q)"), "Ctrl+Q");
    undo_ = NewAction("UndoMenu", QStringLiteral("撤消(&U)"), "Ctrl+Z", 5, QStringLiteral("撤消"));
    redo_ = NewAction("RedoMenu", QStringLiteral("重做(&R)"), "Ctrl+Y", 6, QStringLiteral("重做"));
    wrap_ = NewAction("WrapMenu", QStringLiteral("自动换行(&W)"), "Ctrl+W", 7,
                      QStringLiteral("自动换行"));
    wrap_->setCheckable(true);
    ms_ = NewAction("MsMenu", QStringLiteral("MS Visual Studio"));
    borland_ = NewAction("BorlandMenu", QStringLiteral("Borland Delphi"));
    // setChecked does not emit triggered, so no ApplyStyle call happens here.
    RadioGroup({ms_, borland_}, 0);

    // These items only set the combo box's text, and Format reads only that text. Typing a value
    // into the box leaves the items as they are. indentCombo_ is made later, in BuildToolBar, but
    // the lambda only runs on a click after construction.
    for (int width : {2, 4, 6, 8}) {
        // The temporary byte array lives until the call returns, which gives names such as
        // "Indent4Menu".
        QAction* item = NewAction(QStringLiteral("Indent%1Menu").arg(width).toLatin1().constData(),
                                  QString::number(width));
        indent_ << item;
        connect(item, &QAction::triggered, this,
                [this, width] { indentCombo_->setCurrentText(QString::number(width)); });
    }
    RadioGroup(indent_, 0);

    comment_ = NewAction("CommentMenu", QStringLiteral("缩进注释(&I)"), "Ctrl+I", 8,
                         QStringLiteral("缩进注释"));
    align_ = NewAction("AlignMenu", QStringLiteral("对齐代码(&G)"), "Ctrl+G", 9,
                       QStringLiteral("对齐代码"));
    split_ = NewAction("SplitMenu", QStringLiteral("拆分超长行(&P)"), "Ctrl+P", 10,
                       QStringLiteral("拆分超长行"));
    // One action serves the menu item and its toolbar button, so the two cannot disagree.
    for (QAction* toggle : {comment_, align_, split_}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }

    // The caption order must match the value lists in BlockChoice and CaseChoice: break, join,
    // leave, and upper, lower, capital first, leave.
    const QStringList blockCaptions = {QStringLiteral("强行拆分"), QStringLiteral("强行合并"),
                                       QStringLiteral("忽略不管")};
    const QStringList caseCaptions = {QStringLiteral("大写"), QStringLiteral("小写"),
                                      QStringLiteral("首字大写"), QStringLiteral("忽略不管")};
    // Builds names such as "Begin1Menu" from the prefix and a 1-based position.
    auto items = [this](const char* prefix, const QStringList& captions) {
        QList<QAction*> list;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const QByteArray name = QByteArray(prefix) + QByteArray::number(i + 1) + "Menu";
            list << NewAction(name.constData(), captions[i]);
        }
        return list;
    };
    begin_ = items("Begin", blockCaptions);
    end_ = items("End", blockCaptions);
    else_ = items("Else", blockCaptions);
    case_ = items("Case", caseCaptions);
    directive_ = items("Directive", caseCaptions);
    operator_ = items("Operator", caseCaptions);
    type_ = items("Type", caseCaptions);
    constant_ = items("Constant", caseCaptions);
    for (const QList<QAction*>* group : {&begin_, &end_, &else_})
        RadioGroup(*group, 0);
    // The block groups start at "break", these four case groups start at "lower" (index 1), and
    // the type group starts at "capital first" (index 2).
    for (const QList<QAction*>* group : {&case_, &directive_, &operator_, &constant_})
        RadioGroup(*group, 1);
    RadioGroup(type_, 2);

    settings_ = NewAction("SettingsMenu", QStringLiteral("全部设置(&A)..."));

    homepage_ = NewAction("HomepageMenu", QStringLiteral("网上主页(W)..."));
    email_ = NewAction("EmailMenu", QStringLiteral("给我写信(M)..."));
    about_ =
        NewAction("AboutMenu", QStringLiteral("关于(&A)..."), nullptr, 11, QStringLiteral("关于"));

    connect(open_, &QAction::triggered, this, &TMainForm::OpenMenuClick);
    // Commands that can throw run inside Guarded. Open goes straight to OpenMenuClick, whose load
    // is guarded inside OpenChosenFile.
    connect(reopen_, &QAction::triggered, this, [this] { Guarded([this] { ReopenMenuClick(); }); });
    connect(format_, &QAction::triggered, this, [this] { Guarded([this] { FormatSource(); }); });
    connect(folder_, &QAction::triggered, this, [this] { Guarded([this] { FolderMenuClick(); }); });
    connect(save_, &QAction::triggered, this, [this] { Guarded([this] { SaveMenuClick(); }); });
    connect(saveAs_, &QAction::triggered, this, [this] { Guarded([this] { SaveAsMenuClick(); }); });
    connect(quit_, &QAction::triggered, this, [this] { desktop_.Quit(); });
    connect(undo_, &QAction::triggered, this, &TMainForm::UndoMenuClick);
    connect(redo_, &QAction::triggered, this, &TMainForm::RedoMenuClick);
    connect(wrap_, &QAction::triggered, this, &TMainForm::WrapMenuClick);
    connect(ms_, &QAction::triggered, this,
            [this] { editor_->ApplyStyle(TEditorStyle::VisualStudio); });
    connect(borland_, &QAction::triggered, this,
            [this] { editor_->ApplyStyle(TEditorStyle::Classical); });
    connect(homepage_, &QAction::triggered, this,
            [this] { desktop_.OpenAddress(QUrl(kHomePage)); });
    connect(email_, &QAction::triggered, this,
            [this] { desktop_.OpenAddress(QUrl(QStringLiteral("mailto:") + kEmailAddress)); });
    connect(about_, &QAction::triggered, this, &TMainForm::AboutMenuClick);
    connect(settings_, &QAction::triggered, this, &TMainForm::SettingsMenuClick);
}

void TMainForm::BuildMenus() {
    auto menu = [](QWidget* parent, const char* name, const QString& title) {
        auto* m = new QMenu(title, parent);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    QMenuBar* bar = menuBar();

    QMenu* file = menu(bar, "FMenu", QStringLiteral("文件(F)"));
    file->addActions({open_, reopen_});
    // BuildMenus must run before BuildStatusBar, because ShowCodePage needs the group and submenu
    // made here.
    BuildCodePageMenu(file);
    file->addSeparator();
    file->addActions({format_, folder_});
    file->addSeparator();
    file->addActions({save_, saveAs_});
    file->addSeparator();
    file->addAction(quit_);
    bar->addMenu(file);

    QMenu* edit = menu(bar, "EMenu", QStringLiteral("编辑(E)"));
    edit->addActions({undo_, redo_});
    edit->addSeparator();
    edit->addAction(wrap_);
    QMenu* style = menu(edit, "StyleMenu", QStringLiteral("编辑器风格"));
    style->addActions({ms_, borland_});
    edit->addMenu(style);
    bar->addMenu(edit);

    QMenu* options = menu(bar, "OMenu", QStringLiteral("选项(O)"));
    QMenu* indent = menu(options, "IndentMenu", QStringLiteral("缩进"));
    indent->addActions(indent_);
    options->addMenu(indent);
    options->addAction(comment_);
    options->addSeparator();
    options->addActions({align_, split_});
    options->addSeparator();
    auto submenu = [&](const char* name, const QString& title, const QList<QAction*>& items) {
        QMenu* m = menu(options, name, title);
        m->addActions(items);
        options->addMenu(m);
    };
    submenu("BeginMenu", QStringLiteral("带有begin...end的行"), begin_);
    submenu("EndMenu", QStringLiteral("没有begin...end的行"), end_);
    submenu("ElseMenu", QStringLiteral("带有end...else的行"), else_);
    options->addSeparator();
    submenu("CaseMenu", QStringLiteral("关键字大小写"), case_);
    submenu("DirectiveMenu", QStringLiteral("预编译大小写"), directive_);
    submenu("OperatorMenu", QStringLiteral("操作符大小写"), operator_);
    submenu("TypeMenu", QStringLiteral("数据类型大小写"), type_);
    submenu("ConstantMenu", QStringLiteral("特定常量大小写"), constant_);
    options->addSeparator();
    options->addAction(settings_);
    bar->addMenu(options);

    QMenu* about = menu(bar, "AMenu", QStringLiteral("关于(A)"));
    about->addActions({homepage_, email_});
    about->addSeparator();
    about->addAction(about_);
    bar->addMenu(about);
}

void TMainForm::BuildCodePageMenu(QMenu* file) {
    codePageMenu_ = new QMenu(QStringLiteral("以其他编码重新打开(&E)"), file);
    codePageMenu_->setObjectName(QStringLiteral("CodePageMenu"));
    codePageGroup_ = new QActionGroup(this);
    codePageGroup_->setExclusive(true);
    file->addMenu(codePageMenu_);
    // Each offered code page gets an item now, and the returned action is not needed.
    for (const QByteArray& codePage : OfferedCodePages())
        (void)CodePageAction(codePage);
}

// Returns the item whose data equals `codePage`, or else creates one. With five pages offered, a
// sixth page becomes "CodePage6Menu".
QAction* TMainForm::CodePageAction(const QByteArray& codePage) {
    for (QAction* action : codePageGroup_->actions())
        if (action->data().toByteArray() == codePage) return action;
    // The locale's code page may be none of those offered; it gets an item when first used.
    const QByteArray name =
        "CodePage" + QByteArray::number(codePageGroup_->actions().size() + 1) + "Menu";
    QAction* action = NewAction(name.constData(), CodePageCaption(codePage));
    action->setData(codePage);
    action->setCheckable(true);
    codePageGroup_->addAction(action);
    codePageMenu_->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, codePage] { Guarded([this, codePage] { ChooseCodePage(codePage); }); });
    return action;
}

void TMainForm::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("ToolBar"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // 20 is one of the sizes Icon renders, so the buttons show a drawn image and not a scaled one.
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setStyleSheet(QStringLiteral("QToolBar { border: 1px solid palette(mid); }"));
    // widgetForAction gives the tool button that addAction just made; the name is set on that
    // button.
    auto button = [bar](QAction* action, const char* name) {
        bar->addAction(action);
        bar->widgetForAction(action)->setObjectName(QLatin1String(name));
    };
    button(open_, "OpenBtn");
    button(reopen_, "ReopenBtn");
    bar->addSeparator();
    button(format_, "RunBtn");
    bar->addSeparator();
    button(save_, "SaveBtn");
    button(saveAs_, "SaveAsBtn");
    bar->addSeparator();
    button(undo_, "UndoBtn");
    button(redo_, "RedoBtn");
    bar->addSeparator();
    button(wrap_, "WrapBtn");
    bar->addSeparator();

    indentCombo_ = new QComboBox(bar);
    indentCombo_->setObjectName(QStringLiteral("IndentCombo"));
    indentCombo_->setEditable(true);
    // Values typed into the box are not added as new items.
    indentCombo_->setInsertPolicy(QComboBox::NoInsert);
    indentCombo_->setCompleter(nullptr);  // typed text stays exactly as typed
    indentCombo_->addItems(
        {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")});
    // Matches indent_'s first item, which starts checked.
    indentCombo_->setCurrentText(QStringLiteral("2"));
    indentCombo_->setFixedWidth(50);
    indentCombo_->setToolTip(QStringLiteral("缩进空格数"));
    bar->addWidget(indentCombo_);
    bar->addSeparator();

    button(comment_, "IndentBtn");
    button(align_, "AlignBtn");
    button(split_, "SplitBtn");
    bar->addSeparator();
    button(about_, "InfoBtn");
}

void TMainForm::BuildStatusBar() {
    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel0"));
    statusPanel_->setFixedWidth(400);
    hintPanel_ = new QLabel(QStringLiteral("请选择一个Pascal源代码文件，然后点击“格式化”"), this);
    hintPanel_->setObjectName(QStringLiteral("StatusPanel1"));
    hintPanel_->setFixedWidth(500);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(statusPanel_);
    statusBar()->addWidget(hintPanel_);
    codePagePanel_ = new QLabel(this);
    codePagePanel_->setObjectName(QStringLiteral("CodePagePanel"));
    statusBar()->addPermanentWidget(codePagePanel_);
    ShowCodePage();
}

void TMainForm::ShowCodePage() {
    codePagePanel_->setText(QStringLiteral("编码: ") + CodePageCaption(source_.codePage));
    // This may add an item for a code page that the menu did not offer.
    CodePageAction(source_.codePage)->setChecked(true);
}

// The file is read again only when one is open, it still exists, and either the text is unedited
// or the user agrees to drop the edits. In every other case, including no file open or a "no"
// answer, the editor text stays, source_ takes the new code page through KeepTextFor, and the
// panel and menu are updated.
void TMainForm::ChooseCodePage(const QByteArray& codePage) {
    const bool edited = !source_.Unchanged(editor_->SourceText());
    const QString caption = CodePageCaption(codePage);
    const bool reread =
        !openedFileName_.isEmpty() && FileExists(openedFileName_) &&
        (!edited ||
         desktop_.Confirm(this, QStringLiteral("提问"),
                          QStringLiteral("文本已修改。选“是”按 %1 重新读取文件并放弃修改；"
                                         "选“否”保留修改，保存时使用 %1。")
                              .arg(caption)));
    if (reread) {
        LoadOpenedFile(codePage);
        return;
    }
    source_.KeepTextFor(codePage);
    ShowCodePage();
}

QString TMainForm::StatusText() const {
    return statusPanel_->text();
}

// processEvents also dispatches every other pending event, user input included.
void TMainForm::SetStatus(const QString& text, bool paintNow) {
    statusPanel_->setText(text);
    // The next step blocks the window; let the text be painted first.
    if (paintNow) QCoreApplication::processEvents();
}

void TMainForm::Message(const QString& text) {
    desktop_.ShowMessage(this, text);
}

// Only std::exception becomes a message; anything else propagates.
void TMainForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        Message(QString::fromStdString(e.what()));
    }
}

QByteArray TMainForm::EditorBytes() const {
    return EncodeSource(editor_->SourceText(), source_);
}

void TMainForm::OpenMenuClick() {
    const QString chosen = desktop_.ChooseFileToOpen(this, kOpenFilter);
    if (!chosen.isEmpty()) OpenChosenFile(chosen);
}

void TMainForm::OpenChosenFile(const QString& fileName) {
    const QFileInfo info(fileName);
    QDir::setCurrent(info.absolutePath());
    openedFileName_ = info.absoluteFilePath();
    // openedFileName_ and the current folder change even when the load then throws.
    Guarded([this] { LoadOpenedFile(); });
}

void TMainForm::ReopenMenuClick() {
    if (!openedFileName_.isEmpty() && FileExists(openedFileName_)) LoadOpenedFile();
}

// An empty codePage lets DecodeSource decide, with the locale's legacy code page as its fallback;
// any other value forces that code page. The working copy gets the file's raw bytes, not the
// decoded text.
void TMainForm::LoadOpenedFile(const QByteArray& codePage) {
    const QByteArray bytes = ReadFileBytes(openedFileName_);
    source_ = codePage.isEmpty() ? DecodeSource(bytes, LegacyCodePage(localeCodePage_))
                                 : DecodeSourceAs(bytes, codePage);
    editor_->SetSourceText(source_.text);
    ShowCodePage();
    SetStatus(QStringLiteral("正在建立临时文件..."), true);
    try {
        WriteFileBytes(kWorkingCopyName, bytes);
        const QString made = QFileInfo(kWorkingCopyName).absoluteFilePath();
        // workingCopies_ keeps each folder's copy once, so closeEvent can delete copies left in
        // folders the window has since moved away from.
        if (!workingCopies_.contains(made)) workingCopies_ << made;
    } catch (const std::exception&) {
        // Not reported: Format then finds no working copy, or an older one, and says so.
    }
    SetStatus(QStringLiteral("文件: ") + openedFileName_);
}

// The backup flag is always off and the line limit is always 80, and the three label styles are
// always "break", with no menu behind them. The "lines without begin...end" menu (end_) feeds
// blockStyle, and begin_ feeds blockBeginStyle.
TFormatOptions TMainForm::MenuOptions(int indentSpaces) const {
    TFormatOptions o;
    o.keepBackup = false;
    o.indentComments = comment_->isChecked();
    o.rebreakLines = split_->isChecked();
    o.alignCode = align_->isChecked();
    o.indentSpaces = indentSpaces;
    o.maxLineLength = 80;
    o.blockStyle = BlockChoice(end_);
    o.blockBeginStyle = BlockChoice(begin_);
    o.endElseStyle = BlockChoice(else_);
    o.caseLabelStyle = o.labelStyle = o.labelBeginStyle = bbBreak;
    o.reservedWordCase = CaseChoice(case_);
    o.operatorCase = CaseChoice(operator_);
    o.directiveCase = CaseChoice(directive_);
    o.constantCase = CaseChoice(constant_);
    o.typeCase = CaseChoice(type_);
    return o;
}

void TMainForm::FormatSource() {
    // The working copy is missing when nothing has been opened and no earlier run left one in this
    // folder.
    if (!FileExists(kWorkingCopyName)) {
        Message(QStringLiteral("请打开一个源代码文件!"));
        return;
    }
    const std::optional<int> indentSpaces = CheckedIndentSpaces();
    if (!indentSpaces) return;
    // What has been typed since the file was opened is part of what the user wants formatted.
    // A copy left over from an earlier run, with nothing opened yet, is formatted as it is.
    if (openedFileName_.isEmpty()) {
        // With no file opened, the leftover copy is decoded, and the editor text is ignored.
        source_ = DecodeSource(ReadFileBytes(kWorkingCopyName), LegacyCodePage(localeCodePage_));
        ShowCodePage();
    }
    const QString before = openedFileName_.isEmpty() ? source_.text : editor_->SourceText();
    // The engine reads bytes and knows no code pages: it gets UTF-8, where every byte of a
    // character beyond ASCII is 0x80 or above. In GBK a character's second byte can be '}' or
    // '\'' and would end a comment or string early for a byte-wise reader.
    WriteFileBytes(kWorkingCopyName, before.toUtf8());

    SetStatus(QStringLiteral("正在格式化源代码... [如果源码大小超过800K, 您最好去上趟厕所:) ]"),
              true);
    bool formatted = false;
    {
        TDesktopNotifier notifier(desktop_, this);
        TNotifierScope scope(notifier);
        // The notifier and its scope exist only around the formatter call.
        formatted = formatter_(kWorkingCopyName.toStdString(), MenuOptions(*indentSpaces));
    }
    if (!formatted) {
        Message(QStringLiteral("发现未知错误，格式化失败！"));
        return;
    }
    // A lossy decode means the formatter wrote bytes that are not valid UTF-8; the editor is then
    // left untouched.
    const TSourceText result = DecodeSourceAs(ReadFileBytes(kWorkingCopyName), kUtf8);
    if (result.lossy) {
        Message(QStringLiteral("格式化结果不是有效的 UTF-8 文本，未作改动。"));
        return;
    }
    // A single edit, so one undo brings back the text from before the format.
    editor_->ReplaceAllAsOneEdit(result.text);
    // The comparison is against `before`, the text that was actually formatted, not the file as
    // last read.
    editor_->MarkChangedLines(ChangedLines(before, result.text));
    // The working copy goes back to the file's code page, as it was before the run, unless
    // the text holds a character that code page cannot (Save then says which).
    try {
        // If encoding throws, the copy stays as the formatter's UTF-8 output.
        WriteFileBytes(kWorkingCopyName, EncodeText(result.text, source_.codePage));
    } catch (const std::exception&) {
    }
    SetStatus(QStringLiteral("格式化完毕!"));
    Message(QStringLiteral("搞定！呵呵…… :)"));
}

std::optional<int> TMainForm::CheckedIndentSpaces() {
    bool isNumber = false;
    // Any integer passes, zero and negative values included.
    const int indentSpaces = indentCombo_->currentText().toInt(&isNumber);
    if (isNumber) return indentSpaces;
    Message(QStringLiteral("无效的缩进数，请输入一个整数！"));
    indentCombo_->setFocus();
    return std::nullopt;
}

void TMainForm::FolderMenuClick() {
    const std::optional<int> indentSpaces = CheckedIndentSpaces();
    if (!indentSpaces) return;
    // Folder runs take only the menu options and ignore the open file.
    const QString folder = desktop_.ChooseFolder(this);
    if (folder.isEmpty()) return;
    TFolderRunDialog dialog(desktop_, MenuOptions(*indentSpaces), folder, this);
    desktop_.RunModal(dialog);
}

void TMainForm::SaveMenuClick() {
    // Without an opened file or a working copy, Save does nothing and says nothing.
    if (!FileExists(kWorkingCopyName) || openedFileName_.isEmpty()) return;
    const QString question = QStringLiteral("你确定要保存") +
                             QFileInfo(openedFileName_).fileName() + QStringLiteral("吗？ ");
    // A character the code page cannot hold is reported before the question.
    const QString text = editor_->SourceText();
    // Encoding happens before the question, so a character the code page cannot hold throws out
    // through Guarded before anything is asked. Saved then records the text and bytes that were
    // written.
    const QByteArray bytes = EditorBytes();
    if (!desktop_.Confirm(this, QStringLiteral("提问"), question)) return;
    WriteFileBytes(openedFileName_, bytes);
    source_.Saved(text, bytes);
}

void TMainForm::SaveAsMenuClick() {
    // Save As also encodes first. It moves the current folder but leaves openedFileName_ and
    // source_ as they were.
    const QByteArray bytes = EditorBytes();
    const QString chosen = desktop_.ChooseFileToSave(this, kSaveFilter, QStringLiteral("pas"));
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    QDir::setCurrent(info.absolutePath());
    WriteFileBytes(info.absoluteFilePath(), bytes);
}

void TMainForm::UndoMenuClick() {
    editor_->undo();
    editor_->CollapseSelectionToCaret();
}

void TMainForm::RedoMenuClick() {
    editor_->redo();
    editor_->CollapseSelectionToCaret();
}

void TMainForm::WrapMenuClick() {
    // The state is read from the editor, not from the action. The action is then set to match, so
    // the two stay in step even if they had drifted apart.
    const bool wrapping = editor_->wrapMode() != QsciScintilla::WrapNone;
    SetStatus(wrapping ? QStringLiteral("正在取消自动换行...") : QStringLiteral("正在自动换行..."),
              true);
    editor_->setWrapMode(wrapping ? QsciScintilla::WrapNone : QsciScintilla::WrapWord);
    wrap_->setChecked(!wrapping);
    SetStatus(QString());
}

void TMainForm::AboutMenuClick() {
    TAboutForm about(this);
    desktop_.RunModal(about);
}

void TMainForm::SettingsMenuClick() {
    // An indentation that is not a number yet previews as the menus' first choice.
    bool isNumber = false;
    // A box text that is not a number previews as 2, the first indent choice.
    const int indentSpaces = indentCombo_->currentText().toInt(&isNumber);
    // Format runs on the working copy in the current folder; its project store is the one
    // that counts, even after Save As has moved the current folder.
    const bool opened = !openedFileName_.isEmpty();
    // With no file opened, the settings window gets an empty path and empty text.
    TSettingsWindow window(
        desktop_, QString::fromStdString(TSettings::UserStoreFile()),
        opened ? QFileInfo(kWorkingCopyName).absoluteFilePath() : QString(),
        opened ? editor_->SourceText() : QString(), MenuOptions(isNumber ? indentSpaces : 2),
        ms_->isChecked() ? TEditorStyle::VisualStudio : TEditorStyle::Classical, this);
    desktop_.RunModal(window);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Deletes the copy in the current folder and every recorded one. A failed removal is ignored,
    // and the close is always accepted.
    QFile::remove(kWorkingCopyName);
    for (const QString& copy : workingCopies_)
        QFile::remove(copy);
    event->accept();
}

}  // namespace qm
