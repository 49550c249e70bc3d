// The plant page at the end of the booklet, when the engineer asks for it: the boiler
// with its loads, the circulators, the expansion tank and the main pipes, every figure
// a text of plant::plantLines / plant::pipeRows (the texts the plant window and
// `garma-cli plant` print), imperial with SI beside.
//
// PlantPages is a report of its own, printed after the booklet (and its summary pages)
// in one chain (report::ChainedSource), which gives it the booklet's page footers and
// document information. Its first band is as tall as a page body, so it always starts
// a page of its own; pipe rows that do not fit on that page follow as rows of their
// own. The page's title is its outline entry.
//
// One thread (Qt Gui).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "booklet/report/booklet_style.h"
#include "plant/plant_calculation.h"
#include "plant/plant_store.h"
#include "platform/report/band.h"

namespace booklet {

struct PlantPageTexts {
  QString projectName;
  QString pipeKind;  // plant::pipeKindPersian
  QString pool;      // "12 استخر ..." or empty when none is served
};

// The texts of SOURCE for the page's head.
PlantPageTexts plantPageTexts(const std::string& projectName, const plant::PlantSource& source);

class PlantPages : public report::BandSource {
 public:
  // FACES: the font theme's print and print-title fonts, as the booklet's pages take them.
  PlantPages(const report::PageSetup& setup, const plant::PlantResult& plant, const PlantPageTexts& texts,
             const style::Faces& faces = {});

  std::size_t count() const override { return bands_.size(); }
  report::BandSpec spec(std::size_t index) const override;
  report::Band band(std::size_t index) const override { return bands_[index]; }
  report::Band pageFooter(int, int) const override { return {}; }  // the chain's first source gives it
  std::vector<report::OutlineEntry> outline(std::size_t index) const override;

 private:
  std::vector<report::Band> bands_;  // the page, then the pipe rows past it
  double bodyHeight_;
};

}  // namespace booklet
