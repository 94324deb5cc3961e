#include "rules/obfuscation/CommentEater.h"

#include <string>
#include <string_view>

#include "platform/CharClass.h"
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
    return token.CommentStyle == csDoubleSlash &&
           (text.starts_with("//tyk:") || text.starts_with("//quillmark:"));
}

namespace {

// Whether a piece of a comment holds the opener of another comment of its kind.
bool PieceOpensAnother(const TToken& piece, bool first) {
    const std::string_view text = piece.Text;
    if (piece.CommentStyle == csCurlyBrace)
        return text.find('{', first ? 1 : 0) != std::string_view::npos;
    if (piece.CommentStyle == csBracketStar)
        return text.find("(*", first ? 2 : 0) != std::string_view::npos;
    // Comments of any other style never count as opening another.
    return false;
}

bool SettlesNesting(const TToken& token) {
    const std::string_view text = token.Text;
    if (!text.starts_with("{$")) return false;
    // The lowercased window is at most 26 characters, enough for the 25-character "modeswitch
    // nestedcomments"; substr takes less from a shorter directive.
    std::string lower(text.substr(2, 26));
    for (char& c : lower) c = ToLowerAscii(c);
    return lower.starts_with("mode ") || lower.starts_with("modeswitch nestedcomments");
}

}  // namespace

void TCommentEater::NoteAmbiguous(const TToken& first, int next) {
    // A comment that is already kept, or any token after a settling directive, needs no check.
    if (NestingSettled || first.TokenType != ttComment || first.TokenIndex == KeptIndex) return;
    bool opens = PieceOpensAnother(first, true);
    // The later lines of a comment broken into pieces follow it, sharing its index.
    for (int i = next; !opens && first.TokenIndex >= 0; ++i) {
        const TToken* t = BufferedToken(i);
        if (t->TokenType == ttComment && t->TokenIndex == first.TokenIndex)
            opens = PieceOpensAnother(*t, false);
        else if (t->TokenType != ttReturn && t->TokenType != ttWhiteSpace)
            break;
    }
    // All pieces share this index, so one assignment keeps the whole comment.
    if (opens) KeptIndex = first.TokenIndex;
}

bool TCommentEater::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RemoveComments;
}

void TCommentEater::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    KeptIndex = -1;
    NestingSettled = false;
    UnclosedStringOnLine = false;
    PreviousType = ttReturn;
    PreviousText.clear();
}

TToken* TCommentEater::ProcessToken(TToken* token) {
    // The token is checked before the base class passes it on; its later pieces start at buffer
    // position 0.
    if (RuleEnabled) NoteAmbiguous(*token, 0);
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    if (!RuleEnabled) return out;
    // State comes from the token actually emitted, so PreviousType and PreviousText describe the
    // last output token for the blank check in Process.
    if (out->TokenType == ttComment && IsKept(*out)) KeptIndex = out->TokenIndex;
    if (out->TokenType == ttComment && SettlesNesting(*out)) NestingSettled = true;
    if (IsUnclosedString(*out)) UnclosedStringOnLine = true;
    // A line break ends the unclosed string, so later line breaks may be deleted again.
    if (out->TokenType == ttReturn) UnclosedStringOnLine = false;
    PreviousType = out->TokenType;
    PreviousText = out->Text;
    return out;
}

TToken* TCommentEater::Process(TToken* token) {
    FreeToken(token);
    for (;;) {
        const TToken* t = BufferedToken(0);
        NoteAmbiguous(*t, 1);
        // A line break is deleted only when MayChange allows it and no unclosed string stands
        // earlier on the line.
        const bool lineBreak = t->TokenType == ttReturn && MayChange(*t) && !UnclosedStringOnLine;
        if (!lineBreak && !IsRemovable(*t)) break;
        DeleteBufferedToken(0);
    }
    TToken* next = RetrieveToken();
    // "a{x}b" must not become "ab".
    constexpr TTokenTypeSet kApart{ttReturn, ttWhiteSpace, ttEOF};
    // For example, after "a", a removed comment and then "b", SpaceNeeded may require a blank: it
    // is returned first, and "b" is pushed back to come next.
    if (!kApart.Contains(PreviousType) && !kApart.Contains(next->TokenType) &&
        SpaceNeeded(PreviousType, PreviousText, next->TokenType, next->Text)) {
        TToken* blank = NewToken(ttWhiteSpace);
        // The blank takes the context of the token it precedes.
        blank->CopyContextFrom(*next);
        PushFrontToken(next);
        return blank;
    }
    return next;
}

}  // namespace qm
