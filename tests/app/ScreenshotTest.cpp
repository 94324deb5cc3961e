// Opens an example, formats it and saves pictures of the window into the build folder, so that
// a person can look at the Chinese menus, the highlighted source, a GBK file's Chinese text and
// the marks Format leaves beside the lines it changed, the settings window with its preview and
// the folder run, held part-way.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "FakeDesktop.h"
#include "FolderRun.h"
#include "Main.h"
#include "SettingsWindow.h"
#include "SourceEditor.h"
#include "SourceText.h"

using namespace qm;

// Each slot builds its own temporary folder, a test::FakeDesktop and the window under test, then
// drives the window only through named actions, buttons and fields, checking results before any
// picture is saved under QUILLMARK_BUILD_DIR. The fake desktop stands in for the system: paths
// queued in openAnswers are what the Open action receives, and onModal is handed a dialog that
// would otherwise run modally. Open must be triggered before Format, since Format works on the
// text loaded into the editor.
class ScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void formattedExample() {
        QTemporaryDir dir;
        // The example is copied into the temporary folder, and only that copy is opened and
        // formatted.
        QVERIFY(QFile::copy(QStringLiteral(QUILLMARK_SOURCE_DIR "/examples/Hello.pas"),
                            dir.filePath(QStringLiteral("Hello.pas"))));
        // The current directory is restored at the end, because the working copy below is looked
        // up in QDir::current().
        const QString start = QDir::currentPath();
        test::FakeDesktop desktop;
        TMainForm window(desktop);
        // Fixing the locale code page keeps the decoding and status texts independent of the
        // machine running the test.
        window.SetLocaleCodePage("UTF-8");
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The answer has to be queued before OpenMenu is triggered, since the open action reads it
        // then.
        desktop.openAnswers << dir.filePath(QStringLiteral("Hello.pas"));
        window.findChild<QAction*>(QStringLiteral("OpenMenu"))->trigger();
        window.findChild<QAction*>(QStringLiteral("FormatMenu"))->trigger();
        QCOMPARE(desktop.MessageTexts(), QStringList{"搞定！呵呵…… :)"});
        QCOMPARE(window.StatusText(), QStringLiteral("格式化完毕!"));
        // The working copy is stored as GB18030 bytes, so decoding it with kGb18030 must give
        // exactly the editor's text.
        QFile copy(QDir::current().filePath(TMainForm::kWorkingCopyName));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(window.Editor()->SourceText(), DecodeSource(copy.readAll(), kGb18030).text);
        // The short wait lets pending repaints finish before the window is grabbed.
        QTest::qWait(200);

        const QString folder = QStringLiteral(QUILLMARK_BUILD_DIR);
        // The picture is kept as a QImage so the popup menu can be painted onto it later.
        QImage shot = window.grab().toImage();
        QVERIFY(shot.save(folder + QStringLiteral("/quillmark-gui-window.png")));

        // The options menu, opened under its title and painted over the window's picture.
        QMenu* options = window.findChild<QMenu*>(QStringLiteral("OMenu"));
        // The menu is placed at the bottom-left corner of its title, converted from menu bar to
        // global coordinates.
        const QRect title = window.menuBar()->actionGeometry(options->menuAction());
        options->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
        QVERIFY(QTest::qWaitForWindowExposed(options));
        QTest::qWait(200);
        QPainter painter(&shot);
        // The popup is its own top-level window, so window.grab() never shows it; its global
        // position is mapped back into the window's coordinates to draw it in place.
        painter.drawPixmap(window.mapFromGlobal(options->pos()), options->grab());
        painter.end();
        options->close();
        QVERIFY(shot.save(folder + QStringLiteral("/quillmark-gui-menu.png")));

        // The settings window over the open file, the Spaces section showing with two values
        // changed, and the preview formatted with them.
        bool shown = false;
        // The callback shows the dialog itself; the dynamic_cast to a reference throws if any
        // other kind of dialog arrives.
        desktop.onModal = [&](QDialog& dialog) {
            auto& settings = dynamic_cast<TSettingsWindow&>(dialog);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* sections = dialog.findChild<QListWidget*>(QStringLiteral("SectionList"));
            // The item whose text starts with "Spaces " must exist, since constFirst() is taken
            // without a check.
            sections->setCurrentItem(
                sections->findItems(QStringLiteral("Spaces "), Qt::MatchStartsWith).constFirst());
            for (const char* key : {"SpacesBeforeColonVar", "SpacesBeforeColonParam"}) {
                auto* field = qobject_cast<QLineEdit*>(
                    settings.Field(QStringLiteral("Spaces"), QLatin1String(key)));
                // Selecting all first makes the typed "1" replace the field's whole value.
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("1"));
            }
            // The preview updates after the edits, so it is polled; "I : Integer;" shows one space
            // now stands before the colon.
            QTRY_VERIFY(settings.PreviewText().contains(QStringLiteral("I : Integer;")));
            QTest::qWait(200);
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/quillmark-gui-settings.png")));
            shown = true;
        };
        window.findChild<QAction*>(QStringLiteral("SettingsMenu"))->trigger();
        // A failed QVERIFY inside the callback only returns from the lambda, so this check is what
        // fails the test when the callback stops early or never runs.
        QVERIFY(shown);

        window.close();
        QDir::setCurrent(start);
    }

    void gbkFileWithChangedLines() {
        QTemporaryDir dir;
        // The text uses CRLF endings and Chinese in comments and a string literal; the unindented
        // WriteLn and the unspaced for line give Format lines to change.
        const QString source = QStringLiteral(
            "unit Calc;\r\n\r\n{ 这是中文注释：计算总和 }\r\n\r\ninterface\r\n\r\n"
            "function Sum(const A: array of Integer): Integer;\r\n\r\nimplementation\r\n\r\n"
            "// 返回数组中所有元素的和\r\nfunction Sum(const A: array of Integer): Integer;\r\n"
            "var\r\n  I: Integer;\r\nbegin\r\n  Result := 0;\r\n"
            "  for I:=Low(A) to High(A) do Result:=Result+A[I];\r\n"
            "WriteLn('合计：', Result);   { 输出结果 }\r\nend;\r\n\r\nend.\r\n");
        const QString file = dir.filePath(QStringLiteral("Calc.pas"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Writing GB18030 bytes means opening the file has to detect that encoding for the
        // comparison below to hold.
        out.write(EncodeText(source, kGb18030));
        out.close();

        const QString start = QDir::currentPath();
        test::FakeDesktop desktop;
        TMainForm window(desktop);
        window.SetLocaleCodePage("UTF-8");
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        desktop.openAnswers << file;
        window.findChild<QAction*>(QStringLiteral("OpenMenu"))->trigger();
        QCOMPARE(window.Editor()->SourceText(), source);
        window.findChild<QAction*>(QStringLiteral("FormatMenu"))->trigger();
        // Format must leave at least one marked line, and the Chinese literal must survive it
        // unchanged.
        QVERIFY(!window.Editor()->MarkedLines().isEmpty());
        QVERIFY(window.Editor()->SourceText().contains(QStringLiteral("'合计：'")));
        // The panel names the encoding detected for the opened file.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("CodePagePanel"))->text(),
                 QStringLiteral("编码: GB18030 (简体中文 GBK)"));
        QTest::qWait(200);
        QVERIFY(window.grab().save(QStringLiteral(QUILLMARK_BUILD_DIR "/quillmark-gui-gbk.png")));
        window.close();
        QDir::setCurrent(start);
    }

    // The folder dialog during a run, held after two of four files.
    void folderRunPartWay() {
        QTemporaryDir dir;
        const QString examples = QStringLiteral(QUILLMARK_SOURCE_DIR "/examples/");
        // Each pair is a target name and the example copied to it, giving four Pascal files across
        // the top folder and lib.
        const std::pair<const char*, const char*> copies[] = {{"Hello.pas", "Hello.pas"},
                                                              {"Inventory.pas", "Inventory.pas"},
                                                              {"lib/Greeting.pas", "Hello.pas"},
                                                              {"lib/Stock.pas", "Inventory.pas"}};
        for (const auto& [name, example] : copies) {
            const QString to = dir.filePath(QLatin1String(name));
            // mkpath creates lib before the copies into it.
            QDir().mkpath(QFileInfo(to).absolutePath());
            QVERIFY(QFile::copy(examples + QLatin1String(example), to));
        }
        // An empty text file sits beside the sources; the final count of four shows it is not
        // written.
        QFile notes(dir.filePath(QStringLiteral("readme.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        test::FakeDesktop desktop;
        TFolderRunDialog dialog(desktop, WindowStartOptions(), dir.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy previewed(&dialog, &TFolderRunDialog::PreviewFinished);
        // The preview must finish before Format is clicked.
        QVERIFY(previewed.wait(20000));
        QSignalSpy written(&dialog, &TFolderRunDialog::FileWritten);
        // The handler pauses right after the second write and sets paused to false for every other
        // count.
        connect(&dialog, &TFolderRunDialog::FileWritten, &dialog,
                [&dialog](int done) { dialog.SetPaused(done == 2); });
        dialog.findChild<QPushButton*>(QStringLiteral("FormatBtn"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(written.size(), 2, 20000);
        QTest::qWait(200);
        // After two of four files the bar reads 2 and the dialog is still busy, being paused
        // rather than finished.
        QCOMPARE(dialog.findChild<QProgressBar*>(QStringLiteral("Progress"))->value(), 2);
        QVERIFY(dialog.Busy());
        QVERIFY(
            dialog.grab().save(QStringLiteral(QUILLMARK_BUILD_DIR "/quillmark-gui-folder.png")));

        // The spy exists before resuming, so RunFinished cannot be emitted unseen.
        QSignalSpy finished(&dialog, &TFolderRunDialog::RunFinished);
        dialog.SetPaused(false);
        QVERIFY(finished.wait(20000));
        QCOMPARE(written.size(), 4);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
