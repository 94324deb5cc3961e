#pragma once
// The first stage of the chain: a keyword-driven state machine that stamps every token with its
// structural context (file section, procedure state, declaration section, class part, nesting
// and bracket depths, statement state, format-control flags). It never rejects input.

#include <cstdint>
#include <vector>

#include "framework/IntList.h"
#include "framework/TokenSource.h"

namespace qm {

class TTokenContext : public TBufferedTokenProcessor {
  public:
    TTokenContext();
    void BeforeUnit() override;

  protected:
    // Every token is stamped, whatever its format flags and wherever it stands.
    TToken* ProcessToken(TToken* token) override;

  private:
    // Notes the source lines the token covers; with File.LineRanges set, whether any of them
    // lies outside the ranges, so that the token is left as it is.
    void NoteSourceLines(const TToken& t);
    // Whether the lines first to last all lie in one of the ranges.
    bool InRanges(std::int32_t first, std::int32_t last) const;
    std::int32_t SourceLine = 1;     // where the next token starts
    bool OutsideRanges = false;      // the token being processed

    void ResetSectionState();
    void EnterMainBlock();
    bool HeaderHasNoBody() const;
    void EndClassHeader();
    static bool IsHeaderTrivia(const TToken& t);

    void UpdateFileSection(const TToken& t);
    void UpdateProcedureState(const TToken& t);
    void UpdateDeclarationSection(const TToken& t);
    void UpdateTypeDeclaration(const TToken& t);
    void ScanForwardOrExternal();
    void Stamp(TToken& t) const;
    void UpdateNestingLevel(const TToken& t);
    void UpdateStatementFlags(const TToken& t);
    void UpdateStatementKind(const TToken& t);
    bool MarkGenericList(TToken& opener);
    bool InMemberList() const;
    void JoinTwoWords(TToken& t);
    void ReadNewerWords(TToken& t);
    bool StartsOperatorDeclaration();
    bool StartsClassMethod();
    bool IsForeignForward();
    bool StartsAttribute() const;
    int FindGenericListEnd();
    void SplitClosingPair(int i);

    TFileSection FileSection = fsNone;
    TProcedureState ProcedureState = psNone;
    TDeclarationSection DeclarationSection = dsNone;
    TClassPart ClassPart = cpNone;
    TTypeDeclKind TypeDeclKind = tdNone;
    std::int32_t NestingLevel = 0;
    std::int32_t ProcedureLevel = 0;
    std::int32_t RoundBracketLevel = 0;
    std::int32_t SquareBracketLevel = 0;
    std::int32_t RecordDepth = 0;
    std::int32_t VariantCaseCount = 0;
    bool InUsesClause = false;
    bool InUsesFileName = false;
    bool AfterEquals = false;
    bool AfterAssign = false;
    bool AfterColon = false;
    bool AfterOperand = false;
    bool InAsm = false;
    bool IsForward = false;
    bool IsExternal = false;
    bool IsClassMethod = false;
    bool InPropertyDecl = false;
    bool InExports = false;
    TWordType StatementKind = wNone;
    TFormatFlags FormatFlags;
    TIntList CaseStack;
    bool MainBlockEntered = false;
    // Open generic lists around the current token, and whether the token before it was a
    // name touching it (a "<" right after one may open such a list).
    std::int32_t GenericLevel = 0;
    bool AfterTouchingName = false;
    // The last solid token's type and word, and the current token's reading as an anonymous
    // method's "procedure" or "function".
    TTokenType PreviousSolidType = ttUnknown;
    TWordType PreviousSolidWord = wNone;
    bool AnonymousMethod = false;
    // The nesting levels at which anonymous methods' bodies stand, innermost last.
    TIntList AnonymousLevels;
    // The bracket levels and statement kinds around each open anonymous method's body:
    // inside, they start anew.
    TIntList AnonymousBrackets;
    TIntList AnonymousKinds;
    // Inside "class helper ... for Name", the heading ends after the name.
    bool HelperHeader = false;
    bool InAttribute = false;
    bool AfterAttribute = false;  // the last solid token closed an attribute
    bool InMemberSection = false;
    void UpdateMemberSection(const TToken& t);
    // The classes around a class declared in a nested type section, innermost last.
    struct TOuterType {
        TClassPart ClassPart;
        TTypeDeclKind Kind;
        bool InMemberSection;
        std::int32_t NestingLevel;
    };
    std::vector<TOuterType> OuterTypes;
    bool NestedTypeClosed = false;
    std::int32_t OuterNestingLevel = -1;  // taken back after a nested class's "end"
    void CloseNestedType();
    std::int32_t TokenCounter = 0;
};

}  // namespace qm
