// The folder run: the preview, the run and its backups, cancelling and the questions, on a small
// tree in a temporary folder, with the dialogs answered by FakeDesktop.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <memory>

#include "FakeDesktop.h"
#include "FolderRun.h"
#include "Main.h"
#include "convert/MemoryConverter.h"
#include "settings/Settings.h"

using namespace qm;
using qm::test::FakeDesktop;

namespace {

// Unformatted source. It is stored as messy.pas and notes.txt, and its formatted form is stored as
// clean.pp.
const QByteArray kMessy =
    "program Messy;\nvar x:integer;\nbegin\nif x>0 then x:=1 else x:=2;\nend.\n";
// A one-line unit in sub/ that formatting would change.
const QByteArray kDeep = "UNIT Deep; INTERFACE IMPLEMENTATION PROCEDURE P; BEGIN END; END.\n";
// More tokens than the store below allows.
const QByteArray kBig =
    "program Big;\nbegin\n" + QByteArray("x := x + 1;\n").repeated(40) + "end.\n";

// The tree's own store: the backup mode under test and a token limit the big file exceeds.
QByteArray Store(int backupMode) {
    // A registry-style store. The tests show that BackupMode 0 writes in place, 1 keeps a .bak,
    // and 2 writes a .out beside the source.
    return "[HKEY_CURRENT_USER\\Software\\File]\n\"BackupMode\"=\"" +
           QByteArray::number(backupMode) + "\"\n\"MaxTokens\"=\"100\"\n";
}

QByteArray ReadBytes(const QString& name) {
    QFile file(name);
    // A missing file reads as "<missing>" rather than as empty, so it cannot match an expected
    // empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below a folder with its bytes and modification time.
std::map<QString, QString> Snapshot(const QString& root) {
    std::map<QString, QString> files;
    // The value holds the bytes in base64 together with the modification time in milliseconds, so
    // a rewrite with the same bytes still shows as a change.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] =
            QString::fromLatin1(ReadBytes(path).toBase64()) + u' ' +
            QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    return files;
}

// Each row is "name|state" from the FileList columns, in the order the list shows them.
QStringList Rows(const TFolderRunDialog& dialog) {
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("FileList"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << item->text(0) + u'|' + item->text(1);
    }
    return rows;
}

QPushButton* Button(const QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    // qFatal ends the whole run, not just the current test.
    if (!button) qFatal("no button %s", name);
    return button;
}

bool WaitFor(QObject* dialog, const char* signal) {
    QSignalSpy spy(dialog, signal);
    // The spy only sees signals emitted after it exists, which is while wait runs the event loop.
    // The wait gives up after 20 seconds and returns false.
    return spy.wait(20000);
}

}  // namespace

class FolderRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;
    // dir_ and desktop_ are made anew for each test in init, while settings_ lasts for the whole
    // run.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<FakeDesktop> desktop_;

    QString Path(const QString& name) const { return dir_->filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const {
        // Parent folders are made first, so names such as "sub/deep.pas" can be written. A short
        // write ends the run.
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }
    // What the memory converter makes of a text with the tree's store and the window's
    // choices, which the folder run must write byte for byte.
    static QByteArray Formatted(const QByteArray& source, const QString& store,
                                const TFormatOptions& options = WindowStartOptions()) {
        // These are the reference bytes: the same store and options go through TMemoryConverter
        // under the name "x.pas". A failed conversion ends the run.
        TSettings settings(QFile::encodeName(store).toStdString());
        ApplyFormatOptions(settings, options);
        TMemoryConverter converter;
        converter.SetSettings(&settings);
        std::string result;
        if (!converter.ConvertText("x.pas", source.toStdString(), result)) qFatal("not formatted");
        return QByteArray::fromStdString(result);
    }
    // messy.pas and sub/deep.pas would change; clean.pp would not; big.pas fails; notes.txt
    // is no Pascal file.
    void MakeTree(int backupMode) {
        Write(QStringLiteral("quillmark.reg"), Store(backupMode));
        Write(QStringLiteral("messy.pas"), kMessy);
        // clean.pp is written already formatted with the same store, so the preview finds nothing
        // to change in it. notes.txt holds the same messy text but is never listed.
        Write(QStringLiteral("clean.pp"), Formatted(kMessy, Path(QStringLiteral("quillmark.reg"))));
        Write(QStringLiteral("big.pas"), kBig);
        Write(QStringLiteral("notes.txt"), kMessy);
        Write(QStringLiteral("sub/deep.pas"), kDeep);
    }
    // Making the dialog starts a preview. Unticking SubfoldersCheck starts another one, which is
    // awaited too, so the returned dialog shows the final list.
    std::unique_ptr<TFolderRunDialog> Previewed(bool subfolders = true) {
        auto dialog =
            std::make_unique<TFolderRunDialog>(*desktop_, WindowStartOptions(), dir_->path());
        if (!WaitFor(dialog.get(), SIGNAL(PreviewFinished()))) qFatal("no preview");
        if (!subfolders) {
            dialog->findChild<QCheckBox*>(QStringLiteral("SubfoldersCheck"))->setChecked(false);
            if (!WaitFor(dialog.get(), SIGNAL(PreviewFinished()))) qFatal("no preview");
        }
        return dialog;
    }

  private slots:
    void initTestCase() {
        QFile store(settings_.filePath(QStringLiteral("settings.reg")));
        QVERIFY(store.open(QIODevice::WriteOnly));
        // Points QUILLMARK_SETTINGS at an empty file that lasts the whole run, before any test
        // builds a window or dialog.
        qputenv("QUILLMARK_SETTINGS", store.fileName().toLocal8Bit());
    }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        desktop_ = std::make_unique<FakeDesktop>();
    }

    void cleanup() {
        desktop_.reset();
        dir_.reset();
    }

    void previewListsWhatWouldChangeAndWritesNothing_data() {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("status");
        // The rows are sorted by path, so big.pas comes first. The states read failed, no change
        // needed and will change. With subfolders, messy.pas and sub/deep.pas would change,
        // clean.pp would not, and big.pas fails; without subfolders, deep.pas drops out of both
        // the list and the count.
        const QStringList top = {"big.pas|无法处理", "clean.pp|无需修改", "messy.pas|将被修改"};
        QTest::newRow("with subfolders")
            << true << (top + QStringList{"sub/deep.pas|将被修改"})
            << QStringLiteral("2 个文件将被修改，1 个无需修改，1 个无法处理。");
        QTest::newRow("without") << false << top
                                 << QStringLiteral(
                                        "1 个文件将被修改，1 个无需修改，1 个无法处理。");
    }
    void previewListsWhatWouldChangeAndWritesNothing() {
        QFETCH(bool, subfolders);
        QFETCH(QStringList, rows);
        QFETCH(QString, status);
        MakeTree(0);
        const auto before = Snapshot(dir_->path());
        auto dialog = Previewed(subfolders);
        QCOMPARE(Rows(*dialog), rows);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text(), status);
        // Since the rows are sorted, front() is big.pas; its reason must name the limit and fit on
        // one line.
        const TFolderFile& big = dialog->Job().Files().front();
        QVERIFY2(big.reason.contains(QStringLiteral("more than 100")), qPrintable(big.reason));
        QVERIFY(!big.reason.contains(u'\n'));
        QVERIFY(Button(*dialog, "FormatBtn")->isEnabled());
        QVERIFY(!Button(*dialog, "CancelBtn")->isEnabled());
        // Comparing modification times as well as bytes shows that the preview wrote nothing at
        // all.
        QCOMPARE(Snapshot(dir_->path()), before);
    }

    // A store that cannot be read fails its own folder, saying where, and nothing else.
    void aBadStoreFailsItsFolderOnly() {
        MakeTree(0);
        Write(QStringLiteral("sub/quillmark.reg"),
              "[HKEY_CURRENT_USER\\Software\\Returns]\n\"MaxLineLength\"=dword:zz\n");
        auto dialog = Previewed();
        QCOMPARE(Rows(*dialog), (QStringList{"big.pas|无法处理", "clean.pp|无需修改",
                                             "messy.pas|将被修改", "sub|无法处理"}));
        const QString reason = dialog->Job().Files().back().reason;
        QVERIFY2(reason.contains(QStringLiteral("sub/quillmark.reg, line 2")), qPrintable(reason));
    }

    // Only the files that would change are written, with the memory converter's bytes, and
    // what is kept follows the store's backup mode.
    void runWritesWhatWouldChangeAsTheStoreSays_data() {
        QTest::addColumn<int>("mode");
        // Mode 1 keeps each original as .bak. Mode 2 writes the result to .out and leaves the
        // source as it was.
        QTest::addColumn<QStringList>("added");  // files the run adds beside the sources
        QTest::newRow("in place") << 0 << QStringList{};
        QTest::newRow("backup") << 1 << QStringList{"messy.bak", "sub/deep.bak"};
        QTest::newRow("separate") << 2 << QStringList{"messy.out", "sub/deep.out"};
    }
    void runWritesWhatWouldChangeAsTheStoreSays() {
        QFETCH(int, mode);
        QFETCH(QStringList, added);
        MakeTree(mode);
        const QString store = Path(QStringLiteral("quillmark.reg"));
        auto before = Snapshot(dir_->path());
        auto dialog = Previewed();
        QSignalSpy written(dialog.get(), SIGNAL(FileWritten(int, int)));
        Button(*dialog, "FormatBtn")->click();
        QVERIFY(WaitFor(dialog.get(), SIGNAL(RunFinished())));

        // Each written file emits FileWritten once with (done, total); two files would change, so
        // the last signal is {2, 2}.
        QCOMPARE(written.size(), 2);
        QCOMPARE(written.last(), (QList<QVariant>{2, 2}));
        auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("Progress"));
        QCOMPARE(progress->value(), progress->maximum());
        const QString formattedAt = mode == 2 ? QStringLiteral("%1.out") : QStringLiteral("%1.pas");
        QCOMPARE(ReadBytes(Path(formattedAt.arg("messy"))), Formatted(kMessy, store));
        QCOMPARE(ReadBytes(Path(formattedAt.arg("sub/deep"))), Formatted(kDeep, store));
        if (mode == 1) {
            QCOMPARE(ReadBytes(Path(QStringLiteral("messy.bak"))), kMessy);
            QCOMPARE(ReadBytes(Path(QStringLiteral("sub/deep.bak"))), kDeep);
        }
        // Everything else is as it was, the files that need no change untouched.
        auto after = Snapshot(dir_->path());
        for (const QString& name : added)
            QVERIFY2(after.erase(name) == 1, qPrintable(name));
        // In modes 0 and 1 the sources are rewritten, so they drop out of both snapshots. In mode
        // 2 they must still match the first snapshot.
        if (mode != 2) {
            for (const char* name : {"messy.pas", "sub/deep.pas"}) {
                after.erase(QLatin1String(name));
                before.erase(QLatin1String(name));
            }
        }
        // Once the added and rewritten files are removed, clean.pp, big.pas, notes.txt and the
        // store must keep both their bytes and their times.
        QCOMPARE(after, before);

        QCOMPARE(Rows(*dialog), (QStringList{"big.pas|无法处理", "clean.pp|无需修改",
                                             "messy.pas|已格式化", "sub/deep.pas|已格式化"}));
        // The first line gives the counts, and each failure adds one line with its name and
        // reason.
        const QStringList summary = dialog->SummaryText().split(u'\n');
        QCOMPARE(summary.size(), 2);
        QCOMPARE(summary[0], QStringLiteral("已格式化 2 个文件，1 个无需修改，1 个失败。"));
        QVERIFY2(summary[1].startsWith(QStringLiteral("big.pas：")), qPrintable(summary[1]));
        QVERIFY(!Button(*dialog, "FormatBtn")->isEnabled());
        QVERIFY(Button(*dialog, "CloseBtn")->isEnabled());
    }

    // Cancel after the first file: the run stops before the next, which stays as it was.
    void cancelStopsBetweenFiles() {
        MakeTree(1);
        auto dialog = Previewed();
        // The slot takes only the first argument, done. messy.pas is written first, so Cancel is
        // clicked before sub/deep.pas.
        connect(dialog.get(), &TFolderRunDialog::FileWritten, dialog.get(), [&dialog](int done) {
            if (done == 1) Button(*dialog, "CancelBtn")->click();
        });
        Button(*dialog, "FormatBtn")->click();
        QVERIFY(WaitFor(dialog.get(), SIGNAL(RunFinished())));
        QCOMPARE(ReadBytes(Path(QStringLiteral("messy.pas"))),
                 Formatted(kMessy, Path(QStringLiteral("quillmark.reg"))));
        QCOMPARE(ReadBytes(Path(QStringLiteral("sub/deep.pas"))), kDeep);
        QVERIFY(!QFile::exists(Path(QStringLiteral("sub/deep.bak"))));
        // One file was written, and the summary reports one file left.
        QCOMPARE(dialog->findChild<QProgressBar*>(QStringLiteral("Progress"))->value(), 1);
        QCOMPARE(dialog->SummaryText().section(u'\n', 0, 0),
                 QStringLiteral(
                     "已格式化 1 个文件，1 个无需修改，1 个失败。已取消，还有 1 个文件未处理。"));
        QVERIFY(!Button(*dialog, "FormatBtn")->isEnabled());
    }

    // An existing backup is the user's to replace; a No or an Abort leaves the files alone.
    void existingBackupIsAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("messyState");
        QTest::addColumn<QString>("deepState");
        const QString failed = QStringLiteral("无法处理"), done = QStringLiteral("已格式化"),
                      waiting = QStringLiteral("将被修改");
        // No fails messy.pas and keeps the old backup, and the run still writes deep.pas. All
        // replaces the backup with the original source. Abort stops the run with both files still
        // waiting.
        QTest::newRow("No") << int(TAnswer::No) << failed << done;
        QTest::newRow("All") << int(TAnswer::All) << done << done;
        QTest::newRow("Abort") << int(TAnswer::Abort) << waiting << waiting;
    }
    void existingBackupIsAskedAbout() {
        QFETCH(int, answer);
        QFETCH(QString, messyState);
        QFETCH(QString, deepState);
        MakeTree(1);
        Write(QStringLiteral("messy.bak"), "old backup");
        desktop_->askAnswer = static_cast<TAnswer>(answer);
        auto dialog = Previewed();
        Button(*dialog, "FormatBtn")->click();
        QVERIFY(WaitFor(dialog.get(), SIGNAL(RunFinished())));
        // Only messy.bak existed beforehand, so exactly one question is asked for every answer.
        QCOMPARE(desktop_->questions.size(), 1);
        QVERIFY2(desktop_->questions[0].contains(QStringLiteral("messy.bak")),
                 qPrintable(desktop_->questions[0]));
        const QStringList rows = Rows(*dialog);
        QCOMPARE(rows[2], QStringLiteral("messy.pas|") + messyState);
        QCOMPARE(rows[3], QStringLiteral("sub/deep.pas|") + deepState);
        // This one flag decides both whether the .bak holds the original bytes and whether
        // messy.pas was rewritten.
        const bool replaced = messyState == QStringLiteral("已格式化");
        QCOMPARE(ReadBytes(Path(QStringLiteral("messy.bak"))), replaced ? kMessy : "old backup");
        QCOMPARE(ReadBytes(Path(QStringLiteral("messy.pas"))) == kMessy, !replaced);
        if (answer == int(TAnswer::Abort))
            QVERIFY(dialog->SummaryText().contains(QStringLiteral("还有 2 个文件未处理")));
    }

    // A file that fails when it is written (here: it grew past the limit after the preview)
    // is left as it was, in every backup mode, and reported.
    void failureWhileWritingKeepsTheFile_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("in place") << 0;
        QTest::newRow("backup") << 1;
    }
    void failureWhileWritingKeepsTheFile() {
        QFETCH(int, mode);
        MakeTree(mode);
        // The preview leaves out subfolders, so only messy.pas would be written; the file then
        // grows past the token limit before Format is clicked.
        auto dialog = Previewed(false);
        Write(QStringLiteral("messy.pas"), kBig);
        Button(*dialog, "FormatBtn")->click();
        QVERIFY(WaitFor(dialog.get(), SIGNAL(RunFinished())));
        QCOMPARE(ReadBytes(Path(QStringLiteral("messy.pas"))), kBig);
        // In mode 1 as well, the failed file leaves no backup behind.
        QVERIFY(!QFile::exists(Path(QStringLiteral("messy.bak"))));
        QCOMPARE(Rows(*dialog)[2], QStringLiteral("messy.pas|无法处理"));
        const QStringList summary = dialog->SummaryText().split(u'\n');
        // Nothing is formatted, clean.pp needs no change, and big.pas and messy.pas fail. So there
        // are three summary lines: the counts, then one line for each failure, with messy.pas
        // last.
        QCOMPARE(summary[0], QStringLiteral("已格式化 0 个文件，1 个无需修改，2 个失败。"));
        QCOMPARE(summary.size(), 3);
        QVERIFY2(summary[2].startsWith(QStringLiteral("messy.pas：")) &&
                     summary[2].contains(QStringLiteral("more than 100")),
                 qPrintable(summary[2]));
    }

    // From the main window: the chosen folder, formatted with the menus' choices.
    void fileMenuRunsTheFolderWithTheMenuChoices() {
        MakeTree(0);
        TMainForm window(*desktop_);
        // Indent 4 makes the menu options differ from WindowStartOptions, which the check below
        // confirms, so a run that ignored the menus would write other bytes.
        window.findChild<QComboBox*>(QStringLiteral("IndentCombo"))
            ->setCurrentText(QStringLiteral("4"));
        desktop_->folderAnswers << dir_->path();
        QString shownFolder;
        // Drives the dialog in place of a modal loop: it waits for the preview, clicks Format and
        // waits for the run to finish. The cast holds because the folder menu shows a
        // TFolderRunDialog.
        desktop_->onModal = [&shownFolder](QDialog& modal) {
            auto& dialog = static_cast<TFolderRunDialog&>(modal);
            shownFolder = dialog.Folder();
            if (!WaitFor(&dialog, SIGNAL(PreviewFinished()))) return;
            Button(dialog, "FormatBtn")->click();
            WaitFor(&dialog, SIGNAL(RunFinished()));
        };
        window.findChild<QAction*>(QStringLiteral("FolderMenu"))->trigger();
        QCOMPARE(desktop_->folderChoices, 1);
        QCOMPARE(shownFolder, dir_->path());
        const QByteArray expected =
            Formatted(kMessy, Path(QStringLiteral("quillmark.reg")), window.MenuOptions(4));
        QVERIFY(expected != Formatted(kMessy, Path(QStringLiteral("quillmark.reg"))));
        QCOMPARE(ReadBytes(Path(QStringLiteral("messy.pas"))), expected);

        // No folder chosen: no dialog.
        window.findChild<QAction*>(QStringLiteral("FolderMenu"))->trigger();
        // The folder answers are used up, so ChooseFolder returns an empty string and no second
        // dialog is run.
        QCOMPARE(desktop_->modalRuns, 1);
    }
};

QTEST_MAIN(FolderRunTest)
#include "FolderRunTest.moc"
