#include "pool/report/pool_report_job.h"

namespace pool {

namespace {

// Runs the calculation between the gauge's steps of reading and working out.
PoolResult calculated(const PoolRecord& record, const std::function<void(int)>& gauge) {
  if (gauge) gauge(30);
  PoolResult result = calculate(record);
  if (gauge) gauge(40);
  return result;
}

report::Logo loaded(const QString& logoPath, const QString& programFolder, const std::function<void(int)>& gauge) {
  report::Logo logo = report::loadLogo(logoPath, programFolder, QStringLiteral("گزارش"));
  if (gauge) gauge(50);
  return logo;
}

}  // namespace

PoolReportJob::PoolReportJob(const PoolRecord& record, const QString& logoPath, const QString& programFolder,
                             const std::function<void(int)>& gauge)
    : result_(calculated(record, gauge)),
      logo_(loaded(logoPath, programFolder, gauge)),
      report_(record, result_, logo_.image),
      document_(TPoolReport::pageSetup(), report_) {
  if (gauge) gauge(100);  // every text made and the pages laid out
}

}  // namespace pool
