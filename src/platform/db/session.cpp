/*
 * Keeps the password list free of repeats and in order of adding; removing an unknown password
 * leaves it unchanged.
 */
#include "platform/db/session.h"

#include <algorithm>

namespace db {

void Session::addPassword(const std::string& password) {
  if (std::find(passwords_.begin(), passwords_.end(), password) == passwords_.end()) passwords_.push_back(password);
}

void Session::removePassword(const std::string& password) {
  passwords_.erase(std::remove(passwords_.begin(), passwords_.end(), password), passwords_.end());
}

}  // namespace db
