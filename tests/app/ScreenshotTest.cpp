// Opens an example, formats it and saves pictures of the window into the build folder, so that
// a person can look at the Chinese menus and the highlighted source; and the folder run,
// held part-way.

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "SourceEditor.h"
#include "SourceText.h"

using namespace qm;

class ScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void formattedExample() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(QUILLMARK_SOURCE_DIR "/examples/Hello.pas"),
                            dir.filePath(QStringLiteral("Hello.pas"))));
        const QString start = QDir::currentPath();
        test::FakeDesktop desktop;
        TMainForm window(desktop);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        desktop.openAnswers << dir.filePath(QStringLiteral("Hello.pas"));
        window.findChild<QAction*>(QStringLiteral("OpenMenu"))->trigger();
        window.findChild<QAction*>(QStringLiteral("FormatMenu"))->trigger();
        QCOMPARE(desktop.MessageTexts(), QStringList{"搞定！呵呵…… :)"});
        QCOMPARE(window.StatusText(), QStringLiteral("格式化完毕!"));
        QFile copy(QDir::current().filePath(TMainForm::kWorkingCopyName));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(window.Editor()->SourceText(), DecodeSource(copy.readAll()).text);
        QTest::qWait(200);

        const QString folder = QStringLiteral(QUILLMARK_BUILD_DIR);
        QImage shot = window.grab().toImage();
        QVERIFY(shot.save(folder + QStringLiteral("/quillmark-gui-window.png")));

        // The options menu, opened under its title and painted over the window's picture.
        QMenu* options = window.findChild<QMenu*>(QStringLiteral("OMenu"));
        const QRect title = window.menuBar()->actionGeometry(options->menuAction());
        options->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
        QVERIFY(QTest::qWaitForWindowExposed(options));
        QTest::qWait(200);
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(options->pos()), options->grab());
        painter.end();
        options->close();
        QVERIFY(shot.save(folder + QStringLiteral("/quillmark-gui-menu.png")));

        window.close();
        QDir::setCurrent(start);
    }

    // The folder dialog during a run, held after two of four files.
    void folderRunPartWay() {
        QTemporaryDir dir;
        const QString examples = QStringLiteral(QUILLMARK_SOURCE_DIR "/examples/");
        const std::pair<const char*, const char*> copies[] = {{"Hello.pas", "Hello.pas"},
                                                              {"Inventory.pas", "Inventory.pas"},
                                                              {"lib/Greeting.pas", "Hello.pas"},
                                                              {"lib/Stock.pas", "Inventory.pas"}};
        for (const auto& [name, example] : copies) {
            const QString to = dir.filePath(QLatin1String(name));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QVERIFY(QFile::copy(examples + QLatin1String(example), to));
        }
        QFile notes(dir.filePath(QStringLiteral("readme.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        test::FakeDesktop desktop;
        TFolderRunDialog dialog(desktop, WindowStartOptions(), dir.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy previewed(&dialog, &TFolderRunDialog::PreviewFinished);
        QVERIFY(previewed.wait(20000));
        QSignalSpy written(&dialog, &TFolderRunDialog::FileWritten);
        connect(&dialog, &TFolderRunDialog::FileWritten, &dialog,
                [&dialog](int done) { dialog.SetPaused(done == 2); });
        dialog.findChild<QPushButton*>(QStringLiteral("FormatBtn"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(written.size(), 2, 20000);
        QTest::qWait(200);
        QCOMPARE(dialog.findChild<QProgressBar*>(QStringLiteral("Progress"))->value(), 2);
        QVERIFY(dialog.Busy());
        QVERIFY(
            dialog.grab().save(QStringLiteral(QUILLMARK_BUILD_DIR "/quillmark-gui-folder.png")));

        QSignalSpy finished(&dialog, &TFolderRunDialog::RunFinished);
        dialog.SetPaused(false);
        QVERIFY(finished.wait(20000));
        QCOMPARE(written.size(), 4);
    }
};

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
