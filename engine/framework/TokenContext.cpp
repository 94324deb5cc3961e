#include "framework/TokenContext.h"

#include <string>

#include "platform/CharClass.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"
#include "tokens/FormatFlags.h"

namespace qm {

namespace {

constexpr TWordTypeSet kForwardScanStopWords{
    wBegin,          wConst,     wConstructor, wDestructor, wEnd,      wFunction, wProcedure,
    wResourcestring, wThreadvar, wType,        wVar,        wExternal, wForward};
constexpr TWordTypeSet kObjectTypeWords{wClass, wDispinterface, wInterface, wObject};
constexpr TWordTypeSet kStatementEndWords{wElse, wEnd, wFinally, wUntil};
// Reserved words a generic list may hold: constraints ("<T: class, constructor>") and types.
constexpr TWordTypeSet kGenericListWords{wClass,  wConstructor, wRecord, wInterface,
                                         wObject, wString,      wFile};
// A generic list is short; the scan for its end stops after this many tokens.
constexpr int kMaxGenericListTokens = 96;

// Words of a class heading before its ancestors: "class abstract", "class sealed", and the
// "external name 'NSObject'" of an Objective-Pascal class.
bool IsClassModifier(const TToken& t) {
    return t.WordType == wAbstract || t.WordType == wExternal || t.WordType == wName ||
           t.TokenType == ttLiteralString || SameText(t.Text, "sealed");
}

// Free Pascal's classes of other object models, built like classes.
bool IsForeignClassWord(const TToken& t) {
    return t.TokenType == ttWord &&
           (SameText(t.Text, "objcclass") || SameText(t.Text, "objcprotocol") ||
            SameText(t.Text, "objccategory") || SameText(t.Text, "cppclass"));
}

}  // namespace

TTokenContext::TTokenContext() {
    RuleEnabled = true;
}

void TTokenContext::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    SourceLine = 1;
    OutsideRanges = false;
    FileSection = fsNone;
    ResetSectionState();
    TokenCounter = 0;
    IsClassMethod = false;
    FormatFlags = {};
}

void TTokenContext::ResetSectionState() {
    ProcedureState = psNone;
    DeclarationSection = dsNone;
    ClassPart = cpNone;
    TypeDeclKind = tdNone;
    NestingLevel = ProcedureLevel = RoundBracketLevel = SquareBracketLevel = 0;
    InUsesClause = AfterEquals = AfterAssign = false;
    StatementKind = wNone;
    AfterOperand = InAsm = InExports = IsClassMethod = MainBlockEntered = false;
    IsForward = IsExternal = false;
    RecordDepth = VariantCaseCount = 0;
    CaseStack.Clear();
    GenericLevel = 0;
    AfterTouchingName = false;
    AnonymousMethod = HelperHeader = InAttribute = AfterAttribute = InMemberSection = false;
    AnonymousLevels.Clear();
    AnonymousBrackets.Clear();
    AnonymousKinds.Clear();
    OuterTypes.clear();
    NestedTypeClosed = false;
    OuterNestingLevel = -1;
}

void TTokenContext::EnterMainBlock() {
    MainBlockEntered = true;
    ProcedureState = psBody;
    NestingLevel = 1;
    ProcedureLevel = 1;
}

bool TTokenContext::HeaderHasNoBody() const {
    return FileSection == fsInterface || TypeDeclKind != tdNone || IsForward || IsExternal;
}

void TTokenContext::CloseNestedType() {
    const TOuterType& outer = OuterTypes.back();
    OuterNestingLevel = outer.NestingLevel;
    ClassPart = outer.ClassPart;
    TypeDeclKind = outer.Kind;
    // Taken back after the closing token's stamp: that token still belongs to the nested class.
    InMemberSection = false;
    NestedTypeClosed = outer.InMemberSection;
    OuterTypes.pop_back();
    IsClassMethod = false;
    NestedTypeClosed = true;
}

void TTokenContext::EndClassHeader() {
    AfterEquals = false;
    if (NextSolidIsSemicolon() && !OuterTypes.empty()) {
        CloseNestedType();
        NestingLevel = OuterNestingLevel;
        OuterNestingLevel = -1;
    } else if (NextSolidIsSemicolon()) {  // a forward declaration
        ClassPart = cpNone;
        TypeDeclKind = tdNone;
        NestingLevel = 0;
    } else {
        ClassPart = cpPublic;
    }
}

bool TTokenContext::IsHeaderTrivia(const TToken& t) {
    static constexpr TTokenTypeSet kTrivia{ttReturn, ttWhiteSpace, ttComment, ttNumber,
                                           ttSemicolon};
    return kTrivia.Contains(t.TokenType) ||
           (t.TokenType == ttDirective && ProcedureDirectiveWords.Contains(t.WordType));
}

void TTokenContext::UpdateFileSection(const TToken& t) {
    if (t.TokenType != ttReservedWord) return;
    TFileSection section = FileSection;
    switch (t.WordType) {
        case wFinalization:
            section = fsFinalization;
            break;
        case wImplementation:
            section = fsImplementation;
            break;
        case wInitialization:
            section = fsInitialization;
            break;
        case wInterface:
            if (!AfterEquals) section = fsInterface;
            break;
        case wLibrary:
            if (FileSection == fsNone) section = fsLibrary;
            break;
        case wProgram:
            section = fsProgram;
            break;
        default:
            break;
    }
    if (section != FileSection) {
        FileSection = section;
        ResetSectionState();
    }
}

void TTokenContext::UpdateProcedureState(const TToken& t) {
    const TWordType w = t.WordType;
    const bool semicolon = t.TokenType == ttSemicolon;
    if (ProcedureState == psProcedureValue && semicolon) ProcedureState = psNone;
    if (ProcedureState == psHeader && w == wEquals && RoundBracketLevel == 0)
        ProcedureState = psProcedureValue;
    if (ProcedureState == psAfterHeader && !IsHeaderTrivia(t)) {
        if (HeaderHasNoBody()) {
            ProcedureState = psNone;
            IsClassMethod = IsForward = IsExternal = false;
            ProcedureLevel = 0;
        } else {
            ProcedureState = psDeclarations;
        }
    }
    if (ProcedureWords.Contains(w) &&
        (!AfterEquals || TypeDeclKind == tdClass || TypeDeclKind == tdInterface))
        ProcedureState = psHeader;
    if (ProcedureState == psHeader && semicolon && RoundBracketLevel == 0)
        ProcedureState = psAfterHeader;
    if ((ProcedureState == psAfterHeader || ProcedureState == psDeclarations) &&
        TypeDeclKind == tdNone && (w == wAsm || w == wBegin) && NestingLevel == 0) {
        ProcedureState = psBody;
        DeclarationSection = dsNone;
        VariantCaseCount = 0;
    }
    if (kStatementEndWords.Contains(w) || (semicolon && RoundBracketLevel == 0))
        AfterAssign = AfterEquals = false;
}

void TTokenContext::UpdateDeclarationSection(const TToken& t) {
    // A section inside a class or record ("public const Limit = 10;") keeps the body open.
    static constexpr TWordTypeSet kSectionWords{wType, wConst, wVar, wThreadvar};
    if (kSectionWords.Contains(t.WordType) && InMemberList()) return;
    if (t.TokenType == ttReservedWord) {
        switch (t.WordType) {
            case wType:
                DeclarationSection = dsType;
                break;
            case wLabel:
                DeclarationSection = dsLabel;
                break;
            case wConst:
                if (RoundBracketLevel == 0 && SquareBracketLevel == 0) DeclarationSection = dsConst;
                break;
            case wResourcestring:
                DeclarationSection = dsConst;
                break;
            case wVar:
            case wThreadvar:
                if (RoundBracketLevel == 0) DeclarationSection = dsVar;
                break;
            case wBegin:
                DeclarationSection = dsNone;
                break;
            case wClass:
                // "class function TFoo.Bar" after a type section: a class method's body.
                if (TypeDeclKind == tdNone && !AfterEquals && RoundBracketLevel == 0 &&
                    FileSection != fsInterface && StartsClassMethod())
                    DeclarationSection = dsNone;
                break;
            default:
                if (ProcedureWords.Contains(t.WordType) && TypeDeclKind == tdNone &&
                    !(DeclarationSection == dsType && AfterEquals) &&
                    !(DeclarationSection == dsVar && AfterColon))
                    DeclarationSection = dsNone;
                break;
        }
    }
    if (DeclarationSection == dsVar && RecordDepth > 0 && t.WordType == wCase) ++VariantCaseCount;
}

void TTokenContext::UpdateTypeDeclaration(const TToken& t) {
    const TWordType w = t.WordType;
    if (DeclarationSection == dsNone && w == wClass && FileSection != fsInterface)
        IsClassMethod = true;  // a class method's implementation
    // "TInner = class" declares a nested class; any other "class" starts a class member.
    const bool declaresType = PreviousSolidWord == wEquals;
    if (ClassVisibilityParts.Contains(ClassPart) && w == wClass && !declaresType)
        IsClassMethod = true;
    if (DeclarationSection != dsType) return;

    if (TypeDeclKind == tdNone) {
        static constexpr TWordTypeSet kOpeners{wClass, wObject, wRecord, wDispinterface,
                                               wInterface};
        // "class of" is a class-reference type and opens nothing.
        if (!AfterEquals || !kOpeners.Contains(w) || NextSolidWordIs(wOf)) return;
        if (w == wClass || w == wObject) {
            TypeDeclKind = tdClass;
            ClassPart = cpHeader;
        } else if (w == wRecord) {
            TypeDeclKind = tdRecord;
            VariantCaseCount = 0;
        } else {
            TypeDeclKind = tdInterface;
            ClassPart = cpHeader;
        }
    } else if (TypeDeclKind == tdClass || TypeDeclKind == tdInterface) {
        // A class declared in a type section inside a class: its body nests in the outer one.
        if (InMemberSection && declaresType && (w == wClass || w == wObject) &&
            !NextSolidWordIs(wOf)) {
            OuterTypes.push_back({ClassPart, TypeDeclKind, InMemberSection, NestingLevel});
            ClassPart = cpHeader;
            TypeDeclKind = tdClass;
            InMemberSection = false;
            return;
        }
        if (ClassPart == cpHeader && t.TokenType == ttOpenBracket) ClassPart = cpHeritage;
        switch (w) {
            case wPrivate:
                ClassPart = cpPrivate;
                break;
            case wProtected:
                ClassPart = cpProtected;
                break;
            case wPublic:
                ClassPart = cpPublic;
                break;
            case wPublished:
                ClassPart = cpPublished;
                break;
            case wEnd:
                if (RecordDepth > 0) {  // closes a record field inside the class
                    VariantCaseCount = 0;
                } else if (!OuterTypes.empty()) {
                    CloseNestedType();
                } else {
                    ClassPart = cpNone;
                    TypeDeclKind = tdNone;
                    IsClassMethod = false;
                }
                break;
            default:
                break;
        }
    } else if (w == wEnd) {
        NestingLevel -= VariantCaseCount;
        VariantCaseCount = 0;
        if (RecordDepth <= 1) TypeDeclKind = tdNone;
    }
}

// Whether the routine whose header starts here is declared forward or external.
void TTokenContext::ScanForwardOrExternal() {
    IsForward = IsExternal = false;
    int depth = 0;
    for (int i = 0;; ++i) {
        const TToken* s = BufferedToken(i);
        if (s->TokenType == ttOpenBracket) ++depth;
        if (depth > 0) {
            if (s->TokenType == ttCloseBracket) --depth;
        } else if (s->WordType == wForward) {
            IsForward = true;
            return;
        } else if (s->WordType == wExternal) {
            IsExternal = true;
            return;
        } else if (kForwardScanStopWords.Contains(s->WordType)) {
            return;
        }
        if (s->TokenType == ttEOF) return;
    }
}

// From the "<" just read, the buffer position of the ">" (or ">>", ">=") that closes the generic
// list it opens, or -1 when it is a comparison. Only names, dots, commas, constraint colons and
// words, and nested lists may stand between; a name, number or string may not follow.
int TTokenContext::FindGenericListEnd() {
    int depth = 1;
    for (int i = 0; i < kMaxGenericListTokens; ++i) {
        const TToken* s = BufferedToken(i);
        switch (s->TokenType) {
            case ttWhiteSpace:
            case ttComment:
            case ttWord:
            case ttBuiltInType:
            case ttDirective:
            case ttComma:
            case ttDot:
            case ttColon:
                continue;
            case ttSemicolon:
                // Groups of parameters with their constraints: "<TKey; TData: TObject>".
                if (ProcedureState != psBody) continue;
                return -1;
            case ttReservedWord:
                if (kGenericListWords.Contains(s->WordType)) continue;
                return -1;
            case ttOperator:
            case ttPunctuation:
                break;
            default:
                return -1;
        }
        if (s->Text == "<") {
            ++depth;
            continue;
        }
        const int closes = s->Text == ">" ? 1 : s->Text == ">>" ? 2 : 0;
        if (s->Text == ">=" && depth == 1) return i;
        if (closes == 0 || closes > depth) return -1;
        depth -= closes;
        if (depth > 0) continue;
        int after = i + 1;
        const TToken* next = SkipTokensOfTypes(after, NotSolidTokens);
        static constexpr TTokenTypeSet kFollowers{
            ttOpenBracket, ttCloseBracket, ttCloseSquareBracket, ttDot, ttSemicolon,
            ttComma,       ttColon,        ttDirective};
        return kFollowers.Contains(next->TokenType) || next->WordType == wEquals ? i : -1;
    }
    return -1;
}

// A ">>" or ">=" that closes a generic list is two tokens: each ">" closes one list.
void TTokenContext::SplitClosingPair(int i) {
    TToken* pair = BufferedToken(i);
    TToken* second = CreateToken();
    second->TokenType = ttOperator;
    second->Text = pair->Text.substr(1);
    second->WordType = second->Text == "=" ? wEquals : wGreaterThan;
    second->LineNumber = pair->LineNumber;
    second->Column = pair->Column >= 0 ? pair->Column + 1 : -1;
    pair->Text.resize(1);
    pair->TokenType = ttOperator;
    pair->WordType = wGreaterThan;
    InsertBufferedToken(i + 1, second);
}

// Marks the brackets of the generic list that the "<" opener starts, and takes the meaning
// from the reserved words of its constraints, which are no class or routine of their own.
bool TTokenContext::MarkGenericList(TToken& opener) {
    const int end = FindGenericListEnd();
    if (end < 0) return false;
    if (BufferedToken(end)->Text.size() == 2) SplitClosingPair(end);
    opener.GenericBracket = true;
    int depth = 1;
    for (int i = 0; depth > 0; ++i) {
        TToken* s = BufferedToken(i);
        if (s->Text == ">>") SplitClosingPair(i);
        if (s->TokenType == ttReservedWord) s->WordType = wNone;
        if (s->Text == "<") {
            s->GenericBracket = true;
            ++depth;
        } else if (s->Text == ">") {
            s->GenericBracket = true;
            --depth;
        }
    }
    return true;
}

// Between the members of a class or record, where "strict private" and "class var" may stand.
bool TTokenContext::InMemberList() const {
    // After a method's heading its directives may still follow: that is no body.
    if (DeclarationSection != dsType || RoundBracketLevel > 0 ||
        (ProcedureState != psNone && ProcedureState != psAfterHeader))
        return false;
    return (TypeDeclKind == tdClass && ClassVisibilityParts.Contains(ClassPart)) ||
           (TypeDeclKind == tdRecord && RecordDepth > 0);
}

// "strict private", "strict protected", "class var" and "class threadvar" written on one line
// become one token, so that no rule puts a line break between the words: the first two are a
// visibility section, the others open no section of their own (their fields stay members).
// So does "generic function" (or procedure), taken as the routine word.
void TTokenContext::JoinTwoWords(TToken& t) {
    const bool generic = t.TokenType == ttWord && SameText(t.Text, "generic");
    if ((t.TokenType != ttWord || !SameText(t.Text, "strict")) && t.WordType != wClass && !generic)
        return;
    if (!generic && !InMemberList()) return;
    TToken* blank = BufferedToken(0);
    TToken* second = BufferedToken(1);
    if (blank->TokenType != ttWhiteSpace) return;
    if (generic) {
        // Free Pascal's "generic function Max<T>": a routine heading like any other.
        if (!ProcedureWords.Contains(second->WordType)) return;
        t.TokenType = ttReservedWord;
        t.WordType = second->WordType;
    } else if (t.WordType == wClass) {
        if (second->WordType != wVar && second->WordType != wThreadvar) return;
        t.WordType = wNone;
    } else {
        if (second->WordType != wPrivate && second->WordType != wProtected) return;
        t.TokenType = ttDirective;
        t.WordType = second->WordType;
    }
    t.Text += blank->Text;
    t.Text += second->Text;
    DeleteBufferedToken(0);
    DeleteBufferedToken(0);
}

// An FPC operator overload ("operator + (A, B: T) R: T;") or a class operator: the word
// "operator" at the start of a declaration, not a name being declared or used.
// "NSString = objcclass external;": a forward declaration, with no body.
bool TTokenContext::IsForeignForward() {
    for (int i = 0;; ++i) {
        const TToken* s = BufferedToken(i);
        if (NotSolidTokens.Contains(s->TokenType) || IsClassModifier(*s)) continue;
        return s->TokenType == ttSemicolon;
    }
}

// Whether a procedure word (or "operator") follows: "class function", "class operator".
bool TTokenContext::StartsClassMethod() {
    const TToken* next = NextSolidToken();
    return ProcedureWords.Contains(next->WordType) || SameText(next->Text, "operator");
}

bool TTokenContext::StartsOperatorDeclaration() {
    if (PreviousSolidWord == wClass) return true;
    if (ProcedureState != psNone || TypeDeclKind != tdNone || RoundBracketLevel > 0) return false;
    if (PreviousSolidType != ttSemicolon && !FileSectionWords.Contains(PreviousSolidWord) &&
        !AfterAttribute)
        return false;
    static constexpr TTokenTypeSet kNotAfterName{ttColon, ttComma, ttSemicolon, ttAssign, ttDot};
    const TToken* next = NextSolidToken();
    return !kNotAfterName.Contains(next->TokenType) && next->WordType != wEquals;
}

// Words that newer compilers use where the older rules would read a section or a routine:
// inline declarations and anonymous methods in code, operator declarations, type helpers.
void TTokenContext::ReadNewerWords(TToken& t) {
    AnonymousMethod = false;
    const TWordType w = t.WordType;
    if (ProcedureState == psBody && !InAsm) {
        // "var X := 1;", "for var I := 0 to N do", "const C = 5;": a statement.
        if ((w == wVar || w == wConst) && RoundBracketLevel == 0) t.WordType = wNone;
        if (ProcedureWords.Contains(w)) {
            t.WordType = wNone;
            AnonymousMethod = true;
        }
        return;
    }
    if (t.TokenType != ttWord) return;
    if (IsForeignClassWord(t) && AfterEquals && DeclarationSection == dsType &&
        TypeDeclKind == tdNone && !IsForeignForward()) {
        t.WordType = wClass;
    } else if (SameText(t.Text, "operator") && StartsOperatorDeclaration()) {
        t.WordType = wFunction;
    } else if (SameText(t.Text, "helper") && PreviousSolidWord == wType && AfterEquals &&
               DeclarationSection == dsType && TypeDeclKind == tdNone) {
        t.WordType = wRecord;  // "type helper for Integer ... end" is built like a record
    }
}

// A "[" where a declaration starts: after a semicolon, a section or visibility word, the word
// that opens a class or record body, or another attribute. In code it is a set or an index.
bool TTokenContext::StartsAttribute() const {
    if (ProcedureState == psBody || RoundBracketLevel > 0 || SquareBracketLevel > 0) return false;
    static constexpr TWordTypeSet kBefore =
        DeclarationSectionWords + ClassVisibilityWords + TWordTypeSet{wClass, wRecord, wObject};
    return PreviousSolidType == ttSemicolon || AfterAttribute ||
           (PreviousSolidType != ttOpenBracket && kBefore.Contains(PreviousSolidWord));
}

// A type, const or var section inside a class or record body runs up to the next section,
// visibility word, method, property or the body's end; its items stand one level in.
void TTokenContext::UpdateMemberSection(const TToken& t) {
    static constexpr TWordTypeSet kEnders =
        ProcedureWords + ClassVisibilityWords + TWordTypeSet{wProperty, wClass, wCase};
    // Members of a record declared in the section do not end it.
    const std::int32_t bodyDepth = TypeDeclKind == tdRecord ? 1 : 0;
    if (NestedTypeClosed) {
        // the outer section goes on after the nested class
    } else if (TypeDeclKind == tdNone || DeclarationSection != dsType) {
        InMemberSection = false;
    } else if ((InMemberList() || ProcedureState == psHeader) && kEnders.Contains(t.WordType) &&
               RecordDepth <= bodyDepth && !AfterColon && PreviousSolidWord != wEquals) {
        InMemberSection = false;
    }
}

void TTokenContext::Stamp(TToken& t) const {
    const std::int32_t top = CaseStack.Peek();
    t.FileSection = FileSection;
    t.ProcedureState = ProcedureState;
    t.DeclarationSection = DeclarationSection;
    t.ClassPart = ClassPart;
    t.TypeDeclKind = TypeDeclKind;
    t.SetNestingLevel(NestingLevel);
    t.SetBareIndentLevel(0);
    t.SetProcedureLevel(ProcedureLevel);
    t.RoundBracketLevel = RoundBracketLevel;
    t.SquareBracketLevel = SquareBracketLevel;
    t.RecordDepth = RecordDepth;
    t.VariantCaseCount = VariantCaseCount;
    t.AtCaseLabelLevel = top == NestingLevel;
    t.CaseLevel = CaseStack.Count() - (top > NestingLevel ? 1 : 0);
    t.TokenIndex = TokenCounter;
    t.InUsesClause = InUsesClause;
    t.InUsesFileName = InUsesFileName;
    t.AfterEquals = AfterEquals;
    t.AfterAssign = AfterAssign;
    t.AfterColon = AfterColon;
    t.AfterOperand = AfterOperand;
    t.InAsm = InAsm;
    t.IsForward = IsForward;
    t.IsExternal = IsExternal;
    t.IsClassMethod = IsClassMethod;
    t.StatementKind = StatementKind;
    t.InPropertyDecl = InPropertyDecl;
    t.InExports = InExports;
    t.InAttribute = InAttribute;
    t.InMemberSection = InMemberSection;
    t.FormatFlags = FormatFlags;
    // Lines outside the ones asked for are switched off, so they come out as they went in.
    if (OutsideRanges) t.FormatFlags.Add(TFormatFlag::format);
    // The blank put at the start of a line asked for: no line breaks go in front of that line
    // either, as blank lines there are not the range's to add.
    if (t.TokenType == ttWhiteSpace && t.Text.empty()) t.FormatFlags.Add(TFormatFlag::addreturn);
    t.HasContext = true;
}

void TTokenContext::NoteSourceLines(const TToken& t) {
    const std::int32_t first = SourceLine;
    for (char c : t.Text)
        if (c == '\n') ++SourceLine;
    if (Settings->File().LineRanges.empty()) return;
    // A line break belongs to the line it ends and the line it starts; the end of the text
    // to its last line.
    OutsideRanges = !InRanges(first, SourceLine);
}

bool TTokenContext::InRanges(std::int32_t first, std::int32_t last) const {
    for (const auto& [from, to] : Settings->File().LineRanges)
        if (first >= from && last <= to) return true;
    return false;
}

void TTokenContext::UpdateNestingLevel(const TToken& t) {
    const TWordType w = t.WordType;
    // An anonymous method opens a level of its own, closed with its body.
    if (AnonymousMethod) AnonymousLevels.Add(++NestingLevel);
    if (BlockOpenerWords.Contains(w)) ++NestingLevel;
    if (w == wOf && t.StatementKind == wCase) ++NestingLevel;
    if (BlockCloserWords.Contains(w)) {
        if (NestingLevel < 0) {
            UserNotifier().ShowMessage("Nesting level of " + std::to_string(NestingLevel) +
                                       " is below zero in " + CurrentFileName());
            NestingLevel = 0;
        }
        --NestingLevel;
        AfterAssign = false;
        if (OuterNestingLevel >= 0) {
            NestingLevel = OuterNestingLevel;
            OuterNestingLevel = -1;
        }
        if (AnonymousLevels.Count() > 0 && NestingLevel == AnonymousLevels.Peek()) {
            if (AnonymousBrackets.Count() == AnonymousLevels.Count()) {
                RoundBracketLevel = AnonymousBrackets.Pop();
                StatementKind = static_cast<TWordType>(AnonymousKinds.Pop());
            }
            AnonymousLevels.Pop();
            --NestingLevel;
        }
    }
    // Class, object and interface bodies stand at level 1; they do not nest.
    if (DeclarationSection == dsType && TypeDeclKind != tdNone && kObjectTypeWords.Contains(w) &&
        !t.IsClassMethod && AfterEquals)
        // A nested class stands in its outer class's type section, one level in.
        NestingLevel = OuterTypes.empty() ? 1 : OuterTypes.back().NestingLevel + 2;
}

void TTokenContext::UpdateStatementFlags(const TToken& t) {
    const TWordType w = t.WordType;
    if (w == wEquals) AfterEquals = true;
    if (t.TokenType == ttAssign) AfterAssign = true;
    if (t.TokenType == ttColon) AfterColon = true;
    if (w == wProperty && t.TypeDeclKind != tdNone) InPropertyDecl = true;
    if (w == wExports) InExports = true;
    if (t.TokenType == ttSemicolon) {
        if (!t.IsRecordConstSemicolon() && !t.IsBracketedTypeSemicolon()) AfterEquals = false;
        AfterAssign = AfterColon = false;
        StatementKind = wNone;
        // An array property's "; default;" still belongs to the property.
        if (InPropertyDecl) InPropertyDecl = NextSolidWordIs(wDefault);
        // "class property P: T read F;" ends with its semicolon: no method header follows.
        if (ProcedureState == psNone && !InPropertyDecl && RoundBracketLevel == 0 &&
            TypeDeclKind != tdNone)
            IsClassMethod = false;
        InExports = false;
    }
    if ((w == wDo || w == wThen) && t.ProcedureState == psBody) AfterEquals = false;
}

void TTokenContext::UpdateStatementKind(const TToken& t) {
    const TWordType w = t.WordType;
    if (ProcedureState == psBody) {
        const TWordType kind = t.StatementKind;
        if (w == wThen && kind == wIf) {
            StatementKind = wNone;
            AfterEquals = false;
        }
        if (t.TokenType == ttSemicolon && kind == wUntil) StatementKind = wNone;
        if (w == wDo && kind == wWhile) StatementKind = wNone;
        if (w == wOf && kind == wCase) StatementKind = wNone;
        if (w == wDo && kind == wFor) {
            StatementKind = wNone;
            AfterAssign = false;
        }
        if (StructuredStatementWords.Contains(w)) StatementKind = w;
    }
    if (DeclarationSection == dsType && TypeDeclKind == tdRecord && w == wCase) {
        StatementKind = wCase;  // a variant part
        ++VariantCaseCount;
    } else if (ProcedureState != psBody && w == wOf && t.StatementKind == wCase) {
        StatementKind = wNone;  // a variant's "array of" opens nothing
    }
}

TToken* TTokenContext::ProcessToken(TToken* token) {
    TToken& t = *token;
    t.SourceLine = SourceLine;
    NoteSourceLines(t);
    // A line asked for that follows one left as it is: the line break between them stays as
    // it is, so an empty blank stands at the line's start for the indenters to widen.
    if (OutsideRanges && t.TokenType == ttReturn && InRanges(SourceLine, SourceLine) &&
        BufferedToken(0)->TokenType != ttWhiteSpace) {
        TToken* blank = NewToken(ttWhiteSpace);
        blank->Text.clear();
        InsertBufferedToken(0, blank);
    }
    // A generic list is part of the name before it: it changes no state.
    if (GenericLevel == 0 && AfterTouchingName && !InAsm && t.TokenType == ttOperator &&
        t.Text == "<")
        MarkGenericList(t);
    AfterTouchingName = !InAsm && (t.TokenType == ttWord || t.TokenType == ttBuiltInType ||
                                   t.TokenType == ttDirective);
    if (t.GenericBracket || (GenericLevel > 0 && t.TokenType != ttComment)) {
        // Within the list its contents stand as in brackets (no line break after a ";").
        const bool opens = t.GenericBracket && t.Text == "<";
        if (t.GenericBracket && !opens) --GenericLevel;
        t.InGenericList = GenericLevel > 0;
        RoundBracketLevel += GenericLevel;
        Stamp(t);
        RoundBracketLevel -= GenericLevel;
        if (opens) ++GenericLevel;
        AfterOperand = true;
        PreviousSolidType = t.TokenType;
        PreviousSolidWord = t.WordType;
        ++TokenCounter;
        return token;
    }
    // Blanks and line breaks, most of the tokens, move no state but the member section's and
    // the case stack's after a routine's end; they only take the stamp.
    if ((t.TokenType == ttWhiteSpace || t.TokenType == ttReturn) && t.WordType == wNone) {
        AnonymousMethod = false;
        if (ProcedureState != psBody) CaseStack.Clear();
        UpdateMemberSection(t);
        Stamp(t);
        ++TokenCounter;
        return token;
    }
    JoinTwoWords(t);
    ReadNewerWords(t);
    // An anonymous method's body is no continuation of the statement or the argument list it
    // stands in.
    if (t.WordType == wBegin && AnonymousLevels.Count() > AnonymousBrackets.Count() &&
        NestingLevel == AnonymousLevels.Peek()) {
        AfterAssign = AfterEquals = false;
        AnonymousBrackets.Add(RoundBracketLevel);
        AnonymousKinds.Add(StatementKind);
        RoundBracketLevel = 0;
        StatementKind = wNone;
    }
    const TWordType w = t.WordType;
    const TTokenType type = t.TokenType;

    // Before the stamp: these show on the token itself.
    if (type == ttReservedWord && w == wUses) InUsesClause = true;
    if (InUsesClause && w == wIn) InUsesFileName = true;
    UpdateFileSection(t);
    UpdateProcedureState(t);
    UpdateDeclarationSection(t);
    UpdateTypeDeclaration(t);
    if (type == ttOpenBracket) ++RoundBracketLevel;
    if (type == ttCloseBracket) --RoundBracketLevel;
    if (type == ttOpenSquareBracket && StartsAttribute()) InAttribute = true;
    if (type == ttOpenSquareBracket) ++SquareBracketLevel;
    if (type == ttCloseSquareBracket) --SquareBracketLevel;
    // In code no bracket stays open over a semicolon, save in an anonymous method's parameter
    // list; one that does was opened in both branches of an {$ifdef}.
    if (type == ttSemicolon && ProcedureState == psBody &&
        AnonymousLevels.Count() == AnonymousBrackets.Count())
        RoundBracketLevel = SquareBracketLevel = 0;
    if (RoundBracketLevel < 0) RoundBracketLevel = 0;
    if (SquareBracketLevel < 0) SquareBracketLevel = 0;
    if (w == wAsm)
        InAsm = true;
    else if (InAsm && w == wEnd)
        InAsm = false;
    if (ProcedureWords.Contains(w)) ScanForwardOrExternal();
    if (ProcedureState != psBody) {
        CaseStack.Clear();
    } else if (w == wCase) {
        CaseStack.Add(NestingLevel + 1);
    } else if (w == wEnd && CaseStack.Peek() == NestingLevel) {
        CaseStack.Pop();
    }
    if (w == wRecord)
        ++RecordDepth;
    else if (w == wEnd && RecordDepth > 0) {
        --RecordDepth;
        VariantCaseCount = 0;
    }

    const bool sectionWord =
        InMemberList() && (w == wType || w == wConst || w == wVar || w == wThreadvar);
    // The section word itself stands at the members' level, its items one in.
    UpdateMemberSection(t);
    if (sectionWord) InMemberSection = false;
    Stamp(t);
    if (sectionWord || NestedTypeClosed) InMemberSection = true;
    NestedTypeClosed = false;

    // After the stamp: these show from the next token on.
    if (NestingLevel <= 1 && w == wEnd && ProcedureState == psBody) {
        ProcedureLevel = ProcedureLevel > 0 ? ProcedureLevel - 1 : 0;
        if (ProcedureLevel == 0) {
            ProcedureState = psNone;
            IsClassMethod = false;
        } else {
            ProcedureState = psDeclarations;  // back in the enclosing routine
        }
    }
    static constexpr TTokenTypeSet kEndsOperand{ttWord, ttNumber, ttLiteralString, ttCloseBracket,
                                                ttCloseSquareBracket};
    // A comma or a colon is followed by an operand too: "Foo(A, -B)", "(X: -1)" are unary.
    static constexpr TTokenTypeSet kStartsOperand{
        ttReservedWord,      ttOperator, ttSemicolon, ttOpenBracket,
        ttOpenSquareBracket, ttAssign,   ttComma,     ttColon};
    if (kEndsOperand.Contains(type))
        AfterOperand = true;
    else if (kStartsOperand.Contains(type))
        AfterOperand = false;
    UpdateNestingLevel(t);
    UpdateStatementFlags(t);
    if (AfterEquals && (ClassPart == cpHeader || ClassPart == cpHeritage)) {
        if (ClassPart == cpHeader && w == wClass && SameText(NextSolidToken()->Text, "helper"))
            HelperHeader = true;
        if (HelperHeader) {
            // "class helper (TBase) for TFoo": the heading ends with the extended type's name.
            if (PreviousSolidWord == wFor && (type == ttWord || type == ttBuiltInType) &&
                !NextSolidTypeIs(ttDot)) {
                HelperHeader = false;
                EndClassHeader();
            }
        } else if (ClassPart == cpHeader && (kObjectTypeWords.Contains(w) || IsClassModifier(t))) {
            // "class abstract(TBase)", "class sealed": the modifier belongs to the heading.
            if (!NextSolidTypeIs(ttOpenBracket) && !IsClassModifier(*NextSolidToken()))
                EndClassHeader();
        } else if (ClassPart == cpHeritage && type == ttCloseBracket) {
            EndClassHeader();
        }
    }
    if (type == ttComment) {
        std::string error;
        FormatFlags = ReadFormatFlags(FormatFlags, t.Text, error);
        if (!error.empty() && LogSink) LogSink->LogError(error);
    }
    if (ProcedureWords.Contains(w) && t.HasProcedureBody()) ++ProcedureLevel;
    UpdateStatementKind(t);
    if (InitFinalSections.Contains(FileSection) && FileSectionWords.Contains(w) &&
        t.ProcedureState == psNone)
        EnterMainBlock();
    if (CodeSections.Contains(FileSection) && w == wBegin && !MainBlockEntered &&
        t.ProcedureState == psNone)
        EnterMainBlock();
    if (type == ttSemicolon) InUsesClause = InUsesFileName = false;
    // What follows a unit's final "end." is read only where a conditional skips that "end."
    // ("{$else}" and more code): it starts from the top level again.
    if (type == ttDot && PreviousSolidWord == wEnd && NestingLevel <= 0 && !InAsm &&
        ProcedureLevel == 0 && FileSection != fsNone)
        ResetSectionState();
    if (type == ttCloseSquareBracket && SquareBracketLevel == 0 && InAttribute) {
        InAttribute = false;
        AfterAttribute = true;
    } else if (!NotSolidTokens.Contains(type)) {
        AfterAttribute = false;
    }
    if (!NotSolidTokens.Contains(type)) {
        PreviousSolidType = type;
        PreviousSolidWord = w;
    }
    if (type == ttComma && InUsesClause) InUsesFileName = false;
    ++TokenCounter;
    return token;
}

}  // namespace qm
