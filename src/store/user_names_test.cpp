/*
 * Runs tableTitle and fieldTitle over one list of name pairs that vary letter case, folder and
 * extension, with an empty string expected where there is no title.
 */
#include "store/user_names.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(UserNames, TablesAndFieldsAsThePersonKnowsThem) {
  struct Case {
    const char* table;
    const char* field;
    const char* tableTitle;
    const char* fieldTitle;
  };
  const Case cases[] = {
      {"Bank1.DB", "NAME", "پروژه‌ها", "نام پروژه"},
      {"/data/folder/bank1.db", "name", "پروژه‌ها", "نام پروژه"},
      {"shahrg.db", "Name_shahr", "شهرها", "نام شهر"},
      {"bankfz.DB", "Faza", "فضاها", "نام فضا"},
      {"faza.db", "FAZA", "نام فضاها", "نام فضا"},
      {"Gozaresh1.DB", "EngN", "اطلاعات استخر", "نام مهندس محاسب"},
      {"Gozaresh1.DB", "tiwater1", "اطلاعات استخر", "دماي آب تغذيه"},
      {"bankvh.DB", "Ertefa", "واحدها", ""},  // a field no box names: no caption to give
      {"word.DB", "NAME", "فرهنگ لغات", ""},  // NAME is the project's name only there
      {"other.DB", "Faza", "", "نام فضا"},
      {"", "", "", ""},
  };
  // Both lookups are checked for each pair on their own, since a field can have a title where its
  // table has none, as in the "other.DB" case.
  for (const Case& c : cases) {
    EXPECT_EQ(tableTitle(c.table), c.tableTitle) << c.table;
    EXPECT_EQ(fieldTitle(c.table, c.field), c.fieldTitle) << c.table << " " << c.field;
  }
}

}  // namespace
}  // namespace store
