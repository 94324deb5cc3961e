/*
 * Tests for the context stage, which stamps each token with its procedure state, nesting and
 * procedure levels, declaration section, class part, case level and flags such as AfterColon,
 * InAsm and GenericBracket. ContextTokens runs a source through that stage and returns the tokens
 * in order, and Find picks the n-th token with a given text. ExpectStamps checks three of the
 * stamps at once. A RecordingNotifier held by a TNotifierScope collects any warnings, so the
 * balance tests can require that none, or an exact list, were raised.
 */
#include <gtest/gtest.h>

#include "platform/UserNotifier.h"
#include "support/RecordingNotifier.h"
#include "support/TokenStream.h"

namespace qm::test {
namespace {

struct TStamp {
    const char* text;
    int n;  // which occurrence of the text
    TProcedureState state;
    // Expected NestingLevel() and ProcedureLevel(), in that order.
    int nesting;
    int procLevel;
};

// Each failure names the text and its occurrence, so one call can check many tokens and still show
// which went wrong.
void ExpectStamps(const std::vector<TToken>& tokens, std::initializer_list<TStamp> stamps) {
    for (const TStamp& s : stamps) {
        const TToken& t = Find(tokens, s.text, s.n);
        EXPECT_EQ(t.ProcedureState, s.state) << s.text << " #" << s.n;
        EXPECT_EQ(t.NestingLevel(), s.nesting) << s.text << " #" << s.n;
        EXPECT_EQ(t.ProcedureLevel(), s.procLevel) << s.text << " #" << s.n;
    }
}

TEST(TokenContext, WorkedExample) {
    auto tokens = ContextTokens(
        "implementation\nprocedure Foo;\nvar\n  I: Integer;\nbegin\n  I := 0;\nend;\n");
    // The procedure level rises to 1 at the name, not at "procedure". "begin" stays at nesting 0
    // while the statements inside sit at 1. The fourth ";", after "end", drops back to psNone and
    // level 0.
    ExpectStamps(tokens, {
                             {"procedure", 0, psHeader, 0, 0},
                             {"Foo", 0, psHeader, 0, 1},
                             {";", 0, psAfterHeader, 0, 1},
                             {"var", 0, psDeclarations, 0, 1},
                             {"Integer", 0, psDeclarations, 0, 1},
                             {"begin", 0, psBody, 0, 1},
                             {"I", 1, psBody, 1, 1},
                             {"0", 0, psBody, 1, 1},
                             {"end", 0, psBody, 1, 1},
                             {";", 3, psNone, 0, 0},
                         });
    EXPECT_EQ(Find(tokens, "var").DeclarationSection, dsVar);
    // AfterColon runs from the type through the ";" that ends the declaration. AfterAssign marks
    // the right side "0" but neither ":=" nor the closing ";".
    EXPECT_TRUE(Find(tokens, "Integer").AfterColon);
    EXPECT_TRUE(Find(tokens, ";", 1).AfterColon);
    EXPECT_EQ(Find(tokens, "begin").DeclarationSection, dsNone);
    EXPECT_FALSE(Find(tokens, ":=").AfterAssign);
    EXPECT_TRUE(Find(tokens, "0").AfterAssign);
    EXPECT_FALSE(Find(tokens, ";", 2).AfterAssign);
    // Every token is stamped and numbered in order.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Each token is stamped, and TokenIndex equals its place in the vector.
        EXPECT_TRUE(tokens[i].HasContext);
        EXPECT_EQ(tokens[i].TokenIndex, static_cast<int>(i));
    }
}

TEST(TokenContext, ClassDeclarations) {
    auto tokens = ContextTokens(
        "interface\ntype\n"
        "  TRef = class of TObject;\n"
        "  TFwd = class;\n"
        "  TFwd2 = class(TBase);\n"
        "  TProc = procedure(A: Integer) of object;\n"
        "  TFoo = class(TBase)\n"
        "    FA: Integer;\n"
        "  private\n"
        "    procedure Run;\n"
        "  end;\n"
        "  TIntf = interface\n"
        "  end;\n"
        "var X: Integer;\n");
    // "class of" is a class reference and opens no class body.
    EXPECT_EQ(Find(tokens, "TObject").TypeDeclKind, tdNone);  // class reference
    // A one-line class with heritage is forward only: its name stays outside any class part, at
    // nesting 0.
    EXPECT_EQ(Find(tokens, "TFwd2").ClassPart, cpNone);
    EXPECT_EQ(Find(tokens, "TFwd2").NestingLevel(), 0);
    EXPECT_EQ(Find(tokens, "TBase").ClassPart, cpHeritage);
    EXPECT_EQ(Find(tokens, "TProc").ClassPart, cpNone);
    // "of object" is read in the header part, and the procedural type closes at once, so "TFoo"
    // starts again at cpNone.
    EXPECT_EQ(Find(tokens, "object").ClassPart, cpHeader);
    EXPECT_EQ(Find(tokens, "TFoo").ClassPart, cpNone);  // the method pointer closed at once
    const TToken& fa = Find(tokens, "FA");
    // A field before any visibility word is public, one level inside the class.
    EXPECT_EQ(fa.ClassPart, cpPublic);
    EXPECT_EQ(fa.TypeDeclKind, tdClass);
    EXPECT_EQ(fa.NestingLevel(), 1);
    EXPECT_EQ(Find(tokens, "Run").ClassPart, cpPrivate);
    EXPECT_EQ(Find(tokens, "Run").ProcedureState, psHeader);
    EXPECT_EQ(Find(tokens, "end").NestingLevel(), 1);
    EXPECT_EQ(Find(tokens, "TIntf").FileSection, fsInterface);
    // An "interface" after "=" declares a type, so the file section stays the interface.
    EXPECT_EQ(Find(tokens, "interface", 1).FileSection, fsInterface);  // after "=": no change
    EXPECT_EQ(Find(tokens, "interface", 1).TypeDeclKind, tdInterface);
    const TToken& x = Find(tokens, "X");
    EXPECT_EQ(x.TypeDeclKind, tdNone);
    EXPECT_EQ(x.NestingLevel(), 0);
    EXPECT_EQ(x.DeclarationSection, dsVar);
    EXPECT_EQ(x.ProcedureState, psNone);
}

TEST(TokenContext, ParameterListsOpenNoSection) {
    auto tokens = ContextTokens(
        "implementation\nprocedure P(const A: Integer; var B: Integer);\nbegin\nend;\n");
    // "const" and "var" inside the parentheses are parameter modifiers, so the list opens no
    // declaration section.
    EXPECT_EQ(Find(tokens, "const").DeclarationSection, dsNone);
    EXPECT_EQ(Find(tokens, "B").DeclarationSection, dsNone);
    EXPECT_TRUE(Find(tokens, "A").IsInProcedureParams());
}

TEST(TokenContext, ForwardAndExternalHeadersHaveNoBody) {
    auto tokens = ContextTokens(
        "implementation\n"
        "procedure A; forward;\n"
        "function B: Integer; external 'lib';\n"
        "procedure C;\nbegin\nend;\n");
    EXPECT_TRUE(Find(tokens, "A").IsForward);
    EXPECT_EQ(Find(tokens, "function").ProcedureState, psHeader);
    // Forward and external headers raise no procedure level, so "function" and the second
    // "procedure" both sit at 0; only C's "begin" reaches level 1.
    EXPECT_EQ(Find(tokens, "function").ProcedureLevel(), 0);
    EXPECT_TRUE(Find(tokens, "B").IsExternal);
    EXPECT_EQ(Find(tokens, "procedure", 1).ProcedureLevel(), 0);
    EXPECT_EQ(Find(tokens, "begin").ProcedureState, psBody);
    EXPECT_EQ(Find(tokens, "begin").ProcedureLevel(), 1);
}

TEST(TokenContext, NestedProcedures) {
    auto tokens = ContextTokens(
        "implementation\n"
        "procedure Outer;\n"
        "  procedure Inner;\n  begin\n    X;\n  end;\n"
        "var V: Integer;\n"
        "begin\n  Y;\nend;\n");
    // Inner sits at procedure level 2. The fourth ";", after Inner's "end", returns to Outer's
    // declarations at level 1, and the seventh, after the last "end", returns to level 0.
    ExpectStamps(tokens, {
                             {"Inner", 0, psHeader, 0, 2},
                             {"X", 0, psBody, 1, 2},
                             {"end", 0, psBody, 1, 2},
                             {";", 3, psDeclarations, 0, 1},
                             {"V", 0, psDeclarations, 0, 1},
                             {"Y", 0, psBody, 1, 1},
                             {";", 6, psNone, 0, 0},
                         });
}

TEST(TokenContext, CaseStatements) {
    auto tokens = ContextTokens(
        "program P;\nbegin\n"
        "  case X of\n"
        "    1: A;\n"
        "  else B;\n"
        "  end;\n"
        "  C;\n"
        "end.\n");
    const TToken& kase = Find(tokens, "case");
    // "case", the selector and "of" stay at case level 0. Labels, their statements and "else" sit
    // at level 1, and "C" after the case's "end" is back at 0.
    EXPECT_EQ(kase.CaseLevel, 0);
    EXPECT_EQ(Find(tokens, "X").StatementKind, wCase);
    EXPECT_EQ(Find(tokens, "X").CaseLevel, 0);
    EXPECT_EQ(Find(tokens, "of").StatementKind, wCase);
    EXPECT_EQ(Find(tokens, "of").CaseLevel, 0);
    for (const char* inside : {"1", ":", "A", "else", "B"}) {
        EXPECT_TRUE(Find(tokens, inside).AtCaseLabelLevel) << inside;
        EXPECT_EQ(Find(tokens, inside).CaseLevel, 1) << inside;
    }
    EXPECT_TRUE(Find(tokens, ":").IsCaseLabelColonOrElse());
    EXPECT_EQ(Find(tokens, "C").CaseLevel, 0);
    EXPECT_EQ(Find(tokens, "C").NestingLevel(), 1);
    // At level 0 outside any case statement the empty stack reads as level 0.
    EXPECT_TRUE(Find(tokens, "program").AtCaseLabelLevel);
}

TEST(TokenContext, VariantRecord) {
    auto tokens = ContextTokens(
        "interface\ntype\n"
        "  TR = record\n"
        "    A: Integer;\n"
        "    case K: Byte of\n"
        "      0: (B: Integer);\n"
        "  end;\n"
        "  TNext = Integer;\n");
    // The field list of a variant case sits one level deeper (2) than the record's plain fields
    // (1).
    EXPECT_EQ(Find(tokens, "A").NestingLevel(), 1);
    EXPECT_EQ(Find(tokens, "A").TypeDeclKind, tdRecord);
    EXPECT_EQ(Find(tokens, "B").NestingLevel(), 2);
    EXPECT_EQ(Find(tokens, "end").NestingLevel(), 1);  // the record's own inner level
    // After the record's "end;" the next type starts at level 0 with no declaration kind.
    EXPECT_EQ(Find(tokens, "TNext").NestingLevel(), 0);
    EXPECT_EQ(Find(tokens, "TNext").TypeDeclKind, tdNone);
}

TEST(TokenContext, UsesClauseWithFileNames) {
    auto tokens = ContextTokens("program P;\nuses A in 'a.pas', B;\nbegin end.\n");
    // Only the "in" part and the comma after it carry InUsesFileName; the unit names do not.
    for (const char* t : {"in", "'a.pas'", ","})
        EXPECT_TRUE(Find(tokens, t).InUsesFileName) << t;
    EXPECT_FALSE(Find(tokens, "A").InUsesFileName);
    EXPECT_FALSE(Find(tokens, "B").InUsesFileName);
    for (const char* t : {"uses", "A", "B", ";"}) {
        // The second ";" ends the uses clause; the first ends "program P".
        const TToken& tok = t[0] == ';' ? Find(tokens, ";", 1) : Find(tokens, t);
        EXPECT_TRUE(tok.InUsesClause) << t;
    }
    EXPECT_FALSE(Find(tokens, "begin").InUsesClause);
}

TEST(TokenContext, FormatControlCommentsApplyToFollowingTokens) {
    auto tokens = ContextTokens("a //tyk:format=off\nb //tyk:format=on\nc");
    // A control comment acts only on the tokens after it: "off" is unflagged, and "on" still
    // carries the flag it turns off.
    EXPECT_FALSE(Find(tokens, "//tyk:format=off").FormatFlags.Contains(TFormatFlag::format));
    EXPECT_TRUE(Find(tokens, "b").FormatFlags.Contains(TFormatFlag::format));
    EXPECT_TRUE(Find(tokens, "//tyk:format=on").FormatFlags.Contains(TFormatFlag::format));
    EXPECT_FALSE(Find(tokens, "c").FormatFlags.Contains(TFormatFlag::format));
}

TEST(TokenContext, AsmBlocks) {
    auto tokens = ContextTokens("program P;\nbegin\n  asm\n    mov eax, 1\n  end;\nend.\n");
    // The asm keyword and its contents are marked, but not the "end" that closes them.
    EXPECT_TRUE(Find(tokens, "asm").InAsm);
    EXPECT_TRUE(Find(tokens, "mov").InAsm);
    EXPECT_FALSE(Find(tokens, "end").InAsm);
}

TEST(TokenContext, SurplusEndsWarnFromTheSecondOn) {
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    // Three surplus ends give two messages, and each reports level -1.
    ContextTokens("end end end");
    EXPECT_EQ(notifier.messages, (std::vector<std::string>{
                                     "Nesting level of -1 is below zero in ",
                                     "Nesting level of -1 is below zero in ",
                                 }));
}

TEST(TokenContext, AfterOperandTellsBinaryFromUnaryMinus) {
    auto tokens = ContextTokens("program P;\nbegin\n  X := -A - 1;\n  Foo(A, -B, C: -1);\nend.\n");
    // The first "-" follows ":=" and is unary; the second follows the operand A and is binary. The
    // third and fourth follow a comma and a colon.
    EXPECT_FALSE(Find(tokens, "-", 0).AfterOperand);
    EXPECT_TRUE(Find(tokens, "-", 1).AfterOperand);
    // After a comma or a colon an operand starts.
    EXPECT_FALSE(Find(tokens, "-", 2).AfterOperand);
    EXPECT_FALSE(Find(tokens, "-", 3).AfterOperand);
}

// The angle brackets marked as a generic list's, in order, as "<" and ">" joined.
std::string GenericBrackets(const std::string& source) {
    std::string marks;
    // Only tokens marked GenericBracket add their text, so a ">>" that closes two lists adds both
    // characters.
    for (const TToken& t : ContextTokens(source))
        if (t.GenericBracket) marks += t.Text;
    return marks;
}

TEST(TokenContext, GenericListsAreToldFromComparisons) {
    struct {
        const char* source;
        const char* brackets;
    } cases[] = {
        {"type TFoo<K, V> = class end;", "<>"},
        {"type TFoo<T: class, constructor> = class end;", "<>"},
        {"var D: TDictionary<string, TList<Integer>>;", "<<>>"},  // ">>" closes two
        {"type TFoo<T>=class end;", "<>"},                       // and ">=" one, then "="
        {"begin X := TList<T>.Create; end.", "<>"},
        {"procedure TFoo<T>.Bar; begin end;", "<>"},
        {"function Max<T>(A, B: T): T;", "<>"},
        {"type T = specialize TFoo<Integer>;", "<>"},
        // comparisons
        {"begin if a<b then x := 1; end.", ""},
        {"begin if (a<b) or (c>d) then; end.", ""},
        {"begin Foo(a<b, c>d); end.", ""},
        {"begin if a < b then; end.", ""},  // written apart: left alone
        {"begin if x<y>z then; end.", ""},
        {"begin x := a<>b; end.", ""},
    };
    // Each source checks one case: generic lists count their brackets, while comparisons and "<>"
    // must add nothing.
    for (const auto& c : cases) EXPECT_EQ(GenericBrackets(c.source), c.brackets) << c.source;
    // Inside the list, constraint words open no class or routine.
    auto tokens =
        ContextTokens("interface type TFoo<T: class, constructor> = class\n  X: T;\nend;\n");
    // The constraint words "class" and "constructor" in the list open nothing. X belongs to the
    // class after "=", outside any routine.
    EXPECT_EQ(Find(tokens, "X").TypeDeclKind, tdClass);
    EXPECT_EQ(Find(tokens, "X").ProcedureState, psNone);
}

// Newer class and routine syntax keeps the structure intact: every body closes where it ends,
// no block is left open and no "end" goes below zero.
TEST(TokenContext, NewerSyntaxKeepsBodiesBalanced) {
    // These cover strict sections, nested types, helpers, external objcclass, anonymous routines
    // and inline var. Each ends with "TB = record end;" to check that the level comes back to
    // zero.
    const char* sources[] = {
        "interface type TA = class\n strict private\n  class var F: Integer;\n  class property P: "
        "Integer read F;\n public\n  const C = 1;\n  type TK = (a, b);\n  var G: Integer;\n "
        "procedure X;\nend;\nTB = record end;\n",
        "interface type TA = class\n private type\n  TInner = class\n  private\n   F: Integer;\n  "
        "end;\n  TFwd = class;\n public\n  procedure X;\nend;\nTB = record end;\n",
        "interface type TH = class helper (TBase) for TFoo\n  procedure X;\nend;\n"
        "TR = record helper for TPoint\n  function S: Integer;\nend;\n"
        "TI = type helper for Integer\n  function T: Integer;\nend;\nTB = record end;\n",
        "interface type NSString = objcclass external;\n"
        "NSObject = objcclass external name 'NSObject' (NSProto)\n  procedure X; message "
        "'x';\nend;\nTB = record end;\n",
        "implementation\nprocedure P;\nbegin\n  F := function(X: Integer): Integer\n    begin\n "
        "     Result := X;\n    end;\n  Run(procedure begin case A of 1: ; end; end);\n  for var "
        "I := 0 to 1 do\n    var J := I;\nend;\nTB = record end;\n",
    };
    for (const char* source : sources) {
        RecordingNotifier notifier;
        // Each source gets its own scope, so a warning is traced to the source that raised it.
        TNotifierScope scope(notifier);
        auto tokens = ContextTokens(source);
        EXPECT_TRUE(notifier.messages.empty()) << source;
        // The record after them opens at the top level.
        const TToken& last = Find(tokens, "record", 0);
        EXPECT_EQ(tokens.back().NestingLevel(), 0) << source;
        EXPECT_EQ(last.ProcedureState, psNone) << source;
        EXPECT_EQ(Find(tokens, "TB").TypeDeclKind, tdNone) << source;
    }
}

TEST(TokenContext, NewerWordsReadByPlace) {
    auto members = ContextTokens(
        "interface type TA = class\n strict private\n  class var F: Integer;\n public\n  const\n"
        "   C = 1;\n  procedure X;\nend;\n");
    // "strict private" arrives as one directive token, read as private, while "class var" is one
    // token with no word type.
    const TToken& strict = Find(members, "strict private");
    EXPECT_EQ(strict.TokenType, ttDirective);
    EXPECT_EQ(strict.WordType, wPrivate);
    EXPECT_EQ(Find(members, "class var").WordType, wNone);
    EXPECT_EQ(Find(members, "F").ClassPart, cpPrivate);
    // Constants declared inside a class are member-section tokens, but a method heading is not,
    // nor is it a class method.
    EXPECT_TRUE(Find(members, "C").InMemberSection);
    EXPECT_FALSE(Find(members, "procedure").InMemberSection);
    EXPECT_FALSE(Find(members, "procedure").IsClassMethod);

    auto body = ContextTokens(
        "implementation\nprocedure P;\nbegin\n  var X := 1;\n  Q := procedure begin end;\nend;\n");
    // Inline "var" in a body is neither a keyword nor a declaration section.
    EXPECT_EQ(Find(body, "var").WordType, wNone);
    EXPECT_EQ(Find(body, "X").DeclarationSection, dsNone);
    EXPECT_EQ(Find(body, "procedure", 1).WordType, wNone);
    // An anonymous routine's "begin" opens a level of its own, at 2; the ";" after its "end" is
    // back at 1.
    EXPECT_EQ(Find(body, "begin", 1).NestingLevel(), 2);  // a level of its own
    EXPECT_EQ(Find(body, ";", 2).NestingLevel(), 1);

    auto ops = ContextTokens("implementation\noperator + (A, B: T) R: T;\nbegin\nend;\n");
    // "operator" is read as a function, so its "begin" starts a body.
    EXPECT_EQ(Find(ops, "operator").WordType, wFunction);
    EXPECT_EQ(Find(ops, "begin").ProcedureState, psBody);

    auto attributes = ContextTokens(
        "interface type\n  [Weak]\n  TA = class\n    [Test('a')] procedure X;\n    F: array[0..1] "
        "of Integer;\n  end;\n");
    // The first two "[" open attributes, while the third is an array bound and is not marked.
    EXPECT_TRUE(Find(attributes, "[", 0).InAttribute);
    EXPECT_TRUE(Find(attributes, "[", 1).InAttribute);
    EXPECT_FALSE(Find(attributes, "[", 2).InAttribute);
    EXPECT_FALSE(Find(attributes, "procedure").InAttribute);
}

}  // namespace
}  // namespace qm::test
