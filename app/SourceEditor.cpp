/*
 * Wraps QScintilla as a Pascal editor. The constructor sets up the lexer, a line-number margin and
 * a narrow marker margin, then applies the Visual Studio style. Text goes in and out as UTF-8
 * bytes through raw Scintilla messages with explicit lengths, so NUL bytes survive both ways.
 * ApplyStyle takes a colour table and a font from EditorFont, pushes both into the lexer and
 * margins, and refits the number margin, which linesChanged also refits. Change marks last only
 * until the next textChanged signal, which clears them all.
 */
#include "SourceEditor.h"

#include <Qsci/qscilexerpascal.h>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace qm {

namespace {

// ApplyStyle reads every field. Both tables below fill them by position, so reordering the fields
// silently moves colours to other styles.
struct TStyleColours {
    QColor paper, text, keyword, comment, directive, string, number, operatorColour, asmColour;
    QColor caret, selection, marginPaper, marginText, changeMark;
};

// Black text on white with blue keywords, green comments and dark red strings.
const TStyleColours kVisualStudio{Qt::white,
                                  Qt::black,
                                  QColor(0, 0, 255),
                                  QColor(0, 128, 0),
                                  QColor(128, 128, 128),
                                  QColor(163, 21, 21),
                                  QColor(0, 0, 0),
                                  QColor(0, 0, 0),
                                  QColor(128, 0, 128),
                                  Qt::black,
                                  QColor(173, 214, 255),
                                  QColor(240, 240, 240),
                                  QColor(43, 145, 175),
                                  QColor(255, 140, 0)};

// The old Pascal IDE: yellow text on navy blue, white keywords, silver comments.
const TStyleColours kClassical{
    QColor(0, 0, 128),     QColor(255, 255, 0), Qt::white,           QColor(192, 192, 192),
    QColor(0, 255, 0),     QColor(0, 255, 255), QColor(255, 255, 0), QColor(255, 255, 0),
    QColor(255, 128, 255), Qt::white,           QColor(0, 128, 128), QColor(0, 0, 96),
    QColor(0, 255, 255),   QColor(255, 128, 0)};

}  // namespace

TSourceEditor::TSourceEditor(QWidget* parent)
    : QsciScintilla(parent), lexer_(new QsciLexerPascal(this)) {
    // SetSourceText and SourceText pass and read raw document bytes, which are UTF-8 only because
    // of this.
    setUtf8(true);
    setLexer(lexer_);
    setMarginLineNumbers(0, true);
    // A narrow strip between the numbers and the text: air, and the marks of changed lines.
    setMarginType(kMarkMargin, SymbolMargin);
    setMarginWidth(kMarkMargin, 5);
    markerDefine(FullRectangle, kChangeMarker);
    // Only the change marker is drawn in the mark margin: with kChangeMarker 1 the mask is 2.
    setMarginMarkerMask(kMarkMargin, 1 << kChangeMarker);
    // This fires for the loads in SetSourceText and ReplaceAllAsOneEdit too, so MarkChangedLines
    // must come after the text is set, or its marks vanish at once.
    connect(this, &QsciScintilla::textChanged, this, [this] { markerDeleteAll(kChangeMarker); });
    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setTabWidth(2);
    setWrapMode(WrapNone);
    // This is only the starting mode; SetSourceText picks each file's own.
    setEolMode(EolWindows);  // the line break the formatter inserts
    // The horizontal scroll range follows the longest line shown, not a fixed 2000 pixels.
    SendScintilla(SCI_SETSCROLLWIDTH, 1ul);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1ul);
    // A count that gains a digit, say going from 99 to 100 lines, widens the margin.
    connect(this, &QsciScintilla::linesChanged, this, &TSourceEditor::FitLineNumberMargin);
    ApplyStyle(TEditorStyle::VisualStudio);
}

// The undo buffer is emptied so the load cannot be undone, and the save point is set so the
// document starts unmodified.
void TSourceEditor::SetSourceText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0ul);
    // New lines typed into the file get the line break it already uses.
    const qsizetype cr = text.indexOf(u'\r'), lf = text.indexOf(u'\n');
    // Only the first line break decides. For "a\nb\r\n", lf 1 is before cr 3, giving Unix. For
    // "a\rb" the pair at cr is "\rb", giving Mac. For "a\r\nb", or text with no break at all, the
    // result is Windows.
    if (lf >= 0 && (cr < 0 || lf < cr))
        setEolMode(EolUnix);
    else if (cr >= 0 && text.mid(cr, 2) != QStringLiteral("\r\n"))
        setEolMode(EolMac);
    else
        setEolMode(EolWindows);
}

QString TSourceEditor::SourceText() const {
    const long length = SendScintilla(SCI_GETTEXTLENGTH);
    // The pointer is Scintilla's own buffer, read straight away and not kept, since any edit may
    // move it. The length is in bytes, not characters.
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    // A byte order mark at the start is text like any other here.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                    QStringConverter::Flag::Stateless);
    return utf8.decode(QByteArrayView(bytes, length));
}

void TSourceEditor::ReplaceAllAsOneEdit(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The undo action brackets the whole replacement, so one undo restores the previous text.
    beginUndoAction();
    selectAll();
    SendScintilla(SCI_TARGETFROMSELECTION);
    // Replacing the target, which spans the whole document, passes an explicit byte length, as
    // SetSourceText does.
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    endUndoAction();
    // This leaves no selection and puts the caret at the start.
    SendScintilla(SCI_SETEMPTYSELECTION, 0ul);
}

void TSourceEditor::MarkChangedLines(const QList<int>& lines) {
    // Old marks go first, so afterwards exactly the given lines, counted from 0, are marked.
    markerDeleteAll(kChangeMarker);
    for (int line : lines)
        markerAdd(line, kChangeMarker);
}

QList<int> TSourceEditor::MarkedLines() const {
    QList<int> lines;
    // SCI_MARKERNEXT returns the first line at or after its start that carries a marker in the
    // mask, or -1 when none is left. Each search starts one line past the last hit.
    for (long line = SendScintilla(SCI_MARKERNEXT, 0ul, 1l << kChangeMarker); line >= 0;
         line = SendScintilla(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1),
                              1l << kChangeMarker))
        lines << static_cast<int>(line);
    return lines;
}

void TSourceEditor::CollapseSelectionToCaret() {
    if (!hasSelectedText()) return;
    // Putting the anchor on the current position keeps the caret where it is.
    SendScintilla(SCI_SETEMPTYSELECTION,
                  static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
}

void TSourceEditor::ReleaseKeys(const QList<QKeySequence>& keys) {
    for (const QKeySequence& sequence : keys) {
        if (sequence.isEmpty()) continue;
        // Only the first key of a multi-key sequence is matched. toCombined folds key and
        // modifiers into one int, the form QsciCommand keys compare against.
        const int key = sequence[0].toCombined();
        for (QsciCommand* command : standardCommands()->commands()) {
            // Every standard command is checked and both bindings are cleared, so no command keeps
            // the key.
            if (command->key() == key) command->setKey(0);
            if (command->alternateKey() == key) command->setAlternateKey(0);
        }
    }
}

QFont TSourceEditor::EditorFont(const QString& family, int pointSize) {
    // A family counts by what the font machinery resolves it to, not by its name: fontconfig
    // substitutes silently, and some "Mono" families are not reported as fixed pitch.
    auto fixedAs = [pointSize](const QFont& font) -> std::optional<QFont> {
        QFont sized = font;
        sized.setPointSize(pointSize);
        sized.setFixedPitch(true);
        // QFontInfo reports the font actually matched, so a substituted proportional family fails
        // here even though fixed pitch was requested.
        if (QFontInfo(sized).fixedPitch()) return sized;
        return std::nullopt;
    };
    auto installed = [&](const QString& name) -> std::optional<QFont> {
        // The database checks come first and are cheap; a family passing them must still resolve
        // to a fixed font.
        if (!QFontDatabase::hasFamily(name) || !QFontDatabase::isFixedPitch(name))
            return std::nullopt;
        return fixedAs(QFont(name));
    };
    // The style's own family, then the one the install step provides, then the system's
    // choice, then any fixed-pitch family that is installed.
    for (const QString& name : {family, QStringLiteral("DejaVu Sans Mono")})
        if (auto font = installed(name)) return *font;
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (auto font = fixedAs(system)) return *font;
    // Private families are skipped; the first public family that passes wins, in the order the
    // database lists them.
    for (const QString& name : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(name))
            if (auto font = installed(name)) return *font;
    QFont font = system;  // nothing fixed is installed: the system's choice is the best left
    font.setPointSize(pointSize);
    return font;
}

void TSourceEditor::ApplyStyle(TEditorStyle style) {
    // Any style other than Classical gets the Visual Studio table and font.
    const bool classical = style == TEditorStyle::Classical;
    const TStyleColours& c = classical ? kClassical : kVisualStudio;
    const QFont font = classical ? EditorFont(QStringLiteral("Courier New"), 10)
                                 : EditorFont(QStringLiteral("Fixedsys"), 12);
    QFont bold = font;
    bold.setBold(true);
    QFont italic = font;
    italic.setItalic(true);

    lexer_->setDefaultFont(font);
    lexer_->setDefaultPaper(c.paper);
    lexer_->setDefaultColor(c.text);
    // Style -1 sets the base for every style; the calls after it override single styles, so the
    // keyword colour and bold must come later.
    lexer_->setFont(font, -1);
    lexer_->setPaper(c.paper, -1);
    lexer_->setColor(c.text, -1);
    lexer_->setColor(c.keyword, QsciLexerPascal::Keyword);
    lexer_->setFont(bold, QsciLexerPascal::Keyword);
    for (int s : {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis,
                  QsciLexerPascal::CommentLine}) {
        lexer_->setColor(c.comment, s);
        lexer_->setFont(italic, s);
    }
    for (int s : {QsciLexerPascal::PreProcessor, QsciLexerPascal::PreProcessorParenthesis})
        lexer_->setColor(c.directive, s);
    for (int s : {QsciLexerPascal::SingleQuotedString, QsciLexerPascal::UnclosedString,
                  QsciLexerPascal::Character})
        lexer_->setColor(c.string, s);
    for (int s : {QsciLexerPascal::Number, QsciLexerPascal::HexNumber})
        lexer_->setColor(c.number, s);
    lexer_->setColor(c.operatorColour, QsciLexerPascal::Operator);
    lexer_->setColor(c.asmColour, QsciLexerPascal::Asm);

    setCaretForegroundColor(c.caret);
    setSelectionBackgroundColor(c.selection);
    setMarginsBackgroundColor(c.marginPaper);
    setMarginsForegroundColor(c.marginText);
    // The margin uses the text font, and FitLineNumberMargin measures its width in that font.
    setMarginsFont(font);
    setMarkerBackgroundColor(c.changeMark, kChangeMarker);
    setMarkerForegroundColor(c.changeMark, kChangeMarker);
    // The margin is refitted because its width is measured in the font just set.
    FitLineNumberMargin();
}

void TSourceEditor::contextMenuEvent(QContextMenuEvent* event) {
    // Only a mouse click moves the caret; the keyboard menu key leaves it in place.
    // SCI_POSITIONFROMPOINT gives the character position nearest the clicked pixel.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const long pos =
            SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(event->pos().x()),
                          static_cast<long>(event->pos().y()));
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
    }
    // Accepting without showing anything means no menu appears and the event goes no further.
    event->accept();
}

void TSourceEditor::FitLineNumberMargin() {
    // For 1234 lines that is 4 digits, and the margin fits "99999", one spare digit. The max with
    // 1 keeps an empty document at two digits' width.
    const int digits = QString::number(std::max(lines(), 1)).size();
    setMarginWidth(0, QString(digits + 1, u'9'));
}

}  // namespace qm
