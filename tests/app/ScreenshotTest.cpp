// Opens an example, formats it and saves pictures of the window into the build folder, so that
// a person can look at the Chinese menus, the highlighted source, a GBK file's Chinese text and
// the marks Format leaves beside the lines it changed.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "FakeDesktop.h"
#include "Main.h"
#include "SettingsWindow.h"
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
        window.SetLocaleCodePage("UTF-8");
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
        QCOMPARE(window.Editor()->SourceText(), DecodeSource(copy.readAll(), kGb18030).text);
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

        // The settings window over the open file, the Spaces section showing with two values
        // changed, and the preview formatted with them.
        bool shown = false;
        desktop.onModal = [&](QDialog& dialog) {
            auto& settings = dynamic_cast<TSettingsWindow&>(dialog);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* sections = dialog.findChild<QListWidget*>(QStringLiteral("SectionList"));
            sections->setCurrentItem(
                sections->findItems(QStringLiteral("Spaces "), Qt::MatchStartsWith).constFirst());
            for (const char* key : {"SpacesBeforeColonVar", "SpacesBeforeColonParam"}) {
                auto* field = qobject_cast<QLineEdit*>(
                    settings.Field(QStringLiteral("Spaces"), QLatin1String(key)));
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("1"));
            }
            QTRY_VERIFY(settings.PreviewText().contains(QStringLiteral("I : Integer;")));
            QTest::qWait(200);
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/quillmark-gui-settings.png")));
            shown = true;
        };
        window.findChild<QAction*>(QStringLiteral("SettingsMenu"))->trigger();
        QVERIFY(shown);

        window.close();
        QDir::setCurrent(start);
    }

    void gbkFileWithChangedLines() {
        QTemporaryDir dir;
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
        QVERIFY(!window.Editor()->MarkedLines().isEmpty());
        QVERIFY(window.Editor()->SourceText().contains(QStringLiteral("'合计：'")));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("CodePagePanel"))->text(),
                 QStringLiteral("编码: GB18030 (简体中文 GBK)"));
        QTest::qWait(200);
        QVERIFY(window.grab().save(QStringLiteral(QUILLMARK_BUILD_DIR "/quillmark-gui-gbk.png")));
        window.close();
        QDir::setCurrent(start);
    }
};

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
