#include "lsp/Serve.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

#include "lsp/Framing.h"
#include "lsp/Server.h"

namespace qm::lsp {

namespace {

// Writes all bytes; false once the client has gone.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int Serve(int in, int out) {
    // A client that goes away must end the server through a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    bool clientGone = false;
    TServer server([&](const std::string& body) {
        if (!clientGone && !WriteAll(out, Frame(body))) clientGone = true;
    });
    TFrameReader reader;
    std::string buffer(std::size_t{1} << 16, '\0');
    std::string body, error;
    while (!server.Exited() && !clientGone) {
        // Every message already read is handled before the due diagnostics are computed, so
        // that a burst of changes costs one formatting run.
        for (;;) {
            const TFrameReader::TResult result = reader.Next(body, error);
            if (result == TFrameReader::TResult::NeedMore) break;
            if (result == TFrameReader::TResult::Message)
                server.Receive(body);
            else
                server.ReceiveBroken(error);
            if (server.Exited()) return server.ExitCode();
        }
        int timeout = -1;
        if (const auto due = server.NextDue()) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
                *due - TServer::TClock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
        }
        pollfd ready{in, POLLIN, 0};
        const int polled = ::poll(&ready, 1, timeout);
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) {
            server.Tick();
            continue;
        }
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the client closed its end without "exit"
        reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        server.Tick();
    }
    return server.ExitCode();
}

}  // namespace qm::lsp
