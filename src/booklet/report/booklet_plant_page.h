// The plant page at the end of the booklet, when the engineer asks for it: the boiler
// with its loads, the circulators, the expansion tank and the main pipes, every figure
// a text of plant::plantLines / plant::pipeRows (the texts the plant window and
// `garma-cli plant` print), imperial with SI beside.
//
// WithPlantPage puts the page after the bands of a booklet: its first band is as tall
// as a page body, so it always starts a page of its own; pipe rows that do not fit on
// that page follow as rows of their own. Page footers are the booklet's.
//
// Keeps references to the booklet and the result: keep them alive. One thread (Qt Gui).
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

class WithPlantPage : public report::BandSource {
 public:
  // FACES: the font theme's print and print-title fonts, as the booklet's pages take them.
  WithPlantPage(const report::BandSource& booklet, const report::PageSetup& setup, const plant::PlantResult& plant,
                const PlantPageTexts& texts, const style::Faces& faces = {});

  std::size_t count() const override;
  report::BandSpec spec(std::size_t index) const override;
  report::Band band(std::size_t index) const override;
  report::Band pageFooter(int page, int pageCount) const override;
  // The booklet's continued headings, outline and document information, and the page's
  // title as the last outline entry.
  report::Band continuedBand(std::size_t index) const override;
  std::vector<report::OutlineEntry> outline(std::size_t index) const override;
  report::DocumentInfo info() const override;

  // Index of the plant page's first band (tests).
  std::size_t firstPlantBand() const { return booklet_.count(); }

 private:
  const report::BandSource& booklet_;
  std::vector<report::Band> bands_;  // the page, then the pipe rows past it
  double bodyHeight_;
};

}  // namespace booklet
