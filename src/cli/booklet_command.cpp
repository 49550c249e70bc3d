// garma-cli booklet --data DIR --project N [--rotation DEG] [--company T] [--engineer T]
//                   [--date T] [--logo FILE] [--plant] --pdf OUT [--settings FILE]
//
// Writes the calculation booklet of project N as PDF, the same pages the preview
// shows, without a display. Company, engineer and date default to the project row;
// the logo to Ziv_Irav.jpg beside the executable. A picture that cannot be read is
// reported on stderr and the booklet is written without it. With --plant the plant
// page ends it; a plant that cannot be sized is then the one-line failure, and no PDF
// is written. (Built with the Qt layers only: a build without them has no booklet
// command.)
#if GARMA_WITH_BOOKLET
#include <iostream>
#include <stdexcept>

#include "booklet/report/booklet_report_job.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/gui_application.h"
#include "platform/report/pdf_writer.h"
#include "store/project_reader.h"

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
  request.project = numberOption(args, "--project");
  request.rotationStep = rotationStepOf(args);
  request.company = optional(args, "--company");
  request.engineer = optional(args, "--engineer");
  request.date = optional(args, "--date");
  request.logoPath = QString::fromStdString(option(args, "--logo"));
  request.plant = flag(args, "--plant");
  const auto folders = programFolders();
  request.programFolder = folders ? folders->shippedFolder : QString();
  auto data = openDataFolder(args);
  ensureGuiApplication();

  store::BookletCursors cursors(*data->DM1);
  const booklet::Job job(*data->DM1, cursors, request);
  if (!job.note().isEmpty()) std::cerr << "garma-cli booklet: " << job.note().toStdString() << "\n";
  report::PdfOptions options;
  options.title = QStringLiteral("دفترچه محاسبات بار ساختمان");
  const QString failure = report::writePdf(job.document(), QString::fromStdString(pdf), options);
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
  out << pdf << ": " << job.document().pageCount() << " pages, building load " << job.result().total.loadText.view()
      << " Btu/h\n";
  return 0;
}

}  // namespace cli

#endif  // GARMA_WITH_BOOKLET
