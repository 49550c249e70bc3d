/*
 * Turns table and field names into Persian captions by scanning two small constant lists. A table
 * name is first cut to its bare lower-case form, and a field is then looked up as "table.field" or
 * as "*.field". The list keys must therefore be written in lower case, without folder or
 * extension, or they never match.
 */
#include "store/user_names.h"

#include <cctype>
#include <string_view>

namespace store {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of UTF-8 text can be.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "bank1" of "/data/Bank1.DB".
std::string tableKey(const std::string& table) {
  std::string_view name = table;
  // The folder goes first, so that a dot in a folder name is not taken for the extension:
  // "/data.old/bank1" gives "bank1".
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return lower(name);
}

struct Title {
  const char* key;
  const char* title;
};

constexpr Title kTables[] = {
    {"bank1", "پروژه‌ها"},
    {"bankvh", "واحدها"},
    {"bankfz", "فضاها"},
    {"bankjd", "جدارها"},
    {"faza", "نام فضاها"},
    {"shahrg", "شهرها"},
    {"typmas", "لايه‌هاي مصالح"},
    {"tajhizat", "تجهيزات"},
    {"vaziat", "وضعيت پنجره‌ها"},
    {"gozaresh1", "اطلاعات استخر"},
    {"word", "فرهنگ لغات"},
    {"bankcolors", "رنگ‌ها"},
    {"bankfont", "قلم‌ها"},
    {"motorkhane", "موتورخانه"},
};

// Text fields a person types, by "table.field" (or "*.field" for every table).
constexpr Title kFields[] = {
    {"bank1.name", "نام پروژه"}, {"gozaresh1.name", "نام پروژه"}, {"*.date1", "تاريخ"},
    {"*.shahr", "شهر"},          {"*.name_shahr", "نام شهر"},     {"*.faza", "نام فضا"},
    {"*.jedare", "نام جدار"},    {"*.mrad", "مدل رادياتور"},      {"*.engn", "نام مهندس محاسب"},
    {"*.con", "نام شركت"},       {"bank1.sf", "ضريب اطمينان"},
};

}  // namespace

std::string tableTitle(const std::string& table) {
  const std::string key = tableKey(table);
  for (const Title& t : kTables)
    if (key == t.key) return t.title;
  return {};
}

std::string fieldTitle(const std::string& table, const std::string& field) {
  // The table need not be in kTables: for "other.DB" and "Faza" the exact key "other.faza" finds
  // nothing, but "*.faza" does.
  const std::string exact = tableKey(table) + "." + lower(field);
  const std::string any = "*." + lower(field);
  for (const Title& t : kFields)
    if (exact == t.key || any == t.key) return t.title;
  return {};
}

}  // namespace store
