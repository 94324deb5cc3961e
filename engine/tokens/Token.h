#pragma once
// The token record: one lexical item with its text, its classification, its position on the
// line and the structural context stamped by the token context.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "tokens/TokenType.h"

namespace qm {

// Everything a token holds besides its text: plain values only, so that a token is reset for
// reuse by one copy.
class TTokenFields {
  public:
    TTokenType TokenType = ttUnknown;
    TWordType WordType = wNone;
    bool AtCaseLabelLevel = false;

  protected:
    std::int32_t nestingLevel_ = 0;
    std::int32_t bareIndentLevel_ = 0;
    std::int32_t procedureLevel_ = 0;

  public:
    std::int32_t RoundBracketLevel = 0;
    std::int32_t SquareBracketLevel = 0;
    std::int32_t CaseLevel = 0;
    std::int32_t TokenIndex = -1;
    std::int32_t Column = -1;
    std::int32_t LineNumber = -1;
    // The line of the source text where the token starts, from 1; 0 for a token a stage made.
    std::int32_t SourceLine = 0;
    std::int32_t SolidIndexOnLine = 0;
    TFileSection FileSection = fsNone;
    TProcedureState ProcedureState = psNone;
    TDeclarationSection DeclarationSection = dsNone;
    TClassPart ClassPart = cpNone;
    TTypeDeclKind TypeDeclKind = tdNone;
    bool InUsesClause = false;
    bool HasContext = false;
    bool AfterEquals = false;
    bool AfterAssign = false;
    bool InUsesFileName = false;
    bool AfterOperand = false;
    bool InAsm = false;
    bool IsForward = false;
    bool IsExternal = false;
    bool IsClassMethod = false;
    TWordType StatementKind = wNone;
    bool AfterColon = false;
    bool InPropertyDecl = false;
    bool InExports = false;
    // A "<" or ">" that opens or closes a generic parameter or argument list ("TList<T>").
    bool GenericBracket = false;
    // Between the brackets of a generic list, which must stay on one line to be read as one.
    bool InGenericList = false;
    // Part of an attribute: "[Weak]", "[TestCase('A', '1')]" before a declaration.
    bool InAttribute = false;
    // Inside a type, const or var section nested in a class or record body.
    bool InMemberSection = false;
    TFormatFlags FormatFlags;
    TCommentStyle CommentStyle = csNotAComment;
    std::int32_t RecordDepth = 0;
    std::int32_t VariantCaseCount = 0;
};

static_assert(std::is_trivially_copyable_v<TTokenFields>);

class TToken : public TTokenFields {
  public:
    std::string Text;

    // Levels that are never negative: a negative value is stored as 0.
    std::int32_t NestingLevel() const { return nestingLevel_; }
    std::int32_t BareIndentLevel() const { return bareIndentLevel_; }
    std::int32_t ProcedureLevel() const { return procedureLevel_; }
    void SetNestingLevel(std::int32_t v) { nestingLevel_ = v < 0 ? 0 : v; }
    void SetBareIndentLevel(std::int32_t v) { bareIndentLevel_ = v < 0 ? 0 : v; }
    void SetProcedureLevel(std::int32_t v) { procedureLevel_ = v < 0 ? 0 : v; }

    std::int32_t IndentLevel() const { return nestingLevel_ + bareIndentLevel_; }

    // Gives an inserted token the context of a neighbour (not its text, type or the fields that
    // describe the token itself: AtCaseLabelLevel, RoundBracketLevel, AfterOperand, InAsm,
    // AfterColon).
    void CopyContextFrom(const TToken& source);

    // Type display string, plus the text for words, comments, numbers, strings and unknowns.
    std::string Describe() const;

    // Restores every field to its value on creation (keeps the text's storage).
    void Reset();

    bool IsType(TTokenType t) const { return TokenType == t; }
    bool IsWord(TWordType w) const { return WordType == w; }
    bool IsSolid() const { return !NotSolidTokens.Contains(TokenType); }

    bool IsFirstSolidOnLine() const;
    bool IsCharacterCodeLiteral() const;
    bool IsCompleteComment() const;
    bool IsDirectiveInContext() const;
    bool IsProcedureDirective() const;
    bool IsClassVisibilityDirective() const;
    bool IsPropertyDirective() const;
    bool IsVariableDirective() const;
    bool IsExportsDirective() const;
    bool IsInsideBrackets() const;
    bool IsInExpression() const;
    bool IsStatementContinuation() const;
    bool HasProcedureBody() const;
    bool IsRecordConstSemicolon() const;
    bool IsBracketedTypeSemicolon() const;
    bool IsBodyColonOutsideCaseLabel() const;
    bool IsCaseLabelColonOrElse() const;
    bool IsAfterAssignInBody() const;
    bool IsInProcedureParams() const;
    bool IsProceduralTypeHeader() const;
    bool IsBeforeDeclarationColon() const;
};

// Tokens come from a per-thread free list, so that formatting allocates no token in steady
// state. Every token made here is given back with FreeToken by whoever takes it out of the
// chain.
TToken* CreateToken();
TToken* NewToken(TTokenType type);  // a line break gets InsertedLineBreak, white space one blank
TToken* NewReturnToken();

// The characters of every line break a stage inserts and the writer appends: the unit's own
// line ending, so that a file keeps one style. The tokeniser sets it as it loads each unit and
// puts back CR LF after it; per thread, as the token pool is.
void SetInsertedLineBreak(std::string_view lineBreak);
std::string_view InsertedLineBreak();
// That of the text's first line break (CR LF, LF or CR), or CR LF when it has none.
std::string_view FirstLineBreak(std::string_view text);
void FreeToken(TToken* token);

}  // namespace qm
