// The pool report (TPoolReport): page 1 holds the record's inputs and every result of
// the pool calculation, page 2 the check list of the pool hall and the pool water.
//
// The report holds texts only: the window or garma-cli runs the one pool calculation
// (pool/pool_calculation.h) and hands its result here, so the preview, the printer and
// the PDF show the same texts `garma-cli pool --json` prints. Captions written with
// their units in front ("(lb)حد اقل کلر مورد نياز") are set as a left-to-right line, as
// the report was drawn: a Persian reader then finds the unit in its parentheses after
// the words and the colon after the caption.
//
// Who: one thread (Qt Gui). The report must outlive a report::Document made on it.
#pragma once

#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "platform/report/band.h"
#include "pool/pool_calculation.h"
#include "pool/pool_texts.h"
#include "rows/pool_record.h"

namespace pool {

class TPoolReport : public report::BandSource {
 public:
  // RECORD as calculated (company, engineer and date as the window holds them),
  // RESULT its calculation, LOGO the picture at the top left (null draws none).
  TPoolReport(const PoolRecord& record, const PoolResult& result, QImage logo);

  // A4 portrait, 10 mm margins, a page footer with the page number and count.
  static report::PageSetup pageSetup();

  // The text a value label shows, as garma-cli prints it.
  const std::string& labelText(ReportLabel label) const;
  // The note printed under the results (pool_texts.h, surfaceNote), or empty.
  const std::string& note() const { return note_; }

  std::size_t count() const override { return 2; }
  report::BandSpec spec(std::size_t index) const override;
  report::Band band(std::size_t index) const override;
  report::Band pageFooter(int page, int pageCount) const override;
  // Bookmarks of the two pages.
  std::vector<report::OutlineEntry> outline(std::size_t index) const override;
  // Title, author (the engineer), subject (the project and its city).
  report::DocumentInfo info() const override { return info_; }

 private:
  report::Band inputsAndResults() const;
  report::Band checkList() const;

  const ReportText& label(ReportLabel name) const { return texts_[static_cast<std::size_t>(name)]; }

  std::array<ReportText, kReportLabelCount> texts_;  // every echoed input and result, by label
  std::string note_;                                 // why the surface load is 0, or empty
  QImage logo_;
  report::DocumentInfo info_;
};

// The check list of page 2: its heading, its column titles and its rows (subject and
// target), in order.
struct CheckListRow {
  const char* subject;
};
extern const char* const kCheckListTitle;
extern const char* const kCheckListColumns[5];  // row, subject, yes, no, remarks
extern const CheckListRow kCheckListRows[14];

}  // namespace pool
