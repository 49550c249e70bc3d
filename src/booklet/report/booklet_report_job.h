// One booklet run: reads the project's building tree and title data through the
// data module, runs the heat-load calculation once, makes the title texts,
// loads the pictures and lays the booklet out on pages. The preview window, the
// printer, the PDF and the CSV schedule all use what one job holds.
//
// The steps report the gauge positions of the booklet window (10 to 100) to
// `progress`, which may be empty.
//
// Errors: store::ProjectNotFound, db::Error and pdx::Error pass through (the
// window turns them into a Persian message); with the plant page asked for,
// plant::PlantError when the plant cannot be sized (nothing is laid out then). Who: one thread (Qt Gui).
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "booklet/checks.h"
#include "booklet/report/booklet_plant_page.h"
#include "booklet/report/booklet_report.h"
#include "booklet/report/booklet_summary.h"
#include "platform/report/chained_source.h"
#include "platform/report/document.h"
#include "rows/building_rows.h"

namespace store {
class TDM1;
class BookletCursors;
}  // namespace store

namespace booklet {

struct Request {
  double project = 0;
  int rotationStep = 0;  // 0..7: 0, 45, ... 315 degrees clockwise
  // What the window's boxes hold; unset keeps the project row's value.
  std::optional<std::string> company, engineer, date;
  QString logoPath;                         // empty: the default logo of the program's folder
  QString programFolder;                    // where the default logo lies
  bool summary = true;                      // the summary and check pages after the booklet's own
  int sectionLimit = kDefaultSectionLimit;  // radiators over it are split and checked
  style::Faces faces;                       // the font theme's print and print-title fonts (empty: as designed)
  bool plant = false;                       // the plant page at the end (booklet_plant_page.h)
};

class Job {
 public:
  Job(store::TDM1& DM1, store::BookletCursors& cursors, const Request& request,
      const std::function<void(int)>& progress = {});
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  const calc::ProjectResult& result() const { return result_; }
  const TReport2& report() const { return *report_; }
  const report::Document& document() const { return *document_; }
  // What the document paints: the booklet, with its summary and plant pages when asked for.
  const report::BandSource& source() const;
  // The summary pages (null without them) and what the checks found (always).
  const SummaryPages* summary() const { return summary_.get(); }
  const std::vector<Finding>& findings() const { return findings_; }
  // The plant of the plant page, sized from result(), and the page; null without it.
  const plant::PlantResult* plant() const { return plant_ ? &*plant_ : nullptr; }
  const PlantPages* plantPages() const { return plantPages_.get(); }
  // Why a picture is missing (Persian), or empty.
  const QString& note() const { return note_; }

 private:
  calc::ProjectInput input_;
  calc::ProjectResult result_;
  std::unique_ptr<TReport2> report_;
  std::vector<Finding> findings_;
  std::unique_ptr<SummaryPages> summary_;
  std::optional<plant::PlantResult> plant_;
  std::unique_ptr<PlantPages> plantPages_;
  std::unique_ptr<report::ChainedSource> whole_;  // the booklet, then its summary and plant pages
  std::unique_ptr<report::Document> document_;
  QString note_;
};

}  // namespace booklet
