#include "rules/returns/ReturnRemover.h"

#include "platform/CharClass.h"

namespace qm {

namespace {

bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

}  // namespace

bool WouldRunTogether(TTokenType leftType, char a, const TToken& right) {
    if (a == 0 || right.Text.empty()) return false;
    if (leftType == ttReturn || leftType == ttWhiteSpace) return false;
    if (right.TokenType == ttReturn || right.TokenType == ttWhiteSpace) return false;
    const char b = right.Text.front();
    // Words and numbers run on: "a b", "1 e2".
    if (IsWordChar(a) && IsWordChar(b)) return true;
    // A number takes a decimal separator, an exponent's sign and a range: "1 .. 2", "1e -3".
    if (leftType == ttNumber && (b == kDecimalSeparator || b == '+' || b == '-')) return true;
    if (a == kDecimalSeparator && IsDigit(b)) return true;
    // Hexadecimal and other prefixed numbers, character codes and ^M-style characters.
    if ((a == '$' || a == '#' || a == '&' || a == '%' || a == '^') && IsWordChar(b)) return true;
    if (PrefixReadsWith(a, b)) return true;
    // String parts join into one literal: "'a' 'b'", "'a' #13".
    if ((leftType == ttLiteralString || a == '\'') && (b == '\'' || b == '#')) return true;
    if (!IsPunctuation(a) || !IsPunctuation(b)) return false;
    // Comment openers and the bracket digraphs "(." and ".)".
    if (a == '(') return b == '*' || b == '.';
    if (b == ')') return a == '.' || a == '*';
    // Separators never combine with what stands next to them.
    if (a == ';' || a == ',' || a == ')' || a == '[' || a == ']') return false;
    if (b == ';' || b == ',' || b == '(' || b == '[' || b == ']') return false;
    // Any other pair of symbols may form one: "< =", ": =", "/ /", ". .", "+ +".
    return true;
}

bool WouldRunTogether(const TToken& left, const TToken& right) {
    return WouldRunTogether(left.TokenType, left.Text.empty() ? '\0' : left.Text.back(), right);
}

void TReturnRemover::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    known_ = nullptr;
    knownPosition_ = 0;
    OpenString.Reset();
}

TToken* TReturnRemover::FirstTokenNotOf(TTokenTypeSet skip, int& position) {
    if (!known_) {
        int i = 0;
        known_ = SkipTokensOfTypes(i, skip);
        knownPosition_ = i;
    }
    position = knownPosition_;
    return known_;
}

void TReturnRemover::KeepOneLineBreak(const TToken& left, int length) {
    int keep = -1;
    if (IsLineComment(left)) {
        for (int i = 0; i < length && keep < 0; ++i)
            if (BufferedToken(i)->TokenType == ttReturn) keep = i;
    } else {
        for (int i = length - 1; i >= 0 && keep < 0; --i)
            if (BufferedToken(i)->TokenType == ttReturn) keep = i;
    }
    if (keep < 0) return;
    bool edited = false;
    // From the back, so that the positions still to visit stay valid.
    for (int i = length - 1; i >= 0; --i) {
        if (i == keep || !Deletable(*BufferedToken(i))) continue;
        DeleteBufferedToken(i);
        edited = true;
    }
    if (edited) ForgetLookAhead();
}

TToken* TReturnRemover::ProcessToken(TToken* token) {
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

void TReturnRemover::DeleteLineBreaks(const TToken& left, int length) {
    // The first line break stays after a // comment and after a string left open.
    bool endsComment = IsLineComment(left) || OpenString.Open() || IsOpenString(left);
    bool deleted = false;
    int i = 0;
    while (i < length) {
        TToken* t = BufferedToken(i);
        if (t->TokenType == ttReturn) {
            if (!endsComment && Deletable(*t)) {
                DeleteBufferedToken(i);
                --length;
                deleted = true;
                continue;
            }
            endsComment = false;
        }
        ++i;
    }
    if (!deleted) return;
    ForgetLookAhead();
    // The blanks that ended one line and those that indented the next now stand side by side:
    // only the first stays, so that the spacing rules see one gap, as they will in the next run.
    const TToken* before = &left;
    for (i = 0; i < length; ++i) {
        if (BufferedToken(i)->TokenType == ttWhiteSpace && before->TokenType == ttWhiteSpace) {
            DeleteBufferedToken(i--);
            --length;
            continue;
        }
        before = BufferedToken(i);
    }
    if (length == 0 && WouldRunTogether(left, *BufferedToken(0)))
        InsertBufferedToken(0, NewToken(ttWhiteSpace));
}

}  // namespace qm
