/*
 * Turns the texts of the pool data window into a record ready to store, or into the message of the
 * first check that fails. Each number box is trimmed and converted through one ordered table that
 * writes straight into the row. The duplicate lookup runs last, and a conversion error leaves as
 * an exception instead of a message. Use the row only when ok() is true.
 */
#include "pool/pool_save.h"

#include "common/number_parse.h"

namespace pool {

namespace {

// Strips spaces only, at both ends: "  8 " has first and last at 2, so one character, "8", is
// kept. All blanks give "".
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int wholeNumber(const std::string& box, const char* caption) { return common::readWholeNumber(trimmed(box), caption); }
double decimalNumber(const std::string& box, const char* caption) { return common::readNumber(trimmed(box), caption); }

// Starts from a fresh PoolSave, so numbers already read into the caller's row are not handed out
// with the message.
PoolSave incomplete() {
  PoolSave save;
  save.message = kIncompleteMessage;
  return save;
}

}  // namespace

PoolSave checkPoolSave(const PoolBoxes& boxes, bool newRecord, const std::function<bool(int number)>& numberTaken) {
  PoolSave save;
  PoolRecord& row = save.row;

  const int number = wholeNumber(boxes.number, "شماره پروژه");
  if (number == 0) return incomplete();
  for (const std::string* text : {&boxes.name, &boxes.date, &boxes.city})
    if (trimmed(*text).empty()) return incomplete();

  // The numbers in the order the window tests them; each is read before the next is
  // looked at, so a conversion error names the first box that is not a number.
  struct NumberBox {
    const std::string& text;
    double& value;
    bool decimals;
    const char* caption;  // as the pool data window shows it
  };
  // The table writes through double references, so this box is read into a local and narrowed to
  // int after the loop.
  double warmUpHours = 0;
  const NumberBox numbers[] = {{boxes.SMPool, row.SMPool, false, "(Sq.ft)مساحت استخر"},
                               {boxes.HajmPool, row.HajmPool, false, "(gal)حجم استخر"},
                               {boxes.MojazColor, row.MojazColor, true, "(ppm)مقدار مجاز کلر باقي مانده"},
                               {boxes.Pmptasfye, row.Pmptasfye, false, "(ft)فاصله پمپ هاي تصفيه تا استخر"},
                               {boxes.TiPool, row.TiPool, false, "(F) دماي آب استخر"},
                               {boxes.MojazZaj, row.MojazZaj, true, "(ppm)مقدار مجاز زاج"},
                               {boxes.VaznShena, row.VaznShena, false, "(Ib) وزن تقريبي شناگر"},
                               {boxes.TiMohit, row.TiMohit, false, "(F)دماي محيط"},
                               {boxes.Tiwater1, row.Tiwater1, false, "(F)دماي آب تغذيه"},
                               {boxes.Tiwater4, row.Tiwater4, false, "(F)دماي آب برگشتي استخر"},
                               {boxes.Tiwater2, row.Tiwater2, false, "(F)دماي آبگرم ورودي به مبدل"},
                               {boxes.Tiwater3, row.Tiwater3, false, "(F)دماي آبگرم خروجي از مبدل"},
                               {boxes.MGardesh, row.MGardesh, false, "(h)مدت زمان يکبار گردش کامل آب"},
                               {boxes.NoPool, warmUpHours, false, "(h)زمان پيش راه اندازي"},
                               {boxes.ZET, row.ZET, false, "ضريب اطمينان"}};
  for (const NumberBox& box : numbers) {
    box.value = box.decimals ? decimalNumber(box.text, box.caption) : wholeNumber(box.text, box.caption);
    // An empty box reads as 0 and ends here too, so 0 F cannot be entered as a temperature.
    if (box.value == 0) return incomplete();
  }
  row.NoPool = static_cast<int>(warmUpHours);
  // Index 0 is a real filter, so only a negative index counts as not chosen.
  if (trimmed(boxes.filter).empty() || boxes.filterIndex < 0) return incomplete();

  // The && keeps the lookup from being called for an edited record, whose own number is already
  // stored.
  if (newRecord && numberTaken(number)) {
    save.message = kDuplicateRecordMessage;
    return save;
  }

  row.SHPROJE = number;
  // The texts are stored as typed, outer blanks included; trimming served only the emptiness
  // check.
  row.NAME = boxes.name;
  row.DATE1 = boxes.date;
  row.Shahr = boxes.city;
  row.NoFilter = boxes.filterIndex;
  return save;
}

}  // namespace pool
