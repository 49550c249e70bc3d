#include "pool/pool_reader.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"

namespace store {

pool::PoolRecord poolRecord(db::Dataset& t) {
  if (t.isEmpty()) throw db::Error(db::ErrorKind::Empty, t.name() + ": no pool record");
  auto num = [&](const char* f) { return t.fieldByName(f).asFloat(); };
  auto whole = [&](const char* f) { return static_cast<int>(t.fieldByName(f).asInteger()); };
  auto text = [&](const char* f) { return t.fieldByName(f).asString(); };
  pool::PoolRecord r;
  r.SHPROJE = num("SHPROJE");
  r.NAME = text("NAME");
  r.DATE1 = text("DATE1");
  r.Shahr = text("Shahr");
  r.SMPool = num("SMPool");
  r.HajmPool = num("HajmPool");
  r.MojazColor = num("MojazColor");
  r.MojazZaj = num("MojazZaj");
  r.Pmptasfye = num("Pmptasfye");
  r.TiPool = num("TiPool");
  r.TiMohit = num("TiMohit");
  r.Tiwater1 = num("Tiwater1");
  r.Tiwater2 = num("Tiwater2");
  r.Tiwater3 = num("Tiwater3");
  r.Tiwater4 = num("Tiwater4");
  r.MGardesh = num("MGardesh");
  r.NoPool = whole("NoPool");
  r.VaznShena = num("VaznShena");
  r.ZET = num("ZET");
  r.NoFilter = whole("NoFilter");
  r.CoN = text("CoN");
  r.EngN = text("EngN");
  return r;
}

}  // namespace store
