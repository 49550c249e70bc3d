// The booklet of the 50-floor tower (tower_data.h: 400 units, 4000 spaces, 32000
// walls) to PDF (on the calling thread), its first preview page, and raw QPainter text drawing
// of the same strings for comparison. Prints times and the peak memory of the process.
//
//   booklet_bench [--sources DIR] [--pdf OUT]
//   (DIR of schema/ and tables/, by default the project's data/; the PDF goes to a
//    temporary file unless --pdf names one)
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "booklet/report/booklet_report_job.h"
#include "platform/fonts/fonts.h"
#include "platform/report/pdf_writer.h"
#include "qt_painting.h"
#include "store/data_folder.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "tower_data.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double peakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sources = (fs::path(__FILE__).parent_path().parent_path() / "data").string();
  std::string pdf;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--sources")
      sources = argv[i + 1];
    else if (a == "--pdf")
      pdf = argv[i + 1];
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  fonts::installFontSubstitutes();

  const fs::path folder = fs::temp_directory_path() / ("garma-booklet-" + std::to_string(getpid()));
  fs::remove_all(folder);
  if (pdf.empty()) pdf = (folder / "tower.pdf").string();
  store::DataFolderOptions options;
  options.sources = sources;
  options.target = folder.string();
  options.password = "bench";
  store::makeDataFolder(options);
  tower::fill(folder.string());
  std::printf("tower: %d floors x %d units x %d spaces x %d walls\n", tower::kFloors, tower::kUnits, tower::kSpaces,
              tower::kWalls);
  const double before = peakMB();

  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(folder.string());
  store::BookletCursors cursors(DM1);
  booklet::Request request;
  request.project = tower::kProject;

  // First preview page: read, calculate, paginate, paint page 1 at 100 %.
  auto start = Clock::now();
  const booklet::Job job(DM1, cursors, request);
  const double laidOut = seconds(start);
  QImage image(794, 1123, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    job.document().paintPage(0, p);
  }
  const double firstPage = seconds(start);
  std::printf("first preview page: %.3f s (read + calculate + paginate %.3f s), %d pages\n", firstPage, laidOut,
              job.document().pageCount());

  // The whole booklet to PDF.
  start = Clock::now();
  const double cpuBefore = cpuSeconds();
  const QString failure = report::writePdf(job.document(), QString::fromStdString(pdf));
  const double toPdf = seconds(start);
  const double toPdfCpu = cpuSeconds() - cpuBefore;
  if (!failure.isEmpty()) std::printf("PDF failed: %s\n", failure.toStdString().c_str());
  std::printf("booklet to PDF: %.3f s (%.3f s of processor time), %.1f MB file; read to PDF in all %.3f s\n", toPdf,
              toPdfCpu, QFile(QString::fromStdString(pdf)).size() / 1e6, laidOut + toPdf);
  const double peak = peakMB();
  std::printf("peak memory: %.1f MB (%.1f MB before the booklet)\n", peak, before);

  // Raw QPainter: the same strings at the same places, drawText at a point, no layout layer.
  const std::string raw = (folder / "raw.pdf").string();
  const qt_painting::Painted painted = qt_painting::paintTexts(job.document(), job.source(), raw);
  const std::size_t strings = painted.strings;
  const double rawSeconds = painted.seconds;
  std::printf("raw QPainter::drawText of the same %zu strings to PDF: %.3f s; booklet / raw = %.2f\n", strings,
              rawSeconds, toPdf / rawSeconds);
  const bool ok = laidOut + toPdf < 2.0 && peak < 400 && firstPage < 0.5;
  std::printf("goal (PDF < 2 s, < 400 MB, first page < 0.5 s): %s\n", ok ? "met" : "NOT met");
  DM1.Database1.close();
  fs::remove_all(folder);
  return 0;
}
