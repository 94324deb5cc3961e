/*
 * Sets the white space before each colon to a count taken from the settings. SpacesBeforeColon
 * chooses that count by the colon's procedure state first, then its class part, then its
 * declaration section. SetSpacesBefore then rewrites the gap, inserts a new one, or deletes it
 * when the count is zero.
 */
#include "rules/spacing/SpaceBeforeColon.h"

#include "platform/Assert.h"
#include "settings/Settings.h"

namespace qm {

TSpaceBeforeColon::TSpaceBeforeColon() {
    DisableFlags.Add(TFormatFlag::addspace);
    DisableFlags.Add(TFormatFlag::removespace);
}

bool TSpaceBeforeColon::IsEnabled() const {
    return !Settings->Obfuscate().Enabled;
}

int TSpaceBeforeColon::SpacesBeforeColon(const TToken& colon) {
    QM_ASSERT(colon.TokenType == ttColon, "SpacesBeforeColon: not a colon");
    const TSetSpaces& spaces = Settings->Spaces();
    // A colon in a procedure's header, declarations or body is settled here; the class and section
    // tests only see colons outside those.
    switch (colon.ProcedureState) {
        case psHeader:
            // In "function F(A: Integer): Boolean" the first colon is inside brackets and takes
            // the parameter count; the second, at level zero, takes the function count.
            return colon.RoundBracketLevel > 0 ? spaces.SpacesBeforeColonParam
                                               : spaces.SpacesBeforeColonFn;
        case psDeclarations:
            return spaces.SpacesBeforeColonVar;
        case psBody:
            return colon.AtCaseLabelLevel ? spaces.SpacesBeforeColonCaseLabel
                                          : spaces.SpacesBeforeColonLabel;
        default:
            break;
    }
    if (colon.ClassPart != cpNone) return spaces.SpacesBeforeColonClass;
    if (colon.DeclarationSection == dsConst || colon.DeclarationSection == dsVar)
        return spaces.SpacesBeforeColonVar;
    if (colon.DeclarationSection == dsType) {
        if (!colon.AfterEquals) return spaces.SpacesBeforeColonVar;
        // A procedural type: its parameters, then its result.
        return colon.RoundBracketLevel > 0 ? spaces.SpacesBeforeColonParam
                                           : spaces.SpacesBeforeColonFn;
    }
    // An unknown context is logged when a sink exists and gives zero, so white space before that
    // colon is removed where the tokens can touch.
    if (LogSink)
        LogSink->LogError("No context for colon at " + MessagePrefix(colon) +
                          ", using zero spaces");
    return 0;
}

void TSpaceBeforeColon::SetSpacesBefore(const TToken* token, TToken* gapStart, TToken* colon) {
    if (IsSwitchedOff(*gapStart) || IsSwitchedOff(*colon)) return;
    const int count = SpacesBeforeColon(*colon);
    if (count > 0) {
        if (gapStart->TokenType == ttWhiteSpace) {
            // The gap is rewritten unless it is exactly count blanks; with count 1, a tab or two
            // blanks become " ".
            if (gapStart->Text.size() != static_cast<std::size_t>(count) ||
                gapStart->Text.find_first_not_of(' ') != std::string::npos)
                gapStart->Text.assign(static_cast<std::size_t>(count), ' ');
        } else if (CanSplit(*gapStart, *colon)) {
            // Position 1 puts the new blanks between the token ahead and the colon.
            InsertBufferedToken(1, NewSpaces(count));
        }
    } else if (gapStart->TokenType == ttWhiteSpace && CanJoin(*token, *colon)) {
        DeleteBufferedToken(0);
    }
}

}  // namespace qm
