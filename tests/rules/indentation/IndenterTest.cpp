/*
 * Tests indentation as a chain: TLineBreaker followed by the indenters for procedures, globals,
 * uses clauses and class definitions, each run through VERIFY_FORMAT. Helpers shape the inputs.
 * Crlf turns the LF raw literals into CR LF, Widened scales leading blanks so one expected layout
 * serves both 2 and 4 spaces, WindowOptions applies the desktop window's start options with a
 * chosen width, and Procedure wraps statement lines in a procedure body. The cases cover whole
 * files, settings that move blocks, comment placement, lines left untouched, declarations outside
 * procedures, records, class definitions, exports clauses and tabs.
 */
#include "rules/indentation/Indenter.h"

#include <gtest/gtest.h>

#include <string_view>

#include "convert/FormatEntry.h"
#include "rules/indentation/IndentClassDef.h"
#include "rules/indentation/IndentGlobals.h"
#include "rules/indentation/IndentProcedures.h"
#include "rules/indentation/IndentUsesClause.h"
#include "rules/linebreaking/LineBreaker.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// The line breaker and the four indenters, in the order of the chain.
TStageList LayoutStages() {
    // The line breaker is part of the chain, so long lines such as the Append call in the
    // whole-file case are split before the indenters place the continuation.
    return Stages<TLineBreaker, TIndentProcedures, TIndentGlobals, TIndentUsesClause,
                  TIndentClassDef>();
}

// Raw text with LF line ends, as the tests write it, with CR LF line ends.
std::string Crlf(std::string_view text) {
    // Adds a CR before each LF: "a\nb" becomes "a\r\nb". Input must use bare LF, because a CR
    // already present is kept and a second one is added.
    std::string r;
    for (char c : text) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

// The same text with every line's leading blanks repeated factor times.
std::string Widened(std::string_view text, int factor) {
    // lineStart stays true across leading blanks, since continue skips its update. The first other
    // character ends it, and each LF starts it again. With factor 2, "  X;\n" becomes "    X;\n".
    // Tabs are not widened.
    std::string r;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c == ' ') {
            r.append(static_cast<std::size_t>(factor), ' ');
            continue;
        }
        lineStart = c == '\n';
        r += c;
    }
    return r;
}

// What the desktop window sets, with the given indentation width.
TSettingsEdit WindowOptions(int indentSpaces) {
    // The width is captured by value, so the edit can run later inside VERIFY_FORMAT. It starts
    // from WindowStartOptions, so only the indentation width differs from the window's defaults.
    return [indentSpaces](TSettings& s) {
        TFormatOptions options = WindowStartOptions();
        options.indentSpaces = indentSpaces;
        ApplyFormatOptions(s, options);
    };
}

// Small complete units and programs, their lines broken where the return rules put them and
// indented badly or not at all, with the layout expected at two spaces per level. At four
// spaces every leading blank doubles: no line of them is continued at a column of its own.
struct TWholeFile {
    // Shown by SCOPED_TRACE to tell the cases apart.
    const char* name;
    const char* input;
    const char* expected;
};

// Continued lines such as "skTriangle);", "write SetName;" and "in 'src\Report.pas'" are expected
// one level past the line they continue. The over-long Append line is expected split, with its
// second half one level deeper.
const TWholeFile kWholeFiles[] = {
    {"unit with a class, a record and methods",
     R"(unit Shapes;

interface

uses
SysUtils,
      Classes;

type
TShapeKind = (skCircle, skSquare,
skTriangle);

      TShape = class(TObject)
  private
FKind: TShapeKind;
        FName: string;
procedure SetName(const Value: string);
protected
function Area(AScale: Double;
AOffset: Double): Double; virtual;
public
constructor Create(AKind: TShapeKind);
class function Make: TShape;
property Name: string read FName
write SetName;
property Kind: TShapeKind read FKind;
      end;

TPoint2 = record
X, Y: Double;
end;

const
DefaultName = 'shape';

var
ShapeCount: Integer;

function Describe(AShape: TShape): string;

implementation

constructor TShape.Create(AKind: TShapeKind);
begin
inherited Create;
      FKind := AKind;
Inc(ShapeCount);
end;

procedure TShape.SetName(const Value: string);
begin
if Value = '' then
FName := DefaultName
else
FName := Value;
end;

function TShape.Area(AScale: Double;
AOffset: Double): Double;
begin
case FKind of
skCircle:
Result := Pi * AScale * AScale;
skSquare:
begin
Result := AScale * AScale;
end;
else
Result := 0;
end;
Result := Result +
AOffset;
end;

class function TShape.Make: TShape;
begin
Result := TShape.Create(skCircle);
end;

function Describe(AShape: TShape): string;
var
Kind: string;
Area: Double;

procedure Append(const S: string);
begin
Result := Result + S;
end;

begin
Result := '';
if AShape = nil then
begin
Result := 'none';
Exit;
end
else if AShape.Kind = skCircle then
Kind := 'circle'
else
begin
Kind := 'other';
end;
try
Area := AShape.Area(1.0, 0.0);
Append(Format('%s shape named %s covering %f square units', [Kind, AShape.Name, Area]));
finally
AShape.Free;
end;
end;

end.
)",
     R"(unit Shapes;

interface

uses
  SysUtils,
  Classes;

type
  TShapeKind = (skCircle, skSquare,
    skTriangle);

  TShape = class(TObject)
  private
    FKind: TShapeKind;
    FName: string;
    procedure SetName(const Value: string);
  protected
    function Area(AScale: Double;
      AOffset: Double): Double; virtual;
  public
    constructor Create(AKind: TShapeKind);
    class function Make: TShape;
    property Name: string read FName
      write SetName;
    property Kind: TShapeKind read FKind;
  end;

  TPoint2 = record
    X, Y: Double;
  end;

const
  DefaultName = 'shape';

var
  ShapeCount: Integer;

function Describe(AShape: TShape): string;

implementation

constructor TShape.Create(AKind: TShapeKind);
begin
  inherited Create;
  FKind := AKind;
  Inc(ShapeCount);
end;

procedure TShape.SetName(const Value: string);
begin
  if Value = '' then
    FName := DefaultName
  else
    FName := Value;
end;

function TShape.Area(AScale: Double;
  AOffset: Double): Double;
begin
  case FKind of
    skCircle:
      Result := Pi * AScale * AScale;
    skSquare:
      begin
        Result := AScale * AScale;
      end;
    else
      Result := 0;
  end;
  Result := Result +
    AOffset;
end;

class function TShape.Make: TShape;
begin
  Result := TShape.Create(skCircle);
end;

function Describe(AShape: TShape): string;
var
  Kind: string;
  Area: Double;

  procedure Append(const S: string);
  begin
    Result := Result + S;
  end;

begin
  Result := '';
  if AShape = nil then
  begin
    Result := 'none';
    Exit;
  end
  else if AShape.Kind = skCircle then
    Kind := 'circle'
  else
  begin
    Kind := 'other';
  end;
  try
    Area := AShape.Area(1.0, 0.0);
    Append(Format('%s shape named %s covering %f square units',
      [Kind, AShape.Name, Area]));
  finally
    AShape.Free;
  end;
end;

end.
)"},
    {"program with loops and exception handling",
     R"(program Tally;

uses
SysUtils,
   Classes,
Helpers in 'src\Helpers.pas',
Report
in 'src\Report.pas';

var
Total: Integer;
Items: TStringList;

procedure Count(AList: TStrings);
var
I: Integer;
begin
I := 0;
while I < AList.Count do
begin
repeat
if AList[I] <> '' then
if AList[I][1] = '#' then
Break
else
Inc(Total);
Inc(I);
until I >= AList.Count;
end;
end;

begin
Items := TStringList.Create;
try
Items.LoadFromFile(ParamStr(1));
Count(Items);
      WriteLn(Total);
except
on E: Exception do
WriteLn('failed: ',
E.Message);
end;
end.
)",
     R"(program Tally;

uses
  SysUtils,
  Classes,
  Helpers in 'src\Helpers.pas',
  Report
    in 'src\Report.pas';

var
  Total: Integer;
  Items: TStringList;

procedure Count(AList: TStrings);
var
  I: Integer;
begin
  I := 0;
  while I < AList.Count do
  begin
    repeat
      if AList[I] <> '' then
        if AList[I][1] = '#' then
          Break
        else
          Inc(Total);
      Inc(I);
    until I >= AList.Count;
  end;
end;

begin
  Items := TStringList.Create;
  try
    Items.LoadFromFile(ParamStr(1));
    Count(Items);
    WriteLn(Total);
  except
    on E: Exception do
      WriteLn('failed: ',
        E.Message);
  end;
end.
)"},
};

// Both runs start from the same input, so the two expected layouts differ only in leading blanks.
TEST(Indentation, WholeFilesAtTwoAndFourSpaces) {
    for (const TWholeFile& f : kWholeFiles) {
        SCOPED_TRACE(f.name);
        VERIFY_FORMAT(LayoutStages(), WindowOptions(2), Crlf(f.input), Crlf(f.expected));
        // Widened(expected, 2) turns each 2-blank level into 4 blanks, matching WindowOptions(4).
        VERIFY_FORMAT(LayoutStages(), WindowOptions(4), Crlf(f.input),
                      Crlf(Widened(f.expected, 2)));
    }
}

// A procedure body with the given statement lines.
std::string Procedure(std::initializer_list<std::string> body) {
    // Body lines are added exactly as given, so any leading blanks in the input come from the
    // caller.
    std::string r = Lines({"procedure P;", "begin"});
    for (const std::string& line : body)
        r += line + "\r\n";
    return r + "end;\r\n";
}

// With IndentBeginEnd at width 2, the begin under "if" moves to column 3 and X stays at 4. A try
// and a case keep their end in line with the opener. BorlandCaseIndent puts a branch's begin a
// level under its label. TryLikeBegin keeps a try after then at the if's column.
TEST(Indentation, SettingsThatMoveBlocks) {
    struct {
        const char* name;
        TSettingsEdit edit;
        std::string input, expected;
    } cases[] = {
        {"begin and end get extra spaces, except the procedure's own",
         [](TSettings& s) { s.Indent().IndentBeginEnd = true; },
         Procedure({"if A then", "begin", "X;", "end;"}),
         Procedure({"  if A then", "   begin", "    X;", "   end;"})},
        {"the end of a try or case stays in line with its opener, a begin's end with its begin",
         [](TSettings& s) { s.Indent().IndentBeginEnd = true; },
         Procedure({"try", "case A of", "1: X;", "end;", "finally", "begin", "Y;", "end;", "end;"}),
         Procedure({"  try", "    case A of", "      1: X;", "    end;", "  finally", "     begin",
                    "      Y;", "     end;", "  end;"})},
        {"without them", kDefaults, Procedure({"if A then", "begin", "X;", "end;"}),
         Procedure({"  if A then", "  begin", "    X;", "  end;"})},
        {"a case branch's begin block under its label",
         [](TSettings& s) { s.Indent().BorlandCaseIndent = true; },
         Procedure({"case A of", "1:", "begin", "X;", "end;", "end;"}),
         Procedure({"  case A of", "    1:", "      begin", "        X;", "      end;", "  end;"})},
        {"a case branch's begin block at the label's level",
         [](TSettings& s) { s.Indent().BorlandCaseIndent = false; },
         Procedure({"case A of", "1:", "begin", "X;", "end;", "end;"}),
         Procedure({"  case A of", "    1:", "    begin", "      X;", "    end;", "  end;"})},
        {"try after then is a bare statement",
         [](TSettings& s) { s.Indent().TryLikeBegin = false; },
         Procedure({"if A then", "try", "X;", "finally", "Y;", "end;"}),
         Procedure({"  if A then", "    try", "      X;", "    finally", "      Y;", "    end;"})},
        {"try after then stands like begin", [](TSettings& s) { s.Indent().TryLikeBegin = true; },
         Procedure({"if A then", "try", "X;", "finally", "Y;", "end;"}),
         Procedure({"  if A then", "  try", "    X;", "  finally", "    Y;", "  end;"})},
        {"a first level of its own",
         [](TSettings& s) {
             // The flag is set together with the width. Statements start at 4 instead of 2, and
             // the nested X lands at 6, so deeper levels still add 2.
             s.Indent().HasFirstLevelIndent = true;
             s.Indent().FirstLevelIndent = 4;
         },
         Procedure({"while A do", "X;"}), Procedure({"    while A do", "      X;"})},
        {"negative widths count as none", [](TSettings& s) { s.Indent().IndentationSpaces = -2; },
         Procedure({"  while A do", "    X;"}), Procedure({"while A do", "X;"})},
    };
    for (const auto& c : cases) {
        // Names the failing case, since every row runs under one test.
        SCOPED_TRACE(c.name);
        VERIFY_FORMAT(LayoutStages(), c.edit, c.input, c.expected);
    }
}

// The continued "(Z + 1);" gets one extra level, column 4.
TEST(Indentation, StatementsStartingWithABracket) {
    // A bracket that opens a statement is no continuation; one inside an expression is.
    VERIFY_FORMAT(
        LayoutStages(), kDefaults,
        Procedure({"(Sender as TButton).Caption := 'x';", "X := Y *", "(Z + 1);"}),
        Procedure({"  (Sender as TButton).Caption := 'x';", "  X := Y *", "    (Z + 1);"}));
}

TEST(Indentation, Comments) {
    // Each call sets all three keep flags at once, covering class definitions, globals and
    // procedures.
    const auto keep = [](bool on) {
        return [on](TSettings& s) {
            s.Indent().KeepCommentsWithCodeInProcs = on;
            s.Indent().KeepCommentsWithCodeInGlobals = on;
            s.Indent().KeepCommentsWithCodeInClassDef = on;
        };
    };
    const std::string source = Lines({"type", "{a}", "T = class", "      {b}", "X: Integer;",
                                      "end;", "procedure P;", "begin", "{c}", "X;", "end;"});
    VERIFY_FORMAT(LayoutStages(), keep(true), source,
                  Lines({"type", "  {a}", "  T = class", "    {b}", "    X: Integer;", "  end;",
                         "procedure P;", "begin", "  {c}", "  X;", "end;"}));
    // With the flags off, {a}, {b} and {c} keep their own columns while the code around them is
    // still indented.
    VERIFY_FORMAT(LayoutStages(), keep(false), source,
                  Lines({"type", "{a}", "  T = class", "      {b}", "    X: Integer;", "  end;",
                         "procedure P;", "begin", "{c}", "  X;", "end;"}));
    // A comment that never ends is never moved.
    VERIFY_FORMAT(LayoutStages(), keep(true),
                  Lines({"procedure P;", "begin", "X;", "      {never closed"}),
                  Lines({"procedure P;", "begin", "  X;", "      {never closed"}));
}

TEST(Indentation, LinesNoStageOwnsKeepTheirWhiteSpace) {
    // Section words, a program's main begin, assembler lines and switched-off regions.
    const std::string source =
        Lines({"unit U;", "  interface", "   implementation", "procedure P;", "begin", "asm",
               "      mov eax, 1", "   end;", "//tyk:indent=off", "       X;", "//tyk:indent=on",
               "       Y;", "end;", "end."});
    // The asm body and the region after indent=off keep their blanks. The off marker itself is
    // indented, while the on marker is left at column 0. Y after the on marker is indented again.
    VERIFY_FORMAT(LayoutStages(), kDefaults, source,
                  Lines({"unit U;", "  interface", "   implementation", "procedure P;", "begin",
                         "  asm", "      mov eax, 1", "   end;", "  //tyk:indent=off", "       X;",
                         "//tyk:indent=on", "  Y;", "end;", "end."}));
    const std::string program = Lines({"program P;", "   begin", "end."});
    // A program's main begin, here at column 3, comes back unchanged.
    VERIFY_FORMAT(LayoutStages(), kDefaults, program, program);
}

// Inside type, var and const, continuation lines go one level past their declaration. The
// interface's GUID line sits at member level, and each record's end sits at the record's level.
TEST(Indentation, DeclarationsOutsideProcedures) {
    VERIFY_FORMAT(
        LayoutStages(), kDefaults,
        Lines({"type", "TCallback = procedure(Sender: TObject;", "const Name: string);",
               "IShape = interface", "['{11111111-2222-3333-4444-555555555555}']",
               "function Area: Double;", "end;", "var", "R: record", "A: Integer;", "end;", "const",
               "Limits: array[0..1] of Integer = (1,", "2);"}),
        Lines({"type", "  TCallback = procedure(Sender: TObject;", "    const Name: string);",
               "  IShape = interface", "    ['{11111111-2222-3333-4444-555555555555}']",
               "    function Area: Double;", "  end;", "var", "  R: record", "    A: Integer;",
               "  end;", "const", "  Limits: array[0..1] of Integer = (1,", "    2);"}));
}

// In a local variable's record, the variant case goes at 4, its branches at 6, and the end back at
// the record's column 2.
TEST(Indentation, LocalVariantRecord) {
    VERIFY_FORMAT(
        LayoutStages(), kDefaults,
        Lines({"procedure P;", "var", "R: record", "case Tag: Integer of", "0: (A: Integer);",
               "1: (B: Char);", "end;", "begin", "end;"}),
        Lines({"procedure P;", "var", "  R: record", "    case Tag: Integer of",
               "      0: (A: Integer);", "      1: (B: Char);", "  end;", "begin", "end;"}));
}

// With IndentGlobals off, "T = class" stays at column 0, while public goes to 2, "class" to 4, the
// function to 6 and end to 2.
TEST(Indentation, ClassesOnTheirOwn) {
    // Without the global indenter the class indenter still places the closing end; the
    // procedure word after "class" continues the member.
    VERIFY_FORMAT(
        LayoutStages(), [](TSettings& s) { s.Indent().IndentGlobals = false; },
        Lines({"type", "T = class", "public", "class", "function Make: T;", "      end;"}),
        Lines({"type", "T = class", "  public", "    class", "      function Make: T;", "  end;"}));
}

TEST(Indentation, ExportsClause) {
    // The clause is known only after its first word, which keeps its white space.
    VERIFY_FORMAT(
        LayoutStages(), kDefaults,
        Lines({"library L;", " exports", "Alpha,", "      Beta name 'beta';", "begin", "end."}),
        Lines({"library L;", " exports", "  Alpha,", "  Beta name 'beta';", "begin", "end."}));
}

// Three tabs of leading white space are removed and replaced by the single level of two blanks.
TEST(Indentation, TabsInRemovedWhiteSpaceBecomeBlanks) {
    VERIFY_FORMAT(LayoutStages(), kDefaults, Procedure({"\t\t\tX;"}), Procedure({"  X;"}));
}

}  // namespace
}  // namespace qm::test
