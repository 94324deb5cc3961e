#include "lsp/Framing.h"

#include <algorithm>
#include <cctype>

namespace qm::lsp {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The body's length from a header block (without its closing empty line); false with the
// reason when there is none or it is not a number.
bool ContentLength(std::string_view headers, std::size_t& length, std::string& error) {
    bool found = false;
    while (!headers.empty()) {
        const std::size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        headers = end == std::string_view::npos ? std::string_view{} : headers.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            error = "header line without a colon";
            return false;
        }
        if (!SameLetters(Trim(line.substr(0, colon)), "Content-Length")) continue;
        const std::string_view value = Trim(line.substr(colon + 1));
        if (value.empty() || value.size() > 12 ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = "Content-Length is not a number";
            return false;
        }
        length = 0;
        for (char c : value) length = length * 10 + static_cast<std::size_t>(c - '0');
        found = true;
    }
    if (!found) error = "header without Content-Length";
    return found;
}

}  // namespace

void TFrameReader::Feed(std::string_view bytes) {
    if (skip_ > 0) {
        const std::size_t dropped = std::min(skip_, bytes.size());
        skip_ -= dropped;
        bytes.remove_prefix(dropped);
    }
    // What was taken is dropped once it is half the buffer, so that each byte moves O(1) times.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

TFrameReader::TResult TFrameReader::Next(std::string& body, std::string& error) {
    const std::string_view held = std::string_view(buffer_).substr(start_);
    const std::size_t end = held.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        if (held.size() <= kMaxHeader) return TResult::NeedMore;
        // Not a header: drop what is held up to its last line break and read on from there.
        const std::size_t lastBreak = held.rfind('\n');
        start_ += lastBreak == std::string_view::npos ? held.size() : lastBreak + 1;
        error = "no header block in the first " + std::to_string(kMaxHeader) + " bytes";
        return TResult::BadHeader;
    }
    std::size_t length = 0;
    if (!ContentLength(held.substr(0, end), length, error)) {
        // Stray bytes in front of a real header: read on from that header.
        const std::size_t real = held.substr(0, end).rfind("\nContent-Length:");
        start_ += real == std::string_view::npos ? end + 4 : real + 1;
        return TResult::BadHeader;
    }
    if (length > kMaxBody) {
        const std::size_t available = held.size() - (end + 4);
        const std::size_t dropped = std::min(available, length);
        start_ += end + 4 + dropped;
        skip_ = length - dropped;
        error = "message of " + std::to_string(length) + " bytes is larger than the " +
                std::to_string(kMaxBody >> 20) + " MB allowed";
        return TResult::BadHeader;
    }
    if (held.size() - (end + 4) < length) return TResult::NeedMore;
    body.assign(held.substr(end + 4, length));
    start_ += end + 4 + length;
    return TResult::Message;
}

std::string Frame(std::string_view body) {
    std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    framed.append(body);
    return framed;
}

}  // namespace qm::lsp
