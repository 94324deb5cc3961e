#pragma once
// The fuzz targets ask nobody and show nothing: a finding is what the target checks.

#include <string>

#include "platform/UserNotifier.h"

namespace qm::fuzz {

class TSilentNotifier : public TUserNotifier {
  public:
    void ShowMessage(const std::string&) override {}
    TAnswer Ask(const std::string&) override { return TAnswer::No; }
};

}  // namespace qm::fuzz
