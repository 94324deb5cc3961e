/*
 * Turns the desktop window's format choices into settings and runs a file converter over one file.
 * The overload with flat arguments only packs them into a TFormatOptions and calls the other, so
 * both paths go through ApplyFormatOptions and the same converter.
 */
#include "convert/FormatEntry.h"

#include <exception>
#include <memory>

#include "convert/FileConverter.h"
#include "settings/Settings.h"

namespace qm {

void ApplyFormatOptions(TSettings& s, const TFormatOptions& o) {
    // Single-file mode is forced whatever the store holds; keepBackup only chooses between keeping
    // a backup and none.
    s.File().SourceMode = smFile;
    s.File().BackupMode = o.keepBackup ? bmBackup : bmNone;

    TSetIndent& indent = s.Indent();
    indent.IndentationSpaces = o.indentSpaces;
    // All three indentation scopes are forced on; only the width and whether comments stay with
    // code come from the window.
    indent.IndentGlobals = indent.IndentClasses = indent.IndentProcedures = true;
    indent.KeepCommentsWithCodeInProcs = o.indentComments;
    indent.KeepCommentsWithCodeInGlobals = o.indentComments;
    indent.KeepCommentsWithCodeInClassDef = o.indentComments;

    // Tabs always become spaces, two per tab, whatever indentSpaces says.
    s.Spaces().TabsToSpaces = true;
    s.Spaces().SpacesPerTab = 2;
    s.Spaces().SpacesForTab = 2;

    TSetReturns& returns = s.Returns();
    returns.RebreakLines = o.rebreakLines;
    // These return clean-ups are forced on; only rebreaking, the line length and the six break
    // styles come from the window.
    returns.RemoveBadReturns = returns.AddGoodReturns = returns.RemoveExpressionReturns = true;
    returns.RemoveVarReturns = returns.NoReturnsInProperty = true;
    returns.RemoveProcedureDefReturns = returns.RemoveProcHeaderBlankLines = true;
    returns.MaxLineLength = o.maxLineLength;
    returns.Block = o.blockStyle;
    returns.BlockBegin = o.blockBeginStyle;
    returns.EndElse = o.endElseStyle;
    returns.CaseLabel = o.caseLabelStyle;
    returns.Label = o.labelStyle;
    returns.LabelBegin = o.labelBeginStyle;

    TSetCaps& caps = s.Caps();
    // Capitalisation is switched on whatever the store holds; the window picks the case of the
    // five word kinds.
    caps.Enabled = true;
    caps.ReservedWords = o.reservedWordCase;
    caps.Operators = o.operatorCase;
    caps.Directives = o.directiveCase;
    caps.Constants = o.constantCase;
    caps.Types = o.typeCase;

    TSetAlign& align = s.Align();
    // The single alignCode choice drives all five kinds of alignment together.
    align.AlignAssign = align.AlignConst = align.AlignTypedef = o.alignCode;
    align.AlignVars = align.AlignComment = o.alignCode;

    s.Obfuscate().Enabled = false;
}

bool FormatFile(const std::string& fileName, const TFormatOptions& options) {
    try {
        // The file's project store when it has one, else the per-user store; the window's
        // choices on top.
        const std::string project = TSettings::ProjectStoreFile(fileName);
        auto settings = project.empty() ? std::make_unique<TSettings>()
                                        : std::make_unique<TSettings>(project);
        ApplyFormatOptions(*settings, options);
        // Input is set after ApplyFormatOptions, which leaves it alone, so the file name always
        // wins over any input the store names.
        settings->File().Input = fileName;
        auto converter = std::make_unique<TFileConverter>();
        // The converter only borrows the settings; it is declared after them, so it is destroyed
        // first and never sees them freed.
        converter->SetSettings(settings.get());
        converter->Convert();
        return true;
    } catch (const std::exception&) {
        // Only exceptions end the run with false; a problem reported through callbacks without
        // throwing still returns true.
        return false;
    }
}

bool FormatFile(const std::string& fileName, bool keepBackup, bool indentComments,
                bool rebreakLines, bool alignCode, std::int32_t indentSpaces,
                std::int32_t maxLineLength, TBlockBreak blockStyle, TBlockBreak blockBeginStyle,
                TBlockBreak endElseStyle, TBlockBreak caseLabelStyle, TBlockBreak labelStyle,
                TBlockBreak labelBeginStyle, TWordCase reservedWordCase, TWordCase operatorCase,
                TWordCase directiveCase, TWordCase constantCase, TWordCase typeCase) {
    return FormatFile(
        fileName, TFormatOptions{keepBackup, indentComments, rebreakLines, alignCode, indentSpaces,
                                 maxLineLength, blockStyle, blockBeginStyle, endElseStyle,
                                 caseLabelStyle, labelStyle, labelBeginStyle, reservedWordCase,
                                 operatorCase, directiveCase, constantCase, typeCase});
}

}  // namespace qm
