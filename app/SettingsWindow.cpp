/*
 * Builds the full settings dialog: one form page per settings section, holding a field per key,
 * next to a read-only preview that formats a sample with the edited settings. The edited settings
 * are read from the user's or the project's store, and each field edit is checked and written into
 * them at once. Each accepted edit restarts a single-shot timer, so the preview is reformatted
 * once typing pauses. The preview lays the menus' format options over a copy of the edited
 * settings. ForcedKeys finds the keys those options override, and their labels are marked. Save
 * writes the edited settings back to the store file.
 */
#include "SettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <map>

#include "Desktop.h"
#include "convert/MemoryConverter.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

namespace qm {

namespace {

// Enumerations with at most this many members get a combo box; larger bytes a text field.
constexpr int kComboLimit = 16;

// The explicit size means the view needs no terminating null.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Keeps the engine's remarks out of message boxes while the window reads stores and formats
// the sample; a question cannot be answered here, so it is declined.
class TQuietNotifier : public TUserNotifier {
  public:
    void ShowMessage(const std::string&) override {}
    TAnswer Ask(const std::string&) override { return TAnswer::No; }
};

// Shared by every capitalisation enumeration; a member's value is its index in this list.
const QStringList kWordCase = {QStringLiteral("大写"), QStringLiteral("小写"),
                               QStringLiteral("首字大写"), QStringLiteral("忽略不管")};
const QStringList kBlockBreak = {QStringLiteral("强行拆分"), QStringLiteral("忽略不管"),
                                 QStringLiteral("强行合并")};

// What the members of the known enumerations mean, by "Section.Key".
QStringList MemberCaptions(const QString& name) {
    // Keyed by "Section.Key" exactly as BuildPage builds row names. A list shorter than the
    // enumeration leaves the extra members uncaptioned.
    static const std::map<QString, QStringList> captions = {
        {QStringLiteral("File.BackupMode"),
         {QStringLiteral("不备份"), QStringLiteral("备份原文件"), QStringLiteral("另存结果")}},
        {QStringLiteral("File.SourceMode"),
         {QStringLiteral("单个文件"), QStringLiteral("一个文件夹"),
          QStringLiteral("文件夹及其子文件夹")}},
        {QStringLiteral("Obfuscate.Caps"), kWordCase},
        {QStringLiteral("Capitalisation.ReservedWords"), kWordCase},
        {QStringLiteral("Capitalisation.Operators"), kWordCase},
        {QStringLiteral("Capitalisation.Directives"), kWordCase},
        {QStringLiteral("Capitalisation.Constants"), kWordCase},
        {QStringLiteral("Capitalisation.Types"), kWordCase},
        {QStringLiteral("Returns.Block"), kBlockBreak},
        {QStringLiteral("Returns.BlockBegin"), kBlockBreak},
        {QStringLiteral("Returns.Label"), kBlockBreak},
        {QStringLiteral("Returns.LabelBegin"), kBlockBreak},
        {QStringLiteral("Returns.CaseLabel"), kBlockBreak},
        {QStringLiteral("Returns.EndElse"), kBlockBreak},
        {QStringLiteral("Returns.ReturnChars"),
         {QStringLiteral("保持原样"), QStringLiteral("CR"), QStringLiteral("CR LF"),
          QStringLiteral("LF")}},
    };
    // A name that is not listed gives an empty list, so the combo box shows bare numbers.
    const auto found = captions.find(name);
    return found == captions.end() ? QStringList() : found->second;
}

// What each section is about, shown beside its stored name.
QString SectionCaption(const QString& name) {
    // Built once on first call and shared by every window.
    static const std::map<QString, QString> captions = {
        {QStringLiteral("Log"), QStringLiteral("日志")},
        {QStringLiteral("File"), QStringLiteral("文件")},
        {QStringLiteral("Obfuscate"), QStringLiteral("混淆")},
        {QStringLiteral("Clarify"), QStringLiteral("整理与警告")},
        {QStringLiteral("Indent"), QStringLiteral("缩进")},
        {QStringLiteral("Spaces"), QStringLiteral("空格")},
        {QStringLiteral("Returns"), QStringLiteral("换行")},
        {QStringLiteral("Capitalisation"), QStringLiteral("大小写")},
        {QStringLiteral("SpecificWordCaps"), QStringLiteral("指定单词的写法")},
        {QStringLiteral("Align"), QStringLiteral("对齐")},
        {QStringLiteral("Replace"), QStringLiteral("替换")},
        {QStringLiteral("Uses"), QStringLiteral("uses 子句")},
        {QStringLiteral("UI"), QStringLiteral("界面")},
    };
    const auto found = captions.find(name);
    // An unknown section shows its stored name alone; a known one shows the name, two spaces, then
    // the caption.
    return found == captions.end() ? name : name + QStringLiteral("  ") + found->second;
}

// Both keys must be of the same kind. Lists are compared entry by entry, and every other kind
// through its stored text.
bool SameValue(const TSettingKey& a, const TSettingKey& b) {
    if (a.Kind == TKeyKind::List) return *a.List == *b.List;
    return KeyValueText(a) == KeyValueText(b);
}

// A value unlike the key's present one, whatever its kind.
void Disturb(const TSettingKey& key) {
    // Used only by ForcedKeys, which needs every key moved away from its default.
    switch (key.Kind) {
        case TKeyKind::Boolean:
            *key.Bool = !*key.Bool;
            break;
        // The byte wraps within 0..MaxValue. With MaxValue 2, the values 0, 1 and 2 become 1, 2
        // and 0.
        case TKeyKind::Byte:
            *key.Byte = static_cast<std::uint8_t>((*key.Byte + 1) % (key.MaxValue + 1));
            break;
        case TKeyKind::Integer:
            ++*key.Int;
            break;
        case TKeyKind::String:
            *key.Text += 'x';
            break;
        case TKeyKind::List:
            key.List->push_back("x");
            break;
    }
}

// The keys ApplyFormatOptions sets whatever they held: two settings that differ in every key
// and agree on those after it.
std::vector<std::vector<bool>> ForcedKeys(const TFormatOptions& options) {
    // Both copies start from the defaults, so their sections and keys line up by index, which the
    // loop below relies on.
    auto plain = TSettings::Defaults();
    auto disturbed = TSettings::Defaults();
    for (TSetBase* section : disturbed->Sections())
        for (const TSettingKey& key : section->Keys())
            Disturb(key);
    // Keys the options set end equal in both copies; keys the options leave alone keep their
    // disturbed difference. If the options set an indent key to 4, it reads 4 in both copies and
    // is marked forced.
    ApplyFormatOptions(*plain, options);
    ApplyFormatOptions(*disturbed, options);
    std::vector<std::vector<bool>> forced;
    const auto a = plain->Sections();
    const auto b = disturbed->Sections();
    // The result has one row per section and one flag per key, indexed the same way as Sections()
    // and Keys().
    for (std::size_t s = 0; s < a.size(); ++s) {
        const TKeyTable ka = a[s]->Keys();
        const TKeyTable kb = b[s]->Keys();
        std::vector<bool> keys;
        for (std::size_t k = 0; k < ka.size(); ++k)
            keys.push_back(SameValue(ka[k], kb[k]));
        forced.push_back(std::move(keys));
    }
    return forced;
}

// A copy made through store text shares no storage with the original, so changes to it never reach
// the settings that Save writes.
std::unique_ptr<TSettings> CopyOf(const TSettings& settings) {
    return TSettings::FromStoreText(SettingsStoreText(settings));
}

// Used in the default-value tooltip, where an empty string or list would otherwise show nothing.
QString ValueCaption(const TSettingKey& key) {
    if (key.Kind == TKeyKind::List) {
        if (key.List->empty()) return QStringLiteral("（空）");
        QStringList entries;
        for (const std::string& entry : *key.List)
            entries << Text(entry);
        return entries.join(QStringLiteral(", "));
    }
    if (key.Kind == TKeyKind::String && key.Text->empty()) return QStringLiteral("（空）");
    return Text(KeyValueText(key));
}

}  // namespace

// Used when the opened file is missing or blank. It mixes cramped spacing, odd capitalisation,
// directives, case labels and a trailing comment so that most settings visibly change it.
QString TSettingsWindow::BuiltInSample() {
    return QStringLiteral(
        "unit Sample;\n"
        "\n"
        "interface\n"
        "\n"
        "uses SysUtils,Classes;\n"
        "\n"
        "const MaxItems=10; Greeting='Hello';\n"
        "  Factor : double = 1.5;\n"
        "\n"
        "type\n"
        "TShape=class(TObject)\n"
        "private\n"
        "FName:string; FSize : integer;\n"
        "public\n"
        "constructor Create(const AName:string;ASize:integer);\n"
        "function Area:double;virtual;\n"
        "property Name:string read FName;\n"
        "end;\n"
        "\n"
        "procedure ShowShapes(List:TList);\n"
        "\n"
        "implementation\n"
        "\n"
        "{$IFDEF DEBUG}\n"
        "const Tracing=TRUE;\n"
        "{$ENDIF}\n"
        "\n"
        "constructor TShape.Create(const AName:string;ASize:integer);\n"
        "begin\n"
        "inherited Create; FName:=AName;\n"
        "FSize:=ASize;\n"
        "end;\n"
        "\n"
        "function TShape.Area:double;\n"
        "var Side:double; i:integer;\n"
        "begin\n"
        "Side:=FSize*Factor;\n"
        "if (Side>0) AND (FSize<MaxItems) then begin Result:=Side*Side; end\n"
        "else Result:=0;\n"
        "for i:=1 to 3 do Result:=Result+i div 2 mod 3; // a comment after code\n"
        "end;\n"
        "\n"
        "procedure ShowShapes(List:TList);\n"
        "var Index:integer; Shape:TShape;\n"
        "begin\n"
        "  for Index:=0 to List.Count-1 do\n"
        "  begin\n"
        "  Shape:=TShape(List[Index]);\n"
        "  case Shape.FSize of\n"
        "  0:WriteLn('empty');\n"
        "  1..9:begin WriteLn(Greeting,' ',Shape.Name); end;\n"
        "  else WriteLn(Shape.Area:0:2);\n"
        "  end;\n"
        "  end;\n"
        "  try Shape:=nil; except on E:Exception do WriteLn(E.Message); end;\n"
        "end;\n"
        "\n"
        "end.\n");
}

// forced_ is computed once from the menu options of the moment. Later menu changes do not reach an
// open window.
TSettingsWindow::TSettingsWindow(TDesktop& desktop, const QString& userStore,
                                 const QString& openedFile, const QString& openedText,
                                 const TFormatOptions& menuOptions, TEditorStyle style,
                                 QWidget* parent)
    : QDialog(parent),
      desktop_(desktop),
      storeFile_(userStore),
      menuOptions_(menuOptions),
      defaults_(TSettings::Defaults()),
      forced_(ForcedKeys(menuOptions)) {
    setObjectName(QStringLiteral("SettingsWindow"));
    setWindowTitle(QStringLiteral("全部设置"));
    resize(1100, 680);

    // With an opened file, a project store found for it replaces the user store, and Save will ask
    // before writing to it.
    if (!openedFile.isEmpty()) {
        const std::string project = TSettings::ProjectStoreFile(openedFile.toStdString());
        if (!project.empty()) {
            storeFile_ = QString::fromStdString(project);
            toProject_ = true;
        }
        QStringList lines = openedText.split(u'\n');
        // Only the first kPreviewLineLimit lines are formatted, and a note under the preview says
        // so.
        if (lines.size() > kPreviewLineLimit) {
            lines.resize(kPreviewLineLimit);
            sampleNote_ = QStringLiteral("预览只格式化文件的前%1行").arg(kPreviewLineLimit);
        }
        sample_ = lines.join(u'\n');
    }
    // This also covers an opened file that holds only white space.
    if (sample_.trimmed().isEmpty()) sample_ = BuiltInSample();

    QString readError;
    // The quiet notifier is active only inside this scope. The engine's remarks while reading are
    // dropped, and its questions are answered no.
    try {
        TQuietNotifier quiet;
        TNotifierScope scope(quiet);
        edited_ = std::make_unique<TSettings>(storeFile_.toStdString());
    } catch (const std::exception& e) {
        // The window goes on with the defaults. unreadable_ makes Save ask before overwriting the
        // store, and the reason is shown once the error label exists.
        readError = QStringLiteral("无法读取设置文件 %1：%2").arg(storeFile_, e.what());
        edited_ = TSettings::Defaults();
        unreadable_ = true;
    }

    sectionList_ = new QListWidget(this);
    sectionList_->setObjectName(QStringLiteral("SectionList"));
    pages_ = new QStackedWidget(this);
    const auto sections = edited_->Sections();
    // List row s and stacked page s stand for the same section, which is what lets
    // currentRowChanged switch pages by index.
    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        sectionList_->addItem(SectionCaption(Text(sections[s]->SectionName())));
        pages_->addWidget(BuildPage(s));
    }
    // The list is fixed to its widest caption plus a margin, so it never takes space from the
    // splitter.
    sectionList_->setFixedWidth(sectionList_->sizeHintForColumn(0) + 24);
    connect(sectionList_, &QListWidget::currentRowChanged, pages_,
            &QStackedWidget::setCurrentIndex);
    // Selected after the connection, so page 0 is shown through the same path as any later choice.
    sectionList_->setCurrentRow(0);

    preview_ = new TSourceEditor(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->ApplyStyle(style);
    preview_->setReadOnly(true);
    previewNote_ = new QLabel(this);
    previewNote_->setObjectName(QStringLiteral("PreviewNote"));
    auto* previewBox = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(new QLabel(QStringLiteral("预览（按当前设置格式化）"), previewBox));
    previewLayout->addWidget(preview_, 1);
    previewLayout->addWidget(previewNote_);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(pages_);
    splitter->addWidget(previewBox);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({460, 560});
    auto* middle = new QHBoxLayout;
    middle->addWidget(sectionList_);
    middle->addWidget(splitter, 1);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("FieldError"));
    error_->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* storeLabel = new QLabel(
        (toProject_ ? QStringLiteral("保存到项目设置文件：") : QStringLiteral("保存到：")) +
            QDir::toNativeSeparators(storeFile_),
        this);
    storeLabel->setObjectName(QStringLiteral("StoreLabel"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    save_ = buttons->button(QDialogButtonBox::Save);
    save_->setText(QStringLiteral("保存(&S)"));
    save_->setObjectName(QStringLiteral("SaveButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(error_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(storeLabel, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // Single-shot and restarted by each edit, so a burst of edits reformats the preview only once,
    // kPreviewDelayMs after the last one.
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kPreviewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, &TSettingsWindow::UpdatePreviewNow);

    // The first preview is made at once, without waiting for the timer.
    UpdatePreviewNow();
    if (!readError.isEmpty()) error_->setText(readError);
}

TSettingsWindow::~TSettingsWindow() = default;

// Rows are appended to rows_ in section order. The returned scroll area is the page that the
// stacked widget shows.
QWidget* TSettingsWindow::BuildPage(int section) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const TKeyTable keys = edited_->Sections()[static_cast<std::size_t>(section)]->Keys();
    const QString sectionName =
        Text(edited_->Sections()[static_cast<std::size_t>(section)]->SectionName());
    bool anyForced = false;
    for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
        TRow row;
        row.section = section;
        row.key = k;
        row.name = sectionName + u'.' + Text(keys[static_cast<std::size_t>(k)].Name);
        row.label = new QLabel(Text(keys[static_cast<std::size_t>(k)].Name), page);
        row.label->setObjectName(QStringLiteral("Label.") + row.name);
        // A dagger marks keys the Options menu overrides; the note added below explains it only on
        // pages that have one.
        if (forced_[static_cast<std::size_t>(section)][static_cast<std::size_t>(k)]) {
            anyForced = true;
            row.label->setText(row.label->text() + QStringLiteral(" †"));
        }
        row.field = BuildField(row);
        row.field->setObjectName(row.name);
        form->addRow(row.label, row.field);
        rows_.push_back(row);
        // Called on rows_.back() rather than on the local copy, so the stored row is the one
        // filled and marked.
        ShowValue(rows_.back());
    }

    auto* reset = new QPushButton(QStringLiteral("恢复默认"), page);
    reset->setObjectName(QStringLiteral("Reset.") + sectionName);
    connect(reset, &QPushButton::clicked, this, [this, section] { ResetSection(section); });
    auto* resetRow = new QHBoxLayout;
    resetRow->addWidget(reset);
    resetRow->addStretch(1);
    form->addRow(resetRow);
    auto* legend = new QLabel(QStringLiteral("粗体：与默认值不同（鼠标停留可见默认值）"), page);
    legend->setWordWrap(true);
    form->addRow(legend);
    if (anyForced) {
        auto* note = new QLabel(
            QStringLiteral("†：在本窗口格式化时由“选项”菜单决定，这里的值供命令行使用"), page);
        note->setWordWrap(true);
        form->addRow(note);
    }

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

// The field's widget type encodes the key's kind, which ShowValue and FieldEdited read back with
// qobject_cast.
QWidget* TSettingsWindow::BuildField(TRow& row) {
    const TSettingKey key = edited_->Sections()[static_cast<std::size_t>(row.section)]
                                ->Keys()[static_cast<std::size_t>(row.key)];
    // The lambdas find the row by position: rows_ may still grow and move.
    const std::size_t index = rows_.size();
    // row is pushed into rows_ only after this returns, so index is the position it will take.
    auto edited = [this, index] { FieldEdited(rows_[index]); };
    switch (key.Kind) {
        case TKeyKind::Boolean: {
            auto* box = new QCheckBox;
            connect(box, &QCheckBox::toggled, this, edited);
            return box;
        }
        case TKeyKind::Byte:
            // Enumerations with up to 16 members get one combo item per value 0..MaxValue. The
            // item reads "v caption" when a caption exists, otherwise just v, so the item index
            // equals the stored byte.
            if (key.MaxValue < kComboLimit) {
                auto* combo = new QComboBox;
                const QStringList captions = MemberCaptions(row.name);
                for (int v = 0; v <= key.MaxValue; ++v) {
                    const QString caption = captions.value(v);
                    combo->addItem(caption.isEmpty() ? QString::number(v)
                                                     : QStringLiteral("%1 %2").arg(v).arg(caption));
                }
                connect(combo, &QComboBox::currentIndexChanged, this, edited);
                return combo;
            }
            // Bytes with larger ranges are typed as numbers and checked on each edit.
            [[fallthrough]];
        case TKeyKind::Integer:
        case TKeyKind::String: {
            auto* line = new QLineEdit;
            // textEdited fires only on user edits, so ShowValue's setText never counts as a
            // change.
            connect(line, &QLineEdit::textEdited, this, edited);
            return line;
        }
        case TKeyKind::List: {
            auto* text = new QPlainTextEdit;
            text->setPlaceholderText(QStringLiteral("每行一项"));
            text->setTabChangesFocus(true);
            // Sized for six text lines plus a margin, so long lists scroll inside the field.
            text->setFixedHeight(text->fontMetrics().lineSpacing() * 6 + 12);
            connect(text, &QPlainTextEdit::textChanged, this, edited);
            return text;
        }
    }
    // Reached only for a kind outside the cases above; the plain widget matches no cast, so it
    // shows and stores nothing.
    return new QWidget;
}

// The lookup ignores case and returns the first match. A name that matches no row gives null.
QWidget* TSettingsWindow::Field(const QString& section, const QString& key) const {
    const QString name = section + u'.' + key;
    for (const TRow& row : rows_)
        if (row.name.compare(name, Qt::CaseInsensitive) == 0) return row.field;
    return nullptr;
}

void TSettingsWindow::ShowValue(const TRow& row) {
    const TSettingKey key = edited_->Sections()[static_cast<std::size_t>(row.section)]
                                ->Keys()[static_cast<std::size_t>(row.key)];
    // Blocks the field's signals, so a shown value is not taken back as an edit and does not
    // restart the preview timer.
    const QSignalBlocker quiet(row.field);
    if (auto* box = qobject_cast<QCheckBox*>(row.field)) {
        box->setChecked(*key.Bool);
    } else if (auto* combo = qobject_cast<QComboBox*>(row.field)) {
        combo->setCurrentIndex(*key.Byte);
    } else if (auto* line = qobject_cast<QLineEdit*>(row.field)) {
        line->setText(Text(KeyValueText(key)));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(row.field)) {
        QStringList entries;
        for (const std::string& entry : *key.List)
            entries << Text(entry);
        text->setPlainText(entries.join(u'\n'));
    }
    // A shown value is a stored one, so any invalid mark on the field no longer applies.
    SetInvalid(row, QString());
    MarkDefault(row);
}

void TSettingsWindow::MarkDefault(const TRow& row) {
    const auto s = static_cast<std::size_t>(row.section);
    const auto k = static_cast<std::size_t>(row.key);
    const TSettingKey key = edited_->Sections()[s]->Keys()[k];
    const TSettingKey def = defaults_->Sections()[s]->Keys()[k];
    QFont font = row.label->font();
    // Bold when the edited value differs from the built-in default, not from what the store held
    // when read.
    font.setBold(!SameValue(key, def));
    row.label->setFont(font);
    QString tip = QStringLiteral("默认值：") + ValueCaption(def);
    if (forced_[s][k]) tip += QStringLiteral("\n在本窗口格式化时由“选项”菜单决定");
    row.label->setToolTip(tip);
}

// invalid_ holds the names of fields whose text was rejected. error_ shows the latest reason and
// is cleared only when no invalid field is left.
void TSettingsWindow::SetInvalid(const TRow& row, const QString& reason) {
    if (reason.isEmpty()) {
        // During construction no row is invalid, so this returns before error_, which does not
        // exist yet, is touched.
        if (!invalid_.remove(row.name)) return;
        row.field->setStyleSheet(QString());
        row.field->setToolTip(QString());
        if (invalid_.isEmpty()) error_->clear();
    } else {
        invalid_.insert(row.name);
        row.field->setStyleSheet(QStringLiteral("background: #ffd8d8;"));
        row.field->setToolTip(reason);
        error_->setText(reason);
    }
    // save_ is still null while the pages are built.
    if (save_) save_->setEnabled(invalid_.isEmpty());
}

void TSettingsWindow::FieldEdited(const TRow& row) {
    TSetBase* section = edited_->Sections()[static_cast<std::size_t>(row.section)];
    const TSettingKey key = section->Keys()[static_cast<std::size_t>(row.key)];
    QString text;
    // Non-list fields are turned into the text the key parser takes: "1" or "0" for a box, the
    // index for a combo, and the raw text for a line.
    if (auto* box = qobject_cast<QCheckBox*>(row.field)) {
        text = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (auto* combo = qobject_cast<QComboBox*>(row.field)) {
        text = QString::number(combo->currentIndex());
    } else if (auto* line = qobject_cast<QLineEdit*>(row.field)) {
        text = line->text();
    }
    // A separate test, because a list field leaves text empty and takes its own path.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(row.field)) {
        // One entry a line, so that an entry may hold a comma; trimmed, blank lines dropped,
        // as the store's reader takes comma-separated entries.
        key.List->clear();
        for (const QString& entry : lines->toPlainText().split(u'\n')) {
            const QString trimmed = entry.trimmed();
            if (!trimmed.isEmpty()) key.List->push_back(trimmed.toStdString());
        }
    } else {
        std::string reason;
        // On failure the field is marked and the method returns before KeyChanged and the timer,
        // so the preview keeps showing the last valid settings.
        if (!SetKeyFromText(key, text.toStdString(), reason)) {
            const QString shown = text.isEmpty() ? QStringLiteral("空白") : u'“' + text + u'”';
            SetInvalid(row,
                       key.Kind == TKeyKind::Integer
                           ? QStringLiteral("%1 须为整数（-2147483648 到 2147483647），不能是%2")
                                 .arg(row.name, shown)
                           : QStringLiteral("%1 须为 0 到 %2 的整数，不能是%3")
                                 .arg(row.name)
                                 .arg(key.MaxValue)
                                 .arg(shown));
            return;
        }
    }
    // Tells the section a key changed, after the key has been written.
    section->KeyChanged(key);
    SetInvalid(row, QString());
    MarkDefault(row);
    previewTimer_->start();
}

// Resets only this page's keys. Other sections and unsaved edits elsewhere stay as they are.
void TSettingsWindow::ResetSection(int sectionIndex) {
    const auto s = static_cast<std::size_t>(sectionIndex);
    TSetBase* section = edited_->Sections()[s];
    const TKeyTable keys = section->Keys();
    const TKeyTable defaults = defaults_->Sections()[s]->Keys();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::string reason;
        // Lists are copied whole; every other kind goes through its default's text, which the
        // parser accepts.
        if (keys[k].Kind == TKeyKind::List)
            *keys[k].List = *defaults[k].List;
        else
            SetKeyFromText(keys[k], KeyValueText(defaults[k]), reason);
        section->KeyChanged(keys[k]);
    }
    // Showing the values again also clears any invalid marks on this page and refreshes the bold
    // labels.
    for (const TRow& row : rows_)
        if (row.section == sectionIndex) ShowValue(row);
    previewTimer_->start();
}

void TSettingsWindow::UpdatePreviewNow() {
    // Stopped so that an edit made just before a direct call does not reformat the same settings a
    // second time.
    previewTimer_->stop();
    QString shown;
    try {
        TQuietNotifier quiet;
        TNotifierScope scope(quiet);
        // What Format would use: the store's settings with the menus' choices over them.
        std::unique_ptr<TSettings> settings = CopyOf(*edited_);
        ApplyFormatOptions(*settings, menuOptions_);
        TMemoryConverter converter;
        converter.MessagesAsDialogs = false;
        std::string error;
        converter.OnError = [&error](const std::string& text) {
            // Only the first error is kept, and only its first line is shown below. Plain messages
            // are dropped.
            if (error.empty()) error = text;
        };
        converter.OnMessage = [](const std::string&) {};
        converter.SetSettings(settings.get());
        std::string result;
        // The file name is only a label for the converter; nothing is read from or written to
        // disk.
        if (converter.ConvertText("preview.pas", sample_.toStdString(), result)) {
            shown = QString::fromUtf8(result);
        } else {
            shown = QStringLiteral("无法格式化预览：") +
                    (error.empty() ? QStringLiteral("未知错误")
                                   : QString::fromStdString(error).section(u'\n', 0, 0));
        }
    } catch (const std::exception& e) {
        shown = QStringLiteral("无法格式化预览：") +
                QString::fromStdString(e.what()).section(u'\n', 0, 0);
    }
    // The first visible line is kept across the replacement, so the preview does not jump to the
    // top after each edit.
    const int line = preview_->firstVisibleLine();
    preview_->setReadOnly(false);
    preview_->SetSourceText(shown);
    preview_->setReadOnly(true);
    preview_->setFirstVisibleLine(line);
    previewNote_->setText(sampleNote_);
}

QString TSettingsWindow::PreviewText() const {
    return preview_->SourceText();
}

// Returns true only after a full write. A refusal or a failed write leaves the dialog open with
// the edits kept.
bool TSettingsWindow::Save() {
    if (HasInvalidField()) return false;
    if (toProject_ &&
        !desktop_.Confirm(this, QStringLiteral("提问"),
                          QStringLiteral("打开的文件属于一个项目，格式化时使用项目设置文件 %1。"
                                         "要把设置保存到这个文件吗？")
                              .arg(QDir::toNativeSeparators(storeFile_)))) {
        return false;
    }
    // Asked separately from the project question, so an unreadable project store needs two
    // confirmations.
    if (unreadable_ &&
        !desktop_.Confirm(
            this, QStringLiteral("提问"),
            QStringLiteral("设置文件 %1 无法读取，保存会用这里的设置覆盖它。要保存吗？")
                .arg(QDir::toNativeSeparators(storeFile_)))) {
        return false;
    }
    const QByteArray bytes = QByteArray::fromStdString(SettingsStoreText(*edited_));
    // Creates missing parent folders, as a project or user store may not exist yet.
    QDir().mkpath(QFileInfo(storeFile_).absolutePath());
    QSaveFile file(storeFile_);
    // Writes in place where no file can be made beside the store (a device, say).
    file.setDirectWriteFallback(true);
    // The store file is replaced only on commit, so a failed write leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        desktop_.ShowMessage(
            this, QStringLiteral("无法写入设置文件：") + QDir::toNativeSeparators(storeFile_));
        return false;
    }
    accept();
    return true;
}

}  // namespace qm
