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
#include "PictureFade.h"
#include "SourceText.h"

using namespace qm;

Q_DECLARE_METATYPE(qm::TSourceEncoding)

namespace {

// Calls `act` on the modal window as soon as it is up; returns at once.
void WhenModal(std::function<void(QWidget*)> act) {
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

QPoint Centre(QWidget* w) {
    return w->rect().center();
}

void MoveMouse(QWidget* target) {
    QMouseEvent move(QEvent::MouseMove, Centre(target), target->mapToGlobal(Centre(target)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

}  // namespace

class WindowPartsTest : public QObject {
    Q_OBJECT

  private slots:
    void sourceBytesSurviveDecoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TSourceEncoding>("encoding");
        QTest::newRow("ASCII") << QByteArray("begin end.\r\n") << TSourceEncoding::Utf8;
        QTest::newRow("UTF-8") << QByteArray("{ \xE4\xBD\xA0\xE5\xA5\xBD }")
                               << TSourceEncoding::Utf8;
        QTest::newRow("UTF-8 byte order mark") << QByteArray(
                                                      "\xEF\xBB\xBF"
                                                      "begin end.")
                                               << TSourceEncoding::Utf8;
        QTest::newRow("GBK") << QByteArray("{ \xC4\xE3\xBA\xC3 }") << TSourceEncoding::Bytes;
        QTest::newRow("overlong slash") << QByteArray(
                                               "a\xC0\xAF"
                                               "b")
                                        << TSourceEncoding::Bytes;
        QTest::newRow("cut off at the end") << QByteArray("a\xE4\xBD") << TSourceEncoding::Bytes;
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << TSourceEncoding::Utf8;
        QTest::newRow("empty") << QByteArray() << TSourceEncoding::Utf8;
    }

    void sourceBytesSurviveDecoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(TSourceEncoding, encoding);
        const TSourceText source = DecodeSource(bytes);
        QCOMPARE(source.encoding, encoding);
        QCOMPARE(EncodeSource(source.text, source.encoding), bytes);
    }

    void typedCharactersBeyondOneByteAreWrittenAsUtf8() {
        TSourceText source = DecodeSource("{ \xC4\xE3 }");
        QCOMPARE(source.encoding, TSourceEncoding::Bytes);
        source.text += QStringLiteral("你");
        QCOMPARE(EncodeSource(source.text, source.encoding), QString(source.text).toUtf8());
    }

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
        QTemporaryDir dir;
        const QString start = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QStringList captions;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; types && i < types->count(); ++i)
                captions << types->itemText(i);
            dialog->selectFile(QStringLiteral("Out"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        TQtDesktop desktop;
        const QString chosen = desktop.ChooseFileToSave(
            nullptr, "Pascal Files (*.pas; *.dpr; *.dpk)|*.pas;*.dpr;*.dpk|All Files (*.*)|*.*",
            QStringLiteral("pas"));
        QDir::setCurrent(start);
        QCOMPARE(captions, (QStringList{"Pascal Files (*.pas; *.dpr; *.dpk)", "All Files (*.*)"}));
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("Out.pas"));
        QCOMPARE(QFileInfo(chosen).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    void messageBoxes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("buttons");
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
        TDesktopNotifier notifier(desktop, nullptr);
        int answer = 0;
        if (kind == "ask") answer = int(notifier.Ask("Output/backup file x exists. Overwrite?"));
        if (kind == "confirm")
            answer = desktop.Confirm(nullptr, QStringLiteral("提问"), QStringLiteral("问题"));
        if (kind == "message") notifier.ShowMessage("Nesting level");
        QCOMPARE(answer, result);
        shown.sort();
        buttons.sort();
        QCOMPARE(shown, buttons);
        QCOMPARE(title, kind == "confirm" ? QStringLiteral("提问") : MessageTitle());
        QCOMPARE(icon, kind == "message" ? QMessageBox::NoIcon : QMessageBox::Question);
        QVERIFY(!text.isEmpty());
    }

    void aboutWindow() {
        TAboutForm about;
        QCOMPARE(about.windowTitle(), QStringLiteral("关于..."));
        QCOMPARE(about.minimumSize(), QSize(243, 395));
        QCOMPARE(about.maximumSize(), QSize(243, 395));
        QVERIFY(
            !(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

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
        for (int i = 1; i <= 7; ++i)
            QVERIFY(memo->toPlainText().contains(QStringLiteral("\n%1. ").arg(i)));

        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QCOMPARE(QApplication::focusWidget(), memo);

        auto* url = about.findChild<QLabel*>(QStringLiteral("UrlLabel"));
        QCOMPARE(url->cursor().shape(), Qt::PointingHandCursor);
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

        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }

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
        QApplication::sendEvent(morph, &enter);
        QTRY_VERIFY_WITH_TIMEOUT(morph->Progress() > 0.2, 3000);
        QApplication::sendEvent(morph, &leave);
        const double turned = morph->Progress();
        QVERIFY(turned > 0.2 && turned < 1);
        QTest::qWait(100);
        QVERIFY(morph->Progress() > 0 && morph->Progress() <= turned);
        QTRY_COMPARE_WITH_TIMEOUT(morph->Progress(), 0.0, 5000);
        QCOMPARE(morph->grab().toImage(), first);
    }
};

QTEST_MAIN(WindowPartsTest)
#include "WindowPartsTest.moc"
