// The language server as editors run it: the built program on pipes.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lsp/Framing.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

#ifdef QUILLMARK_CLI

// Concatenates each message as compact JSON, framed for the wire, so that a whole session can be
// written to the child's standard input at once.
std::string Framed(const std::vector<json>& messages) {
    std::string bytes;
    for (const json& m : messages) bytes += lsp::Frame(m.dump());
    return bytes;
}

// Builds a JSON-RPC 2.0 message. An id of zero, the default, leaves "id" out and makes the message
// a notification, so the tests number their requests from 1.
json Message(const std::string& method, const json& params, int id = 0) {
    json m = {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
    if (id) m["id"] = id;
    return m;
}

// A didOpen at version 1 that carries the document's whole text as a Pascal document.
json Open(const std::string& uri, const std::string& text) {
    return Message("textDocument/didOpen",
                   {{"textDocument", {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}});
}

json Formatting(const std::string& uri, int id) {
    return Message("textDocument/formatting", {{"textDocument", {{"uri", uri}}}}, id);
}

// The messages the program wrote, every one of them framed as the protocol asks.
std::vector<json> Replies(const std::string& out) {
    // The program's output is read with the frame reader the server uses on its input, and reading
    // stops at the first result that is not a whole message.
    lsp::TFrameReader reader;
    reader.Feed(out);
    std::vector<json> replies;
    std::string body, error;
    while (reader.Next(body, error) == lsp::TFrameReader::TResult::Message)
        replies.push_back(json::parse(body));
    // Bytes left over mean the output ended in something that is not a complete frame; the failure
    // message shows that unframed tail.
    EXPECT_EQ(reader.Pending(), 0u) << "unframed output: " << out.substr(out.size() - reader.Pending());
    return replies;
}

// Finds the reply to a request by its id and returns a pointer into replies, valid only while that
// vector lives, or null when nothing answered it.
const json* Answer(const std::vector<json>& replies, int id) {
    for (const json& r : replies)
        if (r.contains("id") && r["id"] == id) return &r;
    return nullptr;
}

// Runs the built program in --lsp mode inside dir, with input as its standard input; limit caps
// the run, 20 seconds by default.
TChildOutcome Serve(const std::string& input, const std::string& dir,
                    std::chrono::milliseconds limit = 20s) {
    return RunProgram({QUILLMARK_CLI, "--lsp"}, input, dir, limit);
}

// A session as an editor holds it, with a document over the token limit in the middle and a
// broken message: every request is answered, and the program ends 0 after shutdown and exit.
TEST(LspProgram, ASessionEndsCleanlyAfterShutdownAndExit) {
    TTempDir dir;
    dir.Write("quillmark.reg", "");
    // Both files exist in the temporary folder with empty contents, and the didOpen messages
    // supply the text the server works on.
    const std::string small = "file://" + dir.Write("a.pas", ""), huge = "file://" + dir.Write("b.pas", "");
    std::string big = "program b;\nbegin\n";
    // 30000 statements of "x:=1;" put the document over the token limit, so request 2 fails while
    // the session goes on.
    for (int i = 0; i < 30000; ++i) big += "x:=1;\n";
    big += "end.\n";
    // The broken frame sits between the second didOpen and request 3: its header announces five
    // bytes, and "{oops" is five bytes of invalid JSON.
    const std::string input =
        Framed({Message("initialize", {{"processId", nullptr}, {"capabilities", json::object()}}, 1),
                Message("initialized", json::object()), Open(huge, big), Formatting(huge, 2),
                Open(small, "program a;begin x:=1 end.\n")}) +
        "Content-Length: 5\r\n\r\n{oops" +
        Framed({Formatting(small, 3), Message("shutdown", nullptr, 4), Message("exit", nullptr)});
    const TChildOutcome run = Serve(input, dir.Path());
    ASSERT_TRUE(run.Exited(0)) << run.Describe() << "\n" << run.err;
    const std::vector<json> replies = Replies(run.out);
    ASSERT_NE(Answer(replies, 1), nullptr);
    EXPECT_EQ((*Answer(replies, 1))["result"]["serverInfo"]["name"], "quillmark");
    ASSERT_NE(Answer(replies, 2), nullptr);
    EXPECT_NE((*Answer(replies, 2))["error"]["message"].get<std::string>().find("Too many tokens"),
              std::string::npos);
    ASSERT_NE(Answer(replies, 3), nullptr);
    EXPECT_EQ((*Answer(replies, 3))["result"][0]["newText"], "program a;\n\nbegin\n  x := 1\nend.\n");
    // A parse error cannot be tied to a request, so its answer carries a null id, and the test
    // expects exactly one such error.
    EXPECT_EQ(std::count_if(replies.begin(), replies.end(),
                            [](const json& r) { return r.contains("error") && r["id"].is_null(); }),
              1) << "the broken message is answered once";
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(LspProgram, EndOfInputWithoutExitEndsWithOneAndOptionsAreRefused) {
    TTempDir dir;
    const TChildOutcome closed =
        Serve(Framed({Message("initialize", {{"capabilities", json::object()}}, 1)}), dir.Path());
    EXPECT_TRUE(closed.Exited(1)) << closed.Describe();
    EXPECT_EQ(Replies(closed.out).size(), 1u);
    // A path given beside --lsp is a usage error: the program exits with status 2 and writes a
    // message to stderr.
    const TChildOutcome mixed = RunProgram({QUILLMARK_CLI, "--lsp", "a.pas"}, "", dir.Path(), 10s);
    EXPECT_TRUE(mixed.Exited(2)) << mixed.Describe();
    EXPECT_NE(mixed.err.find("--lsp takes no PATH"), std::string::npos) << mixed.err;
}

#endif

}  // namespace
}  // namespace qm::test
