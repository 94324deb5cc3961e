// The language server driven in process, message by message, with a clock the tests move.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "convert/MemoryConverter.h"
#include "lsp/Framing.h"
#include "lsp/Server.h"
#include "lsp/TextEdits.h"
#include "lsp/TextPositions.h"
#include "settings/Settings.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using lsp::TServer;

// A server with its own clock and the messages it sent, decoded.
class TSession {
  public:
    // The server gets two callbacks. The first receives each outgoing body, which the session
    // parses into sent. The second returns the time, which here is the test-controlled now, so
    // debounce timing depends only on what the tests add to now.
    TSession()
        : server_([this](const std::string& body) { sent.push_back(json::parse(body)); },
                  [this] { return now; }) {}

    // Send and Raw hand a body straight to Receive with no framing; Raw lets a test pass text that
    // is not valid JSON.
    void Send(const json& message) { server_.Receive(message.dump()); }
    void Raw(const std::string& body) { server_.Receive(body); }
    // Numbers requests 1, 2, 3 and so on. The tests expect the answer to be sent during Receive,
    // so it is looked for at once among everything sent. Messages that carry a method are skipped,
    // so that a server request with the same id is not taken for the answer. If no answer is
    // found, a failure is recorded and an empty json is returned.
    json Request(const std::string& method, const json& params) {
        Send({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", params}});
        for (const json& m : sent)
            if (m.contains("id") && m["id"] == id_ && !m.contains("method")) return m;
        ADD_FAILURE() << method << " got no answer";
        return {};
    }
    void Notify(const std::string& method, const json& params) {
        Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    // Completes the handshake with the initialize request and then the initialized notification,
    // and returns the answer to initialize.
    json Initialize(const json& capabilities = json::object()) {
        const json answer = Request("initialize", {{"capabilities", capabilities}});
        Notify("initialized", json::object());
        return answer;
    }
    void Open(const std::string& uri, const std::string& text) {
        Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}});
    }
    // A full-text change: a single content change with no range replaces the whole document.
    void Change(const std::string& uri, const std::string& text, int version) {
        Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                          {"contentChanges", json::array({{{"text", text}}})}});
    }
    // The diagnostics published so far for a document, oldest first.
    std::vector<json> Published(const std::string& uri) const {
        std::vector<json> found;
        // Matches both the method and the uri, so other documents and other messages are skipped.
        // Each entry is a whole published array, and an empty array means the document's
        // diagnostics were cleared.
        for (const json& m : sent)
            if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri)
                found.push_back(m["params"]["diagnostics"]);
        return found;
    }
    // Lets the server act on whatever is due by the session's now. Tests advance now first and
    // then tick.
    void Tick() { server_.Tick(); }
    TServer& Server() { return server_; }

    std::vector<json> sent;
    // Starts at the clock's epoch; only the differences the tests add to it matter.
    std::chrono::steady_clock::time_point now{};

  private:
    TServer server_;
    // The last request id used, so the first Request sends 1.
    int id_ = 0;
};

std::string Uri(const std::string& path) { return "file://" + path; }

// The params shape shared by formatting, didSave and didClose: the document identifier alone.
json Document(const std::string& uri) { return {{"textDocument", {{"uri", uri}}}}; }

// Positions are taken as json so that tests can pass values beyond what a position normally holds,
// such as 2000000000.
json Ranged(const std::string& uri, json startLine, json startCharacter, json endLine,
            json endCharacter) {
    json params = Document(uri);
    params["range"]["start"] = {{"line", startLine}, {"character", startCharacter}};
    params["range"]["end"] = {{"line", endLine}, {"character", endCharacter}};
    return params;
}

// Applies LSP edits counting characters in UTF-16 code units, written apart from the server's
// own position code.
std::string Apply(const std::string& text, const json& edits) {
    // starts[n] is the byte offset where line n begins. Only "\n" ends a line here, which is
    // enough for the texts these tests apply edits to.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    const auto offset = [&](const json& p) {
        // at() throws on a line past the last one, so an edit that names a line that does not
        // exist fails the test instead of reading out of range.
        std::size_t at = starts.at(p["line"].get<std::size_t>());
        for (long units = p["character"].get<long>(); units > 0; --units) {
            const unsigned char lead = static_cast<unsigned char>(text.at(at));
            // The lead byte gives the UTF-8 sequence length: below 0x80 it is one byte, below 0xE0
            // two, below 0xF0 three, and otherwise four. A four-byte character is two UTF-16
            // units, so it uses up one extra unit; for "😀" at character 2, the loop runs once and
            // moves 4 bytes.
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (length == 4) --units;
            at += static_cast<std::size_t>(length);
        }
        return at;
    };
    std::string result = text;
    // From the last edit back, so that the earlier offsets hold.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
        // Both offsets are computed against the original text, which is why the edits must be
        // applied in reverse order.
        const std::size_t from = offset((*e)["range"]["start"]), to = offset((*e)["range"]["end"]);
        result.replace(from, to - from, (*e)["newText"].get<std::string>());
    }
    return result;
}

// What the command line would produce, for comparison: an in-memory conversion using settings read
// from the given store file, which is expected to succeed.
std::string Formatted(const std::string& source, const std::string& store) {
    TSettings settings(store);
    TMemoryConverter converter;
    converter.SetSettings(&settings);
    std::string result;
    EXPECT_TRUE(converter.ConvertText("x.pas", source, result));
    return result;
}

// A project with its own settings, so that nothing of the machine's user store counts.
struct TProject {
    TTempDir dir;
    // dir.Write returns the path it wrote. The four-space indentation makes this project's output
    // differ from the default settings.
    std::string store = dir.Write("quillmark.reg",
                                  "[HKEY_CURRENT_USER\\Software\\Indent]\n\"IndentationSpaces\"=\"4\"\n");
    // The document sits under src/ while the store sits in the folder's root, so the formatting
    // tests pass only if the server picks up a store from a folder above the document.
    std::string file = dir.Write("src/unit1.pas", "");
    std::string uri = Uri(file);
};

// Uppercase keywords, missing spaces around operators, a real variable and a case without else:
// the formatter changes this text, and the text draws the two warnings that the diagnostics test
// counts.
const std::string kMessy =
    "program p;\nvar x: real;\nbegin\nIF x>1 THEN x:=1;\ncase x of 1: x:=2; end;\nend.\n";

TEST(LspFraming, MessagesArriveInAnyPiecesAndBrokenHeadersAreSkipped) {
    // The stream holds a valid frame with an extra header in another letter case, a length that is
    // not a number, a frame built by lsp::Frame, a header line with no Content-Length, and one
    // more frame; the two bad headers give the two broken results.
    const std::string one = R"({"a":1})", two = R"({"b":"é"})";
    const std::string stream = "Content-Length: 7\r\ncontent-type: x\r\n\r\n" + one +
                               "Content-Length: x1\r\n\r\n" + lsp::Frame(two) +
                               "Cont: 3\r\n\r\n" + lsp::Frame(one);
    // Feeding one byte at a time, five bytes at a time or everything at once must give the same
    // bodies, so the reader has to keep partial headers and bodies between Feed calls.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        lsp::TFrameReader reader;
        std::vector<std::string> bodies;
        int broken = 0;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.Feed(std::string_view(stream).substr(at, piece));
            std::string body, error;
            // Drains every result after each piece, until the reader needs more input.
            for (;;) {
                const auto result = reader.Next(body, error);
                if (result == lsp::TFrameReader::TResult::NeedMore) break;
                if (result == lsp::TFrameReader::TResult::Message) bodies.push_back(body);
                else ++broken;
            }
        }
        EXPECT_EQ(bodies, (std::vector<std::string>{one, two, one})) << "pieces of " << piece;
        EXPECT_EQ(broken, 2) << "pieces of " << piece;
        EXPECT_EQ(reader.Pending(), 0u);
    }
}

TEST(LspFraming, OversizedBodiesAndHeaderlessBytesAreDroppedAndReadingGoesOn) {
    lsp::TFrameReader reader;
    std::string body, error;
    // A declared length this large is refused from the header alone, before any of the body
    // arrives, and the error says why.
    reader.Feed("Content-Length: 999999999999\r\n\r\nabc");
    EXPECT_EQ(reader.Next(body, error), lsp::TFrameReader::TResult::BadHeader);
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
    // The refused body's bytes are still being passed over, so more input gives NeedMore and not
    // another header error.
    reader.Feed(std::string(20000, 'x') + "\n");
    EXPECT_EQ(reader.Next(body, error), lsp::TFrameReader::TResult::NeedMore);  // still the body
    lsp::TFrameReader garbage;
    // A header line longer than kMaxHeader is dropped as one bad header, and reading resumes after
    // its newline with the valid frame that follows.
    garbage.Feed(std::string(lsp::TFrameReader::kMaxHeader + 10, 'x') + "\n" + lsp::Frame("{}"));
    EXPECT_EQ(garbage.Next(body, error), lsp::TFrameReader::TResult::BadHeader);
    EXPECT_EQ(garbage.Next(body, error), lsp::TFrameReader::TResult::Message);
    EXPECT_EQ(body, "{}");
}

TEST(LspPositions, CountUtf16UnitsOrBytesOverEveryKindOfLineBreak) {
    // "中" is three bytes and one unit; "😀" four bytes and two units.
    const std::string text = "a中b\r\n😀c\rd\n";
    // Byte offsets: 'a' is 0, 中 is 1 to 3, b is 4, "\r\n" is 5 and 6, 😀 is 7 to 10, c is 11, "\r"
    // is 12, d is 13 and "\n" is 14. Lines therefore start at 0, 7, 13 and 15, and the final
    // newline opens an empty fourth line.
    const lsp::TLineIndex utf16(text, lsp::TPositionEncoding::Utf16);
    const lsp::TLineIndex utf8(text, lsp::TPositionEncoding::Utf8);
    EXPECT_EQ(utf16.LineCount(), 4u);
    struct {
        lsp::TPosition utf16, utf8;
        std::size_t offset;
    } cases[] = {
        {{0, 2}, {0, 4}, 4},   // after 中
        {{1, 2}, {1, 4}, 11},  // after 😀
        {{1, 3}, {1, 5}, 12},  // the lone carriage return ends line 1
        {{2, 0}, {2, 0}, 13},
        {{3, 0}, {3, 0}, 15},  // the empty last line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf16.Offset(c.utf16), c.offset);
        EXPECT_EQ(utf8.Offset(c.utf8), c.offset);
        EXPECT_EQ(utf16.PositionOf(c.offset).Character, c.utf16.Character);
        EXPECT_EQ(utf8.PositionOf(c.offset).Character, c.utf8.Character);
    }
    // Past the end of a line or the text, inside a surrogate pair, before the start.
    EXPECT_EQ(utf16.Offset({0, 99}), 5u);
    EXPECT_EQ(utf16.Offset({99, 0}), text.size());
    EXPECT_EQ(utf16.Offset({1, 1}), 7u);
    EXPECT_EQ(utf8.Offset({0, 2}), 1u);
    EXPECT_EQ(utf16.Offset({-3, -1}), 0u);
}

TEST(LspEdits, TurnOneTextIntoTheOtherAndLeaveEqualLinesOutside) {
    // The cases cover a changed middle line, lines added at both ends, a missing final newline,
    // deleting everything, starting from empty, and two changes with lines between them.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\nc\n", "a\nB\nc\n"},
        {"a\nb\nc\n", "x\na\nb\nc\ny\n"},
        {"a\nb", "a\nb\n"},
        {"a\nb\n", ""},
        {"", "program p;\n"},
        {"1\n2\n3\n4\n5\n6\n", "1\n2x\n3\n4\n5x\n6\n"},
    };
    for (const auto& [before, after] : cases) {
        std::string result = before;
        const auto edits = lsp::LineEdits(before, after);
        // Edits are applied from the last one back so that the offsets in before stay valid; the
        // line after checks that each edit starts at a line start.
        for (auto e = edits.rbegin(); e != edits.rend(); ++e)
            result.replace(e->From, e->To - e->From, e->Text);
        EXPECT_EQ(result, after) << before;
        for (const auto& e : edits) EXPECT_TRUE(e.From == 0 || before[e.From - 1] == '\n');
    }
    EXPECT_EQ(lsp::LineEdits("1\n2\n3\n4\n5\n6\n", "1\n2x\n3\n4\n5x\n6\n").size(), 2u);
    EXPECT_TRUE(lsp::LineEdits("same\n", "same\n").empty());
}

TEST(LspServer, LifecycleFollowsTheProtocol) {
    TSession s;
    // Before initialize, a request gets -32002, the LSP code for a server that is not yet
    // initialized.
    EXPECT_EQ(s.Request("textDocument/formatting", json::object())["error"]["code"], -32002);
    // This didOpen arrives before initialize and is dropped, so no diagnostics are ever published
    // for it.
    s.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///a.pas"}, {"text", "x"}}}});
    EXPECT_TRUE(s.Published("file:///a.pas").empty()) << "a notification before initialize counts";

    const json init = s.Initialize();
    const json& capabilities = init["result"]["capabilities"];
    // By default the server offers UTF-16 positions, full-document sync (change kind 1),
    // whole-document and range formatting, and no on-type formatting.
    EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
    EXPECT_EQ(capabilities["textDocumentSync"]["change"], 1);
    EXPECT_EQ(capabilities["documentFormattingProvider"], true);
    EXPECT_EQ(capabilities["documentRangeFormattingProvider"], true);
    EXPECT_FALSE(capabilities.contains("documentOnTypeFormattingProvider"));
    // A second initialize is an invalid request (-32600), and an unknown method gets
    // method-not-found (-32601).
    EXPECT_EQ(s.Request("initialize", json::object())["error"]["code"], -32600);
    EXPECT_EQ(s.Request("textDocument/hover", json::object())["error"]["code"], -32601);
    // before counts everything sent so far, so any reply to the two notifications that follow
    // would show up.
    const std::size_t before = s.sent.size();
    s.Notify("workspace/didChangeConfiguration", {{"settings", nullptr}});
    s.Notify("$/cancelRequest", {{"id", 1}});
    EXPECT_EQ(s.sent.size(), before) << "notifications the server does not use are ignored";

    // shutdown answers with null. After it, requests are refused with -32600, and only the exit
    // notification ends the server, with code 0.
    EXPECT_TRUE(s.Request("shutdown", nullptr)["result"].is_null());
    EXPECT_EQ(s.Request("textDocument/formatting", json::object())["error"]["code"], -32600);
    EXPECT_FALSE(s.Server().Exited());
    s.Notify("exit", nullptr);
    EXPECT_TRUE(s.Server().Exited());
    EXPECT_EQ(s.Server().ExitCode(), 0);

    // A fresh session that exits without a shutdown ends with code 1.
    TSession abrupt;
    abrupt.Initialize();
    abrupt.Notify("exit", nullptr);
    EXPECT_EQ(abrupt.Server().ExitCode(), 1) << "exit without shutdown";
}

TEST(LspServer, Utf8PositionsWhenTheClientOffersThem) {
    TSession s;
    // When the client lists utf-8 among its encodings, the server chooses it and gives ranges in
    // bytes.
    const json init = s.Initialize({{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}});
    EXPECT_EQ(init["result"]["capabilities"]["positionEncoding"], "utf-8");
    s.Open("untitled:1", "program p;\nvar x: real; { 中文 }\nbegin end.\n");
    const json diagnostics = s.Published("untitled:1").back();
    ASSERT_EQ(diagnostics.size(), 1u);
    // The line holds two three-byte characters. Each adds two more to a byte count than to a
    // UTF-16 count, which accounts for 23 against 19.
    EXPECT_EQ(diagnostics[0]["range"]["end"]["character"], 23) << "bytes, not UTF-16 units (19)";
}

// Formatting answers with edits that turn the document into what the command line makes of
// it with the same project settings; a range changes only its own lines.
TEST(LspServer, FormattingEditsGiveTheFormattedTextAndARangeKeepsTheRest) {
    TProject project;
    TSession s;
    s.Initialize();
    const std::string text = "{ 中文 😀 } " + kMessy;
    s.Open(project.uri, text);
    json params = Document(project.uri);
    // Whatever the client sends as tabSize and insertSpaces, the result must match the command
    // line, which uses only the project's store.
    params["options"] = {{"tabSize", 8}, {"insertSpaces", false}};
    const json whole = s.Request("textDocument/formatting", params);
    ASSERT_TRUE(whole["result"].is_array()) << whole.dump();
    const std::string formatted = Formatted(text, project.store);
    EXPECT_NE(formatted, text);
    EXPECT_NE(formatted.find("\n    if x > 1"), std::string::npos) << "the project's four spaces";
    // Apply counts UTF-16 units on its own, apart from the server, so a match checks both the
    // edits and the positions they name.
    EXPECT_EQ(Apply(text, whole["result"]), formatted);

    // Line 4 (from 0: 3) only; ending at the start of line 5 leaves line 5 out.
    const json part = s.Request("textDocument/rangeFormatting", Ranged(project.uri, 3, 2, 4, 0));
    const std::string changed = Apply(text, part["result"]);
    EXPECT_EQ(changed, "{ 中文 😀 } program p;\nvar x: real;\nbegin\n    if x > 1 then x := 1;\n"
                       "case x of 1: x:=2; end;\nend.\n");
    // Ranges past the end of the text.
    for (int start : {6, 1000000}) {
        const json far = s.Request("textDocument/rangeFormatting",
                                   Ranged(project.uri, start, 0, 2000000000, 7));
        EXPECT_EQ(Apply(text, far["result"]), text) << far.dump();
    }
    // Once the text is replaced by the command line's output, formatting it again returns an empty
    // edit list.
    s.Change(project.uri, formatted, 2);
    const json formattedAgain = s.Request("textDocument/formatting", Document(project.uri));
    EXPECT_EQ(formattedAgain["result"], json::array()) << "formatted text needs no edits";
}

// Warnings arrive with the line the editor shows them on, not the line formatting would give
// them; changes wait for typing to pause, and a warning that is gone is cleared.
TEST(LspServer, DiagnosticsNameTheSourceLineAndWaitForTypingToPause) {
    TProject project;
    TSession s;
    s.Initialize();
    s.Open(project.uri, kMessy);
    // didOpen publishes at once, without waiting for typing to pause.
    const auto published = s.Published(project.uri);
    ASSERT_EQ(published.size(), 1u);
    const json& diagnostics = published[0];
    ASSERT_EQ(diagnostics.size(), 2u) << diagnostics.dump();
    EXPECT_EQ(diagnostics[0]["range"]["start"]["line"], 1);  // var x: real;
    EXPECT_EQ(diagnostics[1]["range"]["start"]["line"], 4);  // case without else
    EXPECT_EQ(diagnostics[1]["message"], "Case statement has no else case");
    EXPECT_EQ(diagnostics[1]["severity"], 2);
    EXPECT_EQ(diagnostics[1]["source"], "quillmark");
    EXPECT_EQ(diagnostics[1]["range"]["end"]["character"], 23);

    // Replacing real with double removes one of the two warnings, so the changes alternate between
    // texts with two warnings and with one.
    std::string fixed = kMessy;
    fixed.replace(fixed.find("real"), 4, "double");
    // Sends 48 changes, each 50 ms after the one before, with a tick after each. None of them
    // publishes, so each change must push the pending publication later. Version 49, the last, is
    // the fixed text.
    for (int version = 2; version < 50; ++version) {
        s.Change(project.uri, version % 2 ? fixed : kMessy, version);
        s.now += std::chrono::milliseconds(50);
        s.Tick();
    }
    EXPECT_EQ(s.Published(project.uri).size(), 1u) << "nothing while typing goes on";
    // A publication is still pending. NextDue tells when it falls due and is empty once nothing
    // waits.
    EXPECT_TRUE(s.Server().NextDue().has_value());
    // One full kDebounce after the last change, the tick publishes that last version, which has
    // one warning.
    s.now += TServer::kDebounce;
    s.Tick();
    ASSERT_EQ(s.Published(project.uri).size(), 2u);
    EXPECT_EQ(s.Published(project.uri).back().size(), 1u) << "the real-type warning is gone";
    EXPECT_FALSE(s.Server().NextDue().has_value());

    // This didSave carries text, and that text replaces the document; it has no warnings, so an
    // empty array is published at once.
    json saved = Document(project.uri);
    saved["text"] = "program p;\nbegin\nend.\n";
    s.Notify("textDocument/didSave", saved);
    EXPECT_EQ(s.Published(project.uri).back(), json::array()) << "saving publishes at once";
    s.Open(project.uri, kMessy);
    // Closing after a reopen publishes an empty array. The closed document is then unknown, so
    // formatting it is invalid params (-32602).
    s.Notify("textDocument/didClose", Document(project.uri));
    EXPECT_EQ(s.Published(project.uri).back(), json::array()) << "closing clears";
    EXPECT_EQ(s.Request("textDocument/formatting", Document(project.uri))["error"]["code"],
              -32602);
}

// Documents of two projects, open together and formatted in turn, each keep their own
// project's settings; a change sent as a part of the text is applied where it says.
TEST(LspServer, DocumentsKeepTheirOwnSettingsAndPartialChangesApply) {
    // Two projects: four indents with four spaces, while the other project's store is empty and so
    // it uses the default settings.
    TProject four;
    TTempDir other;
    const std::string twoStore = other.Write("quillmark.reg", "");
    const std::string twoUri = Uri(other.Write("b.pas", ""));
    TSession s;
    s.Initialize();
    s.Open(four.uri, kMessy);
    s.Open(twoUri, kMessy);
    // Two rounds that alternate between the documents, so settings loaded for one document must
    // not carry over to the next request.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Apply(kMessy, s.Request("textDocument/formatting", Document(four.uri))["result"]),
                  Formatted(kMessy, four.store));
        EXPECT_EQ(Apply(kMessy, s.Request("textDocument/formatting", Document(twoUri))["result"]),
                  Formatted(kMessy, twoStore));
    }
    EXPECT_NE(Formatted(kMessy, four.store), Formatted(kMessy, twoStore));

    json change = Document(twoUri);
    change["contentChanges"] = json::array({{{"text", "double"}}});
    change["contentChanges"][0]["range"] = Ranged(twoUri, 1, 7, 1, 11)["range"];
    s.Notify("textDocument/didChange", change);
    // didSave publishes at once. The other document's last diagnostics still hold both warnings.
    s.Notify("textDocument/didSave", Document(twoUri));
    EXPECT_EQ(s.Published(twoUri).back().size(), 1u) << "real became double";
    EXPECT_EQ(s.Published(four.uri).back().size(), 2u);
}

// A bad store or a document over the token limit is one diagnostic and a failed request;
// the server reads a mended store again and goes on.
TEST(LspServer, SettingsFaultsAndTheTokenLimitAreReportedNotFatal) {
    TProject project;
    TSession s;
    s.Initialize();
    // "zz" is not a valid dword, so the store fails to load when the document is opened.
    const std::string badStore = "[HKEY_CURRENT_USER\\Software\\Indent]\n\"IndentationSpaces\"=dword:zz\n";
    project.dir.Write("quillmark.reg", badStore);
    s.Open(project.uri, kMessy);
    // The fault shows as one error diagnostic (severity 1) that names the store file, and
    // formatting fails with -32803, the LSP request-failed code.
    const json diagnostics = s.Published(project.uri).back();
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0]["severity"], 1);
    EXPECT_NE(diagnostics[0]["message"].get<std::string>().find("quillmark.reg"), std::string::npos)
        << diagnostics.dump();
    const json failed = s.Request("textDocument/formatting", Document(project.uri));
    EXPECT_EQ(failed["error"]["code"], -32803);

    // The store is read again for the next request. A MaxTokens of 10 now makes the same document
    // fail with a token-limit message, and the mended store after it formats normally.
    project.dir.Write("quillmark.reg", "[HKEY_CURRENT_USER\\Software\\File]\n\"MaxTokens\"=\"10\"\n");
    const json limited = s.Request("textDocument/formatting", Document(project.uri));
    EXPECT_NE(limited["error"]["message"].get<std::string>().find("Too many tokens"), std::string::npos)
        << limited.dump();

    project.dir.Write("quillmark.reg", "[HKEY_CURRENT_USER\\Software\\Indent]\n\"IndentationSpaces\"=\"4\"\n");
    const json mended = s.Request("textDocument/formatting", Document(project.uri));
    EXPECT_EQ(Apply(kMessy, mended["result"]), Formatted(kMessy, project.store));
}

// Hostile or mistaken messages: each gets the error it deserves (or is ignored when it is a
// notification), and the server answers the next request as before.
TEST(LspServer, HostileMessagesGetErrorsAndTheServerGoesOn) {
    TProject project;
    TSession s;
    s.Initialize();
    s.Open(project.uri, kMessy);
    // expected is the answer given before any bad message; after each case, the same request must
    // give the same edits.
    const json formatting = Document(project.uri);
    const json expected = s.Request("textDocument/formatting", formatting);
    // Bodies that are not JSON, not valid UTF-8, or that hold a lone surrogate escape get -32700.
    // A non-object, a missing or wrong jsonrpc, an object or fractional id, or a method that is
    // missing or not a string gets -32600. Bad or missing params, an unknown document or an
    // unreadable position get -32602. Notifications with bad params, and a response from the
    // client, get no answer.
    struct {
        std::string body;
        int code;  // 0: no answer
    } cases[] = {
        {"{", -32700},
        {"", -32700},
        {"\xff\xfe", -32700},
        {R"({"jsonrpc":"2.0","id":1,"method":"x","params":"\ud800"})", -32700},
        {"[1,2]", -32600},
        {"42", -32600},
        {R"({"id":7,"method":"shutdown"})", -32600},
        {R"({"jsonrpc":"1.0","id":7,"method":"shutdown"})", -32600},
        {R"({"jsonrpc":"2.0","id":{"a":1},"method":"shutdown"})", -32600},
        {R"({"jsonrpc":"2.0","id":1.5,"method":"shutdown"})", -32600},
        {R"({"jsonrpc":"2.0","id":7,"method":42})", -32600},
        {R"({"jsonrpc":"2.0","id":7})", -32600},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/formatting","params":"x"})", -32602},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/formatting"})", -32602},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/formatting","params":{"textDocument":{"uri":5}}})", -32602},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/formatting","params":[]})", -32602},
        {R"({"jsonrpc":"2.0","id":"s","method":"textDocument/formatting","params":{"textDocument":{"uri":"file:///nowhere.pas"}}})", -32602},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/rangeFormatting","params":{"textDocument":{"uri":")" +
             project.uri + R"("},"range":{"start":{"line":"1","character":0},"end":{"line":2,"character":0}}}})", -32602},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/rangeFormatting","params":{"textDocument":{"uri":")" +
             project.uri + R"("},"range":{"start":{"line":1e300,"character":0},"end":{"line":2,"character":0}}}})", -32602},
        {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///nowhere.pas"},"contentChanges":[{"text":"x"}]}})", 0},
        {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":")" +
             project.uri + R"("},"contentChanges":{"text":"x"}}})", 0},
        {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///%00%zz%","text":7}}})", 0},
        {R"({"jsonrpc":"2.0","id":7,"result":null})", 0},
    };
    for (const auto& c : cases) {
        // sent is cleared so that only replies to this body are searched, and the last error found
        // counts as the answer.
        s.sent.clear();
        s.Raw(c.body);
        const json* answer = nullptr;
        for (const json& m : s.sent)
            if (m.contains("error")) answer = &m;
        if (c.code == 0) {
            EXPECT_EQ(answer, nullptr) << c.body;
        } else {
            ASSERT_NE(answer, nullptr) << c.body;
            EXPECT_EQ((*answer)["error"]["code"], c.code) << c.body;
            EXPECT_FALSE((*answer)["error"]["message"].get<std::string>().empty());
        }
        // After every bad message the server still formats the open document as before, so no case
        // leaves state behind.
        EXPECT_EQ(s.Request("textDocument/formatting", formatting)["result"], expected["result"])
            << "after " << c.body;
    }
    // The engine's remarks on a document go to the client's log, never as pop-ups.
    s.sent.clear();
    // Unbalanced ends make the engine remark on nesting. The remark must come first, as
    // window/logMessage, and never as window/showMessage.
    s.Open("untitled:unbalanced", "program p;\nbegin\nend;\nend;\nend.\n");
    ASSERT_FALSE(s.sent.empty());
    EXPECT_EQ(s.sent.front()["method"], "window/logMessage");
    EXPECT_NE(s.sent.front()["params"]["message"].get<std::string>().find("Nesting level"), std::string::npos);
    for (const json& m : s.sent) EXPECT_NE(m.value("method", ""), "window/showMessage");
    // ReceiveBroken stands for a frame the reader rejected, and the server answers it with a parse
    // error.
    s.Server().ReceiveBroken("header line without a colon");
    EXPECT_EQ(s.sent.back()["error"]["code"], -32700);
}

// Reads the second field of /proc/self/statm, the resident pages, and converts it to KB with the
// system page size. If the file cannot be read, both counts stay 0.
long ResidentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A long session keeps memory flat: after ten thousand edits, each framed, read and formatted
// for its diagnostics, the process holds within a few MB of what it held after the first.
TEST(LspServer, MemoryStaysFlatOverTenThousandEdits) {
    if (SanitizerBuild()) GTEST_SKIP() << "resident memory says little under AddressSanitizer";
    TProject project;
    std::size_t published = 0;
    // This server gets only a send callback. It counts the bodies that name publishDiagnostics,
    // since each didSave is expected to publish.
    TServer server([&](const std::string& body) {
        published += body.find("publishDiagnostics") != std::string::npos;
    });
    lsp::TFrameReader reader;
    // Every message goes through Frame and the frame reader, so the framing buffers are part of
    // what is measured.
    const auto deliver = [&](const json& message) {
        reader.Feed(lsp::Frame(message.dump()));
        std::string body, error;
        while (reader.Next(body, error) == lsp::TFrameReader::TResult::Message) server.Receive(body);
    };
    // The unit has a real parameter and 40 if statements, so each save formats a document of some
    // size and reports a warning.
    std::string unit = "unit a;\ninterface\nimplementation\nprocedure p(x: real);\nbegin\n";
    for (int i = 0; i < 40; ++i) unit += "  if x > " + std::to_string(i) + " then x := x - 1;\n";
    unit += "end;\nend.\n";
    deliver({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
    deliver({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
             {"params", {{"textDocument", {{"uri", project.uri}, {"version", 1}, {"text", unit}}}}}});
    long afterFirst = 0;
    // Each version appends a different comment, so the text differs every time. The baseline is
    // taken after the first edit, so startup allocations are not counted.
    for (int v = 2; v <= 10001; ++v) {
        deliver({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                 {"params", {{"textDocument", {{"uri", project.uri}, {"version", v}}},
                             {"contentChanges", json::array({{{"text", unit + "{ " + std::to_string(v) + " }\n"}}})}}}});
        deliver({{"jsonrpc", "2.0"}, {"method", "textDocument/didSave"},
                 {"params", Document(project.uri)}});
        if (v == 2) afterFirst = ResidentKb();
    }
    const long afterAll = ResidentKb();
    RecordProperty("ResidentKbAfterFirstEdit", std::to_string(afterFirst));
    RecordProperty("ResidentKbAfter10000Edits", std::to_string(afterAll));
    // One publication from didOpen plus one for each of the 10000 saves makes 10001; the changes
    // alone publish nothing, because this server's clock is never ticked.
    EXPECT_EQ(published, 10001u) << "every edit published its diagnostics";
    std::printf("resident: %ld KB after the first edit, %ld KB after 10000\n", afterFirst, afterAll);
    // Growth over the whole run must stay under 2048 KB.
    EXPECT_LT(afterAll - afterFirst, 2048) << afterFirst << " KB after the first edit, " << afterAll
                                           << " KB after ten thousand";
}

}  // namespace
}  // namespace qm::test
