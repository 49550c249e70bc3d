/*
 * Finds parameters by name and carries their values across a change of names. Each lookup ends in
 * find, so sameName alone decides which names are equal. rename replaces the whole list, so a
 * Param reference or pointer taken before it must not be used afterwards.
 */
#include "platform/db/params.h"

#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

Param* Params::find(const std::string& name) {
  for (Param& p : params_)
    if (sameName(p.name(), name)) return &p;
  return nullptr;
}

Param& Params::byName(const std::string& name) {
  if (Param* p = find(name)) return *p;
  throw Error(ErrorKind::NotFound, "parameter '" + name + "' not found");
}

const Param& Params::byName(const std::string& name) const { return const_cast<Params*>(this)->byName(name); }

const pdx::Value& Params::valueOf(const std::string& name) const {
  const Param& p = byName(name);
  if (!p.bound()) throw Error(ErrorKind::Argument, "parameter '" + name + "' has no value");
  return p.value();
}

void Params::rename(const std::vector<std::string>& names) {
  std::vector<Param> fresh;
  for (const std::string& n : names) {
    Param* old = find(n);
    fresh.push_back(old ? *old : Param(n));
  }
  params_ = std::move(fresh);
}

}  // namespace db
