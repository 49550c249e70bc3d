/*
 * Sends one finished PDF either to a stream or to a file, and words the warning for a logo that
 * could not be read. Both PDF paths take an empty string from report::writePdf as success and turn
 * any other result into std::runtime_error, so output is written or committed only after the whole
 * document was made.
 */
#if GARMA_WITH_BOOKLET
#include "cli/report_output.h"

#include <QBuffer>
#include <stdexcept>

#include "cli/output.h"
#include "platform/report/logo.h"

namespace cli {

void writeReportPdf(const report::Document& document, const report::PdfOptions& options, const std::string& path,
                    std::ostream& out) {
  if (path == "-") {
    // Made whole in memory first, so a failure never leaves half a PDF on the pipe.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const QString failure = report::writePdf(document, buffer, options); !failure.isEmpty())
      throw std::runtime_error("cannot make the PDF: " + failure.toStdString());
    out.write(buffer.data().constData(), buffer.data().size());
    return;
  }
  OutputFile file(path);
  if (const QString failure = report::writePdf(document, file.device(), options); !failure.isEmpty())
    throw std::runtime_error("cannot write " + path + ": " + failure.toStdString());
  // Reached only when writePdf reported no failure; the throw above leaves the file uncommitted.
  file.commit();
}

std::string logoWarning(const std::string& chosen, const std::string& what) {
  if (!chosen.empty()) return "the logo " + chosen + " cannot be read; the " + what + " is made without it";
  return std::string("the default logo ") + report::kDefaultLogo + " beside the program cannot be read; the " + what +
         " is made without it";
}

}  // namespace cli
#endif  // GARMA_WITH_BOOKLET
