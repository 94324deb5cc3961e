/*
 * Table-driven tests of ReadFormatFlags, which takes the current flag set and a comment and
 * returns the new set along with error text, and of ParseOnOff. The table shows that a set flag
 * means a feature is switched off: format=off adds F::format and format=on removes it. It also
 * covers grouped settings, the alternate prefix, the {(*} and {*)} pair, comments that only look
 * like control comments, and malformed ones, which leave the flags unchanged and fill in the
 * error.
 */
#include <gtest/gtest.h>

#include "tokens/FormatFlags.h"

namespace qm {
namespace {

using F = TFormatFlag;

struct TCase {
    TFormatFlags before;
    const char* comment;
    TFormatFlags after;
    // Matched as a suffix of the error text.
    const char* errorEnd;  // empty: no error
};

TEST(FormatFlags, ControlCommentsSwitchFlags) {
    // The five align flags that align=no sets together and all=yes clears together with indent.
    const TFormatFlags align{F::alignvars, F::alignconst, F::aligntypedef, F::alignassign,
                             F::aligncomment};
    // space=off sets both addspace and removespace, caps=0 sets both caps flags, and indent=f
    // keeps an already set indent flag. A blank after // or a {} or (* *) wrapper makes the
    // comment ordinary.
    const TCase cases[] = {
        {{}, "//tyk:format=off", {F::format}, ""},
        {{F::format}, "//TYK: Format = ON ", {}, ""},
        {{}, "//tyk:space=off", {F::addspace, F::removespace}, ""},
        {{F::addspace, F::removespace}, "//tyk:addspace=on", {F::removespace}, ""},
        {{}, "//tyk:align=no", align, ""},
        {align + TFormatFlags{F::indent}, "//tyk:all=yes", {}, ""},
        {{}, "//tyk:caps=0", {F::capsreservedwords, F::capsspecificword}, ""},
        {{F::indent}, "//tyk:indent=f", {F::indent}, ""},
        {{}, "//tyk:indent=t", {}, ""},
        // The project's own prefix works as the original one does.
        {{}, "//quillmark:format=off", {F::format}, ""},
        {{F::indent}, "//QuillMark: indent = on", {}, ""},
        {{}, "//quillmark:colour=off", {}, " setting \"colour\" is not known"},
        {{}, "{(*}", {F::format}, ""},
        {{F::format}, "{*)}", {}, ""},
        // ordinary comments
        {{}, "// tyk:format=off", {}, ""},
        {{}, "{tyk:format=off}", {}, ""},
        {{}, "(*//tyk:format=off*)", {}, ""},
        {{}, "{ (*}", {}, ""},
        {{}, "// plain", {}, ""},
        // control comments that cannot be understood change nothing
        {{}, "//tyk:all=off", {}, " setting \"all\" is not known"},
        {{}, "//tyk:colour=off", {}, " setting \"colour\" is not known"},
        {{}, "//tyk:format", {}, " has prefix but cannot be parsed"},
        {{}, "//tyk:=on", {}, " has prefix but cannot be parsed"},
        {{}, "//tyk:format=maybe", {}, " cannot be parsed to either on or off"},
    };
    for (const TCase& c : cases) {
        std::string error;
        // Raw bits are compared so that any stray flag shows as a mismatch.
        EXPECT_EQ(ReadFormatFlags(c.before, c.comment, error).Bits(), c.after.Bits()) << c.comment;
        // Only the end is checked because the message begins by quoting the comment, as the next
        // test shows.
        if (*c.errorEnd)
            EXPECT_TRUE(error.ends_with(c.errorEnd)) << c.comment << ": " << error;
        else
            EXPECT_EQ(error, "") << c.comment;
    }
}

TEST(FormatFlags, ErrorTextsQuoteTheComment) {
    std::string error;
    ReadFormatFlags({}, "//tyk:format=maybe", error);
    EXPECT_EQ(error,
              "In comment \"//tyk:format=maybe\" ,  state \"maybe\" cannot be parsed to either on "
              "or off");
    // The same string is reused; the call leaves it empty even with a trailing blank after {(*}.
    ReadFormatFlags({}, "{(*} ", error);
    EXPECT_EQ(error, "");
}

TEST(FormatFlags, OnOffWords) {
    for (const char* w : {"y", "YES", "On", "1", "true", "T"}) {
        bool on = false;
        EXPECT_TRUE(ParseOnOff(w, on) && on) << w;
    }
    for (const char* w : {"n", "No", "OFF", "0", "false", "f"}) {
        bool on = true;
        EXPECT_TRUE(ParseOnOff(w, on) && !on) << w;
    }
    // Left uninitialised because, for rejected words, only the return value is checked.
    bool on;
    EXPECT_FALSE(ParseOnOff("2", on));
    EXPECT_FALSE(ParseOnOff("", on));
}

}  // namespace
}  // namespace qm
