#pragma once
// Root passes the permission checks that stop everybody else, so a test of an unreadable file
// or a read-only folder proves nothing when it runs as root. While a TOrdinaryUser lives, the
// calling thread obeys file permissions as an ordinary user does; root's capabilities stay
// permitted and come back when it ends.

namespace qm::test {

class TOrdinaryUser {
  public:
    TOrdinaryUser();
    ~TOrdinaryUser();
    TOrdinaryUser(const TOrdinaryUser&) = delete;
    TOrdinaryUser& operator=(const TOrdinaryUser&) = delete;

    // False when running as root and the capabilities could not be lowered.
    bool Works() const { return works_; }

  private:
    unsigned saved_[2] = {0, 0};  // effective capability sets before
    bool lowered_ = false;
    bool works_ = false;
};

}  // namespace qm::test
