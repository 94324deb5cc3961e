#include "rules/warnings/WarnAssignToFunctionName.h"

#include "platform/CharClass.h"

namespace qm {

void TWarnAssignToFunctionName::BeforeUnit() {
    TWarn::BeforeUnit();
    RoutineNames.clear();
    AfterDot = false;
    UnitName.clear();
    PreviousWord.clear();
}

TToken* TWarnAssignToFunctionName::Process(TToken* token) {
    // Method headers inside class and interface declarations have no body here.
    if (token->ClassPart != cpNone) return token;
    if (token->FileSection == fsNone && token->TokenType == ttWord) UnitName = token->Text;
    switch (token->ProcedureState) {
        case psNone:
            RoutineNames.clear();
            break;
        case psHeader:
            AfterDot = false;
            if (ProcedureWords.Contains(token->WordType)) PushRoutineName(*token);
            break;
        case psBody:
            CheckBodyToken(*token);
            break;
        default:
            break;
    }
    return token;
}

void TWarnAssignToFunctionName::PushRoutineName(const TToken& routineWord) {
    const TToken* next = NextSolidToken();
    // A procedural type after a colon has no name.
    if (next->AfterColon && (next->TokenType == ttColon || next->TokenType == ttOpenBracket))
        return;
    // Neither has an anonymous method with parameters, nor a procedural type in a spot the
    // context does not recognise as one: they are valid code, so no name and no warning.
    if (!TextualTokens.Contains(next->TokenType)) return;
    const TToken* name = next;
    if (next->TokenType == ttWord) {
        const TToken* after = NextSolidTokenAfter(next);
        // "TClass.Method": the method's name is the one used in the body.
        if (after->TokenType == ttDot) name = NextSolidTokenAfter(after);
    }
    // Only a function has a result to assign: the other routines keep their level in the list
    // with a name no word matches.
    RoutineNames.push_back(routineWord.WordType == wFunction ? name->Text : std::string());
}

void TWarnAssignToFunctionName::CheckBodyToken(const TToken& token) {
    const std::size_t level = static_cast<std::size_t>(token.ProcedureLevel());
    while (RoutineNames.size() > level)
        RoutineNames.pop_back();
    if (token.TokenType == ttWord && !RoutineNames.empty() && token.Text == RoutineNames.back() &&
        !(AfterDot && !SameText(PreviousWord, UnitName)))
        Warn(token, "Assignment to the function name \"" + token.Text +
                        "\" is deprecated, Use assignment to \"Result\"");
    AfterDot = token.TokenType == ttDot;
    if (token.TokenType == ttWord) PreviousWord = token.Text;
}

}  // namespace qm
