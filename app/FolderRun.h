#pragma once
// Formatting the Pascal files of a whole folder from the window. A preview formats each file in
// memory and says which would change; the run then writes only those, through the engine's file
// converter, so that backups and output files follow the File settings as on the command line.
// Both do one file per turn of the event loop: the window stays responsive, and a cancel always
// falls between two files.

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/FormatEntry.h"
#include "platform/UserNotifier.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace qm {

class TDesktop;
class TFileConverter;
class TMemoryConverter;
class TSettings;
struct TFormattedUnit;

enum class TFolderFileState {
    Waiting,      // listed, not yet formatted in memory
    WouldChange,  // formatting changes it; the run writes it
    Unchanged,    // already formatted
    Failed,       // cannot be read, formatted or written; `reason` says why
    Formatted,    // written by the run
};

struct TFolderFile {
    std::string path;   // as the engine names it
    QString shownName;  // relative to the chosen folder
    TFolderFileState state = TFolderFileState::Waiting;
    QString reason;
    // The text the preview made, for the run to write unless the file has changed since.
    std::shared_ptr<const TFormattedUnit> unit;
};

// The work without the widgets. The settings of each file are those the window's Format uses
// (the project's store, else the per-user one, with the menu choices over them), except that
// the store's backup mode stands.
class TFolderJob {
  public:
    TFolderJob(const QString& folder, bool subfolders, const TFormatOptions& options);
    ~TFolderJob();
    TFolderJob(const TFolderJob&) = delete;
    TFolderJob& operator=(const TFolderJob&) = delete;

    // Formats the next waiting file in memory; its index, or nothing when none was left.
    std::optional<std::size_t> PreviewNext();
    // Writes the next file that would change; its index, or nothing when none was left or the
    // user aborted at a question, which `ask` answers (an existing backup or output file).
    std::optional<std::size_t> WriteNext(
        const std::function<TAnswer(const std::string& question)>& ask);

    const std::vector<TFolderFile>& Files() const { return files_; }
    int Count(TFolderFileState state) const;
    // How the run writes, in a line for the user.
    QString WritingText();

  private:
    void ListFolder(const std::string& dir, bool top);
    // The settings for a file or folder, read once per store; null with the reason.
    TSettings* SettingsFor(const std::string& path, std::string& error);
    void Fail(TFolderFile& file, const std::string& reason);

    QString folder_;
    bool subfolders_;
    TFormatOptions options_;
    std::map<std::string, std::unique_ptr<TSettings>> settings_;  // by project store, "" the user's
    std::map<std::string, std::string> badStores_;
    std::vector<TFolderFile> files_;
    std::size_t previewed_ = 0;
    std::size_t written_ = 0;
    std::unique_ptr<TMemoryConverter> memory_;
    std::unique_ptr<TFileConverter> converter_;
    std::shared_ptr<const TFormattedUnit> offered_;
    // What the converter said about the file being written: its failures, and its notices
    // (such as a missing backup name), which explain a file it passed over.
    std::vector<std::string> errors_, notices_;
};

class TFolderRunDialog : public QDialog {
    Q_OBJECT
  public:
    // Starts listing and previewing `folder` at once.
    TFolderRunDialog(TDesktop& desktop, const TFormatOptions& options, const QString& folder,
                     QWidget* parent = nullptr);
    ~TFolderRunDialog() override;

    const TFolderJob& Job() const { return *job_; }
    QString Folder() const { return folder_; }
    bool Busy() const { return step_ != TStep::Idle; }
    QString SummaryText() const;
    // For tests and pictures: holds the work before its next file until released.
    void SetPaused(bool paused);

  signals:
    void PreviewFinished();
    void FileWritten(int done, int total);
    void RunFinished();

  public slots:
    void reject() override;

  private:
    enum class TStep { Idle, Previewing, Writing };

    void ChooseFolder();
    void StartPreview();
    void StartRun();
    void Cancel();
    void Schedule();
    void Step();
    void FinishPreview();
    void FinishRun();
    void ShowFile(std::size_t index);
    void UpdateButtons();

    TDesktop& desktop_;
    TFormatOptions options_;
    QString folder_;
    std::unique_ptr<TFolderJob> job_;
    TStep step_ = TStep::Idle;
    int generation_ = 0;  // a step scheduled for an earlier preview or run does nothing
    bool paused_ = false;
    bool stalled_ = false;  // a step came while paused
    bool cancelled_ = false;
    bool ran_ = false;
    int toWrite_ = 0;
    int done_ = 0;

    QLineEdit* folderEdit_;
    QPushButton* browse_;
    QCheckBox* subfolders_;
    QLabel* writing_;
    QTreeWidget* list_;
    QLabel* status_;
    QProgressBar* progress_;
    QPlainTextEdit* summary_;
    QPushButton* format_;
    QPushButton* cancel_;
    QPushButton* close_;
};

}  // namespace qm
