// garma-cli booklet --data DIR --project N [--rotation DEG] [--company T] [--engineer T]
//                   [--date T] [--logo FILE] [--no-summary] [--section-limit S] [--plant]
//                   --pdf OUT
//                   [--settings FILE]
//
// Writes the calculation booklet of project N as PDF, the same pages the preview
// shows, without a display. Company, engineer and date default to the project row;
// the logo to Ziv_Irav.jpg beside the executable; the faces to the data folder's font
// theme (BankFont.DB, its print and print-title fonts), as the program's preview
// prints it. A picture that cannot be read is reported on stderr and the booklet is
// written without it. The summary and check pages follow the booklet's own unless
// --no-summary. With --plant the plant page ends it; a plant that cannot be sized is
// then the one-line failure, and no PDF is written. OUT "-" is standard output, which then holds the PDF alone. (Built
// with the Qt layers only: a build without them has no booklet command.)
#if GARMA_WITH_BOOKLET
#include <iostream>
#include <stdexcept>

#include "booklet/report/booklet_report_job.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/gui_application.h"
#include "cli/report_output.h"
#include "cli/wording.h"
#include "store/project_reader.h"
#include "tools/themes.h"

namespace cli {

namespace {

std::optional<std::string> optional(const Parsed& args, const char* name) {
  if (!args.values.count(name)) return std::nullopt;
  return option(args, name);
}

}  // namespace

int bookletCommand(const Parsed& args, std::ostream& out) {
  const std::string pdf = option(args, "--pdf");
  booklet::Request request;
  request.project = wholeNumberOption(args, "--project");
  request.rotationStep = rotationStepOf(args);
  request.company = optional(args, "--company");
  request.engineer = optional(args, "--engineer");
  request.date = optional(args, "--date");
  request.logoPath = QString::fromStdString(option(args, "--logo"));
  request.summary = !flag(args, "--no-summary");
  request.sectionLimit = sectionLimitOption(args, request.sectionLimit);
  request.plant = flag(args, "--plant");
  const auto folders = programFolders();
  request.programFolder = folders ? folders->shippedFolder : QString();
  auto data = openDataFolder(args);
  ensureGuiApplication();
  tools::ColorTheme colors;
  tools::FontTheme fonts;
  tools::loadThemes(*data->DM1, colors, fonts);  // a table it cannot read gives the defaults
  request.faces = {QString::fromStdString(fonts.print), QString::fromStdString(fonts.printTitle)};

  store::BookletCursors cursors(*data->DM1);
  const booklet::Job job(*data->DM1, cursors, request);
  report::PdfOptions options;
  options.title = QStringLiteral("دفترچه محاسبات بار ساختمان");
  writeReportPdf(job.document(), options, pdf, out);
  if (!job.note().isEmpty())
    std::cerr << "garma-cli booklet: " << logoWarning(option(args, "--logo"), "booklet") << "\n";
  // With --pdf - the PDF is the whole of standard output.
  if (pdf != "-")
    out << pdf << ": " << counted(static_cast<std::size_t>(job.document().pageCount()), "page", "pages")
        << ", building load " << job.result().total.loadText.view() << " Btu/h\n";
  return 0;
}

}  // namespace cli

#endif  // GARMA_WITH_BOOKLET
