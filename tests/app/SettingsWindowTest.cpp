// The settings window: its rows against the engine's key tables, the preview, refused values,
// saving to the per-user or the project store, and the main window formatting with what was
// saved.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "FakeDesktop.h"
#include "Main.h"
#include "SettingsWindow.h"
#include "SourceEditor.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

using namespace qm;
using qm::test::FakeDesktop;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one. everyKeyOfEverySectionHasARow relies on this when it checks that opening the window
// created no store.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so fixtures can go to nested paths such as
// project/src/Unit1.pas. A failed open or a short write aborts the whole run, so no test goes on
// with a partial fixture.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Types into a field as a person would: everything selected, then the new text.
void Type(QWidget* field, const QString& text) {
    // Selecting everything first makes the keystrokes replace the old text. An empty text is
    // entered as a Delete press, because keyClicks with no characters sends nothing and would
    // leave the old text in place.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            QTest::keyClicks(line, text);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(field)) {
        lines->selectAll();
        // Each line is typed on its own with Return between lines, because keyClicks sends
        // characters only. For example, "a\nb" becomes a, Return, b. The split keeps empty parts,
        // so "Dialogs\n\n  Graphics" sends two Returns in a row.
        const QStringList parts = text.split(u'\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) QTest::keyClick(lines, Qt::Key_Return);
            QTest::keyClicks(lines, parts[i]);
        }
    } else {
        // Check boxes and combo boxes never reach here; the tests set those directly through
        // setChecked and setCurrentIndex.
        qFatal("not a text field: %s", qPrintable(field->objectName()));
    }
}

// Finds the key by name in the named section and returns its value in the store's text form from
// KeyValueText. Raw setting names are compared, not field or label texts.
QString KeyText(const TSettings& settings, const char* section, const char* key) {
    for (const TSettingKey& k : const_cast<TSettings&>(settings).FindSection(section)->Keys())
        if (k.Name == key) return QString::fromStdString(KeyValueText(k));
    // Aborts the run when the section has no key of that name, so a renamed key fails loudly
    // instead of comparing against nothing.
    qFatal("no key %s.%s", section, key);
}

// Every key whose value differs from the default, as "Section.Key=value".
QStringList ChangedKeys(const TSettings& settings) {
    // Pairs sections and keys by position with a fresh default set. It therefore depends on every
    // TSettings listing its sections, and each section its keys, in the same order as Defaults().
    const auto defaults = TSettings::Defaults();
    QStringList changed;
    const auto a = settings.Sections();
    const auto b = defaults->Sections();
    for (std::size_t s = 0; s < a.size(); ++s) {
        const TKeyTable ka = a[s]->Keys(), kb = b[s]->Keys();
        for (std::size_t k = 0; k < ka.size(); ++k) {
            // Values are compared in their text form, so a list key is compared as its joined
            // text, for example "Dialogs,Graphics, Old". The result follows section order, then
            // key order, and the expected lists in the tests are written in that order.
            const std::string value = KeyValueText(ka[k]);
            if (value != KeyValueText(kb[k]))
                changed << QString::fromStdString(a[s]->SectionName() + "." +
                                                  std::string(ka[k].Name) + "=" + value);
        }
    }
    return changed;
}

}  // namespace

// Each test function, and each data row, gets a new temporary folder and a new FakeDesktop through
// init and cleanup. Recorded messages, confirmations and modal runs therefore never carry over
// between tests.
class SettingsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The window and the main window report to this object through the reference they are given.
    // Tests set confirmAnswer and onModal on it beforehand and read messages, confirmations and
    // modalRuns afterwards.
    std::unique_ptr<FakeDesktop> desktop_;

    // Every path, the user store included, lies inside the per-test temporary folder. Saving never
    // touches a real configuration, and each test starts with no store at all.
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // The per-user store lives in a folder that does not exist yet.
    QString UserStore() const { return Path(QStringLiteral("config/quillmark/settings.reg")); }
    // With no opened file, the window edits the user store and previews its own sample, which
    // contains "unit Sample;". Passing a file path and its text makes that text the sample and
    // lets the window look for a project store for the file.
    std::unique_ptr<TSettingsWindow> Window(const QString& openedFile = QString(),
                                            const QString& openedText = QString()) {
        return std::make_unique<TSettingsWindow>(*desktop_, UserStore(), openedFile, openedText,
                                                 WindowStartOptions(), TEditorStyle::VisualStudio);
    }
    // Aborts instead of returning null, so a renamed button shows up as a named failure rather
    // than a crash on click.
    static QPushButton* Button(QWidget& window, const QString& name) {
        auto* button = window.findChild<QPushButton*>(name);
        if (!button) qFatal("no button %s", qPrintable(name));
        return button;
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        desktop_ = std::make_unique<FakeDesktop>();
    }

    // Resets in the reverse order of init. Resetting dir_ deletes the temporary folder together
    // with any store a test wrote.
    void cleanup() {
        desktop_.reset();
        dir_.reset();
    }

    // One row per key of every section, with the field its kind calls for, showing the stored
    // value (here: all defaults, as no store exists).
    void everyKeyOfEverySectionHasARow() {
        // For each key, in Defaults() order, the test finds its field and the label named "Label."
        // plus the field's object name. The label text must start with the key name and must not
        // be bold, since no value differs from its default yet.
        auto window = Window();
        const auto defaults = TSettings::Defaults();
        int keys = 0;
        QStringList sections;
        for (const TSetBase* section : defaults->Sections()) {
            const QString sectionName = QString::fromStdString(section->SectionName());
            sections << sectionName;
            for (const TSettingKey& key : section->Keys()) {
                ++keys;
                // Name is read as a pointer and length pair, so the name is not assumed to end in
                // a NUL.
                const QString keyName = QString::fromUtf8(key.Name.data(), key.Name.size());
                QWidget* field = window->Field(sectionName, keyName);
                QVERIFY2(field, qPrintable(sectionName + u'.' + keyName));
                auto* label =
                    window->findChild<QLabel*>(QStringLiteral("Label.") + field->objectName());
                QVERIFY(label && label->text().startsWith(keyName));
                QVERIFY2(!label->font().bold(), qPrintable(keyName));
                const QString value = QString::fromStdString(KeyValueText(key));
                // The widget type is chosen by key kind. Boolean gives a check box, Integer and
                // String a line edit, and List a plain text edit. Byte gives either a combo box,
                // whose current index is the value, or a line edit.
                switch (key.Kind) {
                    case TKeyKind::Boolean:
                        QCOMPARE(qobject_cast<QCheckBox*>(field)->isChecked(), key.Default != 0);
                        break;
                    case TKeyKind::Byte:
                        if (auto* combo = qobject_cast<QComboBox*>(field)) {
                            // One entry for each value from 0 to MaxValue inclusive. A MaxValue of
                            // 3, for example, gives 4 entries.
                            QCOMPARE(combo->count(), key.MaxValue + 1);
                            QCOMPARE(combo->currentIndex(), key.Default);
                        } else {
                            QCOMPARE(qobject_cast<QLineEdit*>(field)->text(), value);
                        }
                        break;
                    case TKeyKind::Integer:
                    case TKeyKind::String:
                        QCOMPARE(qobject_cast<QLineEdit*>(field)->text(), value);
                        break;
                    case TKeyKind::List:
                        // A list is stored with commas but shown one item per line, so "a,b" must
                        // appear as "a\nb".
                        QCOMPARE(qobject_cast<QPlainTextEdit*>(field)->toPlainText(),
                                 value.split(u',').join(u'\n'));
                        break;
                }
            }
        }
        // The field count must equal the number of keys, so no field exists without a key.
        QCOMPARE(window->FieldCount(), keys);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("SectionList"));
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text().section(u' ', 0, 0);
        QCOMPARE(listed, sections);
        // Merely opening the window must not create the user store. ReadBytes gives an empty array
        // for a missing file.
        QVERIFY(!ReadBytes(UserStore()).size());
    }

    // The preview formats the sample with the edited settings after a short pause; keys the
    // menus decide leave it as Format would; the engine's failure is one plain line.
    void previewFollowsTheEdits_data() {
        // Each row types one value and names a line the new preview must contain. An empty
        // expected means the preview must still equal the first one after the delay.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");  // a line of the new preview; empty: unchanged
        // One space before a variable's colon turns the sample's declaration into "  Side :
        // Double;".
        QTest::newRow("space before a variable's colon") << "Spaces"
                                                         << "SpacesBeforeColonVar"
                                                         << "1"
                                                         << "  Side : Double;";
        QTest::newRow("a listed spelling") << "SpecificWordCaps"
                                           << "Words"
                                           << "WRITELN"
                                           << "WRITELN";
        QTest::newRow("set by the indentation menu") << "Indent"
                                                     << "IndentationSpaces"
                                                     << "6"
                                                     << "";
        // A token limit of 5 makes the engine fail on the sample. The preview then shows the
        // failure message, which starts with the expected text, in place of formatted code.
        QTest::newRow("engine failure") << "File"
                                        << "MaxTokens"
                                        << "5"
                                        << "无法格式化预览：";
    }

    void previewFollowsTheEdits() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        auto window = Window();
        // The preview is already filled when the window is built, before any edit.
        const QString before = window->PreviewText();
        QVERIFY(before.contains(QStringLiteral("unit Sample;")));
        Type(window->Field(section, key), value);
        // Typing stays smooth: nothing is formatted until the pause.
        QCOMPARE(window->PreviewText(), before);
        // Waits past kPreviewDelayMs with a 100 ms margin, so the delayed formatting has had its
        // chance to run. For the unchanged row, this wait is the only window in which an unwanted
        // update could appear.
        QTest::qWait(TSettingsWindow::kPreviewDelayMs + 100);
        if (expected.isEmpty()) {
            QCOMPARE(window->PreviewText(), before);
            return;
        }
        // Polls rather than checking once, because the formatted text may land a little after the
        // timer fires.
        QTRY_VERIFY(window->PreviewText() != before);
        const QString after = window->PreviewText();
        QVERIFY2(after.contains(expected), qPrintable(after));
        // A failure message must fit on one line. After trimming, the preview may hold no line
        // break.
        if (expected.startsWith(QStringLiteral("无法"))) QVERIFY(!after.trimmed().contains(u'\n'));
    }

    // The open file's text is the sample, cut to the line limit.
    void openFileIsTheSample() {
        QString text = QStringLiteral("program Long;\nbegin\n");
        for (int i = 0; i < TSettingsWindow::kPreviewLineLimit; ++i)
            text += QStringLiteral("X:=%1;\n").arg(i);
        text += QStringLiteral("end.\n");
        auto window = Window(Path(QStringLiteral("Long.pas")), text);
        const QString preview = window->PreviewText();
        QVERIFY2(preview.startsWith(QStringLiteral("program Long;")), qPrintable(preview));
        QVERIFY(preview.contains(QStringLiteral("X := 0;")));
        QVERIFY(!preview.contains(QStringLiteral("end.")));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("PreviewNote"))
                    ->text()
                    .contains(QString::number(TSettingsWindow::kPreviewLineLimit)));
    }

    // A value the store's reader would refuse is refused in its field, and nothing is saved
    // until it is put right.
    void invalidValueIsRefused_data() {
        // Each row gives a value the store's reader refuses: letters, a number outside 32 bits, an
        // empty field, and 256 for a byte key.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("not a number") << "Indent"
                                      << "IndentationSpaces"
                                      << "abc";
        // 99999999999 is larger than 4294967295, the largest 32-bit value, whether or not the
        // value is signed.
        QTest::newRow("beyond 32 bits") << "Returns"
                                        << "MaxLineLength"
                                        << "99999999999";
        QTest::newRow("empty") << "Align"
                               << "MaxColumn"
                               << "";
        QTest::newRow("byte out of range") << "Log"
                                           << "LogLevel"
                                           << "256";
    }

    void invalidValueIsRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        auto window = Window();
        QWidget* field = window->Field(section, key);
        Type(field, value);
        auto* error = window->findChild<QLabel*>(QStringLiteral("FieldError"));
        // The error label must name the key as "Section.Key", followed by " 须为" and the
        // requirement, on a single line.
        QVERIFY2(error->text().startsWith(section + u'.' + key + QStringLiteral(" 须为")),
                 qPrintable(error->text()));
        QVERIFY(!error->text().contains(u'\n'));
        // Typed a character at a time, the field keeps its last valid value, never this one.
        QVERIFY(KeyText(window->Edited(), qPrintable(section), qPrintable(key)) != value);
        // Edited() keeps the last accepted value. For the long number, that is a shorter prefix
        // accepted while typing, so the check above is only that the refused text never got in.
        QVERIFY(!Button(*window, QStringLiteral("SaveButton"))->isEnabled());
        // Save itself refuses while a field is invalid and writes nothing, even when it is called
        // directly past the disabled button.
        QVERIFY(!window->Save());
        QVERIFY(!QFile::exists(UserStore()));

        // A valid value clears the error and enables Save again. Save then writes the store, and
        // reading it back through the TSettings file constructor gives "7".
        Type(field, QStringLiteral("7"));
        QVERIFY(error->text().isEmpty());
        QVERIFY(Button(*window, QStringLiteral("SaveButton"))->isEnabled());
        QVERIFY(window->Save());
        QCOMPARE(
            KeyText(TSettings(UserStore().toStdString()), qPrintable(section), qPrintable(key)),
            QStringLiteral("7"));
    }

    // Save writes every section to the per-user store, creating its folder; reading it back
    // gives the edits and the defaults elsewhere. Cancel writes nothing.
    void saveWritesTheStoreAndCancelDoesNot() {
        // The edits cover each field type: an integer line edit, a check box, a list, a combo box
        // and a string path.
        auto window = Window();
        Type(window->Field("Spaces", "SpacesBeforeColonVar"), QStringLiteral("1"));
        qobject_cast<QCheckBox*>(window->Field("Uses", "RemoveEnabled"))->setChecked(true);
        // The list is typed with an empty line and padding around it. It is stored as
        // "Dialogs,Graphics, Old": the empty line is dropped, each line is trimmed, and the items
        // are joined with commas. "Graphics, Old" stays one item, which is why Remove holds 2
        // entries.
        Type(window->Field("Uses", "Remove"), QStringLiteral("Dialogs\n\n  Graphics, Old  \n"));
        // Combo index 3 is stored as ReturnChars=3, since the index is the byte value.
        qobject_cast<QComboBox*>(window->Field("Returns", "ReturnChars"))->setCurrentIndex(3);
        Type(window->Field("Log", "SpecifiedDirectory"), QStringLiteral("/tmp/logs"));

        // The second window is cancelled before the first one saves. A missing store at this point
        // therefore shows that Cancel wrote nothing.
        auto cancelled = Window();
        Type(cancelled->Field("Align", "MaxColumn"), QStringLiteral("40"));
        Button(*cancelled, QStringLiteral("CancelButton"))->click();
        QCOMPARE(cancelled->result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(UserStore()));

        Button(*window, QStringLiteral("SaveButton"))->click();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // A successful save shows no message at all.
        QVERIFY(desktop_->messages.isEmpty());
        TSettings stored(UserStore().toStdString());
        // The expected keys follow the order of the sections, as ChangedKeys returns them. Every
        // key not listed must still equal its default after the round trip.
        QCOMPARE(ChangedKeys(stored),
                 QStringList({"Log.SpecifiedDirectory=/tmp/logs", "Spaces.SpacesBeforeColonVar=1",
                              "Returns.ReturnChars=3", "Uses.RemoveEnabled=1",
                              "Uses.Remove=Dialogs,Graphics, Old"}));
        QCOMPARE(stored.Uses().Remove.size(), std::size_t(2));
        // The file holds exactly the text SettingsStoreText produces for the settings read back
        // from it.
        QCOMPARE(ReadBytes(UserStore()), QByteArray::fromStdString(SettingsStoreText(stored)));
    }

    // A folder created at the store's path makes the write fail. The single message must give the
    // path with native separators, and the window stays unaccepted.
    void writingErrorNamesTheFile() {
        // A folder stands where the store should be.
        QVERIFY(QDir().mkpath(UserStore()));
        auto window = Window();
        QVERIFY(!window->Save());
        QCOMPARE(desktop_->MessageTexts(), QStringList{QStringLiteral("无法写入设置文件：") +
                                                       QDir::toNativeSeparators(UserStore())});
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    // An open file with a project store: the window shows and saves that store, after asking.
    // No writes nothing at all: the user store would not be what Format reads for this file.
    void projectStoreIsSavedAfterAsking_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void projectStoreIsSavedAfterAsking() {
        QFETCH(bool, answer);
        // The project store changes only MaxColumn, to 40. It sits in the folder above the
        // source's folder, and the window still uses it, as SavesToProject and the field showing
        // 40 confirm.
        auto project = TSettings::Defaults();
        project->Align().MaxColumn = 40;
        const QString projectStore = Path(QStringLiteral("project/quillmark.reg"));
        const QByteArray projectText = QByteArray::fromStdString(SettingsStoreText(*project));
        WriteBytes(projectStore, projectText);
        const QString source = Path(QStringLiteral("project/src/Unit1.pas"));
        WriteBytes(source, "unit Unit1;\ninterface\nimplementation\nend.\n");

        auto window =
            Window(source, QStringLiteral("unit Unit1;\ninterface\nimplementation\nend.\n"));
        QVERIFY(window->SavesToProject());
        QCOMPARE(qobject_cast<QLineEdit*>(window->Field("Align", "MaxColumn"))->text(),
                 QStringLiteral("40"));
        Type(window->Field("Align", "MaxVariance"), QStringLiteral("4"));
        // FakeDesktop gives this answer to the one confirmation Save asks for. The question must
        // name the project store's path.
        desktop_->confirmAnswer = answer;
        QCOMPARE(window->Save(), answer);
        QCOMPARE(desktop_->confirmations.size(), 1);
        QVERIFY(desktop_->confirmations[0].contains(QDir::toNativeSeparators(projectStore)));
        // The user store is never written, whatever the answer.
        QVERIFY(!QFile::exists(UserStore()));
        if (answer) {
            // On Yes, the project store keeps its 40 and gains the new MaxVariance 4. On No, its
            // bytes stay exactly as written and the window is not accepted.
            QCOMPARE(ChangedKeys(TSettings(projectStore.toStdString())),
                     QStringList({"Align.MaxColumn=40", "Align.MaxVariance=4"}));
        } else {
            QCOMPARE(ReadBytes(projectStore), projectText);
            QCOMPARE(window->result(), int(QDialog::Rejected));
        }
    }

    // A store that cannot be read: the window says so in one line naming it, starts from the
    // defaults and overwrites the store only when the user agrees.
    void unreadableStoreIsOverwrittenOnlyAfterAsking() {
        // The window cannot read this store, so it reports the failure in one line starting with
        // the path. It then starts every key from its default, while still allowing edits.
        const QByteArray bad =
            "[HKEY_CURRENT_USER\\Software\\Returns]\n"
            "\"MaxLineLength\"=dword:00000050\n";
        WriteBytes(UserStore(), bad);
        auto window = Window();
        const QString error = window->findChild<QLabel*>(QStringLiteral("FieldError"))->text();
        QVERIFY2(error.startsWith(QStringLiteral("无法读取设置文件 ") + UserStore()),
                 qPrintable(error));
        QVERIFY(!error.contains(u'\n'));
        QVERIFY(ChangedKeys(window->Edited()).isEmpty());
        Type(window->Field("Align", "MaxColumn"), QStringLiteral("40"));

        // Two saves, each asking first. A refusal leaves the unreadable bytes in place. Agreement
        // replaces them with a full store in which only MaxColumn differs from its default.
        desktop_->confirmAnswer = false;
        QVERIFY(!window->Save());
        QCOMPARE(ReadBytes(UserStore()), bad);
        desktop_->confirmAnswer = true;
        QVERIFY(window->Save());
        QCOMPARE(desktop_->confirmations.size(), 2);
        QCOMPARE(ChangedKeys(TSettings(UserStore().toStdString())),
                 QStringList{"Align.MaxColumn=40"});
    }

    // Reset puts one section back to its defaults, valid again and no longer marked, and leaves
    // the other sections' edits.
    void resetToDefaultsPerSection() {
        auto window = Window();
        // Three edits in Spaces, one of them invalid ("x" for SpacesPerTab), and one in Align. A
        // changed key's label turns bold, and its tooltip gives the default value; FixSpacing's
        // default is checked and shows as 1.
        Type(window->Field("Spaces", "SpacesBeforeColonParam"), QStringLiteral("2"));
        qobject_cast<QCheckBox*>(window->Field("Spaces", "FixSpacing"))->setChecked(false);
        Type(window->Field("Spaces", "SpacesPerTab"), QStringLiteral("x"));
        Type(window->Field("Align", "MaxColumn"), QStringLiteral("40"));
        auto* label = window->findChild<QLabel*>(QStringLiteral("Label.Spaces.FixSpacing"));
        QVERIFY(label->font().bold());
        QVERIFY(label->toolTip().contains(QStringLiteral("默认值：1")));
        QVERIFY(window->HasInvalidField());

        // The Spaces reset restores every Spaces key, the invalid one included, so nothing is
        // invalid any more and Save is enabled. Align's edit stays, and so does the bold on its
        // label. SpacesPerTab's field shows its default, 2.
        Button(*window, QStringLiteral("Reset.Spaces"))->click();
        QCOMPARE(ChangedKeys(window->Edited()), QStringList{"Align.MaxColumn=40"});
        QVERIFY(!label->font().bold());
        QVERIFY(qobject_cast<QCheckBox*>(window->Field("Spaces", "FixSpacing"))->isChecked());
        QCOMPARE(qobject_cast<QLineEdit*>(window->Field("Spaces", "SpacesPerTab"))->text(),
                 QStringLiteral("2"));
        QVERIFY(!window->HasInvalidField());
        QVERIFY(Button(*window, QStringLiteral("SaveButton"))->isEnabled());
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("Label.Align.MaxColumn"))->font().bold());
    }

    // Through the main window: the Options menu opens the window on the store Format reads,
    // and the next Format uses what it saved.
    void formatUsesTheSavedSettings_data() {
        QTest::addColumn<bool>("project");
        QTest::newRow("per-user store") << false;
        QTest::newRow("project store") << true;
    }

    void formatUsesTheSavedSettings() {
        QFETCH(bool, project);
        // Points the per-user store at the temporary folder through QUILLMARK_SETTINGS. The old
        // value is kept and put back at the end, together with the current folder.
        const QByteArray previousStore = qgetenv("QUILLMARK_SETTINGS");
        qputenv("QUILLMARK_SETTINGS", UserStore().toLocal8Bit());
        const QString start = QDir::currentPath();
        const QString projectStore = Path(QStringLiteral("quillmark.reg"));
        // Only the project row writes a project store of defaults at the temporary root, above
        // src. The per-user row leaves the window on the user store.
        if (project)
            WriteBytes(projectStore,
                       QByteArray::fromStdString(SettingsStoreText(*TSettings::Defaults())));
        const QString source = Path(QStringLiteral("src/Unit1.pas"));
        WriteBytes(source,
                   "unit Unit1;\ninterface\nimplementation\nprocedure P;\nvar Count: integer;\n"
                   "begin\nCount:=1;\nend;\nend.\n");
        {
            TMainForm main(*desktop_);
            main.OpenChosenFile(source);
            // Runs when the main window shows the settings window modally. It types 2 spaces
            // before a variable's colon and saves. In the project row, that save asks once and is
            // answered by FakeDesktop.
            desktop_->onModal = [](QDialog& dialog) {
                auto& window = dynamic_cast<TSettingsWindow&>(dialog);
                Type(window.Field("Spaces", "SpacesBeforeColonVar"), QStringLiteral("2"));
                QVERIFY(window.Save());
            };
            main.findChild<QAction*>(QStringLiteral("SettingsMenu"))->trigger();
            QCOMPARE(desktop_->modalRuns, 1);
            QCOMPARE(desktop_->confirmations.size(), project ? 1 : 0);
            // The user store must exist only in the per-user row. The project row saves into the
            // project store instead.
            QCOMPARE(QFile::exists(UserStore()), !project);
            // The next Format reads the store just saved. "var Count: integer;" must come out with
            // two spaces before the colon, as "Count  : Integer;".
            main.findChild<QAction*>(QStringLiteral("FormatMenu"))->trigger();
            QVERIFY2(main.Editor()->SourceText().contains(QStringLiteral("Count  : Integer;")),
                     qPrintable(main.Editor()->SourceText()));
            // The main window is closed and destroyed inside the block, before the environment and
            // current folder are restored.
            main.close();
        }
        QDir::setCurrent(start);
        qputenv("QUILLMARK_SETTINGS", previousStore);
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "SettingsWindowTest.moc"
