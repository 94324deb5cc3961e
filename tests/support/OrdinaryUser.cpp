/*
 * Clears root's file-permission capabilities from the calling thread's effective set and puts the
 * saved sets back when destroyed.
 */
#include "support/OrdinaryUser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace qm::test {

namespace {

bool GetCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 uses two 32-bit data words; pid 0 in the header means the calling thread.
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

TOrdinaryUser::TOrdinaryUser() {
    if (::geteuid() != 0) {
        works_ = true;
        return;
    }
    __user_cap_data_struct data[2]{};
    if (!GetCaps(data)) return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    lowered_ = works_ = SetCaps(data);
}

TOrdinaryUser::~TOrdinaryUser() {
    if (!lowered_) return;
    __user_cap_data_struct data[2]{};
    // Read again so that the other sets go back as they are now.
    if (!GetCaps(data)) return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    SetCaps(data);
}

}  // namespace qm::test
