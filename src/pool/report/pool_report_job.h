// One pool report made from one pool record: the calculation, the logo and the paginated
// pages, for the calculation window's preview and for `garma-cli pool --pdf` alike.
//
// The calculation is the pool core's (pool::calculate), run once here; a record it
// refuses throws pool::CalculationError (its Persian reason) before anything else is
// made. A logo that cannot be read leaves the page without it and sets note().
//
// Who: one thread (Qt Gui). Not copyable: the document refers to the report.
#pragma once

#include <functional>

#include "platform/report/document.h"
#include "platform/report/logo.h"
#include "pool/report/pool_report.h"

namespace pool {

class PoolReportJob {
 public:
  // GAUGE (may be empty) is told the steps of the work: 30 inputs read, 40 calculated, 50 logo
  // read, 100 pages made.
  PoolReportJob(const PoolRecord& record, const QString& logoPath, const QString& programFolder,
                const std::function<void(int)>& gauge = {});
  PoolReportJob(const PoolReportJob&) = delete;
  PoolReportJob& operator=(const PoolReportJob&) = delete;

  const PoolResult& result() const { return result_; }
  const TPoolReport& report() const { return report_; }
  const report::Document& document() const { return document_; }
  const QString& note() const { return logo_.note; }

 private:
  PoolResult result_;
  report::Logo logo_;
  TPoolReport report_;
  report::Document document_;
};

}  // namespace pool
