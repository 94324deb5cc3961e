#pragma once
// The settings window: every key of every settings section, one row each, grouped by section,
// with a preview that formats a sample with the settings as they are being edited. Saving
// writes the store the window's Format reads: the open file's project store when it has one,
// else the per-user store.

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "SourceEditor.h"
#include "convert/FormatEntry.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace qm {

class TDesktop;
class TSettings;

class TSettingsWindow : public QDialog {
    Q_OBJECT
  public:
    // How long the preview waits after the last change before formatting again.
    static constexpr int kPreviewDelayMs = 200;
    // The preview formats at most this many lines of the open file, so it stays quick.
    static constexpr int kPreviewLineLimit = 1000;

    // `userStore` is the per-user store's file; `openedFile` the file Format runs on and
    // `openedText` the editor's text (both empty when nothing is open): the file's project
    // store takes the user store's place and the text is the preview's sample. `menuOptions` are
    // the choices the window's Format puts over the store, so that the preview shows what Format
    // would give.
    TSettingsWindow(TDesktop& desktop, const QString& userStore, const QString& openedFile,
                    const QString& openedText, const TFormatOptions& menuOptions,
                    TEditorStyle style, QWidget* parent = nullptr);
    ~TSettingsWindow() override;

    // The file Save writes, and whether it is a project's store.
    const QString& StoreFile() const { return storeFile_; }
    bool SavesToProject() const { return toProject_; }
    // The settings as edited so far (fields that are invalid keep their last valid value).
    const TSettings& Edited() const { return *edited_; }
    // The editing widget of a key; each is named "Section.Key".
    QWidget* Field(const QString& section, const QString& key) const;
    int FieldCount() const { return static_cast<int>(rows_.size()); }
    bool HasInvalidField() const { return !invalid_.isEmpty(); }

    // Formats the sample now instead of after the delay.
    void UpdatePreviewNow();
    QString PreviewText() const;
    // Sets every key of the section (by its position in TSettings::Sections()) to its default.
    void ResetSection(int section);
    // Writes the store (asking first when it is the project's, or could not be read and would
    // lose what it held) and closes the window; false when a field is invalid, the user
    // declined or writing failed (said in a message).
    bool Save();

    // The built-in sample: a small unit that many of the rules have something to do in.
    static QString BuiltInSample();

  private:
    struct TRow {
        int section = 0;
        int key = 0;
        QString name;  // "Section.Key"
        QWidget* field = nullptr;
        QLabel* label = nullptr;
    };

    QWidget* BuildPage(int section);
    QWidget* BuildField(TRow& row);
    // Takes a field's value into the edited settings, or marks it invalid with the reason.
    void FieldEdited(const TRow& row);
    // Puts a key's edited value into its field without counting that as an edit.
    void ShowValue(const TRow& row);
    void MarkDefault(const TRow& row);
    void SetInvalid(const TRow& row, const QString& reason);

    TDesktop& desktop_;
    QString storeFile_;
    bool toProject_ = false;
    // The store exists but could not be read; the window started from the defaults.
    bool unreadable_ = false;
    QString sample_;
    QString sampleNote_;
    TFormatOptions menuOptions_;
    std::unique_ptr<TSettings> edited_;
    std::unique_ptr<TSettings> defaults_;
    std::vector<TRow> rows_;
    // Keys the window's Format sets from its menus whatever the store says.
    std::vector<std::vector<bool>> forced_;
    QSet<QString> invalid_;

    QListWidget* sectionList_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TSourceEditor* preview_ = nullptr;
    QLabel* previewNote_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* save_ = nullptr;
    QTimer* previewTimer_ = nullptr;
};

}  // namespace qm
