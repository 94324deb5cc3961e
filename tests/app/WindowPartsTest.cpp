// The pieces behind the main window: source text decoding, the real file dialogs and message
// boxes, the About window and its fading picture.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "About.h"
#include "Desktop.h"
#include "LineDiff.h"
#include "PictureFade.h"
#include "SourceText.h"
#include "platform/Assert.h"

using namespace qm;

namespace {

// Calls `act` on the modal window as soon as it is up; returns at once.
void WhenModal(std::function<void(QWidget*)> act) {
    // The timer polls every 10 ms for an active modal widget. It is started before the test makes
    // the blocking call, so it fires inside that modal's event loop and runs act there. On the
    // first hit, it stops and deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// The centre is in the widget's own coordinates; MoveMouse maps it to global coordinates for the
// event.
QPoint Centre(QWidget* w) {
    return w->rect().center();
}

// Sends a synchronous mouse move straight to the widget without moving the real cursor. This is
// enough to set off the hover changes checked in aboutWindow.
void MoveMouse(QWidget* target) {
    QMouseEvent move(QEvent::MouseMove, Centre(target), target->mapToGlobal(Centre(target)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

}  // namespace

class WindowPartsTest : public QObject {
    Q_OBJECT

  private slots:
    // What the window reads a file as, given the locale's code page, and that the conversion
    // itself (not only the unchanged-text shortcut) gives the bytes back.
    void sourceBytesSurviveDecoding_data() {
        // Each row gives the file's bytes, the locale's codeset name, the code page the decoder
        // must pick and the text it must produce. Valid UTF-8 is read as UTF-8 whatever the
        // locale. Other bytes fall back to the locale's legacy code page, and GB18030 is used for
        // a UTF-8 or ASCII locale.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("begin end.\r\n") << kUtf8 << kUtf8
                               << QStringLiteral("begin end.\r\n");
        QTest::newRow("UTF-8") << QByteArray("{ \xE4\xBD\xA0\xE5\xA5\xBD }") << kGb18030 << kUtf8
                               << QStringLiteral("{ 你好 }");
        // The byte order mark stays in the text as U+FEFF, so writing the text back restores it.
        QTest::newRow("UTF-8 byte order mark")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "begin end.")
            << kUtf8 << kUtf8 << QStringLiteral("\uFEFFbegin end.");
        QTest::newRow("GBK, UTF-8 locale") << QByteArray("{ \xC4\xE3\xBA\xC3 }") << kUtf8
                                           << kGb18030 << QStringLiteral("{ 你好 }");
        QTest::newRow("GBK, unset locale")
            << QByteArray("{ \xC4\xE3\xBA\xC3 }") << QByteArray("ANSI_X3.4-1968") << kGb18030
            << QStringLiteral("{ 你好 }");
        QTest::newRow("Big5 locale")
            << QByteArray("{ \xA4\xA4\xA4\xE5 }") << kBig5 << kBig5 << QStringLiteral("{ 中文 }");
        QTest::newRow("Latin-1 locale")
            << QByteArray("{ caf\xE9 }") << kLatin1 << kLatin1 << QStringLiteral("{ café }");
        // This row and the next are not valid UTF-8. They fall back to GB18030 and must still give
        // back the exact bytes.
        QTest::newRow("overlong slash") << QByteArray(
                                               "a\xC0\xAF"
                                               "b")
                                        << kUtf8 << kGb18030 << QStringLiteral("a蜡b");
        QTest::newRow("UTF-8 cut off at the end")
            << QByteArray("a\xE4\xBD") << kUtf8 << kGb18030 << QStringLiteral("a浣");
        // A NUL byte is kept as a character and does not end the text.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << kUtf8 << kUtf8
                             << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("empty") << QByteArray() << kUtf8 << kUtf8 << QString();
    }

    void sourceBytesSurviveDecoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, codePage);
        QFETCH(QString, text);
        // Checks that no character was lost. It then checks both ways back to bytes: EncodeSource,
        // which may return the original bytes for unchanged text, and EncodeText, which always
        // converts.
        const TSourceText source = DecodeSource(bytes, LegacyCodePage(locale));
        QCOMPARE(source.codePage, codePage);
        QCOMPARE(source.text, text);
        QVERIFY(!source.lossy);
        QCOMPARE(EncodeSource(source.text, source), bytes);
        QCOMPARE(EncodeText(source.text, source.codePage), bytes);
    }

    // The message names the first character that does not fit, and its line, counting CR LF,
    // LF and CR as one break each.
    void unencodableCharacterIsNamed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QString>("named");
        QTest::newRow("Korean in Big5, CR LF") << QStringLiteral("中\r\n文\r\nx한y한") << kBig5
                                               << QStringLiteral("第3行的字符“한”（U+D55C）");
        QTest::newRow("emoji in Latin-1, LF and CR")
            << QStringLiteral("é\n\r\U0001F600") << kLatin1
            << QStringLiteral("第3行的字符“\U0001F600”（U+1F600）");
        QTest::newRow("Chinese in Latin-1, first line")
            << QStringLiteral("{ 你 }") << kLatin1 << QStringLiteral("第1行的字符“你”（U+4F60）");
    }

    void unencodableCharacterIsNamed() {
        QFETCH(QString, text);
        QFETCH(QByteArray, codePage);
        QFETCH(QString, named);
        // Encoding must throw EQuillmarkError. Its message names the first character that does not
        // fit, with its line and U+ code, on one line.
        try {
            EncodeText(text, codePage);
            QFAIL("no error");
        } catch (const EQuillmarkError& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.contains(named), qPrintable(message));
            QVERIFY(!message.contains(u'\n'));
        }
    }

    // Lines of the new text that the old one does not have, as Format marks them.
    void changedLines_data() {
        // ChangedLines returns zero-based indices of lines in the new text that are not matched in
        // the old text. Line break styles do not count as changes, and lines removed from the old
        // text produce nothing.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("changed");
        QTest::newRow("same") << "a\nb\n"
                              << "a\nb\n"
                              << QList<int>();
        QTest::newRow("line breaks alone") << "a\nb\rc"
                                           << "a\r\nb\r\nc" << QList<int>();
        QTest::newRow("two apart") << "a\nb\nc\nd\ne"
                                   << "a\nB\nc\nD\ne" << QList<int>{1, 3};
        QTest::newRow("inserted") << "a\nb"
                                  << "a\nx\ny\nb" << QList<int>{1, 2};
        QTest::newRow("removed") << "a\nx\nb"
                                 << "a\nb" << QList<int>();
        QTest::newRow("joined") << "a\nif x\nthen y\nb"
                                << "a\nif x then y\nb" << QList<int>{1};
        // Only the line that moved, "a", now at index 2, is marked. "b" and "c" still match in
        // order.
        QTest::newRow("moved") << "a\nb\nc"
                               << "b\nc\na" << QList<int>{2};
        QTest::newRow("from nothing") << ""
                                      << "a\nb" << QList<int>{0, 1};
        QTest::newRow("repeated lines") << "end;\nend;\nend;"
                                        << "end;\n  x;\nend;\nend;" << QList<int>{1};
    }

    void changedLines() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QList<int>, changed);
        QCOMPARE(ChangedLines(before, after), changed);
    }

    // The input holds caption|pattern pairs. Each Qt filter is the caption followed by the
    // patterns in parentheses, with ";" turned into a space and "*.*" turned into "*".
    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("open") << "Pascal Files (*.pas)|*.pas|All Files (*.*)|*.*"
                              << QStringList{"Pascal Files (*.pas) (*.pas)", "All Files (*.*) (*)"};
        QTest::newRow("save")
            << "Pascal Files (*.pas; *.dpr; *.dpk)|*.pas;*.dpr;*.dpk|All Files (*.*)|*.*"
            << QStringList{"Pascal Files (*.pas; *.dpr; *.dpk) (*.pas *.dpr *.dpk)",
                           "All Files (*.*) (*)"};
    }

    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtNameFilters(filter), expected);
    }

    // The real save dialog shows the captions as written and adds the default extension.
    void saveDialog() {
        // The current folder is switched to a temporary one so the dialog opens there, and it is
        // restored after the call.
        QTemporaryDir dir;
        const QString start = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QStringList captions;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // The guard leaves captions empty when no combo is found, and the comparison below
            // then fails.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; types && i < types->count(); ++i)
                captions << types->itemText(i);
            // The name is chosen without an extension, so the ".pas" in the result must come from
            // the default extension passed in.
            dialog->selectFile(QStringLiteral("Out"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        TQtDesktop desktop;
        const QString chosen = desktop.ChooseFileToSave(
            nullptr, "Pascal Files (*.pas; *.dpr; *.dpk)|*.pas;*.dpr;*.dpk|All Files (*.*)|*.*",
            QStringLiteral("pas"));
        QDir::setCurrent(start);
        // The dialog shows only the captions, without the patterns that QtNameFilters appends.
        QCOMPARE(captions, (QStringList{"Pascal Files (*.pas; *.dpr; *.dpk)", "All Files (*.*)"}));
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("Out.pas"));
        QCOMPARE(QFileInfo(chosen).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    void messageBoxes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("buttons");
        // Ask shows four buttons mapped to TAnswer values. Confirm shows two and returns 1 for Yes
        // and 0 for No. A message shows one button and leaves the answer at 0.
        const QStringList four = {"是(&Y)", "否(&N)", "中止(&A)", "全部(&L)"};
        QTest::newRow("Yes") << "ask"
                             << "是(&Y)" << int(TAnswer::Yes) << four;
        QTest::newRow("No") << "ask"
                            << "否(&N)" << int(TAnswer::No) << four;
        QTest::newRow("Abort") << "ask"
                               << "中止(&A)" << int(TAnswer::Abort) << four;
        QTest::newRow("All") << "ask"
                             << "全部(&L)" << int(TAnswer::All) << four;
        const QStringList two = {"是(&Y)", "否(&N)"};
        QTest::newRow("confirm Yes") << "confirm"
                                     << "是(&Y)" << 1 << two;
        QTest::newRow("confirm No") << "confirm"
                                    << "否(&N)" << 0 << two;
        QTest::newRow("message") << "message"
                                 << "确定" << 0 << QStringList{"确定"};
    }

    void messageBoxes() {
        QFETCH(QString, kind);
        QFETCH(QString, press);
        QFETCH(int, result);
        QFETCH(QStringList, buttons);
        QString title, text;
        QStringList shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Records the title, text, icon and every button text, then clicks the button whose text
        // equals press. A missing button fails the row.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QAbstractButton* target = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                shown << b->text();
                if (b->text() == press) target = b;
            }
            QVERIFY(target);
            target->click();
        });
        TQtDesktop desktop;
        // The notifier has no parent window.
        TDesktopNotifier notifier(desktop, nullptr);
        int answer = 0;
        if (kind == "ask") answer = int(notifier.Ask("Output/backup file x exists. Overwrite?"));
        if (kind == "confirm")
            answer = desktop.Confirm(nullptr, QStringLiteral("提问"), QStringLiteral("问题"));
        if (kind == "message") notifier.ShowMessage("Nesting level");
        QCOMPARE(answer, result);
        // Button lists are sorted before comparing, because QMessageBox lays out its buttons in an
        // order that depends on the platform.
        shown.sort();
        buttons.sort();
        QCOMPARE(shown, buttons);
        // Confirm uses the title it was given. Ask and message use MessageTitle(). Every kind
        // except message shows the question icon.
        QCOMPARE(title, kind == "confirm" ? QStringLiteral("提问") : MessageTitle());
        QCOMPARE(icon, kind == "message" ? QMessageBox::NoIcon : QMessageBox::Question);
        QVERIFY(!text.isEmpty());
    }

    void aboutWindow() {
        TAboutForm about;
        QCOMPARE(about.windowTitle(), QStringLiteral("关于..."));
        // Equal minimum and maximum sizes fix the window at 243×395, and the check below ensures
        // it offers no minimize or maximize button.
        QCOMPARE(about.minimumSize(), QSize(243, 395));
        QCOMPARE(about.maximumSize(), QSize(243, 395));
        QVERIFY(
            !(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // Geometries are relative to each widget's parent. Morph sits inside Panel at (1, 1),
        // which is why it is 2 pixels smaller than Panel each way.
        const struct {
            const char* name;
            QRect geometry;
        } places[] = {{"TitleLabel", {6, 6, 234, 16}}, {"UrlLabel", {13, 26, 216, 12}},
                      {"Panel", {12, 44, 218, 172}},   {"Morph", {1, 1, 216, 170}},
                      {"Memo", {11, 223, 221, 133}},   {"OkButton", {77, 364, 90, 25}}};
        for (const auto& place : places) {
            auto* widget = about.findChild<QWidget*>(QLatin1String(place.name));
            QVERIFY2(widget, place.name);
            QCOMPARE(widget->geometry(), place.geometry);
        }
        auto* title = about.findChild<QLabel*>(QStringLiteral("TitleLabel"));
        QCOMPARE(title->text(), QStringLiteral("Pascal源代码格式化/美化工具"));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pointSize(), 12);
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("OkButton"));
        QCOMPARE(ok->text(), QStringLiteral("做得不错！"));
        auto* memo = about.findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(memo->toPlainText().contains(QStringLiteral("1.1")));
        // The memo must hold items numbered 1 to 7, each starting on a new line.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(memo->toPlainText().contains(QStringLiteral("\n%1. ").arg(i)));

        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        // Once the window is active, focus must be on the memo, not on the OK button.
        QCOMPARE(QApplication::focusWidget(), memo);

        auto* url = about.findChild<QLabel*>(QStringLiteral("UrlLabel"));
        QCOMPARE(url->cursor().shape(), Qt::PointingHandCursor);
        // The link starts blue without underline. Hovering turns it red and underlined. Moving
        // onto the memo's viewport, or from the link onto the dialog itself, turns it back.
        auto colour = [url] { return url->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(), QColor(Qt::blue));
        QVERIFY(!url->font().underline());
        MoveMouse(url);
        QCOMPARE(colour(), QColor(Qt::red));
        QVERIFY(url->font().underline());
        MoveMouse(memo->viewport());
        QCOMPARE(colour(), QColor(Qt::blue));
        QVERIFY(!url->font().underline());
        MoveMouse(url);
        MoveMouse(&about);
        QCOMPARE(colour(), QColor(Qt::blue));

        // Clicking OK accepts and hides the window.
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }

    // Progress 0 shows the first picture. Entering drives it to 1 within 3 seconds, and the image
    // must then differ from the first. Leaving drives it back to 0.
    void pictureFadesInAndOut() {
        TAboutForm about;
        auto* morph = about.findChild<TPictureFade*>(QStringLiteral("Morph"));
        QVERIFY(morph);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QImage first = morph->grab().toImage();

        const QPointF inside(10, 10);
        QEnterEvent enter(inside, inside, morph->mapToGlobal(inside));
        QApplication::sendEvent(morph, &enter);
        QTRY_COMPARE_WITH_TIMEOUT(morph->Progress(), 1.0, 3000);
        const QImage second = morph->grab().toImage();
        QVERIFY(first != second);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(morph, &leave);
        QTRY_COMPARE_WITH_TIMEOUT(morph->Progress(), 0.0, 3000);

        // Leaving half-way fades back from where the pictures stand, without a jump.
        morph->SetFadeTime(2000);
        // With a 2000 ms fade, leaving past 0.2 must reverse from the current progress. The value
        // after leaving lies between 0.2 and 1, and 100 ms later it is above 0 and no higher than
        // before, so there is no jump.
        QApplication::sendEvent(morph, &enter);
        QTRY_VERIFY_WITH_TIMEOUT(morph->Progress() > 0.2, 3000);
        QApplication::sendEvent(morph, &leave);
        const double turned = morph->Progress();
        QVERIFY(turned > 0.2 && turned < 1);
        QTest::qWait(100);
        QVERIFY(morph->Progress() > 0 && morph->Progress() <= turned);
        QTRY_COMPARE_WITH_TIMEOUT(morph->Progress(), 0.0, 5000);
        // Once fully faded back, the widget draws exactly the first image again.
        QCOMPARE(morph->grab().toImage(), first);
    }
};

QTEST_MAIN(WindowPartsTest)
#include "WindowPartsTest.moc"
