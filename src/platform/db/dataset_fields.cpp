// Fields of a dataset: access by name, reads and writes of the current row, and the
// derived fields computed for every row fetched.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/shared_table.h"
#include "platform/db/values.h"

namespace db {

namespace {

// Marks a dataset as computing its derived fields for the life of the guard.
struct CalculatingGuard {
  // The flag is held by reference, so setting it here changes the dataset's own calculating_,
  // which readOnly() and setFieldValue() consult.
  bool& flag;
  bool old;
  explicit CalculatingGuard(bool& f) : flag(f), old(f) { flag = true; }
  // Puts back the earlier value instead of false, so a computation nested in another leaves the
  // flag set for the outer one. It also runs when a calculation throws.
  ~CalculatingGuard() { flag = old; }
};

// Catches failures of the conversion only. The value is worked out by the caller before this
// function is entered, so an error thrown by a calculation or a lookup still reaches whoever asked
// for the row.
pdx::Value fitDerived(const pdx::FieldDef& def, const pdx::Value& v) {
  try {
    return toFieldType(def, v);
  } catch (const Error&) {
    return {};  // a derived value that cannot be the field's type shows empty
  }
}

}  // namespace

// ---- Field

bool Field::readOnly() const {
  // A calculated field is writable only while calculating_ is set, and a lookup field not even
  // then. Of the stored fields only AutoInc is refused.
  if (kind_ != FieldKind::Data) return !dataset_->calculating_ || kind_ == FieldKind::Lookup;
  return def_.type == pdx::FieldType::AutoInc;
}

// A field holds no value of its own. Each read goes through the dataset and so follows its current
// row and state.
pdx::Value Field::value() const { return dataset_->fieldValue(*this); }
bool Field::isNull() const { return pdx::isNull(value()); }
double Field::asFloat() const { return toFloat(value(), def_.name); }
std::int64_t Field::asInteger() const { return toInteger(value(), def_.name); }
std::string Field::asString() const { return toText(value()); }
bool Field::asBoolean() const { return toBoolean(value(), def_.name); }
void Field::setValue(const pdx::Value& v) { dataset_->setFieldValue(*this, v); }

// ---- names

void Dataset::rebuildFieldIndex() {
  byName_.clear();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // Keys are lower case, so names differing only in ASCII case clash. emplace() leaves an
    // existing entry alone and reports it through fresh, which is how a derived field named like a
    // stored one is found.
    auto [it, fresh] = byName_.emplace(lowerAscii(fields_[i]->name()), i);
    if (!fresh) throw Error(ErrorKind::Argument, label() + "two fields are named '" + fields_[i]->name() + "'");
  }
}

// Gives null for an unknown name but throws on a closed dataset; fieldByName() turns the null into
// a NotFound error.
Field* Dataset::findField(const std::string& name) {
  checkActive();
  auto it = byName_.find(lowerAscii(name));
  return it == byName_.end() ? nullptr : fields_[it->second].get();
}

Field& Dataset::fieldByName(const std::string& name) {
  Field* f = findField(name);
  if (!f) throw Error(ErrorKind::NotFound, label() + "field '" + name + "' not found");
  return *f;
}

std::vector<Field*> Dataset::fields() {
  checkActive();
  std::vector<Field*> out;
  for (auto& f : fields_) out.push_back(f.get());
  return out;
}

// The result is a position in storedDefs_, which is also the slot in buffer_, or -1 when there is
// no such field. Derived fields are not searched.
int Dataset::storedIndex(const std::string& name) const {
  for (std::size_t i = 0; i < storedDefs_.size(); ++i)
    if (sameName(storedDefs_[i].name, name)) return static_cast<int>(i);
  return -1;
}

// Resolves the names against owner, which may be another dataset than this one, and keeps the
// order of the list. One unknown name fails the whole call.
std::vector<int> Dataset::storedIndexes(const std::string& fieldList, const Dataset& owner) const {
  std::vector<int> out;
  for (const std::string& n : splitNames(fieldList)) {
    int i = owner.storedIndex(n);
    if (i < 0) throw Error(ErrorKind::NotFound, owner.label() + "field '" + n + "' not found");
    out.push_back(i);
  }
  return out;
}

// ---- values of the current row

pdx::Value Dataset::fieldValue(const Field& f) const {
  checkActive();
  if (f.derived()) {
    syncNow();
    return derivedValues_[f.slot_];
  }
  // While a key is being entered, stored fields read from the key buffer and the row in buffer_ is
  // left out of it. Derived fields were answered above from derivedValues_.
  if (state_ == DatasetState::SetKey) return keyBuffer_[f.slot_];
  syncNow();
  return buffer_[f.slot_];
}

void Dataset::setFieldValue(Field& f, const pdx::Value& v) {
  checkActive();
  if (f.derived()) {
    if (!calculating_ || f.kind() == FieldKind::Lookup)
      throw Error(ErrorKind::ReadOnly, label() + "field '" + f.name() + "' is derived and cannot be modified");
    // No notification and no modified_ here: the write is part of computeDerived(), and derived
    // values are not passed on by post().
    derivedValues_[f.slot_] = fitDerived(f.def(), v);
    return;
  }
  // Without this check a calculation that sets a stored field would reach computeDerived() below
  // and start itself again without end.
  if (calculating_)
    throw Error(ErrorKind::State, label() + "stored field '" + f.name() + "' set while computing derived fields");
  if (state_ == DatasetState::SetKey) {
    keyBuffer_[f.slot_] = toFieldType(f.def(), v);
    notify(Change::Field, &f);
    return;
  }
  if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
    throw Error(ErrorKind::State, label() + "dataset not in edit or insert mode");
  // Tested after the SetKey branch, so an AutoInc field can still be given a value to search for.
  if (f.type() == pdx::FieldType::AutoInc)
    throw Error(ErrorKind::ReadOnly,
                label() + "field '" + f.name() + "' is numbered by the table and cannot be modified");
  // The conversion comes first: if it throws, buffer_ and modified_ stay as they were. Derived
  // values are recomputed before the notification so that listeners read them up to date.
  buffer_[f.slot_] = toFieldType(f.def(), v);
  modified_ = true;
  computeDerived();
  notify(Change::Field, &f);
}

// Returns the stored values followed by the derived ones in slot order, without moving pos_.
pdx::Row Dataset::rowValues(std::size_t position) {
  checkActive();
  syncNow();
  // The row being edited or inserted is answered from buffer_ with its unposted changes. This
  // skips the range check, so an insert into an empty set can be read too.
  bool pending = (state_ == DatasetState::Edit || state_ == DatasetState::Insert) && position == pos_;
  if (!pending && position >= records_.size())
    throw Error(ErrorKind::Argument, label() + "row " + std::to_string(position) + " is beyond the set");
  pdx::Row out;
  if (pending) {
    out = buffer_;
    out.insert(out.end(), derivedValues_.begin(), derivedValues_.end());
    return out;
  }
  // Calculations read the row through buffer_, so the other record is loaded there for a moment.
  // Both buffers must be put back on success and on failure alike, or the current row would show
  // another record's values.
  pdx::Row savedBuffer = buffer_, savedDerived = derivedValues_;
  try {
    buffer_ = readRecord(records_[position]);
    computeDerived();
    out = buffer_;
    out.insert(out.end(), derivedValues_.begin(), derivedValues_.end());
  } catch (...) {
    buffer_ = std::move(savedBuffer);
    derivedValues_ = std::move(savedDerived);
    throw;
  }
  buffer_ = std::move(savedBuffer);
  derivedValues_ = std::move(savedDerived);
  return out;
}

// ---- derived fields

Field& Dataset::addCalculatedField(const pdx::FieldDef& def, std::function<pdx::Value(Dataset&)> fn) {
  if (active()) throw Error(ErrorKind::State, label() + "derived fields are declared while the dataset is closed");
  // The slot counts derived fields only. derived_ and fields_ must be extended together, because
  // computeDerived() pairs them by order.
  int slot = static_cast<int>(derived_.size());
  derived_.push_back({FieldKind::Calculated, std::move(fn), {}, nullptr});
  fields_.emplace_back(new Field(*this, def, FieldKind::Calculated, slot));
  return *fields_.back();
}

Field& Dataset::addLookupField(const pdx::FieldDef& def, LookupSpec spec) {
  if (active()) throw Error(ErrorKind::State, label() + "derived fields are declared while the dataset is closed");
  // Exactly one source is required. With neither, both sides are true; with both, both sides are
  // false; either way they are equal and the declaration is refused.
  if ((spec.dataset == nullptr) == spec.table.empty())
    throw Error(ErrorKind::Argument, label() + "lookup field '" + def.name + "' needs a dataset or a table");
  if (splitNames(spec.keyFields).size() != splitNames(spec.lookupKeyFields).size() ||
      splitNames(spec.keyFields).empty())
    throw Error(ErrorKind::Argument,
                label() + "lookup field '" + def.name + "' needs as many key fields as lookup key fields");
  int slot = static_cast<int>(derived_.size());
  derived_.push_back({FieldKind::Lookup, {}, std::move(spec), nullptr});
  fields_.emplace_back(new Field(*this, def, FieldKind::Lookup, slot));
  return *fields_.back();
}

void Dataset::computeDerived() const {
  // Starts from nulls, so a field left unset for this row does not keep the value of the previous
  // one.
  derivedValues_.assign(derived_.size(), pdx::Value{});
  if (derived_.empty() && !onCalcFields_) return;
  auto* self = const_cast<Dataset*>(this);
  CalculatingGuard guard(calculating_);
  std::vector<const Field*> derivedFields;
  for (const auto& f : fields_)
    if (f->derived()) derivedFields.push_back(f.get());
  // Looked-up values first: calculations may read them.
  for (std::size_t i = 0; i < derived_.size(); ++i)
    if (derived_[i].kind == FieldKind::Lookup)
      derivedValues_[i] = fitDerived(derivedFields[i]->def(), lookupValue(derived_[i]));
  // Runs in declaration order: a calculation sees the results of those declared before it and null
  // for those after. onCalcFields_ comes last and can overwrite calculated fields.
  for (std::size_t i = 0; i < derived_.size(); ++i)
    if (derived_[i].kind == FieldKind::Calculated && derived_[i].calc)
      derivedValues_[i] = fitDerived(derivedFields[i]->def(), derived_[i].calc(*self));
  if (onCalcFields_) onCalcFields_(*self);
}

pdx::Value Dataset::lookupValue(const Derived& d) const {
  std::vector<std::string> keys = splitNames(d.lookup.keyFields);
  pdx::Row key;
  for (const std::string& k : keys) {
    int i = storedIndex(k);
    if (i < 0) throw Error(ErrorKind::NotFound, label() + "lookup key field '" + k + "' not found");
    // Taken straight from the stored row, so a derived field cannot serve as a lookup key.
    key.push_back(buffer_[i]);
  }
  if (d.lookup.dataset) return d.lookup.dataset->lookup(d.lookup.lookupKeyFields, key, d.lookup.resultField);
  if (!d.lookupTable) return {};
  const pdx::Table& t = d.lookupTable->engine();
  std::vector<int> fields;
  for (const std::string& n : splitNames(d.lookup.lookupKeyFields)) {
    int i = t.fieldIndex(n);
    if (i < 0) throw Error(ErrorKind::NotFound, label() + "field '" + n + "' not found in " + d.lookup.table);
    fields.push_back(i);
  }
  int result = t.fieldIndex(d.lookup.resultField);
  if (result < 0)
    throw Error(ErrorKind::NotFound, label() + "field '" + d.lookup.resultField + "' not found in " + d.lookup.table);
  try {
    // A null key part finds nothing. The others are converted to the type of the column searched,
    // since the two may differ, as a Number CodeFaza against an AutoInc Codefaza; a value that
    // does not convert counts as no match.
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (pdx::isNull(key[i])) return {};
      key[i] = toFieldType(t.fields()[fields[i]], key[i]);
    }
  } catch (const Error&) {
    return {};
  }
  std::vector<pdx::RowId> rows = t.lookupFields(fields, key);
  if (rows.empty()) return {};
  // When several rows match, the first one returned supplies the value.
  return t.value(rows.front(), result);
}

}  // namespace db
