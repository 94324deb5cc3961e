#pragma once
// A notifier that records what the engine tells the user and answers questions from a script.

#include <deque>
#include <string>
#include <vector>

#include "platform/UserNotifier.h"

namespace qm::test {

class RecordingNotifier : public TUserNotifier {
  public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    TAnswer Ask(const std::string& question) override {
        questions.push_back(question);
        if (answers.empty()) return TAnswer::No;
        TAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<TAnswer> answers;
};

}  // namespace qm::test
