#pragma once
// How the engine speaks to the user: plain messages, and the converter's overwrite question.
// Whoever runs the engine installs its own notifier for the duration of a run (the window its
// message boxes, tests a recorder); without one, messages go to standard error.

#include <string>

namespace qm {

enum class TAnswer { Yes, No, Abort, All, Closed };

class TUserNotifier {
  public:
    virtual ~TUserNotifier() = default;
    // A message with only an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A question with the buttons Yes, No, Abort and All.
    virtual TAnswer Ask(const std::string& question) = 0;
};

// Writes messages to standard error and answers every question No.
class TStdErrNotifier : public TUserNotifier {
  public:
    void ShowMessage(const std::string& text) override;
    TAnswer Ask(const std::string& question) override;
};

// The notifier in force on the calling thread.
TUserNotifier& UserNotifier();

// Installs a notifier on the calling thread until the scope ends.
class TNotifierScope {
  public:
    explicit TNotifierScope(TUserNotifier& notifier);
    ~TNotifierScope();
    TNotifierScope(const TNotifierScope&) = delete;
    TNotifierScope& operator=(const TNotifierScope&) = delete;

  private:
    TUserNotifier* previous_;
};

}  // namespace qm
