/*
 * Lists a folder's source files by their own settings, previews each one in memory, then writes
 * only the files that would change, one file per turn of the event loop. TFolderJob keeps the file
 * list and two cursors that only move forward. PreviewNext moves Waiting files to Unchanged,
 * WouldChange or Failed, and WriteNext moves WouldChange files to Formatted or Failed, offering
 * the preview's result to the file converter. Settings are read once per project store and kept; a
 * store that failed is remembered with its error. TFolderRunDialog drives the job with zero-delay
 * timer steps tagged by a generation number, and enables its buttons by the step it is in.
 */
#include "FolderRun.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "Desktop.h"
#include "convert/FileConverter.h"
#include "convert/FormattedUnit.h"
#include "convert/MemoryConverter.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"
#include "tokens/FileReader.h"
#include "tokens/StringHelpers.h"

namespace qm {

namespace {

// Decodes an engine path with Qt's local file name decoding, the reverse of the encodeName used
// when the job is built.
QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Engine messages may carry line breaks from file names or source text.
QString OneLine(const std::string& text) {
    // Each CR and LF becomes a space, then the ends are trimmed: "a\r\nb\n" gives "a  b".
    QString line = QString::fromStdString(text);
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.trimmed();
}

// Answers the converter's question through a function and keeps its messages, which in a
// folder run are about the file being written rather than something to stop for.
class TFolderNotifier : public TUserNotifier {
  public:
    // Holds references only, so the function and the vector must outlive the notifier; in
    // WriteNext it lives in a block around Convert.
    TFolderNotifier(const std::function<TAnswer(const std::string&)>& ask,
                    std::vector<std::string>& messages)
        : ask_(ask), messages_(messages) {}
    void ShowMessage(const std::string& text) override { messages_.push_back(text); }
    TAnswer Ask(const std::string& question) override { return ask_(question); }

  private:
    const std::function<TAnswer(const std::string&)>& ask_;
    std::vector<std::string>& messages_;
};

// The Status column text for each state; the empty return after the switch is reached only by a
// value outside the enum.
QString StateText(TFolderFileState state) {
    switch (state) {
        case TFolderFileState::Waiting:
            return QStringLiteral("等待检查");
        case TFolderFileState::WouldChange:
            return QStringLiteral("将被修改");
        case TFolderFileState::Unchanged:
            return QStringLiteral("无需修改");
        case TFolderFileState::Failed:
            return QStringLiteral("无法处理");
        case TFolderFileState::Formatted:
            return QStringLiteral("已格式化");
    }
    return {};
}

}  // namespace

// The folder is first made absolute and cleaned, so every shown name is relative to one form of
// it. All listing, subfolders included when asked, happens here before any preview starts.
TFolderJob::TFolderJob(const QString& folder, bool subfolders, const TFormatOptions& options)
    : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())),
      subfolders_(subfolders),
      options_(options) {
    ListFolder(QFile::encodeName(folder_).toStdString(), true);
}

TFolderJob::~TFolderJob() = default;

// Settings are keyed by the store file that TSettings::ProjectStoreFile gives for the path, and an
// empty key builds the default settings. A store that failed once returns its remembered error at
// once and is never tried again. A good store is built once, gets the menu options, and is shared
// by every file under it.
TSettings* TFolderJob::SettingsFor(const std::string& path, std::string& error) {
    const std::string store = TSettings::ProjectStoreFile(path);
    if (const auto bad = badStores_.find(store); bad != badStores_.end()) {
        error = bad->second;
        return nullptr;
    }
    // For a new store, operator[] inserts an empty slot, which is filled below or erased if
    // loading throws.
    auto& settings = settings_[store];
    if (settings) return settings.get();
    try {
        settings =
            store.empty() ? std::make_unique<TSettings>() : std::make_unique<TSettings>(store);
    } catch (const std::exception& e) {
        settings_.erase(store);
        error = badStores_[store] = e.what();
        return nullptr;
    }
    // As the window's Format does, but writing as the store says rather than always in place.
    const TBackupMode backup = settings->File().BackupMode;
    // The store's backup mode is saved before ApplyFormatOptions and restored after it, so the
    // menu options cannot replace it.
    ApplyFormatOptions(*settings, options_);
    settings->File().BackupMode = backup;
    settings->Log().ViewLogAfterRun = false;
    return settings.get();
}

// Chooses files as the command line does for a folder: by the folder's settings, passing over
// excluded folders and files.
void TFolderJob::ListFolder(const std::string& dirName, bool top) {
    // Each folder looks up its own settings, so a subfolder with its own project store is listed
    // by that store's rules. The recursion goes as deep as the folder tree.
    std::string error;
    const TSettings* settings = SettingsFor(dirName, error);
    // A folder whose settings cannot be read becomes one Failed row, named "." for the chosen
    // folder or else by its relative path, and none of its files or subfolders are listed.
    if (!settings) {
        TFolderFile folder;
        folder.path = dirName;
        folder.shownName =
            top ? QStringLiteral(".") : QDir(folder_).relativeFilePath(FromPath(dirName));
        Fail(folder, error);
        files_.push_back(std::move(folder));
        return;
    }
    const TSetFile& file = settings->File();
    // An excluded folder returns before the recursion below, so its whole subtree is skipped; this
    // test applies to the chosen folder too.
    if (file.IsExcludedDir(LastFolderName(dirName))) return;
    // Ensures one trailing slash so that names can be joined as dir + name.
    const std::string dir = dirName.ends_with('/') ? dirName : dirName + "/";
    for (const std::string& name : TFileConverter::ListSourceFiles(dir, file)) {
        // The file is tested without its last extension: "Unit1.pas" is tested as "Unit1". A name
        // with no dot is tested whole, since rfind gives npos and substr then keeps everything.
        if (file.IsExcludedFile(name.substr(0, name.rfind('.')))) continue;
        TFolderFile& listed = files_.emplace_back();
        listed.path = dir + name;
        listed.shownName = QDir(folder_).relativeFilePath(FromPath(listed.path));
    }
    if (!subfolders_) return;
    for (const std::string& name : TFileConverter::ListSubdirectories(dir))
        ListFolder(dir + name, false);
}

// Dropping the unit means the run can never write preview text for a failed file. An empty reason
// gets a general text, and any other reason is flattened to one line.
void TFolderJob::Fail(TFolderFile& file, const std::string& reason) {
    file.state = TFolderFileState::Failed;
    file.reason = reason.empty() ? QStringLiteral("未能格式化") : OneLine(reason);
    file.unit.reset();
}

// Skips entries that are no longer Waiting, such as folders that failed while listing. The cursor
// moves past the file before any work is done on it, so each file is previewed at most once, even
// when it fails.
std::optional<std::size_t> TFolderJob::PreviewNext() {
    while (previewed_ < files_.size() && files_[previewed_].state != TFolderFileState::Waiting)
        ++previewed_;
    if (previewed_ == files_.size()) return std::nullopt;
    const std::size_t index = previewed_++;
    TFolderFile& file = files_[index];
    std::string error;
    const TSettings* settings = SettingsFor(file.path, error);
    if (!settings) {
        Fail(file, error);
        return index;
    }
    std::string source;
    try {
        source = ReadWholeFile(file.path);
    } catch (const std::exception& e) {
        Fail(file, e.what());
        return index;
    }
    // One memory converter is made on first use and reused. It gets new settings only when the
    // pointer differs, which follows the store, because each store's settings are built once and
    // kept in settings_.
    if (!memory_) memory_ = std::make_unique<TMemoryConverter>();
    if (memory_->Settings != settings) memory_->SetSettings(settings);
    std::optional<TFormattedUnit> unit = memory_->FormatAhead(file.path, source);
    // No result means formatting needed to ask the user something, which a preview does not do, so
    // the file is failed.
    if (!unit) {
        Fail(file, "formatting asked a question");
        return index;
    }
    // The first message of kind Error becomes the reason; with none, Fail uses its general text.
    if (!unit->Converted) {
        std::string reason;
        for (const TFormattedUnit::TMessage& message : unit->Messages)
            if (message.Kind == TFormattedUnit::TKind::Error && reason.empty())
                reason = message.Text;
        Fail(file, reason);
        return index;
    }
    // Identical output leaves nothing to write. Only a changed file keeps its unit, moved into
    // shared storage so the run can offer it later.
    if (unit->Result == source) {
        file.state = TFolderFileState::Unchanged;
    } else {
        file.state = TFolderFileState::WouldChange;
        file.unit = std::make_shared<const TFormattedUnit>(std::move(*unit));
    }
    return index;
}

// Finds the next WouldChange file and moves the cursor past it before writing; an Abort steps the
// cursor back, so that file counts as left.
std::optional<std::size_t> TFolderJob::WriteNext(
    const std::function<TAnswer(const std::string&)>& ask) {
    while (written_ < files_.size() && files_[written_].state != TFolderFileState::WouldChange)
        ++written_;
    if (written_ == files_.size()) return std::nullopt;
    const std::size_t index = written_++;
    TFolderFile& file = files_[index];
    std::string error;
    TSettings* settings = SettingsFor(file.path, error);
    if (!settings) {
        Fail(file, error);
        return index;
    }
    // The file converter is made once. Its error callback collects into errors_, and
    // FormattedAhead returns offered_ only when the name matches, so one file's preview is never
    // offered for another.
    if (!converter_) {
        converter_ = std::make_unique<TFileConverter>();
        converter_->OnError = [this](const std::string& text) { errors_.push_back(text); };
        // The preview's text, taken only when the file still holds the bytes it was made from.
        converter_->FormattedAhead = [this](const std::string& name) {
            return offered_ && offered_->Name == name ? offered_ : nullptr;
        };
    }
    errors_.clear();
    notices_.clear();
    offered_ = file.unit;
    // The cached settings object is pointed at this single file before SetSettings; these two
    // fields change for every file written.
    settings->File().SourceMode = smFile;
    settings->File().Input = file.path;
    converter_->SetSettings(settings);
    bool converted = false;
    {
        // The notifier lives only for this block around Convert: it answers questions through ask
        // and collects messages into notices_ for this file.
        TFolderNotifier notifier(ask, notices_);
        TNotifierScope scope(notifier);
        try {
            converter_->Convert();
            // Success needs exactly one converted file and no failed one; an exception is kept as
            // an error, just like the callback's.
            converted = converter_->ConvertedCount == 1 && converter_->FailedCount == 0;
        } catch (const std::exception& e) {
            errors_.push_back(e.what());
        }
    }
    // Cleared so that no later conversion can be offered this file's preview.
    offered_.reset();
    if (converter_->Aborted) {
        --written_;  // the file stays as it was, one of those left
        return std::nullopt;
    }
    // Reasons are chosen in this order: the converter's first error, then its first notice, then
    // the fixed text for a refused replacement.
    if (converted && errors_.empty()) {
        file.state = TFolderFileState::Formatted;
        file.unit.reset();
    } else {
        if (!errors_.empty())
            Fail(file, errors_.front());
        else if (!notices_.empty())
            Fail(file, notices_.front());
        else  // a No to the question whether to replace the backup or output file
            Fail(file, "未写入：已有的备份或输出文件没有被替换");
    }
    return index;
}

int TFolderJob::Count(TFolderFileState state) const {
    int n = 0;
    for (const TFolderFile& file : files_)
        if (file.state == state) ++n;
    return n;
}

// Describes only the chosen folder's settings; a subfolder with its own store may write another
// way.
QString TFolderJob::WritingText() {
    std::string error;
    const TSettings* settings = SettingsFor(QFile::encodeName(folder_).toStdString(), error);
    if (!settings) return QStringLiteral("写入方式：无法读取设置（%1）").arg(OneLine(error));
    const TSetFile& file = settings->File();
    switch (file.BackupMode) {
        case bmNone:
            return QStringLiteral("写入方式：直接替换原文件，不保留备份");
        case bmBackup:
            return QStringLiteral("写入方式：替换原文件，原文件备份为 .%1")
                .arg(QString::fromStdString(file.BackupExt));
        case bmSeparate:
            return QStringLiteral("写入方式：结果写入同名的 .%1 文件，原文件不变")
                .arg(QString::fromStdString(file.OutputExt));
    }
    return {};
}

TFolderRunDialog::TFolderRunDialog(TDesktop& desktop, const TFormatOptions& options,
                                   const QString& folder, QWidget* parent)
    : QDialog(parent), desktop_(desktop), options_(options), folder_(folder) {
    setObjectName(QStringLiteral("FolderRunForm"));
    setWindowTitle(QStringLiteral("格式化文件夹"));
    resize(640, 460);

    folderEdit_ = new QLineEdit(folder_, this);
    folderEdit_->setObjectName(QStringLiteral("FolderEdit"));
    folderEdit_->setReadOnly(true);
    browse_ = new QPushButton(QStringLiteral("浏览(&B)..."), this);
    browse_->setObjectName(QStringLiteral("BrowseBtn"));
    subfolders_ = new QCheckBox(QStringLiteral("包括子文件夹(&S)"), this);
    subfolders_->setObjectName(QStringLiteral("SubfoldersCheck"));
    // Set before the connect below, so checking it here starts no preview of its own; later
    // toggles rebuild the job.
    subfolders_->setChecked(true);
    writing_ = new QLabel(this);
    writing_->setObjectName(QStringLiteral("WritingLabel"));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("FileList"));
    list_->setHeaderLabels(
        {QStringLiteral("文件"), QStringLiteral("状态"), QStringLiteral("原因")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(2, QHeaderView::Interactive);
    list_->setColumnWidth(2, 220);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    // Shows the count done over the total, as in "3 / 12".
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->hide();
    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(QStringLiteral("Summary"));
    summary_->setReadOnly(true);
    summary_->setMaximumHeight(110);
    summary_->hide();

    format_ = new QPushButton(QStringLiteral("格式化(&F)"), this);
    format_->setObjectName(QStringLiteral("FormatBtn"));
    cancel_ = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    close_->setObjectName(QStringLiteral("CloseBtn"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("文件夹："), this));
    top->addWidget(folderEdit_, 1);
    top->addWidget(browse_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(format_);
    buttons->addWidget(cancel_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(subfolders_);
    layout->addWidget(writing_);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addWidget(summary_);
    layout->addLayout(buttons);

    connect(browse_, &QPushButton::clicked, this, &TFolderRunDialog::ChooseFolder);
    connect(subfolders_, &QCheckBox::toggled, this, &TFolderRunDialog::StartPreview);
    connect(format_, &QPushButton::clicked, this, &TFolderRunDialog::StartRun);
    connect(cancel_, &QPushButton::clicked, this, &TFolderRunDialog::Cancel);
    connect(close_, &QPushButton::clicked, this, &TFolderRunDialog::reject);
    StartPreview();
}

TFolderRunDialog::~TFolderRunDialog() = default;

void TFolderRunDialog::ChooseFolder() {
    const QString chosen = desktop_.ChooseFolder(this);
    // An empty choice means cancel, and the current folder and list stay.
    if (chosen.isEmpty()) return;
    folder_ = chosen;
    folderEdit_->setText(chosen);
    StartPreview();
}

// Refused while writing. Otherwise it replaces the job and the list, and bumping generation_ makes
// any step still queued for the old job return without touching the new one. Resetting ran_ lets
// the new listing be run again.
void TFolderRunDialog::StartPreview() {
    if (step_ == TStep::Writing) return;
    ++generation_;
    ran_ = cancelled_ = false;
    job_ = std::make_unique<TFolderJob>(folder_, subfolders_->isChecked(), options_);
    writing_->setText(job_->WritingText());
    list_->clear();
    // One row per listed file, in job order, so that row i always shows Files()[i], which ShowFile
    // relies on.
    for (std::size_t i = 0; i < job_->Files().size(); ++i) {
        new QTreeWidgetItem(list_);
        ShowFile(i);
    }
    progress_->hide();
    summary_->hide();
    summary_->clear();
    step_ = TStep::Previewing;
    status_->setText(QStringLiteral("正在检查 %1 个文件...").arg(job_->Files().size()));
    UpdateButtons();
    Schedule();
}

void TFolderRunDialog::ShowFile(std::size_t index) {
    const TFolderFile& file = job_->Files()[index];
    QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(index));
    item->setText(0, file.shownName);
    item->setText(1, StateText(file.state));
    item->setText(2, file.reason);
    item->setToolTip(2, file.reason);
}

void TFolderRunDialog::Schedule() {
    // A zero timer runs Step after the events already waiting, so the window can repaint and take
    // clicks between files. The captured generation stops a step from an earlier preview or run,
    // and while paused the step only records in stalled_ that it is owed.
    QTimer::singleShot(0, this, [this, generation = generation_] {
        if (generation != generation_) return;
        if (paused_) {
            stalled_ = true;
            return;
        }
        Step();
    });
}

// Releasing reschedules only when a step was held back; otherwise the step already queued runs as
// usual.
void TFolderRunDialog::SetPaused(bool paused) {
    paused_ = paused;
    if (!paused_ && stalled_) {
        stalled_ = false;
        Schedule();
    }
}

// Handles one file per call and schedules the next; when the job has nothing left, it finishes the
// phase instead.
void TFolderRunDialog::Step() {
    if (step_ == TStep::Previewing) {
        const std::optional<std::size_t> index = job_->PreviewNext();
        if (!index) return FinishPreview();
        ShowFile(*index);
        return Schedule();
    }
    // Cancel is checked before the next file is taken, so the file in progress always completes.
    if (step_ != TStep::Writing) return;
    if (cancelled_) return FinishRun();
    const auto ask = [this](const std::string& question) {
        return desktop_.AskYesNoAbortAll(this, QString::fromStdString(question));
    };
    const std::optional<std::size_t> index = job_->WriteNext(ask);
    if (!index) return FinishRun();
    ShowFile(*index);
    // done_ counts failed files as well as written ones, so the bar reaches toWrite_ once every
    // file has been tried.
    progress_->setValue(++done_);
    emit FileWritten(done_, toWrite_);
    Schedule();
}

void TFolderRunDialog::FinishPreview() {
    step_ = TStep::Idle;
    // The three counts come from the whole list, so folders that failed while listing are counted
    // among those that cannot be processed.
    const int change = job_->Count(TFolderFileState::WouldChange);
    status_->setText(QStringLiteral("%1 个文件将被修改，%2 个无需修改，%3 个无法处理。")
                         .arg(change)
                         .arg(job_->Count(TFolderFileState::Unchanged))
                         .arg(job_->Count(TFolderFileState::Failed)));
    UpdateButtons();
    emit PreviewFinished();
}

// Runs only from Idle, once per job, and only with files to change; toWrite_ fixes the progress
// range for the run. Bumping generation_ drops any step still queued from the preview.
void TFolderRunDialog::StartRun() {
    if (step_ != TStep::Idle || ran_) return;
    toWrite_ = job_->Count(TFolderFileState::WouldChange);
    if (toWrite_ == 0) return;
    done_ = 0;
    cancelled_ = false;
    ran_ = true;
    ++generation_;
    step_ = TStep::Writing;
    progress_->setRange(0, toWrite_);
    progress_->setValue(0);
    progress_->show();
    status_->setText(QStringLiteral("正在格式化..."));
    UpdateButtons();
    Schedule();
}

// Only marks the run; the next Step sees the flag and finishes, so the current file is never cut
// short.
void TFolderRunDialog::Cancel() {
    if (step_ != TStep::Writing) return;
    cancelled_ = true;
    cancel_->setEnabled(false);
    status_->setText(QStringLiteral("正在取消，当前文件完成后停止..."));
}

void TFolderRunDialog::reject() {
    // Closing mid-run stops between files like Cancel; the summary then stays to be read.
    if (step_ == TStep::Writing) return Cancel();
    QDialog::reject();
}

void TFolderRunDialog::FinishRun() {
    step_ = TStep::Idle;
    const QString summary = SummaryText();
    // The status line takes the summary's first line, and the full text, with each failure, shows
    // below.
    status_->setText(summary.section(u'\n', 0, 0));
    summary_->setPlainText(summary);
    summary_->show();
    UpdateButtons();
    emit RunFinished();
}

// With 5 formatted, 2 unchanged and 1 failed, plus 3 still WouldChange after a cancel or abort,
// the first line also says that 3 are left. Each Failed file, whether it failed in the preview or
// in the run, then adds a line of its name and reason.
QString TFolderRunDialog::SummaryText() const {
    const int left = job_->Count(TFolderFileState::WouldChange);
    QString text = QStringLiteral("已格式化 %1 个文件，%2 个无需修改，%3 个失败。")
                       .arg(job_->Count(TFolderFileState::Formatted))
                       .arg(job_->Count(TFolderFileState::Unchanged))
                       .arg(job_->Count(TFolderFileState::Failed));
    if (left > 0) text += QStringLiteral("已取消，还有 %1 个文件未处理。").arg(left);
    for (const TFolderFile& file : job_->Files())
        if (file.state == TFolderFileState::Failed)
            text += u'\n' + file.shownName + QStringLiteral("：") + file.reason;
    return text;
}

// Format is enabled only when idle, not yet run for this job, and with files to change. Cancel is
// enabled only while writing and not yet cancelled. Browse, the check box and Close are disabled
// while writing, since reject turns a close into a cancel then.
void TFolderRunDialog::UpdateButtons() {
    const bool writing = step_ == TStep::Writing;
    browse_->setEnabled(!writing);
    subfolders_->setEnabled(!writing);
    format_->setEnabled(step_ == TStep::Idle && !ran_ &&
                        job_->Count(TFolderFileState::WouldChange) > 0);
    cancel_->setEnabled(writing && !cancelled_);
    close_->setEnabled(!writing);
}

}  // namespace qm
