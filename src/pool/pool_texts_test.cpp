/*
 * Checks the texts of the pool report against values worked by hand, from the record's echo
 * through the calculation to the printed strings. Most cases start from handRecord, change one or
 * two fields, run calculate and read a text by its position in the vector that inputTexts or
 * resultTexts returns. Those positions follow the order given in pool_texts.h, so reordering the
 * texts there breaks the numeric indexes here even when the values stay right. The rounding test
 * skips the calculation and fills a PoolResult directly.
 */
#include "pool/pool_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pool {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A record that calculate accepts, with round figures so that results can be followed by hand:
// 10000 gallons turned over in 4 hours is 2500 gallons an hour. Tests take a fresh copy and alter
// it, so a changed figure here shifts expectations throughout the file.
PoolRecord handRecord() {
  PoolRecord r;
  r.SHPROJE = 12;
  r.NAME = "استخر";
  r.DATE1 = "1385/02/10";
  r.Shahr = "تهران";
  r.SMPool = 1000;
  r.HajmPool = 10000;
  r.MojazColor = 2;
  r.MojazZaj = 0.5;
  r.Pmptasfye = 100;
  r.TiPool = 80;
  r.TiMohit = 53;
  r.Tiwater1 = 50;
  r.Tiwater2 = 180;
  r.Tiwater3 = 160;
  r.Tiwater4 = 75;
  r.MGardesh = 4;
  r.NoPool = 24;
  r.VaznShena = 150;
  r.ZET = 10;
  r.NoFilter = 1;
  r.CoN = "شركت";
  r.EngN = "مهندس";
  return r;
}

// The report of the hand-worked pool (see pool_calculation_test.cpp), here with
// diatomite and 0.5 ppm alum.
TEST(PoolTexts, WholeReportByHand) {
  const PoolRecord r = handRecord();
  const PoolResult p = calculate(r);
  // Comparing whole vectors checks keys, texts and order together, which matters because the pairs
  // become the JSON as they stand. The total shows the half rule: (104125 + 283800) x 1.1 =
  // 426717.5, which goes to the even 426718. Trailing zeros are dropped after rounding, so 0.250
  // prints as 0.25.
  EXPECT_EQ(resultPairs(p), (Pairs{
                                {"bathers_now", "40"},
                                {"bathers_day", "600"},
                                {"makeup_water_gph", "720"},  // 720.288
                                {"chlorine_lb", "1"},         // 0.9996 to three decimals
                                {"alum_lb", "0.25"},          // 0.2499 -> 0.250
                                {"warmup_btuh", "104125"},
                                {"surface_btuh", "283800"},
                                {"total_btuh", "426718"},          // 426717.5, half to even
                                {"lmtd_f", "92.3"},                // 92.2969
                                {"exchanger_area_sqft", "35.47"},  // 35.4684
                                {"hot_water_gpm", "42.69"},        // 42.6888
                                {"filtration_gph", "2500"},
                                {"pump_head_ft", "105"},        // (7.5 + 80) x 1.2
                                {"filter_area_sqft", "20.83"},  // 10000 / (4 x 60 x 2)
                                {"outlet_pipe_in", "3"},
                                {"inlet_pipe_in", "2.5"},
                                {"inlets", "2"},
                                {"outlets", "2"},
                                {"safety_factor", "10"},
                            }));
  EXPECT_EQ(inputPairs(r),
            (Pairs{
                {"SHPROJE", "12"},    {"NAME", "استخر"},     {"Shahr", "تهران"},       {"DATE1", "1385/02/10"},
                {"SMPool", "1000"},   {"HajmPool", "10000"}, {"MojazColor", "2"},      {"MojazZaj", "0.5"},
                {"Pmptasfye", "100"}, {"TiPool", "80"},      {"VaznShena", "150"},     {"TiMohit", "53"},
                {"Tiwater1", "50"},   {"Tiwater4", "75"},    {"Tiwater2", "180"},      {"Tiwater3", "160"},
                {"MGardesh", "4"},    {"NoPool", "24"},      {"NoFilter", "دياتمايت"}, {"CoN", "شركت"},
                {"EngN", "مهندس"},
            }));
}

TEST(PoolTexts, LabelsAndCaptionsOfTheReport) {
  const std::vector<ReportText> results = resultTexts(calculate(handRecord()));
  // ASSERT rather than EXPECT, since the indexes below would read past the end of a shorter
  // vector.
  ASSERT_EQ(results.size(), 19u);
  EXPECT_STREQ(labelName(results[0].label), "QRLabel3");
  EXPECT_EQ(results[0].caption, "(بار استحمامي در هر لحظه (نفر");
  EXPECT_STREQ(labelName(results[4].label), "QRLabel7");
  EXPECT_EQ(results[4].caption, "(lb)حد اقل زاج مورد نياز ");  // with its trailing blank
  EXPECT_STREQ(labelName(results[17].label), "QRLabel65");
  EXPECT_STREQ(labelName(results[18].label), "QRLabel47");

  const std::vector<ReportText> inputs = inputTexts(handRecord());
  ASSERT_EQ(inputs.size(), 21u);
  EXPECT_STREQ(labelName(inputs[7].label), "QRLabel37");
  EXPECT_EQ(inputs[7].caption, ":(PPm)مقدار زاج");
  EXPECT_STREQ(labelName(inputs[19].label), "QRL19");
  EXPECT_STREQ(labelName(footerText(handRecord()).label), "QRLabel48");
  // Every label of the report gets exactly one text.
  std::vector<int> filled(kReportLabelCount, 0);
  // The counters take 21 inputs, 19 results and one footer, 41 in total, the same as
  // kReportLabelCount. A label used twice shows as 2 and one left out as 0; either would mean a
  // lost or blank cell, because the report stores its texts by label.
  for (const ReportText& t : inputs) ++filled[static_cast<std::size_t>(t.label)];
  for (const ReportText& t : results) ++filled[static_cast<std::size_t>(t.label)];
  ++filled[static_cast<std::size_t>(footerText(handRecord()).label)];
  for (std::size_t i = 0; i < kReportLabelCount; ++i) EXPECT_EQ(filled[i], 1) << labelName(static_cast<ReportLabel>(i));
  EXPECT_EQ(footerText(handRecord()).text, "مهندس");
  // The JSON pairs are the same texts under the same keys.
  EXPECT_EQ(keyTexts(inputs), inputPairs(handRecord()));
  EXPECT_EQ(keyTexts(results).front().first, results.front().key);
}

// Display rounding of a result: 100 or more whole, 1 to below 100 two decimals, below
// one three decimals, halves to even.
TEST(PoolTexts, ResultsUseRoundXWithHalvesToEven) {
  // 2.675 has no exact double and lies slightly below the half, yet 2.68 is expected: the half is
  // judged on the decimal value, not on the binary one. 99.995 falls in the two-decimal range,
  // becomes 100.00 and prints as 100.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {123.456, "123"}, {100.5, "100"}, {101.5, "102"},     {99.995, "100"}, {12.3456, "12.35"}, {2.675, "2.68"},
      {2.665, "2.66"},  {1, "1"},       {0.12345, "0.123"}, {0.0005, "0"},   {0.0015, "0.002"},  {0, "0"},
  };
  for (const auto& c : cases) {
    PoolResult p;
    // Set directly, so no arithmetic of the calculation can move a value off its half. Position 5
    // is warmup_btuh.
    p.warmupBtuh = c.value;
    EXPECT_EQ(resultTexts(p)[5].text, c.text) << c.value;
  }
}

TEST(PoolTexts, BathersAreWholeNumbersWithHalvesToEven) {
  // One bather for 25 of area: 62.5 / 25 = 2.5 goes down to the even 2, 87.5 / 25 = 3.5 goes up to
  // the even 4, 12 / 25 = 0.48 gives 0 and 13 / 25 = 0.52 gives 1.
  const struct {
    double area;
    const char* now;
  } cases[] = {
      {1000, "40"}, {62.5, "2"}, {87.5, "4"}, {12, "0"}, {13, "1"},
  };
  for (const auto& c : cases) {
    PoolRecord r = handRecord();
    r.SMPool = c.area;
    EXPECT_EQ(resultTexts(calculate(r))[0].text, c.now) << c.area;
  }
}

TEST(PoolTexts, PipeBeyondTheTableIsShownAsNotCovered) {
  PoolRecord r = handRecord();
  // With a turnover of one hour the hourly flow equals the volume, so 1400 * 60 gallons means 1400
  // gallons a minute. That flow still has a row in the outlet table (position 14) but none in the
  // inlet table (position 15); 3000 a minute is beyond both.
  r.MGardesh = 1;
  r.HajmPool = 1400 * 60;
  std::vector<ReportText> t = resultTexts(calculate(r));
  EXPECT_EQ(t[14].text, "10");
  EXPECT_EQ(t[15].text, kNotInTable);
  r.HajmPool = 3000 * 60;
  t = resultTexts(calculate(r));
  EXPECT_EQ(t[14].text, kNotInTable);
  EXPECT_EQ(t[15].text, kNotInTable);
}

TEST(PoolTexts, SurfaceNoteOnlyWhenTheHallIsWarmerThanTheWater) {
  PoolRecord r = handRecord();
  EXPECT_EQ(surfaceNote(calculate(r)), "");
  // Set from TiPool so that the hall stays 3 degrees above the water, 83 against 80, even if the
  // base record changes.
  r.TiMohit = r.TiPool + 3;
  const PoolResult warm = calculate(r);
  EXPECT_EQ(surfaceNote(warm), kWarmHallNote);
  EXPECT_EQ(resultTexts(warm)[6].text, "0") << "the surface load itself stays 0";
}

// The values -1 and 5 show that the rule is a threshold at 1, not a test for the codes 0 and 1.
TEST(PoolTexts, FilterNameFollowsTheFilterConstantsRule) {
  EXPECT_EQ(filterName(0), "شني");
  EXPECT_EQ(filterName(-1), "شني");
  EXPECT_EQ(filterName(1), "دياتمايت");
  EXPECT_EQ(filterName(5), "دياتمايت");
}

// The echo bypasses RoundX: as a result 1234.5 would print as 1234, but as an input it keeps its
// half.
TEST(PoolTexts, EchoKeepsDecimalsOfStoredValues) {
  PoolRecord r = handRecord();
  r.MojazColor = 1.25;
  r.SMPool = 1234.5;
  r.TiMohit = -5;  // the report cell keeps the leading minus
  const std::vector<ReportText> t = inputTexts(r);
  EXPECT_EQ(t[4].text, "1234.5");
  EXPECT_EQ(t[6].text, "1.25");
  EXPECT_EQ(t[11].text, "-5");
}

}  // namespace
}  // namespace pool
