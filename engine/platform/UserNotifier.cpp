/*
 * Routes messages to the calling thread's notifier; each TNotifierScope installs one and restores
 * its predecessor on destruction, so scopes must end in reverse order.
 */
#include "platform/UserNotifier.h"

#include <cstdio>

namespace qm {

namespace {
thread_local TUserNotifier* current = nullptr;
}

void TStdErrNotifier::ShowMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

TAnswer TStdErrNotifier::Ask(const std::string& question) {
    // The fixed answer is printed after the question.
    std::fprintf(stderr, "%s No\n", question.c_str());
    return TAnswer::No;
}

TUserNotifier& UserNotifier() {
    static TStdErrNotifier fallback;
    return current ? *current : fallback;
}

TNotifierScope::TNotifierScope(TUserNotifier& notifier) : previous_(current) {
    current = &notifier;
}

TNotifierScope::~TNotifierScope() {
    current = previous_;
}

}  // namespace qm
