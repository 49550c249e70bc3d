// What the report commands (booklet, pool --pdf) share: the PDF written to a file or,
// for "-", to standard output; the English line for a logo that could not be read.
#pragma once

#include <ostream>
#include <string>

#include "platform/report/document.h"
#include "platform/report/pdf_writer.h"

namespace cli {

// Writes DOCUMENT as PDF to PATH, put in place only when whole, or to OUT when PATH is
// "-". Throws std::runtime_error "cannot write PATH: reason".
void writeReportPdf(const report::Document& document, const report::PdfOptions& options, const std::string& path,
                    std::ostream& out);

// The warning for a logo that could not be read (the report is made without it):
// CHOSEN is the --logo given, "" for the default beside the program; WHAT names the
// report ("booklet").
std::string logoWarning(const std::string& chosen, const std::string& what);

}  // namespace cli
