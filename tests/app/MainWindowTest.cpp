// The main window driven through its actions, with the dialogs answered by FakeDesktop and the
// real format entry behind a recorder.

#include <Qsci/qscilexerpascal.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "About.h"
#include "FakeDesktop.h"
#include "Main.h"
#include "SourceEditor.h"
#include "SourceText.h"

using namespace qm;
using qm::test::FakeDesktop;

namespace {

// Ends in blank lines, which every run of the formatter trims, and carries a GBK comment.
const QByteArray kSource =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\n{ \xC4\xE3\xBA\xC3 }\r\n"
    "procedure Say(const S: string);\r\nbegin\r\n  if S<>'' then WriteLn(S) else "
    "WriteLn('(nothing)');\r\nend;\r\n\r\nend.\r\n\r\n\r\n\r\n";

// Status text shown while a run is in progress; failedRunKeepsTheText expects it to stay in both
// the message record and the window's status after a failed run.
const QString kFormattingStatus =
    QStringLiteral("正在格式化源代码... [如果源码大小超过800K, 您最好去上趟厕所:) ]");

// How the window reads a file that is not UTF-8 with the locale the tests set.
QString Decoded(const QByteArray& bytes) {
    // Takes only the decoded text from DecodeSource; most expected editor contents in these tests
    // are built this way, so they follow any change in how the window decodes GB18030.
    return DecodeSource(bytes, kGb18030).text;
}

// One expected menu entry; defaults let a brace list stop after the name, so {"-"} is a separator
// and {"FolderMenu", caption} has no shortcut, no image and no check state.
struct Item {
    const char* name;  // "-" for a separator
    const char* caption = "";
    const char* shortcut = "";
    // -1 means no icon is expected; the live describer also reports -1 when an action has no
    // imageIndex property or a null icon.
    int image = -1;
    const char* state = "";  // "", "checked", "unchecked", "radio", "radio checked"
    // A non-empty list makes the entry a submenu; its rows follow one level deeper.
    std::vector<Item> children = {};
};

// Builds radio items named prefix, 1-based index, then "Menu", and checks the 0-based index given:
// Cases("Type", 2) yields Type1Menu to Type4Menu with Type3Menu checked.
std::vector<Item> Radio(const char* prefix, const std::vector<const char*>& captions, int checked) {
    std::vector<Item> items;
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        static std::deque<std::string> names;  // keeps the generated names alive
        // A deque never moves existing elements when it grows, so the c_str pointers already
        // handed out stay valid; being static, the strings also outlive the returned vector.
        names.push_back(std::string(prefix) + std::to_string(i + 1) + "Menu");
        // The state strings must match exactly what the QAction describer produces for a radio
        // item in an exclusive group.
        items.push_back(
            {names.back().c_str(), captions[i], "", -1, i == checked ? "radio checked" : "radio"});
    }
    return items;
}

std::vector<Item> Blocks(const char* prefix) {
    // The first item starts checked; formatArguments expects items 1 to 3 to give bbBreak, bbJoin
    // and bbLeave in that order.
    return Radio(prefix, {"强行拆分", "强行合并", "忽略不管"}, 0);
}

std::vector<Item> Cases(const char* prefix, int checked) {
    // Items 1 to 4 map to wcUpper, wcLower, wcCapitalFirst and wcLeave in formatArguments, so
    // checked index 1 means lower case at start.
    return Radio(prefix, {"大写", "小写", "首字大写", "忽略不管"}, checked);
}

// The main menu as the window must show it at start.
std::vector<Item> MainMenu() {
    // Image numbers 0 to 11 are the same indexes the toolbar rows expect;
    // shortcutsReachTheCommands_data reads only the second-level entries of this tree.
    return {
        {"FMenu",
         "文件(F)",
         "",
         -1,
         "",
         {{"OpenMenu", "打开(&O)...", "Ctrl+O", 0},
          {"ReopenMenu", "重新打开(&R)", "Shift+Ctrl+O", 1},
          {"CodePageMenu",
           "以其他编码重新打开(&E)",
           "",
           -1,
           "",
           {{"CodePage1Menu", "UTF-8", "", -1, "radio checked"},
            {"CodePage2Menu", "GB18030 (简体中文 GBK)", "", -1, "radio"},
            {"CodePage3Menu", "Big5 (繁体中文)", "", -1, "radio"},
            {"CodePage4Menu", "Latin-1 (西欧 ISO 8859-1)", "", -1, "radio"}}},
          {"-"},
          {"FormatMenu", "格式化(&F)", "Ctrl+F", 2},
          {"FolderMenu", "格式化文件夹(&D)..."},
          {"-"},
          {"SaveMenu", "保存(&S)...", "Ctrl+S", 3},
          {"SaveAsMenu", "另存为(&V)...", "Shift+Ctrl+S", 4},
          {"-"},
          {"QuitMenu", "退出(&Q)", "Ctrl+Q"}}},
        {"EMenu",
         "编辑(E)",
         "",
         -1,
         "",
         {{"UndoMenu", "撤消(&U)", "Ctrl+Z", 5},
          {"RedoMenu", "重做(&R)", "Ctrl+Y", 6},
          {"-"},
          {"WrapMenu", "自动换行(&W)", "Ctrl+W", 7, "unchecked"},
          {"StyleMenu",
           "编辑器风格",
           "",
           -1,
           "",
           {{"MsMenu", "MS Visual Studio", "", -1, "radio checked"},
            {"BorlandMenu", "Borland Delphi", "", -1, "radio"}}}}},
        {"OMenu",
         "选项(O)",
         "",
         -1,
         "",
         {{"IndentMenu",
           "缩进",
           "",
           -1,
           "",
           {{"Indent2Menu", "2", "", -1, "radio checked"},
            {"Indent4Menu", "4", "", -1, "radio"},
            {"Indent6Menu", "6", "", -1, "radio"},
            {"Indent8Menu", "8", "", -1, "radio"}}},
          {"CommentMenu", "缩进注释(&I)", "Ctrl+I", 8, "checked"},
          {"-"},
          {"AlignMenu", "对齐代码(&G)", "Ctrl+G", 9, "checked"},
          {"SplitMenu", "拆分超长行(&P)", "Ctrl+P", 10, "checked"},
          {"-"},
          {"BeginMenu", "带有begin...end的行", "", -1, "", Blocks("Begin")},
          {"EndMenu", "没有begin...end的行", "", -1, "", Blocks("End")},
          {"ElseMenu", "带有end...else的行", "", -1, "", Blocks("Else")},
          {"-"},
          {"CaseMenu", "关键字大小写", "", -1, "", Cases("Case", 1)},
          {"DirectiveMenu", "预编译大小写", "", -1, "", Cases("Directive", 1)},
          {"OperatorMenu", "操作符大小写", "", -1, "", Cases("Operator", 1)},
          {"TypeMenu", "数据类型大小写", "", -1, "", Cases("Type", 2)},
          {"ConstantMenu", "特定常量大小写", "", -1, "", Cases("Constant", 1)},
          {"-"},
          {"SettingsMenu", "全部设置(&A)..."}}},
        {"AMenu",
         "关于(A)",
         "",
         -1,
         "",
         {{"HomepageMenu", "网上主页(W)..."},
          {"EmailMenu", "给我写信(M)..."},
          {"-"},
          {"AboutMenu", "关于(&A)...", "", 11}}},
    };
}

// One comparison row: two spaces per depth, then name, caption, shortcut, "img=" with the index,
// and state; with an empty state the row ends in a space, the same on both sides.
QString Line(int depth, const QString& name, const QString& caption, const QString& shortcut,
             int image, const QString& state) {
    return QString(depth * 2, u' ') + name + u' ' + caption + u' ' + shortcut +
           QStringLiteral(" img=") + QString::number(image) + u' ' + state;
}

// Turns the expected tree into rows in the same form the QAction describer uses, so a mismatch
// shows as a differing row in QCOMPARE.
void Describe(const std::vector<Item>& items, int depth, QStringList& out) {
    for (const Item& item : items) {
        if (QLatin1String(item.name) == QLatin1String("-")) {
            out << QString(depth * 2, u' ') + u'-';
            continue;
        }
        // Round-tripping through QKeySequence gives the same portable text the live action
        // reports, e.g. "Shift+Ctrl+O"; an empty string stays empty.
        const QString shortcut =
            QKeySequence(QString::fromUtf8(item.shortcut)).toString(QKeySequence::PortableText);
        out << Line(depth, QString::fromUtf8(item.name), QString::fromUtf8(item.caption), shortcut,
                    item.image, QString::fromUtf8(item.state));
        // Submenu entries carry an empty shortcut, -1 and no state, matching what the live
        // describer writes for a QMenu.
        Describe(item.children, depth + 1, out);
    }
}

// Walks the real menu actions recursively and renders them with the same Line format as the
// expected tree.
void Describe(const QList<QAction*>& actions, int depth, QStringList& out) {
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            out << QString(depth * 2, u' ') + u'-';
            continue;
        }
        QString state;
        // For a submenu the row uses the menu's objectName and title, not the action's, and no
        // shortcut, image or state.
        if (QMenu* menu = action->menu()) {
            out << Line(depth, menu->objectName(), menu->title(), QString(), -1, state);
            Describe(menu->actions(), depth + 1, out);
            continue;
        }
        // A grouped action counts as "radio" only if its group is exclusive, holds exactly the
        // non-separator actions of this menu in the same order, and the action is checkable;
        // anything else becomes "group?", which no expected row contains.
        if (QActionGroup* group = action->actionGroup()) {
            // A radio item: its group is exactly its siblings in the submenu.
            QList<QAction*> siblings;
            for (QAction* a : actions)
                if (!a->isSeparator()) siblings << a;
            state = group->isExclusive() && group->actions() == siblings && action->isCheckable()
                        ? QStringLiteral("radio")
                        : QStringLiteral("group?");
            // " checked" is appended even to "group?", so the row still tells which item was on.
            if (action->isChecked()) state += QStringLiteral(" checked");
        } else if (action->isCheckable()) {
            state = action->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        }
        // The index counts only when both the property is set and an icon is present, so a missing
        // icon shows up as img=-1.
        const QVariant image = action->property("imageIndex");
        out << Line(depth, action->objectName(), action->text(),
                    action->shortcut().toString(QKeySequence::PortableText),
                    image.isValid() && !action->icon().isNull() ? image.toInt() : -1, state);
    }
}

// A missing or unreadable file yields "<missing>" instead of empty bytes, so it cannot pass for an
// empty expected file.
QByteArray ReadBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Canonical paths resolve symbolic links in the temporary folder's location; both paths must
// exist, since Qt gives an empty canonical path for a missing file.
bool SamePath(const QString& a, const QString& b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

}  // namespace

// Each test slot gets a fresh temporary folder as current directory, a FakeDesktop that answers
// the dialogs, and a window whose format entry is wrapped by a recorder filling calls_.
class MainWindowTest : public QObject {
    Q_OBJECT

    struct Call {
        // The name exactly as the window passed it; the window passes the working copy's bare
        // name, resolved against the current directory.
        QString fileName;
        // The options the window built from its menus and toolbar for this run.
        TFormatOptions options;
        QByteArray input;  // the working copy as FormatFile found it
    };

    // Restored in cleanup, because Open and Save As move the current directory into the test's
    // folders.
    QString startDir_;
    // Lives for the whole test case and holds the empty settings store named in the environment.
    QTemporaryDir settings_;
    // Recreated in init for each test, so every slot starts in an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<FakeDesktop> desktop_;
    // Built with a reference to *desktop_, so it must be destroyed before desktop_.
    std::unique_ptr<TMainForm> window_;
    // One entry per call into the format entry, cleared in init.
    QList<Call> calls_;

    // Paths are relative to the test's temporary folder, not to the current directory.
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // Creates parent folders first so names such as "src/Unit1.pas" work.
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Aborts the whole run on a failed or short write, since later checks would compare
        // against bytes that were never written.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Resolved against the current directory at call time; the window moves that directory to the
    // opened file's folder, so this follows it.
    QString WorkingCopy() const { return QDir::current().filePath(TMainForm::kWorkingCopyName); }
    // Looks up by objectName anywhere below the window and stops the run if the name is wrong, so
    // a typo never passes as a missing check.
    QAction* Action(const char* name) const {
        auto* action = window_->findChild<QAction*>(QLatin1String(name));
        if (!action) qFatal("no action %s", name);
        return action;
    }
    template <typename T>
    T* Widget(const char* name) const {
        auto* widget = window_->findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    // trigger() runs the connected handlers synchronously, so checks may follow right after.
    void Trigger(const char* name) { Action(name)->trigger(); }
    // The queued answer is what the fake open dialog returns; triggering OpenMenu with nothing
    // queued counts as a cancelled dialog.
    void Open(const QString& path) {
        desktop_->openAnswers << path;
        Trigger("OpenMenu");
    }
    // The same editor the window shows as its central widget.
    TSourceEditor* Editor() const { return window_->Editor(); }
    // Real key clicks, so undo history and change tracking see the edit as typing.
    void Type(const QString& text) { QTest::keyClicks(Editor(), text); }
    // Chinese arrives as an input method's commit, not as key presses.
    void Commit(const QString& text) {
        // A commit-only input method event inserts text such as Chinese that key clicks cannot
        // produce; sendEvent delivers it synchronously.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(Editor(), &event);
    }
    // The editable indentation combo on the toolbar.
    QComboBox* IndentCombo() const { return Widget<QComboBox>("IndentCombo"); }

  private slots:
    // Runs once before all slots; the current directory saved here is restored after every test.
    void initTestCase() {
        startDir_ = QDir::currentPath();
        // An empty store of our own: the user's settings must not change what is formatted.
        QFile store(settings_.filePath(QStringLiteral("settings.reg")));
        // An empty file; the QFile closes when the function returns, leaving it empty.
        QVERIFY(store.open(QIODevice::WriteOnly));
        // The window reads its settings store from this variable; failedRunKeepsTheText points it
        // elsewhere for one run.
        qputenv("QUILLMARK_SETTINGS", store.fileName().toLocal8Bit());
    }

    // The folder is made current before the window exists, so its working copy and any leftovers
    // land in it.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir::setCurrent(dir_->path()));
        desktop_ = std::make_unique<FakeDesktop>();
        calls_.clear();
        window_ = std::make_unique<TMainForm>(
            *desktop_, [this](const std::string& name, const TFormatOptions& options) {
                calls_ << Call{QString::fromStdString(name), options,
                               ReadBytes(QString::fromStdString(name))};
                return FormatFile(name, options);
            });
        // A UTF-8 locale, as on most machines: files that are not UTF-8 are read as GB18030.
        window_->SetLocaleCodePage("UTF-8");
    }

    // The window goes first because it holds a reference to the desktop; the current directory is
    // restored before dir_ removes the folder it points at.
    void cleanup() {
        window_.reset();
        desktop_.reset();
        QDir::setCurrent(startDir_);
        dir_.reset();
    }

    // Compares the whole menu tree, the toolbar and the status panels against the expected
    // start-up state.
    void menusToolbarAndStatusBarAtStart() {
        QStringList expected, actual;
        for (const Item& top : MainMenu()) {
            expected << Line(0, QString::fromUtf8(top.name), QString::fromUtf8(top.caption),
                             QString(), -1, QString());
            Describe(top.children, 1, expected);
        }
        // Every top-level menu bar action owns a QMenu, so its row comes from the submenu branch.
        Describe(window_->menuBar()->actions(), 0, actual);
        QCOMPARE(actual, expected);

        // Combo rows read name, tooltip, editable flag, width, items and current text; checkable
        // buttons end in "pressed" or "up".
        const QStringList toolbar = {"OpenBtn 打开 img=0",
                                     "ReopenBtn 重新打开 img=1",
                                     "-",
                                     "RunBtn 格式化 img=2",
                                     "-",
                                     "SaveBtn 保存 img=3",
                                     "SaveAsBtn 另存为 img=4",
                                     "-",
                                     "UndoBtn 撤消 img=5",
                                     "RedoBtn 重做 img=6",
                                     "-",
                                     "WrapBtn 自动换行 img=7 up",
                                     "-",
                                     "IndentCombo 缩进空格数 editable w=50 [2,4,6,8] 2",
                                     "-",
                                     "IndentBtn 缩进注释 img=8 pressed",
                                     "AlignBtn 对齐代码 img=9 pressed",
                                     "SplitBtn 拆分超长行 img=10 pressed",
                                     "-",
                                     "InfoBtn 关于 img=11"};
        auto* bar = Widget<QToolBar>("ToolBar");
        QStringList shown;
        for (QAction* action : bar->actions()) {
            // The widget the toolbar created for the action decides how the row is rendered.
            QWidget* widget = bar->widgetForAction(action);
            if (action->isSeparator()) {
                shown << QStringLiteral("-");
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
                shown << QStringLiteral("%1 %2 %3 w=%4 [%5] %6")
                             .arg(combo->objectName(), combo->toolTip(),
                                  combo->isEditable() ? "editable" : "fixed")
                             .arg(combo->width())
                             .arg(items.join(u','), combo->currentText());
            } else if (auto* button = qobject_cast<QToolButton*>(widget)) {
                // The image index comes from the button's default action, the same property the
                // menu describer reads.
                QString line = QStringLiteral("%1 %2 img=%3")
                                   .arg(button->objectName(), button->toolTip())
                                   .arg(button->defaultAction()->property("imageIndex").toInt());
                if (button->isCheckable()) line += button->isChecked() ? " pressed" : " up";
                // Every button must show an icon, apart from the index the row reports.
                QVERIFY(!button->icon().isNull());
                shown << line;
            }
        }
        QCOMPARE(shown, toolbar);

        auto* panel0 = Widget<QLabel>("StatusPanel0");
        auto* panel1 = Widget<QLabel>("StatusPanel1");
        // The first panel is empty at start and later shows the opened file (see StatusText
        // checks); the second holds the start-up hint.
        QCOMPARE(panel0->text(), QString());
        QCOMPARE(panel0->width(), 400);
        QCOMPARE(panel1->text(), QStringLiteral("请选择一个Pascal源代码文件，然后点击“格式化”"));
        QCOMPARE(panel1->width(), 500);
        QCOMPARE(window_->centralWidget(), Editor());
        // Word wrap is off at start, matching the unchecked WrapMenu.
        QCOMPARE(Editor()->wrapMode(), QsciScintilla::WrapNone);
    }

    // Each menu item reaches its own format-entry argument with the right value; every row
    // starts from a fresh window, so the other arguments show the start-up choices.
    void formatArguments_data() {
        // Each row names the menu item to trigger, the option field it should change, and the
        // expected value.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("value");
        // Baseline: no item is triggered and the "" setter changes nothing, so the call must carry
        // the start-up options unchanged.
        QTest::newRow("nothing changed") << ""
                                         << "" << 0;
        // The "End" items (lines without begin...end) drive blockStyle, while the "Begin" items
        // drive blockBeginStyle.
        const char* blocks[][2] = {
            {"End", "blockStyle"}, {"Begin", "blockBeginStyle"}, {"Else", "endElseStyle"}};
        for (auto [prefix, argument] : blocks) {
            const int values[] = {bbBreak, bbJoin, bbLeave};
            for (int i = 0; i < 3; ++i) {
                // E.g. prefix "Else" and i = 1 give "Else2Menu", expected to set endElseStyle to
                // bbJoin.
                const QString item = QStringLiteral("%1%2Menu").arg(prefix).arg(i + 1);
                QTest::newRow(qPrintable(item)) << item << argument << values[i];
            }
        }
        const char* cases[][2] = {{"Case", "reservedWordCase"},
                                  {"Operator", "operatorCase"},
                                  {"Directive", "directiveCase"},
                                  {"Constant", "constantCase"},
                                  {"Type", "typeCase"}};
        for (auto [prefix, argument] : cases) {
            const int values[] = {wcUpper, wcLower, wcCapitalFirst, wcLeave};
            for (int i = 0; i < 4; ++i) {
                const QString item = QStringLiteral("%1%2Menu").arg(prefix).arg(i + 1);
                QTest::newRow(qPrintable(item)) << item << argument << values[i];
            }
        }
        // These toggles start checked, so one trigger turns them off and the expected value is 0.
        QTest::newRow("CommentMenu") << "CommentMenu"
                                     << "indentComments" << 0;
        QTest::newRow("AlignMenu") << "AlignMenu"
                                   << "alignCode" << 0;
        QTest::newRow("SplitMenu") << "SplitMenu"
                                   << "rebreakLines" << 0;
        // Picking the third indentation item must send 6 spaces.
        QTest::newRow("Indent6Menu") << "Indent6Menu"
                                     << "indentSpaces" << 6;
    }

    void formatArguments() {
        QFETCH(QString, item);
        QFETCH(QString, argument);
        QFETCH(int, value);
        Open(Write("Unit1.pas", kSource));
        // Item names are ASCII, so the Latin-1 conversion keeps them intact.
        if (!item.isEmpty()) Action(item.toLatin1().constData())->trigger();
        Trigger("FormatMenu");
        QCOMPARE(calls_.size(), 1);
        const Call& call = calls_.first();
        // The window formats its working copy, not the opened file, and passes it by bare name.
        QCOMPARE(call.fileName, QStringLiteral("~$QuillmarkTemp"));

        // The expected options start from the format entry's window defaults and get one field
        // changed by the row.
        TFormatOptions expected = WindowStartOptions();
        // Maps each argument name to the field it sets; at() throws for a name not listed, so a
        // misspelt row cannot pass silently.
        const std::map<QString, std::function<void(TFormatOptions&, int)>> set = {
            {"", [](TFormatOptions&, int) {}},
            {"blockStyle", [](auto& o, int v) { o.blockStyle = TBlockBreak(v); }},
            {"blockBeginStyle", [](auto& o, int v) { o.blockBeginStyle = TBlockBreak(v); }},
            {"endElseStyle", [](auto& o, int v) { o.endElseStyle = TBlockBreak(v); }},
            {"reservedWordCase", [](auto& o, int v) { o.reservedWordCase = TWordCase(v); }},
            {"operatorCase", [](auto& o, int v) { o.operatorCase = TWordCase(v); }},
            {"directiveCase", [](auto& o, int v) { o.directiveCase = TWordCase(v); }},
            {"constantCase", [](auto& o, int v) { o.constantCase = TWordCase(v); }},
            {"typeCase", [](auto& o, int v) { o.typeCase = TWordCase(v); }},
            {"indentComments", [](auto& o, int v) { o.indentComments = v; }},
            {"alignCode", [](auto& o, int v) { o.alignCode = v; }},
            {"rebreakLines", [](auto& o, int v) { o.rebreakLines = v; }},
            {"indentSpaces", [](auto& o, int v) { o.indentSpaces = v; }},
        };
        set.at(argument)(expected, value);
        // The start-up choices are the format entry's window defaults, and the fixed ones
        // (no backup, 80 columns, labels and case labels broken) never move.
        QCOMPARE(expected.keepBackup, false);
        QCOMPARE(expected.maxLineLength, 80);
        QCOMPARE(int(expected.caseLabelStyle), int(bbBreak));
        QCOMPARE(int(expected.labelStyle), int(bbBreak));
        QCOMPARE(int(expected.labelBeginStyle), int(bbBreak));
        // Comparing field by field makes a failure name the option that differs.
        const TFormatOptions& o = call.options;
        QCOMPARE(o.keepBackup, expected.keepBackup);
        QCOMPARE(o.indentComments, expected.indentComments);
        QCOMPARE(o.rebreakLines, expected.rebreakLines);
        QCOMPARE(o.alignCode, expected.alignCode);
        QCOMPARE(o.indentSpaces, expected.indentSpaces);
        QCOMPARE(o.maxLineLength, expected.maxLineLength);
        QCOMPARE(int(o.blockStyle), int(expected.blockStyle));
        QCOMPARE(int(o.blockBeginStyle), int(expected.blockBeginStyle));
        QCOMPARE(int(o.endElseStyle), int(expected.endElseStyle));
        QCOMPARE(int(o.caseLabelStyle), int(expected.caseLabelStyle));
        QCOMPARE(int(o.labelStyle), int(expected.labelStyle));
        QCOMPARE(int(o.labelBeginStyle), int(expected.labelBeginStyle));
        QCOMPARE(int(o.reservedWordCase), int(expected.reservedWordCase));
        QCOMPARE(int(o.operatorCase), int(expected.operatorCase));
        QCOMPARE(int(o.directiveCase), int(expected.directiveCase));
        QCOMPARE(int(o.constantCase), int(expected.constantCase));
        QCOMPARE(int(o.typeCase), int(expected.typeCase));
    }

    // Formatting with nothing opened and no working copy only shows a message and never reaches
    // the engine.
    void formatBeforeOpen() {
        Trigger("FormatMenu");
        QCOMPARE(desktop_->MessageTexts(), QStringList{"请打开一个源代码文件!"});
        QVERIFY(calls_.isEmpty());

        // A working copy left behind by an earlier run is formatted and shown.
        Write(TMainForm::kWorkingCopyName, kSource);
        desktop_->messages.clear();
        Trigger("FormatMenu");
        QCOMPARE(calls_.size(), 1);
        // The engine receives the text decoded as GB18030 and re-encoded as UTF-8, not the raw
        // bytes written.
        QCOMPARE(calls_.first().input, Decoded(kSource).toUtf8());
        // After the run the working copy holds the result in GB18030 again, and the editor shows
        // its decoding.
        QCOMPARE(Editor()->SourceText(), Decoded(ReadBytes(WorkingCopy())));
        QVERIFY(ReadBytes(WorkingCopy()) != kSource);
        QCOMPARE(desktop_->messages.size(), 1);
        QCOMPARE(desktop_->messages[0].text, QStringLiteral("搞定！呵呵…… :)"));
        QCOMPARE(desktop_->messages[0].status, QStringLiteral("格式化完毕!"));
    }

    // Any text that parses as an integer is accepted, including zero, negatives and values not in
    // the list; letters, empty text and fractions are refused.
    void indentationText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("spaces");
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("fraction") << "2.5" << false << 0;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("not in the list") << "12" << true << 12;
    }

    void indentationText() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, spaces);
        Open(Write("Unit1.pas", kSource));
        const QString before = Editor()->SourceText();
        // Setting the combo's text directly skips the menu items, so only the typed text decides
        // the indentation.
        IndentCombo()->setCurrentText(text);
        // The window must be shown for keyboard focus to move to the combo on refusal.
        window_->show();
        Trigger("FormatMenu");
        if (!accepted) {
            QCOMPARE(desktop_->MessageTexts(), QStringList{"无效的缩进数，请输入一个整数！"});
            QVERIFY(calls_.isEmpty());
            QCOMPARE(Editor()->SourceText(), before);
            // Focus may sit in the combo's line edit, a child of the combo, so either counts.
            QWidget* focus = window_->focusWidget();
            QVERIFY(focus == IndentCombo() || IndentCombo()->isAncestorOf(focus));
            return;
        }
        QCOMPARE(calls_.size(), 1);
        QCOMPARE(calls_.first().options.indentSpaces, spaces);
    }

    // Text typed in the combo after choosing a menu item wins for the run, while the menu item
    // stays checked.
    void menuEightThenTypedThree() {
        Open(Write("Unit1.pas", kSource));
        Trigger("Indent8Menu");
        QCOMPARE(IndentCombo()->currentText(), QStringLiteral("8"));
        IndentCombo()->lineEdit()->clear();
        QTest::keyClicks(IndentCombo()->lineEdit(), QStringLiteral("3"));
        Trigger("FormatMenu");
        QCOMPARE(calls_.size(), 1);
        QCOMPARE(calls_.first().options.indentSpaces, 3);
        QVERIFY(Action("Indent8Menu")->isChecked());
    }

    void openFormatUndoRedo() {
        const QString source = Write("src/Unit1.pas", kSource);
        // No answer queued, so the dialog is cancelled: no file name and no working copy.
        Trigger("OpenMenu");  // cancelled: nothing happens
        QCOMPARE(window_->OpenedFileName(), QString());
        QVERIFY(!QFile::exists(WorkingCopy()));

        Open(source);
        // The filter is passed as description|pattern pairs joined by '|'.
        QCOMPARE(desktop_->openFilters.last(),
                 QStringLiteral("Pascal Files (*.pas)|*.pas|All Files (*.*)|*.*"));
        // Opening moves the current directory to the file's folder.
        QVERIFY(SamePath(QDir::currentPath(), Path("src")));
        QVERIFY(SamePath(window_->OpenedFileName(), source));
        QCOMPARE(window_->StatusText(), QStringLiteral("文件: ") + window_->OpenedFileName());
        // Right after opening, the working copy beside the file holds the original bytes
        // unchanged.
        QCOMPARE(ReadBytes(Path("src/~$QuillmarkTemp")), kSource);
        const QString opened = Editor()->SourceText();
        QCOMPARE(opened, Decoded(kSource));

        // Cursor placed away from the start so the undo and redo checks below can tell whether the
        // edit left a selection.
        Editor()->setCursorPosition(3, 0);
        Trigger("FormatMenu");
        const QByteArray formatted = ReadBytes(WorkingCopy());
        QVERIFY(formatted != kSource);
        QCOMPARE(Editor()->SourceText(), Decoded(formatted));
        QCOMPARE(desktop_->messages.size(), 1);
        QCOMPARE(desktop_->messages[0].status, QStringLiteral("格式化完毕!"));

        Trigger("UndoMenu");  // one step takes the whole edit back
        QCOMPARE(Editor()->SourceText(), opened);
        QVERIFY(!Editor()->hasSelectedText());
        // Undo changes only the editor; the working copy keeps the formatted bytes.
        QCOMPARE(ReadBytes(WorkingCopy()), formatted);
        Trigger("RedoMenu");
        QCOMPARE(Editor()->SourceText(), Decoded(formatted));
        QVERIFY(!Editor()->hasSelectedText());

        // A second Format starts from the first one's result.
        Trigger("FormatMenu");
        QCOMPARE(calls_.size(), 2);
        // The second run's input is the first result, again converted to UTF-8.
        QCOMPARE(calls_[1].input, Decoded(formatted).toUtf8());
    }

    // Text typed in the editor is written to the working copy before formatting, so the engine
    // sees the edit.
    void typedEditsAreFormatted() {
        Open(Write("Unit1.pas", kSource));
        Editor()->setCursorPosition(0, 0);
        Type(QStringLiteral("{typed}"));
        Trigger("FormatMenu");
        QCOMPARE(calls_.size(), 1);
        QVERIFY(calls_.first().input.startsWith("{typed}unit Unit1;"));
        QVERIFY(ReadBytes(WorkingCopy()).contains("{typed}"));
        QCOMPARE(Editor()->SourceText(), Decoded(ReadBytes(WorkingCopy())));
    }

    void failedRunKeepsTheText() {
        QTemporaryDir storeDir;
        QFile store(storeDir.filePath(QStringLiteral("bad.reg")));
        QVERIFY(store.open(QIODevice::WriteOnly));
        // A settings store with this content makes the run fail; the test only relies on the
        // failure.
        store.write("[HKEY_CURRENT_USER\\Software\\Returns]\n\"MaxLineLength\"=dword:00000050\n");
        store.close();
        // The good store is put back straight after the run, before any QCOMPARE that might return
        // early and leave the bad store for later tests.
        const QByteArray goodStore = qgetenv("QUILLMARK_SETTINGS");
        qputenv("QUILLMARK_SETTINGS", store.fileName().toLocal8Bit());
        Open(Write("Unit1.pas", kSource));
        const QString before = Editor()->SourceText();
        Trigger("FormatMenu");
        qputenv("QUILLMARK_SETTINGS", goodStore);
        QCOMPARE(desktop_->messages.size(), 1);
        QCOMPARE(desktop_->messages[0].text, QStringLiteral("发现未知错误，格式化失败！"));
        // On failure the status keeps the in-progress text instead of the done text.
        QCOMPARE(desktop_->messages[0].status, kFormattingStatus);
        QCOMPARE(window_->StatusText(), kFormattingStatus);
        // A failed run leaves the editor text as it was.
        QCOMPARE(Editor()->SourceText(), before);
    }

    // The engine's own messages appear in the window's message boxes.
    void engineMessagesReachTheMessageBoxes() {
        // Three unmatched "end;" lines make the engine report a nesting problem while the run
        // still completes.
        Open(Write("Broken.pas", "end;\r\nend;\r\nend;\r\n"));
        Trigger("FormatMenu");
        const QStringList texts = desktop_->MessageTexts();
        // The failure message lists all recorded texts to show what did arrive.
        QVERIFY2(texts.size() >= 2 && texts.first().contains(QStringLiteral("Nesting level")),
                 qPrintable(texts.join(u'\n')));
        // The done message still comes last, after the engine's own messages.
        QCOMPARE(texts.last(), QStringLiteral("搞定！呵呵…… :)"));
    }

    void openAndSaveKeepEveryByte_data() {
        // Raw file bytes, the text the editor must show, and the code page caption the window must
        // pick.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");  // the editor's text
        QTest::addColumn<QString>("codePage");
        // The byte order mark stays in the editor as U+FEFF, so saving writes it back.
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray("\xEF\xBB\xBFunit A; { \xE4\xBD\xA0\xE5\xA5\xBD }\r\nend.\r\n")
            << QStringLiteral("\uFEFFunit A; { 你好 }\r\nend.\r\n") << "UTF-8";
        QTest::newRow("GBK") << QByteArray(
                                    "unit A; { \xD5\xE2\xCA\xC7\xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD"
                                    "\xA3\xBA\xBC\xC6\xCB\xE3\xD7\xDC\xBA\xCD }\r\nend.\r\n")
                             << QStringLiteral("unit A; { 这是中文注释：计算总和 }\r\nend.\r\n")
                             << "GB18030 (简体中文 GBK)";
        // B0 7D: the second byte is '}'.
        QTest::newRow("GBK with '}' as a second byte")
            << QByteArray("{ \xB0\x7D }") << QStringLiteral("{ 皚 }") << "GB18030 (简体中文 GBK)";
        // A character outside the Basic Multilingual Plane must decode to a single code point.
        QTest::newRow("GB18030 four-byte character")
            << QByteArray("{ \x94\x39\xFC\x36 }") << QStringLiteral("{ \U0001F600 }")
            << "GB18030 (简体中文 GBK)";
        // The undecodable byte shows as U+FFFD, yet saving the unedited file must still write the
        // original bytes.
        QTest::newRow("byte that does not decode")
            << QByteArray("{ \xC4\xE3 \x80 }") << QStringLiteral("{ 你 \uFFFD }")
            << "GB18030 (简体中文 GBK)";
        // NUL and bare line feeds survive both reading and writing unchanged.
        QTest::newRow("NUL and lone LF")
            << QByteArray("unit A;\n{ a") + QByteArray(1, '\0') + QByteArray("b }\nend.")
            << QStringLiteral("unit A;\n{ a") + QChar(0) + QStringLiteral("b }\nend.") << "UTF-8";
        // A bare carriage return and a file without a final line break are kept as they are.
        QTest::newRow("lone CR, no final break")
            << QByteArray("unit A;\rend.") << QStringLiteral("unit A;\rend.") << "UTF-8";
    }

    void openAndSaveKeepEveryByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QString, codePage);
        const QString file = Write("A.pas", bytes);
        Open(file);
        QCOMPARE(Editor()->SourceText(), shown);
        // The panel shows the code page picked at open, prefixed by its label.
        QCOMPARE(Widget<QLabel>("CodePagePanel")->text(), QStringLiteral("编码: ") + codePage);
        Trigger("SaveMenu");
        // Save asks one question; FakeDesktop answers yes by default, so the file is written.
        QCOMPARE(desktop_->confirmations.size(), 1);
        QCOMPARE(ReadBytes(file), bytes);
        // Undo after Format and Save gives the bytes back too.
        Trigger("FormatMenu");
        Trigger("UndoMenu");
        Trigger("SaveMenu");
        QCOMPARE(ReadBytes(file), bytes);
    }

    // A GBK file is saved in GB18030, so committed Chinese, a euro sign and a character outside
    // the Basic Multilingual Plane are written as GB18030 bytes after the untouched first line.
    void typedChineseIsSavedInGb18030() {
        const QString file = Write("A.pas", "{ \xC4\xE3 }\r\n");
        Open(file);
        Editor()->setCursorPosition(1, 0);
        Commit(QStringLiteral("中文€\U0001F600"));
        Trigger("SaveMenu");
        QCOMPARE(ReadBytes(file),
                 QByteArray("{ \xC4\xE3 }\r\n\xD6\xD0\xCE\xC4\xA2\xE3\x94\x39\xFC\x36"));
    }

    // A character the code page cannot hold, or a line with bytes that did not decode, stops
    // Save and Save As before anything is asked or written; choosing UTF-8 for the edited text
    // then saves it.
    void unsavableTextIsReported_data() {
        // A row with an empty code page item keeps the one picked at open.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("codePageItem");  // chosen after opening; "" for none
        QTest::addColumn<QString>("typed");         // at the start of the second line
        QTest::addColumn<QString>("message");
        QTest::newRow("Korean in Big5")
            << QByteArray("{ \xA4\xA4\xA4\xE5 }\r\nend.") << "CodePage3Menu"
            << "한"
            << "不能保存：第2行的字符“한”（U+D55C）无法用 Big5 (繁体中文) 编码保存；请在“编码”"
               "菜单中选择其他编码（如 UTF-8）。";
        QTest::newRow("emoji in Latin-1")
            << QByteArray("{ caf\xE9 }\r\nend.") << "CodePage4Menu"
            << "\U0001F600"
            << "不能保存：第2行的字符“\U0001F600”（U+1F600）无法用 Latin-1 (西欧 ISO 8859-1) "
               "编码保存；请在“编码”菜单中选择其他编码（如 UTF-8）。";
        QTest::newRow("bytes that did not decode")
            << QByteArray("{ ok }\r\nend. { \x80 }") << ""
            << "x"
            << "不能保存：第2行有读取时无法解码的字节（显示为“\uFFFD”），"
               "保存会丢失它们；请在“编码”菜单中选择正确的编码重新打开。";
    }

    void unsavableTextIsReported() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, codePageItem);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QString file = Write("A.pas", bytes);
        Open(file);
        // Switching code page right after opening asks nothing, because nothing has been edited
        // yet.
        if (!codePageItem.isEmpty()) Trigger(codePageItem.toLatin1().constData());
        Editor()->setCursorPosition(1, 0);
        Editor()->insert(typed);
        // Both Save and Save As must be refused with the same message, before any question or
        // dialog.
        Trigger("SaveMenu");
        desktop_->saveAnswers << Path("Copy.pas");
        Trigger("SaveAsMenu");
        QCOMPARE(desktop_->MessageTexts(), QStringList(2, message));
        QVERIFY(desktop_->confirmations.isEmpty());
        // The queued Save As answer is still there, so the save dialog was never shown.
        QCOMPARE(desktop_->saveAnswers.size(), 1);  // the dialog never came up
        QCOMPARE(ReadBytes(file), bytes);
        QVERIFY(!QFile::exists(Path("Copy.pas")));

        // Keep the edits and save them as UTF-8.
        const QString text = Editor()->SourceText();
        // Answering No to the reread question keeps the edited text and changes only the code
        // page.
        desktop_->confirmAnswer = false;
        Trigger("CodePage1Menu");
        QCOMPARE(desktop_->confirmations.size(), 1);
        QCOMPARE(Editor()->SourceText(), text);
        QCOMPARE(Widget<QLabel>("CodePagePanel")->text(), QStringLiteral("编码: UTF-8"));
        desktop_->confirmAnswer = true;
        desktop_->messages.clear();
        Trigger("SaveMenu");
        // With undecoded bytes, switching to UTF-8 still leaves the line unsavable; otherwise the
        // file gets the edited text as UTF-8.
        if (codePageItem.isEmpty()) {  // the lost bytes still cannot be written
            QCOMPARE(desktop_->messages.size(), 1);
            QCOMPARE(ReadBytes(file), bytes);
        } else {
            QVERIFY(desktop_->messages.isEmpty());
            QCOMPARE(ReadBytes(file), text.toUtf8());
        }
    }

    // Each code page item re-reads the same bytes in that code page; the working copy is never
    // rewritten by these switches.
    void reopenInAnotherCodePage() {
        const QByteArray bytes("{ \xC4\xE3\xBA\xC3 }");
        const QString file = Write("A.pas", bytes);
        Open(file);
        auto* panel = Widget<QLabel>("CodePagePanel");
        QCOMPARE(panel->text(), QStringLiteral("编码: GB18030 (简体中文 GBK)"));
        QVERIFY(Action("CodePage2Menu")->isChecked());

        const struct {
            const char* item;
            QString text, caption;
        } steps[] = {
            {"CodePage3Menu", QStringLiteral("{ 斕疑 }"), QStringLiteral("Big5 (繁体中文)")},
            {"CodePage4Menu", QStringLiteral("{ \u00C4\u00E3\u00BA\u00C3 }"),
             QStringLiteral("Latin-1 (西欧 ISO 8859-1)")},
            {"CodePage1Menu", QStringLiteral("{ \uFFFD\uFFFD\uFFFD\uFFFD }"),
             QStringLiteral("UTF-8")},
            {"CodePage2Menu", QStringLiteral("{ 你好 }"), QStringLiteral("GB18030 (简体中文 GBK)")},
        };
        for (const auto& step : steps) {
            Trigger(step.item);
            QCOMPARE(Editor()->SourceText(), step.text);
            QCOMPARE(panel->text(), QStringLiteral("编码: ") + step.caption);
            QVERIFY(Action(step.item)->isChecked());
            QCOMPARE(ReadBytes(WorkingCopy()), bytes);
        }
        // Switching with no edits asks nothing.
        QVERIFY(desktop_->confirmations.isEmpty());  // nothing was edited

        // Edited text: Yes reads the file again and the edits go.
        Type(QStringLiteral("x"));
        // FakeDesktop's default answer is yes, so the file is read again in Big5 and the typed
        // character is gone.
        Trigger("CodePage3Menu");
        QCOMPARE(desktop_->confirmations.size(), 1);
        QCOMPARE(Editor()->SourceText(), QStringLiteral("{ 斕疑 }"));
        Trigger("SaveMenu");
        // Saving after the reread writes the original bytes, proving the edit was dropped.
        QCOMPARE(ReadBytes(file), bytes);
    }

    // A locale's code page that the menu does not offer is used, shown and gets an item.
    void localeCodePageOutsideTheMenu() {
        // Set before opening, so the file is decoded with this locale code page.
        window_->SetLocaleCodePage("EUC-KR");
        Open(Write("A.pas", "{ \xC7\xD1 }"));
        QCOMPARE(Editor()->SourceText(), QStringLiteral("{ 한 }"));
        QCOMPARE(Widget<QLabel>("CodePagePanel")->text(), QStringLiteral("编码: EUC-KR"));
        // The added item is the fifth in the code page menu and starts checked.
        QVERIFY(Action("CodePage5Menu")->isChecked());
        Trigger("CodePage2Menu");
        Trigger("CodePage5Menu");
        QCOMPARE(Editor()->SourceText(), QStringLiteral("{ 한 }"));
        // Switching away and back reuses the added item instead of adding another.
        QCOMPARE(Widget<QMenu>("CodePageMenu")->actions().size(), 5);
    }

    // The engine gets UTF-8: a GBK second byte that is '}' cannot end a comment early, and the
    // Chinese in comments and strings comes back as the same GBK bytes in the same places.
    void formattingAGbkFile() {
        // { 这是中文注释：计算总和 皚 BEGIN }  S:='合计：'; in GBK
        const QByteArray comment =
            "{ \xD5\xE2\xCA\xC7\xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\xA3\xBA"
            "\xBC\xC6\xCB\xE3\xD7\xDC\xBA\xCD \xB0\x7D BEGIN }";
        // A GBK string literal, checked below to come back byte for byte inside the formatted
        // line.
        const QByteArray string = "'\xBA\xCF\xBC\xC6\xA3\xBA'";
        const QString file =
            Write("A.pas",
                  "unit A;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nprocedure P;\r\nvar "
                  "S: string;\r\nbegin\r\n" +
                      comment + "\r\nS:=" + string + ";\r\nend;\r\n\r\nend.\r\n");
        Open(file);
        Trigger("FormatMenu");
        QCOMPARE(calls_.size(), 1);
        // Types start capitalised and reserved words lower case (the start-up Type and Case
        // choices), so "string" becomes "String" while "var" and "begin" stay lower.
        const QString expected = QStringLiteral(
            "unit A;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nprocedure P;\r\nvar\r\n  S: "
            "String;\r\nbegin\r\n  { 这是中文注释：计算总和 皚 BEGIN }\r\n  S := '合计：';\r\n"
            "end;\r\n\r\nend.\r\n");
        QCOMPARE(Editor()->SourceText(), expected);
        const QByteArray gbk = EncodeText(expected, kGb18030);
        // The comment and the string literal keep their exact GBK bytes and only gain indentation
        // and spacing.
        QVERIFY(gbk.contains("\r\n  " + comment + "\r\n  S := " + string + ";\r\n"));
        // After formatting, the working copy is back in the file's code page.
        QCOMPARE(ReadBytes(WorkingCopy()), gbk);
        Trigger("SaveMenu");
        QCOMPARE(ReadBytes(file), gbk);
        // Formatting and saving do not change the chosen code page.
        QCOMPARE(Widget<QLabel>("CodePagePanel")->text(),
                 QStringLiteral("编码: GB18030 (简体中文 GBK)"));
    }

    // A result that is not UTF-8 (a character cut in two) is not shown: saving it would write
    // U+FFFD in place of the character.
    void brokenCharacterInTheResultIsRefused() {
        // Replaces the window with one whose format entry writes a truncated UTF-8 sequence and
        // reports success; the old window is destroyed by the assignment and calls_ records
        // nothing.
        window_ = std::make_unique<TMainForm>(
            *desktop_, [](const std::string& name, const TFormatOptions&) {
                WriteFileBytes(QString::fromStdString(name), "{ \xE4\xBD }");
                return true;
            });
        // The new window needs the locale set again, like the one built in init.
        window_->SetLocaleCodePage("UTF-8");
        Open(Write("A.pas", "{ \xC4\xE3 }"));
        Trigger("FormatMenu");
        QCOMPARE(desktop_->MessageTexts(),
                 QStringList{"格式化结果不是有效的 UTF-8 文本，未作改动。"});
        // The editor keeps the text decoded at open, so no replacement character can reach a later
        // Save.
        QCOMPARE(Editor()->SourceText(), QStringLiteral("{ 你 }"));
    }

    // Format marks the lines it changed until the text next changes.
    void changedLinesAreMarked() {
        const QByteArray tidy =
            "unit A;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nprocedure P;\r\nbegin\r\n"
            "  X := 1;\r\n  Y := 2;\r\n  Z := 3;\r\nend;\r\n\r\nend.\r\n";
        // Lines 8 and 10 (from 0) are not as Format leaves them.
        QByteArray untidy = tidy;
        untidy.replace("  X := 1;", "X:=1;").replace("  Z := 3;", "    Z:=3;");
        Open(Write("A.pas", untidy));
        Trigger("FormatMenu");
        QCOMPARE(Editor()->SourceText(), QString::fromLatin1(tidy));
        QCOMPARE(Editor()->MarkedLines(), (QList<int>{8, 10}));
        Editor()->setCursorPosition(0, 0);
        // Any typed change clears every mark.
        Type(QStringLiteral(" "));
        QCOMPARE(Editor()->MarkedLines(), QList<int>());

        // Reopen reads the untidy file again, since nothing was saved.
        Trigger("ReopenMenu");
        Trigger("FormatMenu");
        QCOMPARE(Editor()->MarkedLines(), (QList<int>{8, 10}));
        // Undoing the format clears the marks and restores the untidy text.
        Trigger("UndoMenu");
        QCOMPARE(Editor()->MarkedLines(), QList<int>());
        QCOMPARE(Editor()->SourceText(), QString::fromLatin1(untidy));
    }

    void saveAsksAndSaveAsWritesElsewhere() {
        // Save with nothing opened asks nothing.
        Trigger("SaveMenu");  // nothing opened
        QVERIFY(desktop_->confirmations.isEmpty());

        const QString source = Write("src/Unit1.pas", kSource);
        Open(source);
        Editor()->setCursorPosition(0, 0);
        Type(QStringLiteral("{edit}"));
        // Answering No leaves the file untouched.
        desktop_->confirmAnswer = false;
        Trigger("SaveMenu");
        QCOMPARE(desktop_->confirmations,
                 QStringList{QStringLiteral("提问|你确定要保存Unit1.pas吗？ ")});
        QCOMPARE(ReadBytes(source), kSource);
        desktop_->confirmAnswer = true;
        Trigger("SaveMenu");
        // After Yes the file holds the edited text; the prefix is ASCII, so it comes before the
        // original bytes unchanged.
        QCOMPARE(ReadBytes(source), "{edit}" + kSource);

        const QString copy = Path("src/Copy.pas");
        // No answer queued, so the save dialog is cancelled and nothing is written.
        Trigger("SaveAsMenu");  // cancelled
        QVERIFY(!QFile::exists(copy));
        desktop_->saveAnswers << copy;
        Trigger("SaveAsMenu");
        QCOMPARE(desktop_->saveFilters.last(),
                 QStringLiteral("Pascal Files (*.pas; *.dpr; *.dpk)|*.pas;*.dpr;*.dpk|"
                                "All Files (*.*)|*.*"));
        // The dialog's default suffix is "pas", given without the dot.
        QCOMPARE(desktop_->saveSuffixes.last(), QStringLiteral("pas"));
        QCOMPARE(ReadBytes(copy), "{edit}" + kSource);

        Type(QStringLiteral("{more}"));
        // After Save As, Save still writes to the opened file, not to the copy.
        Trigger("SaveMenu");
        QCOMPARE(ReadBytes(source), "{edit}{more}" + kSource);
        QCOMPARE(ReadBytes(copy), "{edit}" + kSource);
        QVERIFY(SamePath(window_->OpenedFileName(), source));
    }

    void reopenReadsTheFileAgain() {
        // Reopen with nothing opened does nothing: no working copy and no status text.
        Trigger("ReopenMenu");  // nothing opened
        QVERIFY(!QFile::exists(WorkingCopy()));
        QCOMPARE(window_->StatusText(), QString());

        const QString source = Write("Unit1.pas", kSource);
        Open(source);
        Write("Unit1.pas", "unit Changed;\r\nend.\r\n");
        // The panel is cleared first so the status check below proves Reopen set it again.
        Widget<QLabel>("StatusPanel0")->clear();
        Trigger("ReopenMenu");
        QCOMPARE(Editor()->SourceText(), QStringLiteral("unit Changed;\r\nend.\r\n"));
        QCOMPARE(ReadBytes(WorkingCopy()), QByteArray("unit Changed;\r\nend.\r\n"));
        QCOMPARE(window_->StatusText(), QStringLiteral("文件: ") + window_->OpenedFileName());

        QFile::remove(source);
        // A missing file on Reopen shows no message and keeps the editor text.
        Trigger("ReopenMenu");  // the file is gone: nothing happens
        QCOMPARE(Editor()->SourceText(), QStringLiteral("unit Changed;\r\nend.\r\n"));
        QVERIFY(desktop_->messages.isEmpty());
    }

    void openingAMissingFileShowsTheError() {
        // The fake dialog returns a file that does not exist; the error message must name it.
        Open(Path("Gone.pas"));
        QCOMPARE(desktop_->messages.size(), 1);
        QVERIFY(desktop_->messages[0].text.contains(QStringLiteral("Gone.pas")));
        // The window still keeps the chosen name, whose folder is the test folder, but makes no
        // working copy.
        QVERIFY(SamePath(QFileInfo(window_->OpenedFileName()).absolutePath(), dir_->path()));
        QVERIFY(!QFile::exists(WorkingCopy()));
    }

    void quitLeavesTheWorkingCopyAndClosingRemovesIt() {
        Open(Write("src/Unit1.pas", kSource));
        const QString copy = Path("src/~$QuillmarkTemp");
        window_->show();
        // Quit goes through the desktop, which only counts it, so the window stays open and the
        // copy stays.
        Trigger("QuitMenu");
        QCOMPARE(desktop_->quits, 1);
        QVERIFY(window_->isVisible());
        QVERIFY(QFile::exists(copy));

        // Save As into another folder makes that folder current: Format looks for a working
        // copy there.
        QDir().mkpath(Path("out"));
        desktop_->saveAnswers << Path("out/Unit1.pas");
        Trigger("SaveAsMenu");
        QVERIFY(SamePath(QDir::currentPath(), Path("out")));
        Trigger("FormatMenu");
        QCOMPARE(desktop_->MessageTexts(), QStringList{"请打开一个源代码文件!"});

        // Closing removes the copy in the current folder and the one this window made.
        Write("out/~$QuillmarkTemp", "left by an earlier run");
        // close() returns true here, so closing went ahead without being refused.
        QVERIFY(window_->close());
        QVERIFY(!QFile::exists(Path("out/~$QuillmarkTemp")));
        QVERIFY(!QFile::exists(copy));
        // Closing removes only working copies, never the source file.
        QVERIFY(QFile::exists(Path("src/Unit1.pas")));
    }

    void wordWrapAndToggleButtons() {
        auto* wrapButton = Widget<QToolButton>("WrapBtn");
        // The menu item switches the editor to word wrap and keeps the toolbar button in step.
        Trigger("WrapMenu");
        QCOMPARE(Editor()->wrapMode(), QsciScintilla::WrapWord);
        QVERIFY(Action("WrapMenu")->isChecked());
        QVERIFY(wrapButton->isChecked());
        // Toggling wrap leaves the status text alone.
        QCOMPARE(window_->StatusText(), QString());
        // Clicking the button switches back and unchecks the menu item.
        QTest::mouseClick(wrapButton, Qt::LeftButton);
        QCOMPARE(Editor()->wrapMode(), QsciScintilla::WrapNone);
        QVERIFY(!Action("WrapMenu")->isChecked());
        QVERIFY(!wrapButton->isChecked());

        // The Align button and menu item share one state in both directions.
        QTest::mouseClick(Widget<QToolButton>("AlignBtn"), Qt::LeftButton);
        QVERIFY(!Action("AlignMenu")->isChecked());
        Trigger("AlignMenu");
        QVERIFY(Widget<QToolButton>("AlignBtn")->isChecked());
    }

    void editorStyles() {
        // The tests run with a font set-up whose "monospace" is proportional: make sure it
        // took, or a fixed-pitch result below could be the machine's luck.
        if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
            QVERIFY(!QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch());
        // Both styles change this one lexer in place, so the checks read it after each switch.
        QsciLexerPascal* lexer = Editor()->PascalLexer();
        // Checks default font size, that the chosen font is really fixed pitch, whether the paper
        // is dark, and that keywords have their own colour.
        auto check = [&](int points, bool darkPaper) {
            const QFont font = lexer->font(QsciLexerPascal::Default);
            QCOMPARE(font.pointSize(), points);
            QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
            QCOMPARE(lexer->paper(QsciLexerPascal::Default).lightness() < 128, darkPaper);
            QVERIFY(lexer->color(QsciLexerPascal::Keyword) !=
                    lexer->color(QsciLexerPascal::Default));
        };
        // MS Visual Studio style at start: 12 points on light paper.
        check(12, false);
        const QColor msKeyword = lexer->color(QsciLexerPascal::Keyword);
        Trigger("BorlandMenu");
        QVERIFY(Action("BorlandMenu")->isChecked() && !Action("MsMenu")->isChecked());
        // Borland Delphi style: 10 points on dark paper, with a keyword colour different from the
        // MS one.
        check(10, true);
        QVERIFY(lexer->color(QsciLexerPascal::Keyword) != msKeyword);
        Trigger("MsMenu");
        check(12, false);
    }

    // Menu shortcuts work while the editor has the keyboard focus.
    void shortcutsReachTheCommands_data() {
        QTest::addColumn<QString>("item");
        for (const Item& top : MainMenu())
            for (const Item& item : top.children)
                if (*item.shortcut) QTest::newRow(item.shortcut) << item.name;
    }

    void shortcutsReachTheCommands() {
        QFETCH(QString, item);
        window_->show();
        window_->activateWindow();
        // Shortcuts are delivered only to the active window, so the test waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Editor()->setFocus();
        QAction* action = Action(item.toLatin1().constData());
        QSignalSpy triggered(action, &QAction::triggered);
        // The key sequence goes to the focused editor; the action must fire exactly once, so the
        // editor neither swallows the keys nor handles them alongside.
        QTest::keySequence(Editor(), action->shortcut());
        QCOMPARE(triggered.count(), 1);
    }

    void aboutHomepageAndEmail() {
        QStringList shown;
        // The fake hands each modal dialog to this hook; the class name and title are recorded
        // instead of running it.
        desktop_->onModal = [&](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className()) + u' ' +
                         dialog.windowTitle();
        };
        Trigger("AboutMenu");
        QTest::mouseClick(Widget<QToolButton>("InfoBtn"), Qt::LeftButton);
        // The menu item and the toolbar button both bring up the same about dialog.
        QCOMPARE(shown, QStringList(2, QStringLiteral("qm::TAboutForm 关于...")));

        Trigger("HomepageMenu");
        Trigger("EmailMenu");
        // Both addresses go through the desktop, which records them in order.
        QCOMPARE(desktop_->addresses.size(), 2);
        QCOMPARE(desktop_->addresses[0], QUrl(TMainForm::kHomePage));
        QCOMPARE(desktop_->addresses[1].scheme(), QStringLiteral("mailto"));
        // The e-mail item opens a mailto address whose path is the window's address.
        QCOMPARE(desktop_->addresses[1].path(), TMainForm::kEmailAddress);
    }
};

// Creates the application and runs each private slot as a test; the moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
