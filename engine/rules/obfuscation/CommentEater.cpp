#include "rules/obfuscation/CommentEater.h"

#include <string_view>

#include "rules/obfuscation/LineUnbreaker.h"
#include "rules/obfuscation/NeedlessSpaceEater.h"
#include "settings/Settings.h"

namespace qm {

bool IsKeptComment(const TToken& token) {
    const std::string_view text = token.Text;
    if (text.starts_with("{$") || text.starts_with("{%")) return true;
    if (token.CommentStyle == csCurlyBrace && token.InUsesClause &&
        CodeSections.Contains(token.FileSection))
        return true;
    if (text == "{(*}" || text == "{*)}") return true;
    return token.CommentStyle == csDoubleSlash && text.starts_with("//tyk:");
}

bool TCommentEater::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RemoveComments;
}

void TCommentEater::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    KeptIndex = -1;
    UnclosedStringOnLine = false;
    PreviousType = ttReturn;
    PreviousText.clear();
}

TToken* TCommentEater::ProcessToken(TToken* token) {
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    if (!RuleEnabled) return out;
    if (out->TokenType == ttComment && IsKeptComment(*out)) KeptIndex = out->TokenIndex;
    if (IsUnclosedString(*out)) UnclosedStringOnLine = true;
    if (out->TokenType == ttReturn) UnclosedStringOnLine = false;
    PreviousType = out->TokenType;
    PreviousText = out->Text;
    return out;
}

TToken* TCommentEater::Process(TToken* token) {
    FreeToken(token);
    for (;;) {
        const TToken* t = BufferedToken(0);
        const bool lineBreak = t->TokenType == ttReturn && MayChange(*t) && !UnclosedStringOnLine;
        if (!lineBreak && !IsRemovable(*t)) break;
        DeleteBufferedToken(0);
    }
    TToken* next = RetrieveToken();
    // "a{x}b" must not become "ab".
    constexpr TTokenTypeSet kApart{ttReturn, ttWhiteSpace, ttEOF};
    if (!kApart.Contains(PreviousType) && !kApart.Contains(next->TokenType) &&
        SpaceNeeded(PreviousType, PreviousText, next->TokenType, next->Text)) {
        TToken* blank = NewToken(ttWhiteSpace);
        blank->CopyContextFrom(*next);
        PushFrontToken(next);
        return blank;
    }
    return next;
}

}  // namespace qm
