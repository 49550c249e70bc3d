// The session: the passwords that open password-protected tables. Every database built on
// a session tries them, in the order added, on each table it opens from then on.
//
// Who: one thread; a session must outlive its databases.
#pragma once

#include <string>
#include <vector>

namespace db {

class Session {
 public:
  void addPassword(const std::string& password);  // a repeat is ignored
  void removePassword(const std::string& password);
  void removeAllPasswords() { passwords_.clear(); }
  const std::vector<std::string>& passwords() const { return passwords_; }

 private:
  std::vector<std::string> passwords_;
};

}  // namespace db
