// The small SQL the program speaks to its tables, parsed into a statement tree.
//
// What: two statements, over one table each:
//   SELECT [DISTINCT] * | column [, column ...] FROM table
//     [WHERE condition] [GROUP BY column, ...] [ORDER BY column [ASC|DESC], ...]
//   INSERT INTO table (column, ...) VALUES (:param, ...)
// A condition is comparisons (= <> != < <= > >=, IS [NOT] NULL) of columns, numbers,
// 'texts' ('' inside a text is one quote) and :parameters, joined by AND, OR, NOT and
// parentheses. Keywords and names are matched without regard to case; a name may be
// written in double quotes ("Name Projec", "bankvh.DB"). A trailing ';' is allowed.
// The values of an INSERT must all be parameters: values are never spliced into the
// statement text.
//
// Errors: Error(Syntax) naming what was expected and where.
// Who: pure functions, any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pdx/value.h"

namespace db {

struct SqlOperand {
  enum class Kind { Column, Literal, Param } kind = Kind::Literal;
  std::string name;    // column or parameter name
  pdx::Value literal;  // number (integer or double) or text
};

struct SqlCondition {
  enum class Kind { Compare, IsNull, IsNotNull, And, Or, Not } kind = Kind::Compare;
  std::string op;  // "=", "<>", "<", "<=", ">", ">=" (Compare)
  SqlOperand left, right;
  std::vector<SqlCondition> children;  // And, Or: two or more; Not: one
};

struct SqlOrder {
  std::string column;
  bool descending = false;
};

struct SqlSelect {
  bool distinct = false;
  bool star = false;
  std::vector<std::string> columns;
  std::string table;
  std::unique_ptr<SqlCondition> where;  // null: every row
  std::vector<std::string> groupBy;
  std::vector<SqlOrder> orderBy;
};

struct SqlInsert {
  std::string table;
  std::vector<std::string> columns;
  std::vector<std::string> params;  // one per column
};

using SqlStatement = std::variant<SqlSelect, SqlInsert>;

SqlStatement parseSql(std::string_view text);

// Names of the :parameters of TEXT in order of first appearance, without parsing the
// statement (so they are known while the text is still being built).
std::vector<std::string> sqlParamNames(std::string_view text);

}  // namespace db
