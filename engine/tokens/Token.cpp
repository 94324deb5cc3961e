/*
 * Implements context copying for tokens, their classification predicates and the per-thread supply
 * of tokens. The predicates read only the context fields stamped on the token, so their answers
 * mean something only after that stamping. Tokens come from a thread-local pool that grows in
 * blocks of 256. FreeToken hands a token back and resets every field before the token is reused.
 * NewToken reads the per-thread line-break text when it creates a return token.
 */
#include "tokens/Token.h"

#include <memory>
#include <vector>

#include "tokens/StringHelpers.h"

namespace qm {

void TToken::CopyContextFrom(const TToken& s) {
    // The three levels are protected fields of TTokenFields, so they are copied through their
    // accessors.
    SetNestingLevel(s.NestingLevel());
    SetBareIndentLevel(s.BareIndentLevel());
    SetProcedureLevel(s.ProcedureLevel());
    SquareBracketLevel = s.SquareBracketLevel;
    CaseLevel = s.CaseLevel;
    FileSection = s.FileSection;
    ProcedureState = s.ProcedureState;
    DeclarationSection = s.DeclarationSection;
    ClassPart = s.ClassPart;
    TypeDeclKind = s.TypeDeclKind;
    InUsesClause = s.InUsesClause;
    AfterEquals = s.AfterEquals;
    AfterAssign = s.AfterAssign;
    InUsesFileName = s.InUsesFileName;
    StatementKind = s.StatementKind;
    InPropertyDecl = s.InPropertyDecl;
    InExports = s.InExports;
    FormatFlags = s.FormatFlags;
    IsClassMethod = s.IsClassMethod;
    IsForward = s.IsForward;
    IsExternal = s.IsExternal;
    TokenIndex = s.TokenIndex;
    Column = s.Column;
    LineNumber = s.LineNumber;
    SourceLine = s.SourceLine;
    SolidIndexOnLine = s.SolidIndexOnLine;
    CommentStyle = s.CommentStyle;
    RecordDepth = s.RecordDepth;
    VariantCaseCount = s.VariantCaseCount;
    // The copy is marked as having context even when the source token never had it stamped.
    HasContext = true;
}

std::string TToken::Describe() const {
    std::string r = TokenTypeToString(TokenType);
    if (TextualTokens.Contains(TokenType) ||
        TTokenTypeSet{ttComment, ttNumber, ttLiteralString, ttUnknown}.Contains(TokenType)) {
        r += ' ';
        r += Text;
    }
    return r;
}

void TToken::Reset() {
    // Assigning a default TTokenFields to the base part restores every plain field in one copy;
    // Text is cleared separately, which keeps its storage.
    static_cast<TTokenFields&>(*this) = TTokenFields();
    Text.clear();
}

bool TToken::IsFirstSolidOnLine() const {
    // A line-break or white-space token never counts as the first solid one, even when it holds
    // index 1.
    return SolidIndexOnLine == 1 && TokenType != ttReturn && TokenType != ttWhiteSpace;
}

bool TToken::IsCharacterCodeLiteral() const {
    return TokenType == ttLiteralString && !Text.empty() &&
           (Text.front() == '#' || Text.front() == '^');
}

bool TToken::IsCompleteComment() const {
    if (TokenType != ttComment) return false;
    switch (CommentStyle) {
        case csBracketStar:
            return Text.size() >= 3 && Text.starts_with("(*") && Text.ends_with("*)");
        case csCurlyBrace:
            return Text.size() >= 2 && Text.front() == '{' && Text.back() == '}';
        case csDoubleSlash:
            // A line comment ends at the line break, so it has no closing mark to check.
            return true;
        default:
            return false;
    }
}

bool TToken::IsDirectiveInContext() const {
    return TokenType == ttDirective &&
           (IsProcedureDirective() || IsClassVisibilityDirective() || IsPropertyDirective() ||
            IsVariableDirective() || IsExportsDirective());
}

bool TToken::IsProcedureDirective() const {
    return ProcedureState == psAfterHeader && ProcedureDirectiveWords.Contains(WordType);
}

bool TToken::IsClassVisibilityDirective() const {
    // A record with methods has visibility sections too; a record field's type has none.
    const bool inBody = TypeDeclKind == tdClass || (TypeDeclKind == tdRecord && RecordDepth == 1);
    // A visibility word is not taken as a directive inside a property declaration, after a colon
    // or within a procedure.
    return inBody && ClassVisibilityWords.Contains(WordType) && !InPropertyDecl &&
           ProcedureState == psNone && !AfterColon;
}

bool TToken::IsPropertyDirective() const {
    return InPropertyDecl && AfterColon && RoundBracketLevel == 0 &&
           PropertyDirectiveWords.Contains(WordType);
}

bool TToken::IsVariableDirective() const {
    return DeclarationSection == dsVar && AfterColon && VariableDirectiveWords.Contains(WordType);
}

bool TToken::IsExportsDirective() const {
    return InExports && RoundBracketLevel == 0 && ExportDirectiveWords.Contains(WordType);
}

bool TToken::IsInsideBrackets() const {
    return (RoundBracketLevel > 0 || SquareBracketLevel > 0) && !BracketTokens.Contains(TokenType);
}

bool TToken::IsInExpression() const {
    return AfterAssign || AfterColon || AfterEquals || StatementKind != wNone;
}

bool TToken::IsStatementContinuation() const {
    // Operators, colons, assignments, punctuation and all four bracket types.
    static constexpr TTokenTypeSet kContinuationTypes =
        TTokenTypeSet{ttOperator, ttColon, ttAssign, ttPunctuation} + BracketTokens;
    // An attribute starts a declaration of its own.
    if (InAttribute && TokenType == ttOpenSquareBracket) return false;
    // A sign or an address operator may start a statement: "@Proc := nil".
    if (TokenType == ttOperator && !AfterOperand && !HasLetter(Text) && !AfterAssign &&
        !AfterEquals && StatementKind == wNone && !IsInsideBrackets())
        return false;
    // Otherwise the statement continues for any operator, colon, assignment, punctuation or
    // bracket, and for any token stamped after := or =, inside a statement or inside brackets. A
    // literal string continues it unless the string sits at case-label level.
    return AfterAssign || AfterEquals || StatementKind != wNone || IsInsideBrackets() ||
           kContinuationTypes.Contains(TokenType) || WordType == wEquals ||
           (TokenType == ttLiteralString && !AtCaseLabelLevel) ||
           ((DeclarationSection == dsVar || ProcedureState == psDeclarations) && AfterColon);
}

bool TToken::HasProcedureBody() const {
    // A procedure has a body only when it is not forward and lies outside any declaration section,
    // class part and interface section.
    return !IsForward && DeclarationSection == dsNone && FileSection != fsInterface &&
           ClassPart == cpNone;
}

bool TToken::IsRecordConstSemicolon() const {
    // In a const section a semicolon inside round brackets after = separates the fields of a
    // record constant, not two declarations.
    return TokenType == ttSemicolon && DeclarationSection == dsConst && AfterEquals &&
           RoundBracketLevel > 0;
}

bool TToken::IsBracketedTypeSemicolon() const {
    return TokenType == ttSemicolon && DeclarationSection == dsType && AfterEquals &&
           RoundBracketLevel > 0;
}

bool TToken::IsBodyColonOutsideCaseLabel() const {
    return TokenType == ttColon && ProcedureState == psBody && RoundBracketLevel == 0 &&
           !AtCaseLabelLevel;
}

bool TToken::IsCaseLabelColonOrElse() const {
    return (TokenType == ttColon || WordType == wElse) && ProcedureState == psBody &&
           RoundBracketLevel <= 0 && AtCaseLabelLevel;
}

bool TToken::IsAfterAssignInBody() const {
    return ProcedureState == psBody && AfterAssign;
}

bool TToken::IsInProcedureParams() const {
    return ProcedureState == psHeader && RoundBracketLevel == 1;
}

bool TToken::IsProceduralTypeHeader() const {
    return (DeclarationSection == dsType || DeclarationSection == dsVar) &&
           (ProcedureState == psHeader || ProcedureState == psAfterHeader);
}

bool TToken::IsBeforeDeclarationColon() const {
    return (ProcedureState == psDeclarations || DeclarationSection == dsConst ||
            DeclarationSection == dsVar) &&
           !AfterColon && RecordDepth == 0;
}

namespace {

// Tokens are carved from blocks and recycled through a free list; the blocks live as long as
// the thread, so a token lost to a failed unit is merely not recycled.
class TTokenPool {
  public:
    TToken* Acquire() {
        // The free list is refilled only when it is empty, so blocks are added 256 tokens at a
        // time and none is freed while the thread lives.
        if (free_.empty()) Grow();
        TToken* t = free_.back();
        free_.pop_back();
        return t;
    }
    void Release(TToken* t) {
        // The token is reset before it goes back, so a reused token starts out like a new one.
        t->Reset();
        free_.push_back(t);
    }

  private:
    static constexpr std::size_t kBlock = 256;
    void Grow() {
        blocks_.push_back(std::make_unique<TToken[]>(kBlock));
        TToken* b = blocks_.back().get();
        free_.reserve(free_.size() + kBlock);
        // Pushed from the last token down, so the first Acquire after Grow returns the block's
        // first token, then its second: b+0, b+1 and so on.
        for (std::size_t i = kBlock; i-- > 0;)
            free_.push_back(b + i);
    }
    std::vector<std::unique_ptr<TToken[]>> blocks_;
    std::vector<TToken*> free_;
};

TTokenPool& Pool() {
    // Each thread has its own pool and free list.
    thread_local TTokenPool pool;
    return pool;
}

}  // namespace

TToken* CreateToken() {
    return Pool().Acquire();
}

namespace {
thread_local std::string_view insertedLineBreak = "\r\n";
}  // namespace

void SetInsertedLineBreak(std::string_view lineBreak) {
    // Only a view is stored, so the characters passed here must stay alive for as long as they are
    // the current line break.
    insertedLineBreak = lineBreak;
}

std::string_view InsertedLineBreak() {
    return insertedLineBreak;
}

std::string_view FirstLineBreak(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    // "a\nb" gives LF. "a\r\nb" finds CR at 1 with LF after it, so CR LF. A CR at the very end or
    // before another character gives CR alone.
    if (at == std::string_view::npos) return "\r\n";
    if (text[at] == '\n') return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

TToken* NewToken(TTokenType type) {
    TToken* t = CreateToken();
    t->TokenType = type;
    if (type == ttReturn)
        t->Text = insertedLineBreak;
    else if (type == ttWhiteSpace)
        t->Text = " ";
    return t;
}

TToken* NewReturnToken() {
    return NewToken(ttReturn);
}

void FreeToken(TToken* token) {
    // A null token is ignored.
    if (token) Pool().Release(token);
}

}  // namespace qm
