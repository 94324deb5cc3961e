/*
 * Classifies a word through a table of reserved words, directives, operators, built-in constants
 * and built-in types. The table's rows follow the word-type enumeration, so WordMapRow can index
 * it directly. LookupWord goes through an open-addressing hash table built at compile time from
 * the same rows, with the hash ignoring case. Anything not found is an ordinary word with no word
 * type, including empty text and text longer than the longest row.
 */
#include "tokens/WordMap.h"

#include <array>
#include <cstdint>

#include "platform/CharClass.h"

namespace qm {

namespace {

constexpr TRReservedWordMap kWordMap[] = {
    {"array", ttReservedWord, wArray},
    {"asm", ttReservedWord, wAsm},
    {"begin", ttReservedWord, wBegin},
    {"case", ttReservedWord, wCase},
    {"class", ttReservedWord, wClass},
    {"const", ttReservedWord, wConst},
    {"constructor", ttReservedWord, wConstructor},
    {"destructor", ttReservedWord, wDestructor},
    {"dispinterface", ttReservedWord, wDispinterface},
    {"do", ttReservedWord, wDo},
    {"downto", ttReservedWord, wDownto},
    {"else", ttReservedWord, wElse},
    {"end", ttReservedWord, wEnd},
    {"except", ttReservedWord, wExcept},
    {"exports", ttReservedWord, wExports},
    {"file", ttReservedWord, wFile},
    {"finalization", ttReservedWord, wFinalization},
    {"finally", ttReservedWord, wFinally},
    {"for", ttReservedWord, wFor},
    {"function", ttReservedWord, wFunction},
    {"goto", ttReservedWord, wGoto},
    {"if", ttReservedWord, wIf},
    {"implementation", ttReservedWord, wImplementation},
    {"inherited", ttReservedWord, wInherited},
    {"initialization", ttReservedWord, wInitialization},
    {"inline", ttReservedWord, wInline},
    {"interface", ttReservedWord, wInterface},
    {"label", ttReservedWord, wLabel},
    {"library", ttReservedWord, wLibrary},
    {"object", ttReservedWord, wObject},
    {"of", ttReservedWord, wOf},
    {"out", ttReservedWord, wOut},
    {"packed", ttReservedWord, wPacked},
    {"procedure", ttReservedWord, wProcedure},
    {"program", ttReservedWord, wProgram},
    {"property", ttReservedWord, wProperty},
    {"raise", ttReservedWord, wRaise},
    {"record", ttReservedWord, wRecord},
    {"repeat", ttReservedWord, wRepeat},
    {"resourcestring", ttReservedWord, wResourcestring},
    {"set", ttReservedWord, wSet},
    {"then", ttReservedWord, wThen},
    {"threadvar", ttReservedWord, wThreadvar},
    {"to", ttReservedWord, wTo},
    {"try", ttReservedWord, wTry},
    {"type", ttReservedWord, wType},
    {"unit", ttReservedWord, wUnit},
    {"until", ttReservedWord, wUntil},
    {"uses", ttReservedWord, wUses},
    {"var", ttReservedWord, wVar},
    {"while", ttReservedWord, wWhile},
    {"with", ttReservedWord, wWith},
    {"at", ttReservedWord, wAt},
    {"on", ttReservedWord, wOn},
    {"absolute", ttDirective, wAbsolute},
    {"external", ttDirective, wExternal},
    {"pascal", ttDirective, wPascal},
    {"safecall", ttDirective, wSafecall},
    {"abstract", ttDirective, wAbstract},
    {"far", ttDirective, wFar},
    {"private", ttDirective, wPrivate},
    {"stdcall", ttDirective, wStdcall},
    {"assembler", ttDirective, wAssembler},
    {"forward", ttDirective, wForward},
    {"protected", ttDirective, wProtected},
    {"stored", ttDirective, wStored},
    {"automated", ttDirective, wAutomated},
    {"index", ttDirective, wIndex},
    {"public", ttDirective, wPublic},
    {"virtual", ttDirective, wVirtual},
    {"cdecl", ttDirective, wCdecl},
    {"message", ttDirective, wMessage},
    {"published", ttDirective, wPublished},
    {"write", ttDirective, wWrite},
    {"default", ttDirective, wDefault},
    {"name", ttDirective, wName},
    {"read", ttDirective, wRead},
    {"writeonly", ttDirective, wWriteonly},
    {"dispid", ttDirective, wDispid},
    {"near", ttDirective, wNear},
    {"readonly", ttDirective, wReadonly},
    {"dynamic", ttDirective, wDynamic},
    {"nodefault", ttDirective, wNodefault},
    {"register", ttDirective, wRegister},
    {"export", ttDirective, wExport},
    {"override", ttDirective, wOverride},
    {"overload", ttDirective, wOverload},
    {"resident", ttDirective, wResident},
    {"implements", ttDirective, wImplements},
    {"reintroduce", ttDirective, wReintroduce},
    {"deprecated", ttDirective, wDeprecated},
    {"platform", ttDirective, wPlatform},
    {"and", ttOperator, wAnd},
    {"as", ttOperator, wAs},
    {"div", ttOperator, wDiv},
    {"in", ttOperator, wIn},
    {"is", ttOperator, wIs},
    {"mod", ttOperator, wMod},
    {"not", ttOperator, wNot},
    {"or", ttOperator, wOr},
    {"shl", ttOperator, wShl},
    {"shr", ttOperator, wShr},
    {"xor", ttOperator, wXor},
    {"nil", ttBuiltInConstant, wNil},
    {"true", ttBuiltInConstant, wTrue},
    {"false", ttBuiltInConstant, wFalse},
    {"Boolean", ttBuiltInType, wBoolean},
    {"ByteBool", ttBuiltInType, wByteBool},
    {"WordBool", ttBuiltInType, wWordBool},
    {"LongBool", ttBuiltInType, wLongBool},
    {"Integer", ttBuiltInType, wInteger},
    {"Cardinal", ttBuiltInType, wCardinal},
    {"ShortInt", ttBuiltInType, wShortInt},
    {"SmallInt", ttBuiltInType, wSmallInt},
    {"longint", ttBuiltInType, wLongint},
    {"int64", ttBuiltInType, wInt64},
    {"byte", ttBuiltInType, wByte},
    {"word", ttBuiltInType, wWord},
    {"longword", ttBuiltInType, wLongword},
    {"char", ttBuiltInType, wChar},
    {"widechar", ttBuiltInType, wWidechar},
    {"string", ttBuiltInType, wString},
    {"widestring", ttBuiltInType, wWidestring},
    {"single", ttBuiltInType, wSingle},
    {"double", ttBuiltInType, wDouble},
    {"extended", ttBuiltInType, wExtended},
    {"real", ttBuiltInType, wReal},
    {"real48", ttBuiltInType, wReal48},
    {"comp", ttBuiltInType, wComp},
    {"currency", ttBuiltInType, wCurrency},
    {"@", ttOperator, wAtSign},
    {"^", ttOperator, wHat},
    {"*", ttOperator, wTimes},
    {"/", ttOperator, wDivide},
    {"+", ttOperator, wPlus},
    {"-", ttOperator, wMinus},
    {"=", ttOperator, wEquals},
    {">", ttOperator, wGreaterThan},
    {"<", ttOperator, wLessThan},
    {">=", ttOperator, wGreaterThanOrEqual},
    {"<=", ttOperator, wLessThanOrEqual},
    {"<>", ttOperator, wNotEqual},
};
// Checks only the count, 142 rows for 143 word types including wNone; the row order must still be
// kept in step with the enumeration by hand.
static_assert(std::size(kWordMap) == kWordTypeCount - 1);

// "implementation" and "resourcestring" have 14 characters, the longest rows; longer text cannot
// match, so it is not hashed.
constexpr std::size_t kLongestWord = 14;
// A power of two lets a mask replace the modulus; 142 rows in 512 slots leave 370 empty, so every
// probe sequence reaches an empty slot.
constexpr std::size_t kSlots = 512;  // power of two, well over twice the table

// Each character is lowered before it is mixed in, so "Begin" and "BEGIN" hash alike and land on
// the same probe chain.
constexpr std::uint32_t HashFolded(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(ToLowerAscii(c))) * 16777619u;
    return h;
}

// Open addressing over the word table; slot value is row index + 1, 0 when empty.
struct THashTable {
    // One byte per slot is enough, since the largest stored value is 142.
    std::array<std::uint8_t, kSlots> slots{};
    constexpr THashTable() {
        for (std::size_t i = 0; i < std::size(kWordMap); ++i) {
            std::size_t s = HashFolded(kWordMap[i].Word) & (kSlots - 1);
            // Linear probing: a taken slot sends the row on to the next one, wrapping from 511 to
            // 0.
            while (slots[s] != 0)
                s = (s + 1) & (kSlots - 1);
            slots[s] = static_cast<std::uint8_t>(i + 1);
        }
    }
};
// Built entirely at compile time, so lookup needs no set-up at run time.
constexpr THashTable kHash{};

// Returned for word types with no row; its text is empty and its type is ttWord.
constexpr TRReservedWordMap kNoWord{"", ttWord, wNone};

}  // namespace

TWordLookup LookupWord(std::string_view text) {
    if (text.empty() || text.size() > kLongestWord) return {ttWord, wNone};
    std::size_t s = HashFolded(text) & (kSlots - 1);
    // Walks the chain from the hashed slot until a row matches by SameText or an empty slot ends
    // it.
    while (std::uint8_t slot = kHash.slots[s]) {
        const TRReservedWordMap& row = kWordMap[slot - 1];
        // The row's own token type and word type are returned: "shl" gives ttOperator and wShl.
        if (SameText(row.Word, text)) return {row.TokenType, row.WordType};
        s = (s + 1) & (kSlots - 1);
    }
    // Reached only at an empty slot, meaning no row has this text.
    return {ttWord, wNone};
}

const TRReservedWordMap& WordMapRow(TWordType word) {
    // wNone has no row, and anything at or past kWordTypeCount lies outside the table; both get
    // kNoWord.
    if (word == wNone || word >= kWordTypeCount) return kNoWord;
    // Row word - 1, since wNone takes value 0 without a row: wArray, 1, is row 0.
    return kWordMap[word - 1];
}

}  // namespace qm
