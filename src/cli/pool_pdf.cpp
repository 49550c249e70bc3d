// The pool report of garma-cli pool --pdf: the same pages as the calculation window's
// preview, drawn without a display.
#include "cli/pool_pdf.h"

#include <iostream>
#include <stdexcept>

#if GARMA_WITH_BOOKLET
#include "cli/data_access.h"
#include "cli/gui_application.h"
#include "cli/report_output.h"
#include "pool/report/pool_report_job.h"
#endif

namespace cli {

#if GARMA_WITH_BOOKLET
void writePoolPdf(const pool::PoolRecord& record, const std::string& path, const std::string& logo, std::ostream& out) {
  ensureGuiApplication();
  const auto folders = programFolders();  // the default logo lies beside the program
  const pool::PoolReportJob job(record, QString::fromStdString(logo), folders ? folders->shippedFolder : QString());
  report::PdfOptions options;
  options.title = QStringLiteral("محاسبات استخر");
  writeReportPdf(job.document(), options, path, out);
  if (!job.note().isEmpty()) std::cerr << "garma-cli pool: " << logoWarning(logo, "pool report") << "\n";
}
#else
void writePoolPdf(const pool::PoolRecord&, const std::string&, const std::string&, std::ostream&) {
  throw std::runtime_error("this garma-cli was built without the report layers; it cannot write a PDF");
}
#endif

}  // namespace cli
