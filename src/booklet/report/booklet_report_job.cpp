/*
 * Runs the whole booklet in its constructor, in an order the steps depend on: read, calculate,
 * load pictures, build the reports, lay out the pages. The reports and the document work on the
 * job's own members, so those must stay in place as long as the job is used. An exception at any
 * step leaves no job behind.
 */
#include "booklet/report/booklet_report_job.h"

#include <optional>

#include "booklet/booklet_reader.h"
#include "booklet/report/booklet_pictures.h"
#include "booklet/summary_reader.h"
#include "plant/plant_store.h"
#include "platform/db/database.h"
#include "store/data_module.h"
#include "store/project_reader.h"

namespace booklet {

Job::Job(store::TDM1& DM1, store::BookletCursors& cursors, const Request& request,
         const std::function<void(int)>& progress) {
  auto gauge = [&](int position) {
    if (progress) progress(position);
  };
  gauge(10);
  // The title and the tree from one committed state of the folder.
  std::optional<db::ConsistentRead> reading(std::in_place, DM1.Database1);
  BookletTitleInput titleInput = readBookletTitle(DM1, request.project);
  // A text that is set but empty still replaces the project's value; only an unset one keeps it.
  if (request.company) titleInput.CoN = *request.company;
  if (request.engineer) titleInput.EngN = *request.engineer;
  if (request.date) titleInput.DATE1 = *request.date;
  const std::vector<PoolHall> pools = readPoolHalls(DM1, request.project);
  gauge(20);
  input_ = store::readProject(DM1, cursors, request.project);
  std::optional<plant::PlantSource> plantSource;
  if (request.plant) plantSource = plant::readPlantSource(DM1, request.project);
  // Ends the consistent read before the slow work. Whatever must match the tree has to be read
  // above this line.
  reading.reset();
  gauge(40);
  // The result points into input_, so input_ must not be changed or replaced from here on.
  calc::runProject(input_, request.rotationStep, result_);
  if (plantSource) plant_ = plant::plantOf(*plantSource, input_, result_);
  gauge(60);
  LoadedPictures pictures = loadPictures(request.logoPath, request.programFolder);
  note_ = pictures.note;
  gauge(70);
  BookletTitle title = makeBookletTitle(titleInput, result_.floorCount, result_.rotationDegrees);
  report_ = std::make_unique<TReport2>(result_, std::move(title), std::move(pictures.pictures), request.faces);
  // Comes before the summary, which takes a copy of the findings.
  findings_ = checkProject(result_, request.sectionLimit, pools);
  if (request.summary) {
    SummaryData data{makeDesignConditions(titleInput, input_.project, result_), makeRoomSchedule(result_),
                     makeEmitterSchedule(result_, request.sectionLimit), makeLoadBreakdown(result_), findings_};
    summary_ =
        std::make_unique<SummaryPages>(result_, std::move(data), TReport2::pageSetup().bodyHeightMm(), request.faces);
  }
  gauge(80);
  // plant_ is set only from plantSource, so plantSource holds a value here.
  if (plant_)
    plantPages_ = std::make_unique<PlantPages>(TReport2::pageSetup(), *plant_,
                                               plantPageTexts(titleInput.NAME, *plantSource), request.faces);
  // The booklet, then the pages asked for after it, as one report.
  if (summary_ || plantPages_)
    whole_ = std::make_unique<report::ChainedSource>(
        std::vector<const report::BandSource*>{report_.get(), summary_.get(), plantPages_.get()});
  document_ = std::make_unique<report::Document>(TReport2::pageSetup(), source());
  gauge(100);
}

const report::BandSource& Job::source() const {
  // The booklet comes first in the chain, so its band indexes are the same with or without the
  // added pages.
  if (whole_) return *whole_;
  return *report_;
}

}  // namespace booklet
