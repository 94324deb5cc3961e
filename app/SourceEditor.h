#pragma once
// The source editor: QScintilla with the Pascal lexer, two colour styles, a line-number margin
// that grows with the text, and whole-text access that keeps every byte (NUL included).

#include <Qsci/qsciscintilla.h>

#include <QString>

class QsciLexerPascal;

namespace qm {

enum class TEditorStyle {
    VisualStudio,  // "Fixedsys" 12 on white
    Classical,     // "Courier New" 10, the old blue IDE colours
};

class TSourceEditor : public QsciScintilla {
    Q_OBJECT
  public:
    explicit TSourceEditor(QWidget* parent = nullptr);

    // Loads a text as a fresh document: no undo history, caret at the start.
    void SetSourceText(const QString& text);
    QString SourceText() const;
    // Selects everything and replaces the selection with `text` as one undoable edit.
    void ReplaceAllAsOneEdit(const QString& text);
    // Marks lines (counted from 0) in the narrow margin beside the line numbers; the marks go
    // at the next change of the text, whether typed, undone or loaded.
    void MarkChangedLines(const QList<int>& lines);
    QList<int> MarkedLines() const;
    // Removes a selection by putting both its ends on the caret.
    void CollapseSelectionToCaret();

    // Leaves these keys to the window: the editor's own bindings would take them first.
    void ReleaseKeys(const QList<QKeySequence>& keys);

    void ApplyStyle(TEditorStyle style);
    QsciLexerPascal* PascalLexer() const { return lexer_; }

    // `family` at `pointSize` when it is installed and fixed pitch (Fixedsys and Courier New
    // rarely are outside Windows); else another fixed-pitch family at that size.
    static QFont EditorFont(const QString& family, int pointSize);

  protected:
    // The right button only moves the caret; the editor has no context menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void FitLineNumberMargin();

    static constexpr int kChangeMarker = 1;
    static constexpr int kMarkMargin = 1;

    QsciLexerPascal* lexer_;
};

}  // namespace qm
