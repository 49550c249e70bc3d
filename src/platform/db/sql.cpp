/*
 * Turns a statement text into a tree in two passes: tokenize() cuts the whole text into tokens,
 * each with its offset, and Parser walks them by recursive descent, with a method for each grammar
 * rule. The list ends in an End token, which lets the parser peek without checking bounds.
 * Conditions nest from loosest to tightest, OR over AND over NOT. Faults are thrown as
 * Error(Syntax) through fail(). sqlParamNames() uses the first pass alone.
 */
#include "platform/db/sql.h"

#include <cctype>
#include <cstdlib>

#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

namespace {

// Quoted names are a kind of their own so that a quoted word is never taken for a keyword. A
// number also keeps its digits in text, for use in messages.
struct Token {
  enum class Kind { Name, QuotedName, Number, Text, Param, Symbol, End } kind = Kind::End;
  std::string text;  // name, symbol, parameter name, or the text's value
  pdx::Value number;
  std::size_t at = 0;  // offset in the statement
};

// Bytes from 0x80 up count as letters, so names with non-ASCII letters pass. The cast matters, as
// isalpha() is undefined for negative values other than EOF.
bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
// The dot lets bankvh.DB stand unquoted as one name.
bool namePart(char c) { return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

[[noreturn]] void fail(const std::string& what, std::size_t at) {
  throw Error(ErrorKind::Syntax, "SQL: " + what + " (at character " + std::to_string(at + 1) + ")");
}

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    Token t;
    t.at = i;
    if (i == s.size()) {
      out.push_back(t);
      return out;
    }
    char c = s[i];
    if (nameStart(c)) {
      std::size_t start = i;
      while (i < s.size() && namePart(s[i])) ++i;
      t.kind = Token::Kind::Name;
      t.text = std::string(s.substr(start, i - start));
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      std::size_t start = i;
      bool real = false;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      if (i < s.size() && s[i] == '.') {
        real = true;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      }
      // An e counts as an exponent only with a digit after it or after its sign: 2e3 is a real
      // number, while 2e stops at 2 and is then refused as running into a name.
      if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) {
          real = true;
          i = e;
          while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        }
      }
      std::string digits(s.substr(start, i - start));
      t.kind = Token::Kind::Number;
      // Whole numbers of 18 digits always fit in 64 bits, whose largest value has 19; longer ones
      // become doubles and may lose their last digits.
      if (real || digits.size() > 18)
        t.number = std::strtod(digits.c_str(), nullptr);
      else
        t.number = static_cast<std::int64_t>(std::strtoll(digits.c_str(), nullptr, 10));
      t.text = digits;
      if (i < s.size() && nameStart(s[i])) fail("a number runs into a name", i);
    } else if (c == '\'' || c == '"') {
      ++i;
      std::string value;
      while (true) {
        if (i >= s.size()) fail(c == '\'' ? "unterminated text" : "unterminated quoted name", t.at);
        if (s[i] == c) {
          // A doubled quote stands for one and does not end the text: 'it''s' gives it's. The same
          // holds for quoted names.
          if (i + 1 < s.size() && s[i + 1] == c) {
            value += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += s[i++];
      }
      t.kind = c == '\'' ? Token::Kind::Text : Token::Kind::QuotedName;
      t.text = std::move(value);
    } else if (c == ':') {
      std::size_t start = ++i;
      while (i < s.size() && namePart(s[i]) && s[i] != '.') ++i;
      if (i == start) fail("a parameter needs a name after ':'", t.at);
      t.kind = Token::Kind::Param;
      t.text = std::string(s.substr(start, i - start));
    } else {
      // The first match wins, so the two-character symbols come first; otherwise <= would be cut
      // into < and =.
      static const char* symbols[] = {"<>", "!=", "<=", ">=", "=", "<", ">", ",", "(", ")", "*", ";", "-"};
      bool found = false;
      for (const char* sym : symbols) {
        std::string_view v(sym);
        if (s.substr(i, v.size()) == v) {
          t.kind = Token::Kind::Symbol;
          t.text = std::string(v);
          i += v.size();
          found = true;
          break;
        }
      }
      if (!found) fail(std::string("unexpected character '") + c + "'", i);
    }
    out.push_back(std::move(t));
  }
}

class Parser {
 public:
  // The whole text is cut up before any grammar is checked, so an unterminated text is reported
  // ahead of an earlier grammar fault.
  explicit Parser(std::string_view text) : tokens_(tokenize(text)) {}

  SqlStatement statement() {
    SqlStatement result;
    if (keyword("SELECT"))
      result = select();
    else if (keyword("INSERT"))
      result = insert();
    else
      fail("expected SELECT or INSERT", peek().at);
    symbol(";");
    if (peek().kind != Token::Kind::End) fail("unexpected '" + peek().text + "' after the statement", peek().at);
    return result;
  }

 private:
  const Token& peek() const { return tokens_[pos_]; }
  // Stays on the End token once there, so pos_ never leaves the list. keyword() and symbol() may
  // step freely because End matches neither.
  const Token& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

  bool isKeyword(const Token& t, const char* word) const {
    return t.kind == Token::Kind::Name && sameName(t.text, word);
  }
  bool keyword(const char* word) {
    if (!isKeyword(peek(), word)) return false;
    ++pos_;
    return true;
  }
  void expectKeyword(const char* word) {
    if (!keyword(word)) fail(std::string("expected ") + word + found(), peek().at);
  }
  bool symbol(const char* sym) {
    if (peek().kind != Token::Kind::Symbol || peek().text != sym) return false;
    ++pos_;
    return true;
  }
  void expectSymbol(const char* sym) {
    if (!symbol(sym)) fail(std::string("expected '") + sym + "'" + found(), peek().at);
  }
  std::string found() const { return peek().kind == Token::Kind::End ? " at the end" : " at '" + peek().text + "'"; }

  // Reserved words cannot be plain names; this is what makes "select from bankvh" fail at 'from'
  // rather than take it as a column. In double quotes they are allowed.
  static bool reserved(const std::string& w) {
    for (const char* k : {"SELECT", "FROM", "WHERE", "GROUP", "ORDER", "BY", "AND", "OR", "NOT", "IS", "NULL", "INSERT",
                          "INTO", "VALUES", "ASC", "DESC", "DISTINCT"})
      if (sameName(w, k)) return true;
    return false;
  }

  std::string name(const char* what) {
    const Token& t = peek();
    if (t.kind == Token::Kind::QuotedName || (t.kind == Token::Kind::Name && !reserved(t.text))) {
      ++pos_;
      return t.text;
    }
    fail(std::string("expected ") + what + found(), t.at);
  }

  std::vector<std::string> nameList(const char* what) {
    std::vector<std::string> out{name(what)};
    while (symbol(",")) out.push_back(name(what));
    return out;
  }

  SqlSelect select() {
    SqlSelect q;
    q.distinct = keyword("DISTINCT");
    if (symbol("*"))
      q.star = true;
    else
      q.columns = nameList("a column name");
    expectKeyword("FROM");
    q.table = name("a table name");
    if (keyword("WHERE")) q.where = std::make_unique<SqlCondition>(orCondition());
    if (keyword("GROUP")) {
      expectKeyword("BY");
      q.groupBy = nameList("a column name");
    }
    if (keyword("ORDER")) {
      expectKeyword("BY");
      do {
        SqlOrder o;
        o.column = name("a column name");
        if (keyword("DESC"))
          o.descending = true;
        else
          keyword("ASC");
        q.orderBy.push_back(o);
      } while (symbol(","));
    }
    return q;
  }

  SqlInsert insert() {
    SqlInsert q;
    expectKeyword("INTO");
    q.table = name("a table name");
    expectSymbol("(");
    q.columns = nameList("a column name");
    expectSymbol(")");
    expectKeyword("VALUES");
    expectSymbol("(");
    do {
      const Token& t = peek();
      if (t.kind != Token::Kind::Param) fail("every value of an INSERT must be a :parameter" + found(), t.at);
      q.params.push_back(take().text);
    } while (symbol(","));
    // Kept for the two checks below, which report at the closing parenthesis since they concern
    // the list as a whole.
    std::size_t at = peek().at;
    expectSymbol(")");
    if (q.params.size() != q.columns.size())
      fail(std::to_string(q.columns.size()) + " columns but " + std::to_string(q.params.size()) + " values", at);
    // Each column is compared with those before it, so the message quotes the later spelling: for
    // (A, a) it names 'a'.
    for (std::size_t i = 0; i < q.columns.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (sameName(q.columns[i], q.columns[j])) fail("column '" + q.columns[i] + "' given twice", at);
    return q;
  }

  // AND binds tighter because each operand of OR is a whole AND chain: x = 1 OR y = 2 AND z = 3
  // becomes Or(x = 1, And(y = 2, z = 3)). A lone operand is returned without a wrapper, which
  // keeps Or and And nodes at two children or more.
  SqlCondition orCondition() {
    SqlCondition first = andCondition();
    if (!isKeyword(peek(), "OR")) return first;
    SqlCondition c;
    c.kind = SqlCondition::Kind::Or;
    c.children.push_back(std::move(first));
    while (keyword("OR")) c.children.push_back(andCondition());
    return c;
  }

  SqlCondition andCondition() {
    SqlCondition first = notCondition();
    if (!isKeyword(peek(), "AND")) return first;
    SqlCondition c;
    c.kind = SqlCondition::Kind::And;
    c.children.push_back(std::move(first));
    while (keyword("AND")) c.children.push_back(notCondition());
    return c;
  }

  // NOT takes just the next comparison or parenthesis: NOT x = 1 AND y = 2 becomes And(Not(x = 1),
  // y = 2). A second NOT nests.
  SqlCondition notCondition() {
    if (keyword("NOT")) {
      SqlCondition c;
      c.kind = SqlCondition::Kind::Not;
      c.children.push_back(notCondition());
      return c;
    }
    // A parenthesis opens a condition (no operand of ours is parenthesised).
    if (symbol("(")) {
      SqlCondition c = orCondition();
      expectSymbol(")");
      return c;
    }
    SqlCondition c;
    c.left = operand();
    if (keyword("IS")) {
      c.kind = keyword("NOT") ? SqlCondition::Kind::IsNotNull : SqlCondition::Kind::IsNull;
      expectKeyword("NULL");
      return c;
    }
    const Token& op = peek();
    static const char* ops[] = {"=", "<>", "!=", "<", "<=", ">", ">="};
    bool isOp = false;
    for (const char* o : ops) isOp = isOp || (op.kind == Token::Kind::Symbol && op.text == o);
    if (!isOp) fail("expected a comparison" + found(), op.at);
    std::string o = take().text;
    // One spelling of "not equal" is stored, so readers of the tree never meet !=.
    c.op = o == "!=" ? "<>" : o;
    c.right = operand();
    return c;
  }

  // The tokenizer yields a minus sign apart from its number, so the two are joined here: -1.5
  // arrives as - and 1.5. A minus before a column, text or parameter is refused.
  SqlOperand operand() {
    SqlOperand o;
    bool negative = symbol("-");
    const Token& t = peek();
    if (negative && t.kind != Token::Kind::Number) fail("expected a number after '-'", t.at);
    switch (t.kind) {
      case Token::Kind::Number:
        o.kind = SqlOperand::Kind::Literal;
        o.literal = t.number;
        if (negative) {
          if (auto* i = std::get_if<std::int64_t>(&o.literal))
            *i = -*i;
          else
            o.literal = -std::get<double>(o.literal);
        }
        ++pos_;
        return o;
      case Token::Kind::Text:
        o.kind = SqlOperand::Kind::Literal;
        o.literal = t.text;
        ++pos_;
        return o;
      case Token::Kind::Param:
        o.kind = SqlOperand::Kind::Param;
        o.name = t.text;
        ++pos_;
        return o;
      default:
        // Goes through name(), so the end of the text, a symbol or a reserved word is refused
        // there.
        o.kind = SqlOperand::Kind::Column;
        o.name = name("a column, a number, a 'text' or a :parameter");
        return o;
    }
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

}  // namespace

SqlStatement parseSql(std::string_view text) { return Parser(text).statement(); }

// Works on tokens, so a colon inside a quoted text is not a parameter. Repeats are matched without
// regard to case and the first spelling stays.
std::vector<std::string> sqlParamNames(std::string_view text) {
  std::vector<std::string> out;
  std::vector<Token> tokens;
  try {
    tokens = tokenize(text);
  } catch (const Error&) {
    return out;  // the open reports the text's fault
  }
  for (const Token& t : tokens) {
    if (t.kind != Token::Kind::Param) continue;
    bool seen = false;
    for (const auto& n : out) seen = seen || sameName(n, t.text);
    if (!seen) out.push_back(t.text);
  }
  return out;
}

}  // namespace db
