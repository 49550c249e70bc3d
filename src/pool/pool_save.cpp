#include "pool/pool_save.h"

#include "common/number_parse.h"

namespace pool {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int wholeNumber(const std::string& box) { return common::readWholeNumber(trimmed(box)); }
double decimalNumber(const std::string& box) { return common::readNumber(trimmed(box)); }

PoolSave incomplete() {
  PoolSave save;
  save.message = kIncompleteMessage;
  return save;
}

}  // namespace

PoolSave checkPoolSave(const PoolBoxes& boxes, bool newRecord, const std::function<bool(int number)>& numberTaken) {
  PoolSave save;
  PoolRecord& row = save.row;

  const int number = wholeNumber(boxes.number);
  if (number == 0) return incomplete();
  for (const std::string* text : {&boxes.name, &boxes.date, &boxes.city})
    if (trimmed(*text).empty()) return incomplete();

  // The numbers in the order the window tests them; each is read before the next is
  // looked at, so a conversion error names the first box that is not a number.
  struct NumberBox {
    const std::string& text;
    double& value;
    bool decimals;
  };
  double warmUpHours = 0;
  const NumberBox numbers[] = {{boxes.SMPool, row.SMPool, false},
                               {boxes.HajmPool, row.HajmPool, false},
                               {boxes.MojazColor, row.MojazColor, true},
                               {boxes.Pmptasfye, row.Pmptasfye, false},
                               {boxes.TiPool, row.TiPool, false},
                               {boxes.MojazZaj, row.MojazZaj, true},
                               {boxes.VaznShena, row.VaznShena, false},
                               {boxes.TiMohit, row.TiMohit, false},
                               {boxes.Tiwater1, row.Tiwater1, false},
                               {boxes.Tiwater4, row.Tiwater4, false},
                               {boxes.Tiwater2, row.Tiwater2, false},
                               {boxes.Tiwater3, row.Tiwater3, false},
                               {boxes.MGardesh, row.MGardesh, false},
                               {boxes.NoPool, warmUpHours, false},
                               {boxes.ZET, row.ZET, false}};
  for (const NumberBox& box : numbers) {
    box.value = box.decimals ? decimalNumber(box.text) : wholeNumber(box.text);
    if (box.value == 0) return incomplete();
  }
  row.NoPool = static_cast<int>(warmUpHours);
  if (trimmed(boxes.filter).empty() || boxes.filterIndex < 0) return incomplete();

  if (newRecord && numberTaken(number)) {
    save.message = kDuplicateRecordMessage;
    return save;
  }

  row.SHPROJE = number;
  row.NAME = boxes.name;
  row.DATE1 = boxes.date;
  row.Shahr = boxes.city;
  row.NoFilter = boxes.filterIndex;
  return save;
}

}  // namespace pool
