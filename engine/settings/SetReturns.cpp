/*
 * Declares the Returns section's keys with their defaults, such as lines rebroken at 90
 * characters. The six block-break keys accept bbBreak to bbJoin and default to bbLeave.
 * ReturnChars accepts rcLeave to rcLf.
 */
#include "settings/SetReturns.h"

namespace qm {

TKeyTable TSetReturns::KeyTable() {
    return {
        KeyBool("RebreakLines", RebreakLines, true),
        KeyInt("MaxLineLength", MaxLineLength, 90),
        KeyInt("NumReturnsAfterFinalEnd", NumReturnsAfterFinalEnd, 1),
        KeyBool("RemoveBadReturns", RemoveBadReturns, true),
        KeyBool("AddGoodReturns", AddGoodReturns, true),
        KeyBool("RemoveExpressionReturns", RemoveExpressionReturns, false),
        KeyBool("RemoveVarReturns", RemoveVarReturns, true),
        KeyBool("NoReturnsInProperty", NoReturnsInProperty, true),
        KeyBool("RemoveProcedureDefReturns", RemoveProcedureDefReturns, false),
        KeyBool("RemoveReturns", RemoveReturns, true),
        KeyBool("RemoveVarBlankLines", RemoveVarBlankLines, false),
        KeyBool("RemoveProcHeaderBlankLines", RemoveProcHeaderBlankLines, true),
        KeyEnum("Block", Block, bbLeave, bbJoin),
        KeyEnum("BlockBegin", BlockBegin, bbLeave, bbJoin),
        KeyEnum("Label", Label, bbLeave, bbJoin),
        KeyEnum("LabelBegin", LabelBegin, bbLeave, bbJoin),
        KeyEnum("CaseLabel", CaseLabel, bbLeave, bbJoin),
        KeyEnum("EndElse", EndElse, bbLeave, bbJoin),
        KeyEnum("ReturnChars", ReturnChars, rcLeave, rcLf),
    };
}

}  // namespace qm
