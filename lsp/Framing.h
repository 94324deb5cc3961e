#pragma once
// The base protocol of the language server: messages are JSON bodies, each after a header block
// whose "Content-Length" gives the body's size in bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::lsp {

// Splits the bytes read from the client into message bodies. Bytes arrive in any pieces; a
// malformed header block is reported once and skipped, so that the messages after it are read.
class TFrameReader {
  public:
    enum class TResult { Message, NeedMore, BadHeader };

    void Feed(std::string_view bytes);
    // The next complete body, NeedMore until one has arrived, or BadHeader with the reason.
    TResult Next(std::string& body, std::string& error);
    // Bytes held that are not yet a complete message.
    std::size_t Pending() const { return buffer_.size() - start_; }

    // Larger bodies are refused and their bytes dropped as they arrive.
    static constexpr std::size_t kMaxBody = std::size_t{256} << 20;
    // A header block longer than this is not a header block.
    static constexpr std::size_t kMaxHeader = 8192;

  private:
    std::string buffer_;
    std::size_t start_ = 0;  // first byte not yet taken
    std::size_t skip_ = 0;   // bytes of a refused body still to drop
};

// A body with its header, ready to write.
std::string Frame(std::string_view body);

}  // namespace qm::lsp
