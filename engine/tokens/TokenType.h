/*
 * Defines the small enumerations a token carries and two bit-set types that rules use to test
 * membership in constant sets. TSmallSet keeps one 32-bit mask and serves any enumeration with at
 * most 32 values. TWordTypeSet spreads the word types over three 64-bit words. The word-type
 * enumeration must follow the row order of the word table, because WordMapRow turns a word type
 * into a row by subtracting one. The constant sets at the end are built at compile time from these
 * enumerations.
 */
#pragma once
// Token types, word types, the enumerations of a token's structural context, format flags,
// and the constant sets the rules test tokens against.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qm {

enum TTokenType : std::uint8_t {
    // The values index TokenTypeToString's name table in this order, and ttEOF is its last entry.
    ttReturn,
    ttWhiteSpace,
    ttComment,
    ttWord,
    ttReservedWord,
    ttDirective,
    ttBuiltInConstant,
    ttBuiltInType,
    ttOperator,
    ttNumber,
    ttLiteralString,
    ttSemicolon,
    ttColon,
    ttComma,
    ttOpenBracket,
    ttCloseBracket,
    ttOpenSquareBracket,
    ttCloseSquareBracket,
    ttDot,
    ttAssign,
    ttPunctuation,
    ttUnknown,
    ttEOF,
};

// The display string used in listings and in token descriptions.
std::string TokenTypeToString(int type);

// Word types: wNone, then one value per row of the word table, in table order.
enum TWordType : std::uint8_t {
    // wNone is 0 and has no table row; every later value v is row v - 1, so "array" is row 0.
    wNone,
    wArray,
    wAsm,
    wBegin,
    wCase,
    wClass,
    wConst,
    wConstructor,
    wDestructor,
    wDispinterface,
    wDo,
    wDownto,
    wElse,
    wEnd,
    wExcept,
    wExports,
    wFile,
    wFinalization,
    wFinally,
    wFor,
    wFunction,
    wGoto,
    wIf,
    wImplementation,
    wInherited,
    wInitialization,
    wInline,
    wInterface,
    wLabel,
    wLibrary,
    wObject,
    wOf,
    wOut,
    wPacked,
    wProcedure,
    wProgram,
    wProperty,
    wRaise,
    wRecord,
    wRepeat,
    wResourcestring,
    wSet,
    wThen,
    wThreadvar,
    wTo,
    wTry,
    wType,
    wUnit,
    wUntil,
    wUses,
    wVar,
    wWhile,
    wWith,
    wAt,
    wOn,
    wAbsolute,
    wExternal,
    wPascal,
    wSafecall,
    wAbstract,
    wFar,
    wPrivate,
    wStdcall,
    wAssembler,
    wForward,
    wProtected,
    wStored,
    wAutomated,
    wIndex,
    wPublic,
    wVirtual,
    wCdecl,
    wMessage,
    wPublished,
    wWrite,
    wDefault,
    wName,
    wRead,
    wWriteonly,
    wDispid,
    wNear,
    wReadonly,
    wDynamic,
    wNodefault,
    wRegister,
    wExport,
    wOverride,
    wOverload,
    wResident,
    wImplements,
    wReintroduce,
    wDeprecated,
    wPlatform,
    wAnd,
    wAs,
    wDiv,
    wIn,
    wIs,
    wMod,
    wNot,
    wOr,
    wShl,
    wShr,
    wXor,
    wNil,
    wTrue,
    wFalse,
    wBoolean,
    wByteBool,
    wWordBool,
    wLongBool,
    wInteger,
    wCardinal,
    wShortInt,
    wSmallInt,
    wLongint,
    wInt64,
    wByte,
    wWord,
    wLongword,
    wChar,
    wWidechar,
    wString,
    wWidestring,
    wSingle,
    wDouble,
    wExtended,
    wReal,
    wReal48,
    wComp,
    wCurrency,
    wAtSign,
    wHat,
    wTimes,
    wDivide,
    wPlus,
    wMinus,
    wEquals,
    wGreaterThan,
    wLessThan,
    wGreaterThanOrEqual,
    wLessThanOrEqual,
    wNotEqual,
};

// wNotEqual is 142, so there are 143 word types and 142 table rows.
inline constexpr int kWordTypeCount = wNotEqual + 1;

// A token's fields start at csNotAComment.
enum TCommentStyle : std::uint8_t { csNotAComment, csBracketStar, csCurlyBrace, csDoubleSlash };

enum TFileSection : std::uint8_t {
    fsNone,
    fsInterface,
    fsImplementation,
    fsInitialization,
    fsFinalization,
    fsProgram,
    fsLibrary,
};

enum TProcedureState : std::uint8_t {
    psNone,
    psHeader,
    psAfterHeader,
    psDeclarations,
    psBody,
    psProcedureValue,
};

enum TDeclarationSection : std::uint8_t { dsNone, dsType, dsConst, dsVar, dsLabel };

enum TClassPart : std::uint8_t {
    cpNone,
    cpHeader,
    cpHeritage,
    cpPrivate,
    cpProtected,
    cpPublic,
    cpPublished,
};

// tdNone comes last, so 0 is tdClass; a token's fields set tdNone explicitly.
enum TTypeDeclKind : std::uint8_t { tdClass, tdInterface, tdRecord, tdNone };

// The rule groups that format-control comments switch off; named by their directive words.
enum class TFormatFlag : std::uint8_t {
    // Each flag is a bit index in TFormatFlags: format is bit 0 and findreplaceuses bit 17.
    format,
    addspace,
    removespace,
    addreturn,
    removereturn,
    alignvars,
    alignconst,
    aligntypedef,
    alignassign,
    aligncomment,
    capsreservedwords,
    capsspecificword,
    indent,
    linebreaking,
    blockstyle,
    warnings,
    findreplace,
    findreplaceuses,
};

// A small bit set over an enumeration of at most 32 values.
template <typename E>
class TSmallSet {
  public:
    constexpr TSmallSet() = default;
    // Builds the mask at compile time: {ttReturn, ttComment} sets bits 0 and 2, giving mask 5.
    constexpr TSmallSet(std::initializer_list<E> items) {
        for (E e : items)
            bits_ |= Bit(e);
    }
    // Takes a raw mask as it is, with no check that its bits name real values.
    static constexpr TSmallSet FromBits(std::uint32_t bits) {
        TSmallSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    // True when the two sets share at least one member; two empty sets do not intersect.
    constexpr bool Intersects(TSmallSet other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr TSmallSet& Add(E e) {
        bits_ |= Bit(e);
        return *this;
    }
    constexpr TSmallSet& Add(TSmallSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    // Clears every bit that is set in other and leaves the rest.
    constexpr TSmallSet& Remove(TSmallSet other) {
        bits_ &= ~other.bits_;
        return *this;
    }
    // Union, used to build constant sets such as TextualOrNumberTokens.
    constexpr TSmallSet operator+(TSmallSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr bool operator==(const TSmallSet&) const = default;

  private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

using TTokenTypeSet = TSmallSet<TTokenType>;
using TFormatFlags = TSmallSet<TFormatFlag>;
using TFileSectionSet = TSmallSet<TFileSection>;
using TClassPartSet = TSmallSet<TClassPart>;
using TTypeDeclKindSet = TSmallSet<TTypeDeclKind>;

// A set of word types (144 bits).
class TWordTypeSet {
  public:
    constexpr TWordTypeSet() = default;
    constexpr TWordTypeSet(std::initializer_list<TWordType> items) {
        // w >> 6 picks the 64-bit word and w & 63 the bit: wNotEqual, 142, is bit 14 of word 2.
        for (TWordType w : items)
            words_[w >> 6] |= std::uint64_t{1} << (w & 63);
    }
    constexpr bool Contains(TWordType w) const { return (words_[w >> 6] >> (w & 63)) & 1u; }
    constexpr TWordTypeSet operator+(const TWordTypeSet& o) const {
        TWordTypeSet r;
        // Union taken word by word over all three words.
        for (int i = 0; i < 3; ++i)
            r.words_[i] = words_[i] | o.words_[i];
        return r;
    }

  private:
    std::uint64_t words_[3] = {0, 0, 0};
};

// Tokens whose text names them: words, keywords, built-ins and operators; Describe shows their
// text.
inline constexpr TTokenTypeSet TextualTokens{
    ttWord, ttReservedWord, ttDirective, ttBuiltInConstant, ttBuiltInType, ttOperator};
inline constexpr TTokenTypeSet TextualOrNumberTokens = TextualTokens + TTokenTypeSet{ttNumber};
inline constexpr TTokenTypeSet KeywordTokens{ttReservedWord, ttDirective, ttBuiltInConstant,
                                             ttOperator};
inline constexpr TTokenTypeSet BracketTokens{ttOpenBracket, ttCloseBracket, ttOpenSquareBracket,
                                             ttCloseSquareBracket};
inline constexpr TTokenTypeSet OpenBracketTokens{ttOpenBracket, ttOpenSquareBracket};
inline constexpr TTokenTypeSet CloseBracketTokens{ttCloseBracket, ttCloseSquareBracket};
// Tokens that carry no code: skipped when looking for the next solid token.
inline constexpr TTokenTypeSet NotSolidTokens{ttReturn, ttWhiteSpace, ttComment};

// Implementation, program and library sections; initialization and finalization form a set of
// their own.
inline constexpr TFileSectionSet CodeSections{fsImplementation, fsProgram, fsLibrary};
inline constexpr TFileSectionSet InitFinalSections{fsInitialization, fsFinalization};
inline constexpr TClassPartSet ClassVisibilityParts{cpPrivate, cpProtected, cpPublic, cpPublished};
inline constexpr TTypeDeclKindSet ObjectTypeKinds{tdClass, tdInterface};

// Words that open a block closed by end, or by until in the case of repeat.
inline constexpr TWordTypeSet BlockOpenerWords{wAsm, wBegin, wRecord, wRepeat, wTry};
inline constexpr TWordTypeSet StructuredStatementWords{wCase, wFor, wIf, wUntil, wWhile};
inline constexpr TWordTypeSet BlockCloserWords{wEnd, wUntil};
inline constexpr TWordTypeSet FileSectionWords{wFinalization, wImplementation, wInitialization,
                                               wInterface,    wLibrary,        wProgram};
inline constexpr TWordTypeSet DeclarationSectionWords{wConst,     wLabel, wResourcestring,
                                                      wThreadvar, wType,  wVar};
inline constexpr TWordTypeSet PropertyDirectiveWords{
    wStored, wWrite, wDefault, wRead, wWriteonly, wDispid, wReadonly, wNodefault, wImplements};
inline constexpr TWordTypeSet ExportDirectiveWords{wIndex, wName};
// Some words are in several sets: library, deprecated and platform are also procedure and hint
// directives, so the context fields decide which role a token plays.
inline constexpr TWordTypeSet VariableDirectiveWords{wLibrary, wAbsolute, wRegister, wDeprecated,
                                                     wPlatform};
inline constexpr TWordTypeSet ProcedureDirectiveWords{
    wInline,   wLibrary,   wExternal,    wPascal,     wSafecall, wAbstract, wFar,
    wStdcall,  wAssembler, wForward,     wAutomated,  wVirtual,  wCdecl,    wMessage,
    wName,     wDispid,    wNear,        wDynamic,    wRegister, wExport,   wOverride,
    wOverload, wResident,  wReintroduce, wDeprecated, wPlatform};
// automated is a visibility word here and also a procedure directive.
inline constexpr TWordTypeSet ClassVisibilityWords{wPrivate, wProtected, wAutomated, wPublic,
                                                   wPublished};
inline constexpr TWordTypeSet HintDirectiveWords{wLibrary, wDeprecated, wPlatform};
inline constexpr TWordTypeSet ProcedureWords{wConstructor, wDestructor, wFunction, wProcedure};

}  // namespace qm
