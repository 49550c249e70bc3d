// One field of a dataset's current row, by name: stored fields of the table or query,
// and the derived (calculated and looked-up) fields the owner declared.
//
// What: reads give the current row's value (in edit or insert state: the pending value;
// in set-key state: the key being built) as a number, a whole number, a text or a
// logical, by the conversion rules of values.h. Writes are allowed in edit and insert
// state (stored fields other than auto-increment), in set-key state (the search key),
// and for a calculated field only while the dataset computes its derived fields.
// A refused write throws db::Error (State, ReadOnly, Convert); nothing changes then.
//
// Who: owned by its dataset; a Field reference stays valid for the dataset's life as long
// as reopening finds the same stored fields.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pdx/value.h"

namespace db {

class Dataset;

enum class FieldKind { Data, Calculated, Lookup };

class Field {
 public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& name() const { return def_.name; }
  const pdx::FieldDef& def() const { return def_; }
  pdx::FieldType type() const { return def_.type; }
  int size() const { return def_.size; }
  FieldKind kind() const { return kind_; }
  bool derived() const { return kind_ != FieldKind::Data; }
  bool readOnly() const;
  Dataset& dataset() const { return *dataset_; }

  pdx::Value value() const;
  bool isNull() const;
  double asFloat() const;
  std::int64_t asInteger() const;  // numbers rounded half to even
  std::string asString() const;
  bool asBoolean() const;

  void setValue(const pdx::Value& v);  // converted to the field's type
  void setFloat(double v) { setValue(v); }
  void setInteger(std::int64_t v) { setValue(v); }
  void setString(const std::string& v) { setValue(v); }
  void setBoolean(bool v) { setValue(v); }
  void clear() { setValue(pdx::Value{}); }

 private:
  friend class Dataset;
  Field(Dataset& dataset, pdx::FieldDef def, FieldKind kind, int slot)
      : dataset_(&dataset), def_(std::move(def)), kind_(kind), slot_(slot) {}

  Dataset* dataset_;
  pdx::FieldDef def_;
  FieldKind kind_;
  int slot_;  // index into the dataset's stored or derived values
};

}  // namespace db
