/*
 * Builds the engine's fixed chain by appending 57 stages, each a rule type wrapped in TStage and
 * added with AddProcessor, so the order of the calls is the order in which tokens pass through.
 * The trailing numbers count the stages from 1, while Processor indexes them from 0. The last loop
 * depends on this: it finds the five warning stages by number and hands them one shared warning
 * queue, each with its own slot. Moving, adding or removing any stage above stage 53 shifts those
 * numbers, and the loop must then change with it.
 */
#include "chain/TokenProcessPipeline.h"

#include <memory>

#include "framework/CommentBreaker.h"
#include "framework/Position.h"
#include "framework/Stage.h"
#include "framework/TokenBareIndent.h"
#include "framework/TokenContext.h"
#include "rules/alignment/AlignAssign.h"
#include "rules/alignment/AlignComment.h"
#include "rules/alignment/AlignConst.h"
#include "rules/alignment/AlignTypeDef.h"
#include "rules/capitalisation/Capitalisation.h"
#include "rules/capitalisation/Replace.h"
#include "rules/capitalisation/SpecificWordCaps.h"
#include "rules/indentation/IndentClassDef.h"
#include "rules/indentation/IndentGlobals.h"
#include "rules/indentation/IndentProcedures.h"
#include "rules/indentation/IndentUsesClause.h"
#include "rules/linebreaking/LineBreaker.h"
#include "rules/obfuscation/CommentEater.h"
#include "rules/obfuscation/FixCase.h"
#include "rules/obfuscation/LineRebreaker.h"
#include "rules/obfuscation/LineUnbreaker.h"
#include "rules/obfuscation/NeedlessSpaceEater.h"
#include "rules/obfuscation/RemoveIndent.h"
#include "rules/obfuscation/WhiteSpaceEater.h"
#include "rules/returns/BlockStyles.h"
#include "rules/returns/NoReturnAfter.h"
#include "rules/returns/NoReturnBefore.h"
#include "rules/returns/RemoveBlankLinesAfterProcHeader.h"
#include "rules/returns/RemoveBlankLinesInVars.h"
#include "rules/returns/RemoveReturnsAfterBegin.h"
#include "rules/returns/RemoveReturnsBeforeEnd.h"
#include "rules/returns/ReturnAfter.h"
#include "rules/returns/ReturnBefore.h"
#include "rules/spacing/NoSpaceAfter.h"
#include "rules/spacing/NoSpaceBefore.h"
#include "rules/spacing/ReturnChars.h"
#include "rules/spacing/SingleSpaceAfter.h"
#include "rules/spacing/SingleSpaceBefore.h"
#include "rules/spacing/SpaceBeforeColon.h"
#include "rules/spacing/SpaceToTab.h"
#include "rules/spacing/TabToSpace.h"
#include "rules/uses/UsesClauseFindReplace.h"
#include "rules/uses/UsesClauseInsert.h"
#include "rules/uses/UsesClauseRemove.h"
#include "rules/warnings/WarnAssignToFunctionName.h"
#include "rules/warnings/WarnCaseNoElse.h"
#include "rules/warnings/WarnDestroy.h"
#include "rules/warnings/WarnEmptyBlock.h"
#include "rules/warnings/WarnRealType.h"

namespace qm {

namespace {
// Makes a fresh TStage for T on each call, so each of the ten TPosition lines below is a separate
// object.
template <typename T>
std::unique_ptr<TTokenProcessor> Stage() {
    return std::make_unique<TStage<T>>();
}
}  // namespace

// Read top to bottom: each stage pulls from the one above it; the writer pulls from the last.
// A position stage stands in front of every stage that reads columns or line numbers.
TTokenProcessPipeline::TTokenProcessPipeline() {
    AddProcessor(Stage<TTokenContext>());                     //  1
    AddProcessor(Stage<TTokenBareIndent>());                  //  2
    AddProcessor(Stage<TCommentBreaker>());                   //  3
    AddProcessor(Stage<TCommentEater>());                     //  4
    AddProcessor(Stage<TLineUnbreaker>());                    //  5
    AddProcessor(Stage<TFixCase>());                          //  6
    AddProcessor(Stage<TRemoveIndent>());                     //  7
    AddProcessor(Stage<TWhiteSpaceEater>());                  //  8
    AddProcessor(Stage<TNeedlessSpaceEater>());               //  9
    AddProcessor(Stage<TLineRebreaker>());                    // 10
    AddProcessor(Stage<TCapitalisation>());                   // 11
    AddProcessor(Stage<TSpecificWordCaps>());                 // 12
    AddProcessor(Stage<TReplace>());                          // 13
    AddProcessor(Stage<TUsesClauseFindReplace>());            // 14
    AddProcessor(Stage<TUsesClauseRemove>());                 // 15
    AddProcessor(Stage<TUsesClauseInsert>());                 // 16
    AddProcessor(Stage<TTabToSpace>());                       // 17
    AddProcessor(Stage<TSpaceToTab>());                       // 18
    AddProcessor(Stage<TReturnChars>());                      // 19
    AddProcessor(Stage<TPosition>());                         // 20
    AddProcessor(Stage<TReturnBefore>());                     // 21
    // The returns rules (21 to 30) add and remove line breaks, and stages 23 to 35 have no
    // position stage between them, so a stage added there that reads columns needs one in front of
    // it.
    AddProcessor(Stage<TPosition>());                         // 22
    AddProcessor(Stage<TReturnAfter>());                      // 23
    AddProcessor(Stage<TBlockStyles>());                      // 24
    AddProcessor(Stage<TRemoveReturnsAfterBegin>());          // 25
    AddProcessor(Stage<TRemoveReturnsBeforeEnd>());           // 26
    AddProcessor(Stage<TRemoveBlankLinesInVars>());           // 27
    AddProcessor(Stage<TRemoveBlankLinesAfterProcHeader>());  // 28
    AddProcessor(Stage<TNoReturnBefore>());                   // 29
    AddProcessor(Stage<TNoReturnAfter>());                    // 30
    AddProcessor(Stage<TSingleSpaceBefore>());                // 31
    AddProcessor(Stage<TSingleSpaceAfter>());                 // 32
    AddProcessor(Stage<TSpaceBeforeColon>());                 // 33
    AddProcessor(Stage<TNoSpaceBefore>());                    // 34
    AddProcessor(Stage<TNoSpaceAfter>());                     // 35
    // Spacing is settled by stage 35; from here on, each indentation and alignment stage gets a
    // position stage right before it, since each one moves the columns the next one reads.
    AddProcessor(Stage<TPosition>());                         // 36
    AddProcessor(Stage<TIndentProcedures>());                 // 37
    AddProcessor(Stage<TPosition>());                         // 38
    AddProcessor(Stage<TIndentGlobals>());                    // 39
    AddProcessor(Stage<TPosition>());                         // 40
    AddProcessor(Stage<TIndentUsesClause>());                 // 41
    AddProcessor(Stage<TPosition>());                         // 42
    AddProcessor(Stage<TIndentClassDef>());                   // 43
    AddProcessor(Stage<TPosition>());                         // 44
    AddProcessor(Stage<TAlignAssign>());                      // 45
    AddProcessor(Stage<TPosition>());                         // 46
    AddProcessor(Stage<TAlignConst>());                       // 47
    AddProcessor(Stage<TPosition>());                         // 48
    AddProcessor(Stage<TAlignTypeDef>());                     // 49
    // Lines are broken as they stand in the output, indented and aligned; the comments that end
    // lines are lined up after that, on the lines as they will be read again.
    AddProcessor(Stage<TLineBreaker>());               // 50
    // Recounts after the line breaker, whose new line breaks would otherwise leave the comment
    // aligner working from columns counted before them.
    AddProcessor(Stage<TPosition>());                  // 51
    AddProcessor(Stage<TAlignComment>());              // 52
    // The five warning stages run last, on the finished layout; their numbers, 53 to 57, are what
    // the loop below looks up.
    AddProcessor(Stage<TWarnRealType>());              // 53
    AddProcessor(Stage<TWarnDestroy>());               // 54
    AddProcessor(Stage<TWarnCaseNoElse>());            // 55
    AddProcessor(Stage<TWarnEmptyBlock>());            // 56
    AddProcessor(Stage<TWarnAssignToFunctionName>());  // 57
    // The warnings are held and reported in the order of the code when the unit is done.
    auto warnings = std::make_shared<TWarningQueue>();
    // Processor is indexed from 0, so stage 53 is Processor(52). Slots run from 0 to 4 in stage
    // order, with TWarnRealType in slot 0 and TWarnAssignToFunctionName in slot 4. The cast needs
    // each of these processors to be a TWarn.
    for (int i = 53; i <= 57; ++i)
        static_cast<TWarn&>(Processor(i - 1)).ShareQueue(warnings, i - 53);
}

}  // namespace qm
