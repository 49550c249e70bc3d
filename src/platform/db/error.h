// Errors of the data access layer. Few kinds, a clear English message naming the
// dataset or table and what is wrong; windows turn the kind into a Persian message.
// Errors of the table engine (pdx::Error: a duplicate key, a locked or damaged file)
// pass through this layer unchanged.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

enum class ErrorKind {
  NotOpen,   // the dataset or database is closed, or has no database
  NotFound,  // a field, index, parameter or table name that does not exist
  State,     // the call does not fit the dataset's state (not editing, already editing)
  ReadOnly,  // a write to a read-only dataset or field
  Empty,     // an operation that needs a current row on an empty dataset
  Convert,   // a value that cannot be read as the field's type ("abc" as a number)
  Syntax,    // SQL outside the subset this layer understands
  InUse,     // a table change (index maintenance) while a cursor has it open
  Argument,  // any other unusable argument
  Changed,   // another program changed the rows a choice was made from; nothing written
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

}  // namespace db
