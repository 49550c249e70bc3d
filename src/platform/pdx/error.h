// Errors of the table engine. Few kinds; the message is clear English naming the
// table and what is wrong. Windows turn the kind into a Persian message.
#pragma once

#include <stdexcept>
#include <string>

namespace pdx {

enum class ErrorKind {
  NotFound,        // file or table missing
  Corrupt,         // bytes that cannot be a valid table or index
  Unsupported,     // valid but outside what we handle
  Password,        // encrypted table without a matching password
  DuplicateKey,    // a write would repeat a primary key
  InvalidArgument, // a value or schema the table cannot take (text too long, ...)
  Locked,          // another process holds the table
  IO,              // the operating system refused a read or write
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

}  // namespace pdx
