/*
 * Reads registry-export text into a TRegStore and serves lookups from it. Parse picks the encoding
 * from the byte-order mark, turns UTF-16LE into UTF-8, rejects NUL bytes, and then hands the text
 * to TRegParser. The parser walks the lines, opening a key at each "[...]" line and storing the
 * value lines under it, keyed by folded key path and lowercased value name. FindValue and its
 * siblings fold caller paths with FoldKeyPath the same way, so lookups match parsed keys.
 * TRegIniFile maps a section to a sub-key of its opened key, and TryParseRegInteger turns string
 * values into integers for it.
 */
#include "platform/RegIniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/Assert.h"
#include "platform/CharClass.h"

namespace qm {

namespace {

constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

// Strips blanks and line breaks from both ends; used on whole lines as well as on hex continuation
// pieces.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || IsLineBreak(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || IsLineBreak(s.back())))
        s.remove_suffix(1);
    return s;
}

// Lenient form for paths that code opens: empty components ("\Software", "a\\b") drop out.
std::string FoldKeyPath(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    // Using <= lets the part after the last backslash be handled. For example, \Software\\Foo
    // yields the parts "", "Software", "" and "Foo", which fold to software\foo, the same form
    // KeyLine stores.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (!part.empty()) {
            if (!out.empty()) out += '\\';
            out += LowerCase(part);
        }
        start = end + 1;
    }
    return out;
}

// Returns -1 for any non-hex character; callers treat a negative result as a rejection.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Encodes one code point with no checks of its own; callers pass values up to 0x10FFFF. For
// example, 0xE9 gives the bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The line (from 1) holding the first code unit that is not valid UTF-16LE, or the odd byte
// of a text cut off in the middle of a unit.
int LineOfBadUtf16(std::string_view s) {
    auto unit = [s](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + 1])) << 8;
    };
    int line = 1;
    // Counts '\n' units, so the reported line matches the numbering the parser uses after
    // conversion.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate needs a full following unit in the low-surrogate range; i + 3 >=
            // size means the pair is cut short.
            if (i + 3 >= s.size() || unit(i + 2) < 0xDC00 || unit(i + 2) > 0xDFFF) return line;
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return line;
        } else if (u == '\n') {
            ++line;
        }
    }
    return line;
}

std::string Excerpt(std::string_view line) {
    constexpr std::size_t kMax = 40;
    std::string s(line.substr(0, kMax));
    if (line.size() > kMax) s += "...";
    return s;
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view s) {
    std::string out;
    auto unit = [&out](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = b;
        // The lead byte sets the sequence length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx
        // gives 4; continuation bytes and 0xF8 or higher give 0, which is invalid.
        std::size_t len = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
        bool valid = len != 0 && i + len <= s.size();
        if (valid && len > 1) {
            // Keeps the lead byte's payload bits: mask 0x1F for length 2, 0x0F for 3, 0x07 for 4.
            cp = b & (0xFF >> (len + 1));
            for (std::size_t k = 1; k < len && valid; ++k) {
                auto c = static_cast<unsigned char>(s[i + k]);
                valid = (c >> 6) == 2;
                cp = (cp << 6) | (c & 0x3F);
            }
            static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF, and
            // encoded surrogates.
            valid = valid && cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (!valid) {
            // A bad byte becomes the code point of its own value, as Latin-1, and only that one
            // byte is consumed, so the next byte is tried again as a lead.
            cp = b;
            len = 1;
        }
        // For example, U+1F600 minus 0x10000 is 0xF600, which gives the high unit 0xD83D and the
        // low unit 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
        i += len;
    }
    return out;
}

bool Utf16LeToUtf8(std::string_view s, std::string& out) {
    out.clear();
    // An odd byte count is rejected at once; on a later failure, out may already hold partial
    // text.
    if (s.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        std::uint32_t u = static_cast<unsigned char>(s[i]) |
                          (static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + 1])) << 8);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= s.size()) return false;
            std::uint32_t v =
                static_cast<unsigned char>(s[i + 2]) |
                (static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + 3])) << 8);
            if (v < 0xDC00 || v > 0xDFFF) return false;
            // The inverse of the split in Utf8ToUtf16Le: 0xD83D and 0xDE00 give 0x1F600.
            u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
        AppendUtf8(out, u);
    }
    return true;
}

bool TryParseRegInteger(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    // The sign comes before the base prefix, so "-$10" gives -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Text with no digits, such as "", "-" or "0x", is rejected.
    if (i == text.size()) return false;
    // One past the largest magnitude so that the most negative value still fits.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int d = HexValue(text[i]);
        if (d < 0 || d >= base) return false;
        magnitude = magnitude * base + d;
        // The check after each digit keeps magnitude far inside int64 before the next multiply.
        if (magnitude > kLimit) return false;
    }
    // 2147483648 is accepted only when negative, giving the 32-bit minimum.
    if (!negative && magnitude == kLimit) return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Reads the export format line by line into a TRegStore.
class TRegParser {
  public:
    // Splits the text into line views with any CR removed; the text must outlive the parser, since
    // lines_ points into it.
    TRegParser(TRegStore& store, std::string_view text) : store_(store) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            start = end + 1;
        }
    }

    void Run() {
        // index_ is a member so that HexData can move it over continuation lines and Fail can
        // report the current line.
        for (index_ = 0; index_ < lines_.size(); ++index_) {
            std::string_view line = Trim(lines_[index_]);
            if (line.empty() || line.front() == ';') continue;
            // The header is recognised only before any other content; a later one fails as an
            // unrecognised line. It sets how hex(1) and hex(2) string data are decoded.
            if (!seenContent_ && (line == kHeader5 || line == kHeader4)) {
                unicode_ = line == kHeader5;
                continue;
            }
            seenContent_ = true;
            if (line.front() == '[') {
                KeyLine(line);
            } else if (line.front() == '"' || line.front() == '@') {
                ValueLine(line);
            } else {
                Fail("unrecognised line in settings store: " + Excerpt(line));
            }
        }
    }

  private:
    int LineNumber() const { return static_cast<int>(index_) + 1; }

    // Appends " (origin, line n)" for the line being read.
    [[noreturn]] void Fail(const std::string& what) const {
        throw EQuillmarkError(what + store_.Where(LineNumber()));
    }

    void KeyLine(std::string_view line) {
        // The line is trimmed and starts with '[', so a lone "[" fails here and the substr below
        // always has at least two characters to drop.
        if (line.back() != ']') Fail("key line without closing ']': " + Excerpt(line));
        std::string_view path = line.substr(1, line.size() - 2);
        if (!path.empty() && path.front() == '-')
            Fail("deleting a key is not supported in the settings store: " + Excerpt(line));
        // The root is the text up to the first backslash, compared ignoring case;
        // "[HKEY_CURRENT_USER]" alone opens the folded path "", the hive itself.
        std::string_view root = path.substr(0, path.find('\\'));
        if (!SameText(root, kRoot)) Fail("key outside HKEY_CURRENT_USER: " + Excerpt(line));
        path.remove_prefix(root.size());
        std::string folded;
        while (!path.empty()) {
            // Unlike FoldKeyPath, this is strict: a doubled or trailing backslash gives an empty
            // part and fails. For example, [HKEY_CURRENT_USER\Software\Foo] becomes software\foo.
            path.remove_prefix(1);  // the backslash
            std::string_view part = path.substr(0, path.find('\\'));
            if (part.empty()) Fail("empty key name in: " + Excerpt(line));
            if (!folded.empty()) folded += '\\';
            folded += LowerCase(part);
            path.remove_prefix(part.size());
        }
        // operator[] creates the key even if it gets no values, so KeyExists reports it; the
        // pointer stays valid while later keys are inserted into the std::map.
        currentKey_ = &store_.keys_[folded];
    }

    // Reads a quoted string starting at pos (on the opening quote); leaves pos after the
    // closing quote.
    std::string Quoted(std::string_view line, std::size_t& pos) const {
        std::string out;
        // For example, "a\"b" reads as a"b and leaves pos just past the final quote.
        for (++pos; pos < line.size(); ++pos) {
            char c = line[pos];
            if (c == '"') {
                ++pos;
                return out;
            }
            if (c == '\\') {
                if (pos + 1 >= line.size() || (line[pos + 1] != '\\' && line[pos + 1] != '"'))
                    Fail("unknown escape in quoted text (only \\\\ and \\\" are allowed): " +
                         Excerpt(line));
                c = line[++pos];
            }
            out += c;
        }
        // Fail does not return, so no return statement follows.
        Fail("unterminated quoted text: " + Excerpt(line));
    }

    void ValueLine(std::string_view line) {
        if (!currentKey_) Fail("value line before any key line: " + Excerpt(line));
        // The line is captured before HexData can advance index_, so Line names the line holding
        // the value name.
        int firstLine = LineNumber();
        std::size_t pos = 0;
        std::string name;
        // '@' marks the key's default value, stored under the empty name.
        if (line.front() == '@') {
            pos = 1;
        } else {
            name = Quoted(line, pos);
        }
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos >= line.size() || line[pos] != '=') Fail("expected '=' after the value name");
        ++pos;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        std::string_view data = line.substr(pos);

        TRegValue value;
        value.Name = name;
        value.Line = firstLine;
        if (!data.empty() && data.front() == '"') {
            std::size_t p = 0;
            value.Text = Quoted(data, p);
            if (!Trim(data.substr(p)).empty()) Fail("text after the closing quote");
            value.Type = kRegSz;
            value.HasData = true;  // the registry stores at least the terminating NUL
        } else if (data == "-") {
            Fail("deleting a value is not supported in the settings store: " + Excerpt(line));
        } else if (data.size() >= 6 && SameText(data.substr(0, 6), "dword:")) {
            // Only the form is checked, and the number itself is not kept; because the type is not
            // a string type, ReadString raises the invalid-type error for this value.
            std::string_view digits = Trim(data.substr(6));
            bool ok = !digits.empty() && digits.size() <= 8;
            for (char c : digits)
                ok = ok && HexValue(c) >= 0;
            if (!ok) Fail("bad dword value (expected 1 to 8 hexadecimal digits): " + Excerpt(line));
            value.Type = kRegDword;
            value.HasData = true;
        } else if (data.size() >= 3 && SameText(data.substr(0, 3), "hex")) {
            HexData(data.substr(3), value);
        } else {
            Fail("unrecognised value data: " + Excerpt(line));
        }
        (*currentKey_)[LowerCase(name)] = std::move(value);
    }

    // `rest` follows "hex": an optional "(type)", ":", then comma-separated bytes that may go on
    // over following lines, each line but the last ending in "\".
    void HexData(std::string_view rest, TRegValue& value) {
        // A plain "hex:" means binary data.
        std::uint32_t type = kRegBinary;
        if (!rest.empty() && rest.front() == '(') {
            std::size_t close = rest.find(')');
            std::string_view digits =
                close == std::string_view::npos ? "" : rest.substr(1, close - 1);
            bool ok = !digits.empty() && digits.size() <= 8;
            type = 0;
            for (char c : digits) {
                int d = HexValue(c);
                ok = ok && d >= 0;
                // A bad digit adds 0 only to keep the loop going; ok is already false by then.
                type = type * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
            }
            if (!ok) Fail("bad value type in hex(...)");
            rest.remove_prefix(close + 1);
        }
        if (rest.empty() || rest.front() != ':') Fail("expected ':' after hex");
        rest.remove_prefix(1);

        std::string text(Trim(rest));
        // For example, a line ending "01,02,\" followed by a line "  03" gives the text
        // "01,02,03".
        while (!text.empty() && text.back() == '\\') {
            text.pop_back();
            if (index_ + 1 >= lines_.size()) Fail("hex data continues past the end of the file");
            ++index_;
            text += Trim(lines_[index_]);
        }
        std::string bytes;
        // An empty list gives no bytes and HasData false; a trailing comma yields an empty item,
        // which fails as a bad hex byte.
        if (!Trim(text).empty()) {
            std::size_t start = 0;
            while (start <= text.size()) {
                std::size_t end = text.find(',', start);
                if (end == std::string::npos) end = text.size();
                std::string_view item = Trim(std::string_view(text).substr(start, end - start));
                int hi = item.size() == 2 ? HexValue(item[0]) : -1;
                int lo = item.size() == 2 ? HexValue(item[1]) : -1;
                if (hi < 0 || lo < 0) Fail("bad hex byte '" + std::string(item) + "'");
                bytes += static_cast<char>(hi * 16 + lo);
                start = end + 1;
            }
        }
        value.Type = type;
        value.HasData = !bytes.empty();
        // For other types the bytes are dropped; only whether there were any is kept.
        if (type == kRegSz || type == kRegExpandSz) {
            // Version 5 exports keep string data in UTF-16LE, REGEDIT4 in the ANSI code page.
            if (unicode_) {
                if (!Utf16LeToUtf8(bytes, value.Text)) Fail("string data is not valid UTF-16LE");
            } else {
                value.Text = bytes;
            }
            // Cuts at the first NUL, removing the stored terminator: under version 5,
            // hex(1):41,00,00,00 gives "A".
            value.Text = value.Text.substr(0, value.Text.find('\0'));
        }
    }

    TRegStore& store_;
    std::vector<std::string_view> lines_;
    std::size_t index_ = 0;
    bool seenContent_ = false;
    // Stays true when there is no header, so the text is read as version 5.
    bool unicode_ = true;
    std::map<std::string, TRegValue>* currentKey_ = nullptr;
};

TRegStore TRegStore::Parse(std::string_view bytes, std::string origin) {
    TRegStore store;
    store.origin_ = std::move(origin);
    std::string text;
    // FF FE marks UTF-16LE. The whole text is converted before parsing, so line numbers are
    // counted the same way as for UTF-8.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        std::string_view units = bytes.substr(2);
        if (units.size() % 2 != 0 || !Utf16LeToUtf8(units, text)) {
            throw EQuillmarkError("settings store is not valid UTF-16LE" +
                                  store.Where(LineOfBadUtf16(units)));
        }
    } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
        throw EQuillmarkError(
            "settings store is UTF-16 big-endian; save it as UTF-16LE or UTF-8 (" + store.origin_ +
            ")");
    } else {
        // A UTF-8 byte-order mark is dropped; any other bytes are taken as they are.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        text = bytes;
    }
    // UTF-16 text without a mark has zero bytes between its characters; the reported line is 1
    // plus the newlines before the first NUL.
    if (auto nul = text.find('\0'); nul != std::string::npos) {
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n'));
        throw EQuillmarkError("NUL byte in settings store (UTF-16 text needs its byte-order mark)" +
                              store.Where(line));
    }
    // The parser keeps views into text, which lives until Run returns.
    TRegParser parser(store, text);
    parser.Run();
    return store;
}

TRegStore TRegStore::LoadFile(const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // A missing path reports not_found even though ec is set, and it becomes an empty store; other
    // status errors fall through to the open below, which reports them.
    if (status.type() == std::filesystem::file_type::not_found) {
        TRegStore empty;
        empty.origin_ = path;
        return empty;
    }
    if (status.type() == std::filesystem::file_type::directory)
        throw EQuillmarkError("cannot read settings store " + path + ": it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EQuillmarkError("cannot read settings store " + path + ": " + std::strerror(errno));
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw EQuillmarkError("cannot read settings store " + path + ": read error");
    return Parse(bytes, path);
}

bool TRegStore::KeyExists(std::string_view keyPath) const {
    // The caller's path is folded the same way, so "\Software\Foo" and "software\foo" find the
    // same key.
    return keys_.count(FoldKeyPath(keyPath)) != 0;
}

const TRegValue* TRegStore::FindValue(std::string_view keyPath, std::string_view name) const {
    auto key = keys_.find(FoldKeyPath(keyPath));
    if (key == keys_.end()) return nullptr;
    // Value names are folded with LowerCase, as ValueLine stored them.
    auto value = key->second.find(LowerCase(name));
    return value == key->second.end() ? nullptr : &value->second;
}

std::vector<std::string> TRegStore::ValueNames(std::string_view keyPath) const {
    std::vector<std::string> names;
    auto key = keys_.find(FoldKeyPath(keyPath));
    // Names come out ordered by folded name, because the map is sorted, but in their original
    // spelling.
    if (key != keys_.end())
        for (const auto& [folded, value] : key->second)
            names.push_back(value.Name);
    return names;
}

std::string TRegStore::Where(int line) const {
    return " (" + origin_ + ", line " + std::to_string(line) + ")";
}

TRegIniFile::TRegIniFile(const TRegStore& store, std::string_view keyPath)
    : store_(&store), key_(keyPath) {}

// An empty section means the opened key itself; folding is left to FindValue.
std::string TRegIniFile::SectionPath(std::string_view section) const {
    std::string path = key_;
    if (!section.empty()) {
        path += '\\';
        path += section;
    }
    return path;
}

const TRegValue* TRegIniFile::Find(std::string_view section, std::string_view ident) const {
    return store_->FindValue(SectionPath(section), ident);
}

std::vector<std::string> TRegIniFile::ReadSection(std::string_view section) const {
    return store_->ValueNames(SectionPath(section));
}

bool TRegIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    return Find(section, ident) != nullptr;
}

std::string TRegIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view def) const {
    const TRegValue* value = Find(section, ident);
    if (!value) return std::string(def);
    // A value without data gives an empty string whatever its type; this check comes before the
    // type check.
    if (!value->HasData) return {};
    if (value->Type != kRegSz && value->Type != kRegExpandSz) {
        throw EQuillmarkError("Invalid data type for '" + std::string(ident) + "'" +
                              store_->Where(value->Line));
    }
    return value->Text;
}

std::int32_t TRegIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                      std::int32_t def) const {
    std::int32_t result = def;
    // A missing value makes ReadString return "", which does not parse, so the default is used;
    // "$FF" gives 255. A non-string value still raises from ReadString.
    if (!TryParseRegInteger(ReadString(section, ident, ""), result)) return def;
    return result;
}

bool TRegIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
    // "0" gives false; text that is not an integer gives the default.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

}  // namespace qm
