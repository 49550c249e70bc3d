// One pool record of Gozaresh1.DB as plain values: the input of the pool calculation and
// the row the pool data window saves.
//
// Whoever reads the table (the pool windows, garma-cli, tests) fills this struct; the
// calculation never touches the data layer. It sits below the store and the pool's
// logic so that the pool's check and calculation and the store's save
// (store/pool_record_save.h) speak of one row. Member names are the table's field
// names. Units: sq.ft, gal, ppm, ft, F, h, lb, %.
#pragma once

#include <string>

namespace pool {

struct PoolRecord {
  double SHPROJE = 0;     // project number (a whole number)
  std::string NAME;       // project name
  std::string DATE1;      // date as typed
  std::string Shahr;      // city
  double SMPool = 0;      // water surface area, sq.ft
  double HajmPool = 0;    // water volume, gal
  double MojazColor = 0;  // permitted residual chlorine, ppm
  double MojazZaj = 0;    // permitted alum, ppm
  double Pmptasfye = 0;   // distance from the filtration pumps to the pool, ft
  double TiPool = 0;      // pool water, F
  double TiMohit = 0;     // hall air, F
  double Tiwater1 = 0;    // make-up (feed) water, F
  double Tiwater2 = 0;    // hot water entering the exchanger, F
  double Tiwater3 = 0;    // hot water leaving the exchanger, F
  double Tiwater4 = 0;    // pool return water, F
  double MGardesh = 0;    // turnover time, h
  int NoPool = 0;         // pre-start (warm-up) time, h
  double VaznShena = 0;   // weight of one swimmer, lb
  double ZET = 0;         // safety factor, %
  int NoFilter = 0;       // filter type: below 1 sand, 1 or more diatomite
  std::string CoN;        // company name
  std::string EngN;       // calculating engineer
};

}  // namespace pool
