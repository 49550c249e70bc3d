// The plant's inputs of one project as plain values: the row of Motorkhane.DB (one per
// project, keyed by `Shproje`), named as the table names its fields. A project without
// a row gets plantDefaults(). Units: °F, ft, psig, gal, Btu/h, %; see doc/glossary.md.
#pragma once

#include <string>
#include <vector>

namespace plant {

// Boiler sizes offered when the engineer has not written a catalogue of his own, Btu/h.
inline constexpr const char* kDefaultCatalogue =
    "60000,80000,100000,125000,150000,200000,250000,300000,400000,500000,600000,750000,"
    "1000000,1250000,1500000,2000000,2500000,3000000,4000000,5000000";

struct PlantInputs {
  double Shproje = 0;
  double ShPool = 0;                        // pool record (Gozaresh1.DB) served, 0 = none
  double Ezafe = 15;                        // piping and pick-up allowance, %
  std::string Katalog = kDefaultCatalogue;  // boiler sizes, Btu/h, separated by commas
  double DT_Sakht = 20;                     // supply/return difference of the building circuit, °F
  double L_Sakht = 0;                       // longest run of the building circuit, supply and return, ft
  double L_Pool = 0;                        // longest run of the pool exchanger's circuit, ft
  double Estekak = 4;                       // friction allowance, ft of water per 100 ft of pipe
  double Ettesal = 50;                      // fittings allowance, % of the straight length
  double P_Por = 12;                        // fill pressure at the tank, psig
  double P_Ati = 30;                        // relief valve setting, psig
  double T_Sard = 50;                       // fill (cold mains) water, °F
  int Lole = 0;                             // pipe: 0 steel schedule 40, 1 copper type L
  double V_Max = 4;                         // velocity limit of the main pipes, ft/s
  double R_Max = 4;                         // friction limit of the main pipes, ft per 100 ft
  double L_Lole = 0;                        // length of the distribution piping, ft (water volume)
  double W_Dig = 0;                         // water content of the boiler, gal
  double W_UH = 0;                          // water content of one unit heater, gal
  double Q_AG = 0;                          // domestic hot-water load typed, Btu/h; 0 = from fixtures
  double N_Vahed = 0;                       // dwellings; 0 = the building's units
  // Fixtures of one dwelling.
  double F_Dast = 1;    // lavatories
  double F_Dush = 1;    // showers
  double F_Van = 0;     // bathtubs
  double F_Ashpaz = 1;  // kitchen sinks
  double F_Zarf = 0;    // dishwashers
  double F_Lebas = 0;   // clothes washers (laundry)
};

// The inputs of PROJECT before anything is saved: the defaults above, the building
// circuit's difference taken from the project's own supply/return difference (`EDMr`)
// when it is above 0.
PlantInputs plantDefaults(double project, double EDMr);

// The boiler sizes of a catalogue text, ascending; Persian digits, "،" and blanks are
// accepted. Throws PlantError (plant_calculation.h) for a text that holds no size or a
// part that is not a size above 0.
std::vector<double> parseCatalogue(const std::string& text);

}  // namespace plant
