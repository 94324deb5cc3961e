/*
 * Checks the three stages that edit uses clauses, run in the order find-and-replace, remove,
 * insert. Each case builds a unit with Unit, fills the Uses() lists through a settings edit, and
 * compares the output with VERIFY_FORMAT. Verify runs a named list of such cases under
 * SCOPED_TRACE. The expected texts show that unit names are matched without regard to case and as
 * whole dotted names, that a program's clause is not touched, and that an emptied clause is
 * dropped while its comments stay.
 */
#include <gtest/gtest.h>

#include "rules/uses/UsesClauseFindReplace.h"
#include "rules/uses/UsesClauseInsert.h"
#include "rules/uses/UsesClauseRemove.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// Stages is named without a call, so this is a function pointer: each kUsesStages() call builds a
// fresh stage list. In that list, removal runs before insertion, which is why
// ARemovedUnitEndsUpLast sees units move to the end.
const auto kUsesStages = Stages<TUsesClauseFindReplace, TUsesClauseRemove, TUsesClauseInsert>;

// A unit with the given interface and implementation uses clauses ("" for none).
std::string Unit(const std::string& interfaceUses, const std::string& implementationUses) {
    // An empty argument adds no line at all, which is how the "no clause" cases get a unit with
    // neither clause.
    std::string text = "unit U;\r\ninterface\r\n";
    if (!interfaceUses.empty()) text += interfaceUses + "\r\n";
    text += "type\r\n  T = Integer;\r\nimplementation\r\n";
    if (!implementationUses.empty()) text += implementationUses + "\r\n";
    return text + "end.\r\n";
}

// name is shown through SCOPED_TRACE, so a failing case in a list can be told apart from the
// others.
struct TUsesCase {
    const char* name;
    std::string source;
    std::string expected;
};

// All cases in one list share the same settings edit. Each case runs the full stage chain again
// from its own source.
void Verify(const TSettingsEdit& edit, const std::vector<TUsesCase>& cases) {
    for (const TUsesCase& c : cases) {
        SCOPED_TRACE(c.name);
        VERIFY_FORMAT(kUsesStages(), edit, c.source, c.expected);
    }
}

// "System.Types" in the list also matches the spaced "System . Types", while "Classes" does not
// match "System.Classes". Removal compares whole dotted names, including the blanks around their
// dots.
TEST(UsesClauseRemove, RemovesListedUnits) {
    Verify(
        [](TSettings& s) {
            s.Uses().RemoveEnabled = true;
            s.Uses().Remove = {"Classes", "System.Types"};
        },
        {
            {"middle", Unit("uses SysUtils, Classes, Forms;", ""),
             Unit("uses SysUtils, Forms;", "")},
            // The comma in front of the last unit goes too; spacing closes the gap later.
            {"end", Unit("uses SysUtils, Classes;", ""), Unit("uses SysUtils ;", "")},
            {"start, any case", Unit("uses CLASSES, SysUtils;", "uses classes, Forms;"),
             Unit("uses SysUtils;", "uses Forms;")},
            {"several in a row", Unit("uses Classes,Classes, A, Classes, Classes;", ""),
             Unit("uses A ;", "")},
            {"across line breaks", Unit("uses A,\r\n  Classes,\r\n  B;", ""),
             Unit("uses A,\r\n\r\n  B;", "")},
            {"a comment before the comma", Unit("uses Classes {c}, Forms;", ""),
             Unit("uses {c}Forms;", "")},
            {"conditional units keep their directives",
             Unit("uses {$IFDEF W}Windows,{$ENDIF} Classes;", ""),
             Unit("uses {$IFDEF W}Windows{$ENDIF} ;", "")},
            {"a unit with its file name", Unit("uses A, Classes in 'cl.pas', B;", ""),
             Unit("uses A, B;", "")},
            // Dotted names are matched whole, never by one of their parts.
            {"dotted names", Unit("uses System.Classes, System . Types, Types;", ""),
             Unit("uses System.Classes, Types;", "")},
            {"the last unit takes the clause with it", Unit("uses Classes;", "uses A;"),
             "unit U;\r\ninterface\r\n\r\ntype\r\n  T = Integer;\r\nimplementation\r\nuses "
             "A;\r\nend.\r\n"},
            {"comments of an emptied clause stay", Unit("uses {a} Classes // b\r\n  ;", ""),
             "unit U;\r\ninterface\r\n{a} // b\r\n\r\ntype\r\n  T = "
             "Integer;\r\nimplementation\r\nend.\r\n"},
            {"a program's clause is left alone", "program P;\r\nuses Classes;\r\nbegin end.",
             "program P;\r\nuses Classes;\r\nbegin end.\r\n"},
            {"switched off", Unit("uses //tyk:findreplaceuses=off\r\n  Classes;", ""),
             Unit("uses //tyk:findreplaceuses=off\r\n  Classes;", "")},
        });
}

TEST(UsesClauseRemove, ActsUnderObfuscation) {
    VERIFY_FORMAT(
        kUsesStages(),
        [](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Uses().RemoveEnabled = true;
            s.Uses().Remove = {"Classes"};
        },
        Unit("uses Classes, Forms;", ""), Unit("uses Forms;", ""));
}

// Only InsertInterfaceEnabled is set, yet the implementation clause still gains System.Classes.
// The second "windows" is not added twice because names compare without case. Inserted units are
// joined by "," with no blank after it.
TEST(UsesClauseInsert, AppendsMissingUnits) {
    Verify(
        [](TSettings& s) {
            s.Uses().InsertInterfaceEnabled = true;
            s.Uses().InsertInterface = {"Windows", "Messages", "windows"};
            s.Uses().InsertImplementation = {"System.Classes"};
        },
        {
            {"appended in list order", Unit("uses SysUtils;", "uses Forms;"),
             Unit("uses SysUtils,Windows,Messages;", "uses Forms,System.Classes;")},
            {"a unit already named is not added", Unit("uses WINDOWS, SysUtils;", ""),
             Unit("uses WINDOWS, SysUtils,Messages;", "")},
            {"a dotted name is one name", Unit("uses Windows.Foo;", "uses system.classes;"),
             Unit("uses Windows.Foo,Windows,Messages;", "uses system.classes;")},
            {"in front of the semicolon, after a comment", Unit("uses A // last\r\n  ;", ""),
             Unit("uses A // last\r\n  ,Windows,Messages;", "")},
            {"no clause, no insertion", Unit("", ""), Unit("", "")},
            {"only the first clause of a section", Unit("uses A;\r\nuses B;", ""),
             Unit("uses A,Windows,Messages;\r\nuses B;", "")},
            {"a program's clause is left alone", "program P;\r\nuses A;\r\nbegin end.",
             "program P;\r\nuses A;\r\nbegin end.\r\n"},
        });
}

// Only the implementation flag is set, but the interface list is applied. The implementation list
// is empty, so "uses B;" stays as it is.
TEST(UsesClauseInsert, EitherFlagEnablesBothLists) {
    VERIFY_FORMAT(
        kUsesStages(),
        [](TSettings& s) {
            s.Uses().InsertImplementationEnabled = true;
            s.Uses().InsertInterface = {"Windows"};
        },
        Unit("uses A;", "uses B;"), Unit("uses A,Windows;", "uses B;"));
}

// Only a clause the removal emptied can go; one that names no unit in the source is left as
// written when there is nothing to insert into it.
TEST(UsesClauseInsert, AClauseEmptyInTheSourceStays) {
    // The interface "uses ;" is filled with Windows. The implementation "uses ;" stays because
    // nothing is inserted there and no removal emptied it.
    VERIFY_FORMAT(
        kUsesStages(),
        [](TSettings& s) {
            s.Uses().InsertImplementationEnabled = true;
            s.Uses().InsertInterface = {"Windows"};
        },
        Unit("uses ;", "uses ;"), Unit("uses Windows;", "uses ;"));
}

// Removal runs before insertion, so a unit on both lists is taken out where it stood and then
// appended. For example, "Windows, SysUtils" becomes "SysUtils,Windows".
TEST(UsesClauseInsert, ARemovedUnitEndsUpLast) {
    Verify(
        [](TSettings& s) {
            s.Uses().RemoveEnabled = true;
            s.Uses().Remove = {"Windows"};
            s.Uses().InsertInterfaceEnabled = true;
            s.Uses().InsertInterface = {"Windows"};
        },
        {
            {"moved to the end", Unit("uses Windows, SysUtils;", ""),
             Unit("uses SysUtils,Windows;", "")},
            // The clause is not dropped when insertion fills it again.
            {"the only unit", Unit("uses Windows;", ""), Unit("uses Windows;", "")},
            // Only the first clause of a section gets the units; a later clause left empty goes.
            {"alternative clauses",
             Unit("{$ifdef A}\r\nuses Windows, Foo;\r\n{$else}\r\nuses Windows;\r\n{$endif}",
                  "uses Windows;"),
             "unit U;\r\ninterface\r\n{$ifdef A}\r\nuses Foo,Windows;\r\n{$else}\r\n\r\n{$endif}"
             "\r\ntype\r\n  T = Integer;\r\nimplementation\r\n\r\nend.\r\n"},
        });
}

TEST(UsesClauseFindReplace, ReplacesTheFirstAndRemovesTheRest) {
    // The whole Replace list goes where the first unit of the Find list is met, reading from the
    // interface clause into the implementation clause. Every later match of any Find name is
    // removed, as the second case shows, where the implementation clause loses both Other and
    // OldUnit.
    auto replace = [](std::vector<std::string> find, std::vector<std::string> with) {
        return [=](TSettings& s) {
            s.Uses().FindReplaceEnabled = true;
            s.Uses().Find = find;
            s.Uses().Replace = with;
        };
    };
    Verify(replace({"OldUnit", "Other"}, {"NewA", "NewB"}),
           {
               {"two replacements", Unit("uses OldUnit, Forms;", ""),
                Unit("uses NewA, NewB, Forms;", "")},
               {"later units of the list are removed",
                Unit("uses Forms, oldunit;", "uses Other, OldUnit, Classes;"),
                Unit("uses Forms, NewA, NewB;", "uses Classes;")},
               {"a dotted unit and its file name are replaced whole",
                Unit("uses A, OldUnit in 'old.pas', B;", ""), Unit("uses A, NewA, NewB, B;", "")},
               {"a part of a dotted name is no match", Unit("uses Lib.OldUnit;", ""),
                Unit("uses Lib.OldUnit;", "")},
           });
    // The replacement is not searched again (a second run would find B).
    VERIFY_FORMAT_UNSTABLE(kUsesStages(), replace({"A", "B"}, {"C", "B"}), Unit("uses A;", ""),
                           Unit("uses C, B;", ""));
    // Nothing to put in its place: the found unit goes, and an emptied clause with it.
    Verify(replace({"OldUnit"}, {}),
           {
               {"empty replacement", Unit("uses OldUnit, Forms;", "uses A, OldUnit;"),
                Unit("uses Forms;", "uses A ;")},
               {"empty clause", Unit("uses OldUnit;", ""),
                "unit U;\r\ninterface\r\n\r\ntype\r\n  T = "
                "Integer;\r\nimplementation\r\nend.\r\n"},
           });
}

}  // namespace
}  // namespace qm::test
