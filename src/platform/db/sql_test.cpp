// The SQL subset: what parses into which tree, and what is refused with which message.
#include "platform/db/sql.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"

namespace db {
namespace {

// std::get throws if the text parses as an INSERT, so a wrong statement type ends the test.
SqlSelect select(const std::string& text) { return std::get<SqlSelect>(parseSql(text)); }

// The line breaks count as spaces, and names keep the spelling they have in the text.
TEST(SqlTest, FloorsQueryOfTheBooklet) {
  SqlSelect q =
      select("select shproje,Tabage from bankvh\nWhere shproje=7\ngroup by shproje,Tabage\norder by shproje,Tabage");
  EXPECT_FALSE(q.star);
  EXPECT_EQ(q.columns, (std::vector<std::string>{"shproje", "Tabage"}));
  EXPECT_EQ(q.table, "bankvh");
  ASSERT_TRUE(q.where);
  EXPECT_EQ(q.where->kind, SqlCondition::Kind::Compare);
  EXPECT_EQ(q.where->op, "=");
  EXPECT_EQ(q.where->left.kind, SqlOperand::Kind::Column);
  // A number without dot or exponent is an integer, so it is compared with an int64_t and not with
  // 7.0.
  EXPECT_EQ(q.where->right.literal, pdx::Value(std::int64_t{7}));
  EXPECT_EQ(q.groupBy, (std::vector<std::string>{"shproje", "Tabage"}));
  ASSERT_EQ(q.orderBy.size(), 2u);
  EXPECT_FALSE(q.orderBy[1].descending);
}

TEST(SqlTest, StarQuotedNamesConditionsAndOrder) {
  SqlSelect q = select(
      "SELECT DISTINCT * FROM  \"bankvh.DB\" WHERE (Tabage >= -1.5 OR NOT Shvahed <> :U) "
      "AND Faza = 'it''s' AND Sf IS NOT NULL ORDER BY Tabage DESC, \"Shvahed\" asc;");
  EXPECT_TRUE(q.distinct);
  EXPECT_TRUE(q.star);
  EXPECT_EQ(q.table, "bankvh.DB");
  ASSERT_TRUE(q.where);
  ASSERT_EQ(q.where->kind, SqlCondition::Kind::And);
  // A chain of ANDs makes one node with three children, not nested pairs; the parenthesised OR is
  // its first child.
  ASSERT_EQ(q.where->children.size(), 3u);
  const SqlCondition& either = q.where->children[0];
  ASSERT_EQ(either.kind, SqlCondition::Kind::Or);
  // The minus and 1.5 are separate tokens, joined into one literal by the parser.
  EXPECT_EQ(either.children[0].right.literal, pdx::Value(-1.5));
  // NOT covers only the comparison Shvahed <> :U, whose parameter therefore sits one level deeper.
  ASSERT_EQ(either.children[1].kind, SqlCondition::Kind::Not);
  EXPECT_EQ(either.children[1].children[0].right.kind, SqlOperand::Kind::Param);
  EXPECT_EQ(either.children[1].children[0].right.name, "U");
  EXPECT_EQ(q.where->children[1].right.literal, pdx::Value(std::string("it's")));
  EXPECT_EQ(q.where->children[2].kind, SqlCondition::Kind::IsNotNull);
  ASSERT_EQ(q.orderBy.size(), 2u);
  EXPECT_TRUE(q.orderBy[0].descending);
  EXPECT_EQ(q.orderBy[1].column, "Shvahed");
}

TEST(SqlTest, InsertTakesOnlyParameters) {
  auto q = std::get<SqlInsert>(parseSql("insert into bankvh (Shproje, Shsk, Tabage) values (:P, :P2, :N)"));
  EXPECT_EQ(q.table, "bankvh");
  EXPECT_EQ(q.columns, (std::vector<std::string>{"Shproje", "Shsk", "Tabage"}));
  // Parameters keep their order, which is what pairs them with the columns: :N belongs to Tabage.
  EXPECT_EQ(q.params, (std::vector<std::string>{"P", "P2", "N"}));
}

TEST(SqlTest, RefusedTextsSayWhatAndWhere) {
  struct Case {
    const char* sql;
    const char* message;
  };
  // Characters count from 1 and show where the fault is placed: the opening quote at 35 for the
  // unterminated text, the closing parenthesis at 37 for the wrong number of values.
  const Case cases[] = {
      {"delete from bankvh", "SQL: expected SELECT or INSERT (at character 1)"},
      {"select from bankvh", "SQL: expected a column name at 'from' (at character 8)"},
      {"select * bankvh", "SQL: expected FROM at 'bankvh' (at character 10)"},
      {"select * from bankvh where Faza = 'open", "SQL: unterminated text (at character 35)"},
      {"select * from bankvh where Tabage 3", "SQL: expected a comparison at '3' (at character 35)"},
      {"select * from bankvh order Tabage", "SQL: expected BY at 'Tabage' (at character 28)"},
      {"select * from bankvh extra", "SQL: unexpected 'extra' after the statement (at character 22)"},
      {"insert into bankvh (Tabage) values (3)",
       "SQL: every value of an INSERT must be a :parameter at '3' (at character 37)"},
      {"insert into bankvh (Tabage) values ('x')",
       "SQL: every value of an INSERT must be a :parameter at 'x' (at character 37)"},
      {"insert into bankvh (A, B) values (:a)", "SQL: 2 columns but 1 values (at character 37)"},
      {"insert into bankvh (A, a) values (:x, :y)", "SQL: column 'a' given twice (at character 41)"},
      {"select * from bankvh where Tabage = ?", "SQL: unexpected character '?' (at character 37)"},
  };
  for (const Case& c : cases) {
    try {
      parseSql(c.sql);
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.sql;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Syntax) << c.sql;
      // The whole message is compared, so a new wording in the parser needs a change in the table
      // above.
      EXPECT_STREQ(e.what(), c.message) << c.sql;
    }
  }
}

TEST(SqlTest, ParameterNamesAreFoundWithoutParsingAndNotInsideTexts) {
  // The second name, :a, repeats :A, so one entry stays, in the first spelling; :nope lies inside
  // a text and is skipped.
  EXPECT_EQ(sqlParamNames("select * from t where a = :A and b = ':nope' and c = :a or d = :B"),
            (std::vector<std::string>{"A", "B"}));
  // The parameter :A comes before the fault but is dropped too, as tokenizing fails for the text
  // as a whole.
  EXPECT_EQ(sqlParamNames("select * from t where a = :A and b = 'unterminated"), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace db
