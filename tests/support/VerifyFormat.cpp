/*
 * Turns the memory converter into gtest checks for formatting rules. MakeSettings applies an edit
 * to fresh defaults. Format runs either a reduced pipeline or, for FullChain(), hands the
 * converter no pipeline, and raises the converter's last error text when conversion fails.
 * VerifyFormat compares escaped texts and, when asked, formats the expected text again to check
 * that it comes back unchanged.
 */
#include "support/VerifyFormat.h"

#include <gtest/gtest.h>

#include "convert/MemoryConverter.h"
#include "framework/CommentBreaker.h"
#include "framework/Pipeline.h"
#include "framework/Position.h"
#include "framework/TokenBareIndent.h"
#include "framework/TokenContext.h"
#include "platform/Assert.h"
#include "settings/Settings.h"
#include "support/TokenStream.h"

namespace qm::test {

std::unique_ptr<TSettings> MakeSettings(const TSettingsEdit& edit) {
    auto settings = TSettings::Defaults();
    edit(*settings);
    return settings;
}

namespace {

// For Stages<A, B>() the order is context, bare indent, comment breaker, position, A, position, B,
// position.
std::unique_ptr<TPipeline> PartialChain(const TStageList& list) {
    auto pipeline = std::make_unique<TPipeline>();
    pipeline->AddProcessor(std::make_unique<TTokenContext>());
    pipeline->AddProcessor(std::make_unique<TTokenBareIndent>());
    pipeline->AddProcessor(std::make_unique<TCommentBreaker>());
    for (const TStageFactory& make : list.stages) {
        pipeline->AddProcessor(std::make_unique<TPosition>());
        pipeline->AddProcessor(make());
    }
    pipeline->AddProcessor(std::make_unique<TPosition>());
    return pipeline;
}

}  // namespace

std::string Format(const std::string& source, const TStageList& stages, const TSettings& settings,
                   std::vector<std::string>* messages) {
    // A null pipeline is passed only for FullChain().
    TMemoryConverter converter(stages.fullChain ? nullptr : PartialChain(stages));
    std::string error;
    // Captures the local by reference; a later error overwrites an earlier one, so only the last
    // is raised.
    converter.OnError = [&](const std::string& e) { error = e; };
    converter.OnMessage = [&](const std::string& m) {
        if (messages) messages->push_back(m);
    };
    converter.SetSettings(&settings);
    std::string result;
    // Every unit is converted under the fixed name test.pas.
    if (!converter.ConvertText("test.pas", source, result)) throw EQuillmarkError(error);
    return result;
}

void VerifyFormat(const char* file, int line, const TStageList& stages, const TSettingsEdit& edit,
                  const std::string& source, const std::string& expected, bool stable) {
    ::testing::ScopedTrace trace(file, line, "VerifyFormat");
    auto settings = MakeSettings(edit);
    std::string actual;
    try {
        actual = Format(source, stages, *settings);
    } catch (const std::exception& e) {
        // A formatting exception is a non-fatal failure that also ends the check, so the stability
        // pass never runs.
        ADD_FAILURE() << "formatting failed: " << e.what();
        return;
    }
    // Both sides are escaped so that differences in CR, LF or tabs are visible in the failure
    // message.
    EXPECT_EQ(Escaped(actual), Escaped(expected)) << "input: " << Escaped(source);
    // The second pass runs only when stability is requested and the first comparison matched
    // exactly.
    if (!stable || actual != expected) return;
    EXPECT_EQ(Escaped(Format(expected, stages, *settings)), Escaped(expected))
        << "the expected text is not stable when formatted again";
}

std::string Lines(std::initializer_list<std::string> lines) {
    std::string r;
    // Every line, the last included, gets CR LF.
    for (const std::string& l : lines)
        r += l + "\r\n";
    return r;
}

}  // namespace qm::test
