// Parameters of a query or statement: named, typed values bound by the caller and handed
// to the table as values, never spliced into the statement text (so a text holding
// quotes is just a text).
//
// Who: owned by their query or statement; one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pdx/value.h"

namespace db {

class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool bound() const { return bound_; }
  const pdx::Value& value() const { return value_; }

  void setValue(const pdx::Value& v) {
    value_ = v;
    bound_ = true;
  }
  void setFloat(double v) { setValue(v); }
  void setInteger(std::int64_t v) { setValue(v); }
  void setString(const std::string& v) { setValue(v); }
  void setBoolean(bool v) { setValue(v); }
  void setNull() { setValue(pdx::Value{}); }
  void unbind() {
    value_ = {};
    bound_ = false;
  }

 private:
  std::string name_;
  pdx::Value value_;
  bool bound_ = false;
};

class Params {
 public:
  // Error(NotFound) for a name the statement does not have.
  Param& byName(const std::string& name);
  const Param& byName(const std::string& name) const;
  Param* find(const std::string& name);
  const std::vector<Param>& all() const { return params_; }
  std::size_t size() const { return params_.size(); }
  // The value of NAME; Error(Argument) when it was never bound.
  const pdx::Value& valueOf(const std::string& name) const;
  // Takes these names, keeping the values of names already present.
  void rename(const std::vector<std::string>& names);

 private:
  std::vector<Param> params_;
};

}  // namespace db
