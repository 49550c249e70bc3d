// Errors of the table engine. Few kinds; the message is clear English naming the
// table and what is wrong. Windows turn the kind into a Persian message, naming the
// table and field the error carries (when the thrower knew them) as the person knows
// them; the cause tells the few cases a kind alone does not (a text too long for its
// field, a character its code page lacks, a full disk).
//
// Which kind a caller meets:
//  - Locked: another program is writing the table or the folder (a writer waits its
//    lock wait first). Trying again later may work.
//  - ReadOnly: the table or its data folder cannot be written (read-only media, a
//    folder or file without write permission). Every write of a table opened on such
//    a folder fails with this kind and changes nothing; reading works.
//  - IO: the operating system refused a read, write or listing (the message carries
//    its reason).
//  - Corrupt: the files are damaged, including an interrupted save that cannot be
//    finished; the message names the files or tables concerned.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace pdx {

enum class ErrorKind {
  NotFound,         // file or table missing
  Corrupt,          // bytes that cannot be a valid table or index
  Unsupported,      // valid but outside what we handle
  Password,         // encrypted table without a matching password
  DuplicateKey,     // a write would repeat a primary key
  InvalidArgument,  // a value or schema the table cannot take (text too long, ...)
  Locked,           // another process holds the table
  IO,               // the operating system refused a read or write
  ReadOnly,         // the table or its folder cannot be written; nothing was changed
};

enum class Cause {
  Other,
  TextTooLong,             // InvalidArgument: the text does not fit its field
  CharacterNotInCodePage,  // InvalidArgument: the text holds a character the table cannot store
  DiskFull,                // IO: no space left on the device
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  // TABLE is the table's file name or path ("Bank1.DB"); FIELD a field of it.
  Error(ErrorKind kind, const std::string& message, std::string table, std::string field = {},
        Cause cause = Cause::Other)
      : std::runtime_error(message), kind_(kind), table_(std::move(table)), field_(std::move(field)), cause_(cause) {}

  ErrorKind kind() const { return kind_; }
  // The table and field the error is about; empty when the thrower did not know them.
  const std::string& table() const { return table_; }
  const std::string& field() const { return field_; }
  Cause cause() const { return cause_; }

 private:
  ErrorKind kind_;
  std::string table_;
  std::string field_;
  Cause cause_ = Cause::Other;
};

}  // namespace pdx
