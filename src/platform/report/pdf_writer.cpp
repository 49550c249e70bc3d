#include "platform/report/pdf_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace report {

namespace {

// Qt's PDF engine spends most of a long report emitting glyphs, one page after
// another; pages are independent, so a long document is written as parts on
// several threads and the parts are joined. Below this many pages a part is not
// worth its thread.
constexpr int kPagesPerPart = 40;

void setUp(QPdfWriter& writer, const Document& document, const PdfOptions& options) {
  const PageSetup& setup = document.setup();
  writer.setPageLayout(QPageLayout(QPageSize(setup.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  writer.setResolution(options.resolution);
  writer.setTitle(options.title);
  writer.setCreator(options.creator);
}

// Qt's PDF engine grows a page's content in a buffer and frees it at the next
// page; with glibc's default thresholds every page then gives the memory back to
// the system and faults it in again, which took half the time of a long PDF and
// serialised the parts' threads on the process's memory map. Keep freed memory
// (a few tens of megabytes) for reuse instead.
void keepFreedMemory() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  });
#endif
}

// Pages [first, end) of `document` into a PDF at `path`. Counts each page in
// `done`; stops early (returning false) once `stop` is set.
bool writePages(const Document& document, const QString& path, const PdfOptions& options, int first, int end,
                std::atomic<int>& done, const std::atomic<bool>& stop) {
  QPdfWriter writer(path);
  setUp(writer, document, options);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  for (int page = first; page < end; ++page) {
    if (stop.load(std::memory_order_relaxed)) break;
    if (page > first) writer.newPage();
    document.paintPage(page, painter);
    done.fetch_add(1, std::memory_order_relaxed);
  }
  painter.end();
  return !stop.load();
}

// Joins the parts, in order, into `path`. Each part keeps its own embedded font
// subsets with their Unicode maps; qpdf copies them with the pages.
QString joinParts(const std::vector<QString>& parts, const QString& path) {
  try {
    std::vector<std::unique_ptr<QPDF>> inputs;
    QPDF out;
    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    for (const QString& part : parts) {
      auto& in = inputs.emplace_back(std::make_unique<QPDF>());
      in->processFile(QFile::encodeName(part).constData());
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*in).getAllPages()) outPages.addPage(page, false);
    }
    // The document information (title, creator) of the first part.
    QPDFObjectHandle info = inputs.front()->getTrailer().getKey("/Info");
    if (info.isDictionary()) out.getTrailer().replaceKey("/Info", out.copyForeignObject(info));
    QPDFWriter writer(out, QFile::encodeName(path).constData());
    writer.setStaticID(false);
    writer.write();
  } catch (const std::exception& e) {
    return QStringLiteral("cannot join the parts of %1: %2").arg(path, QString::fromLocal8Bit(e.what()));
  }
  return {};
}

}  // namespace

QString writePdf(const Document& document, const QString& path, const PdfOptions& options, const Progress& progress) {
  {
    // QPdfWriter reports nothing when the file cannot be made: try it first.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write %1: %2").arg(path, probe.errorString());
  }
  keepFreedMemory();
  const int pages = document.pageCount();
  const int threads = std::clamp(std::min(QThread::idealThreadCount(), pages / kPagesPerPart), 1, 64);
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
  bool stopped = false;
  QString failure;

  if (threads == 1) {
    // One part: straight into the file, progress after each page.
    QPdfWriter writer(path);
    setUp(writer, document, options);
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("cannot write %1").arg(path);
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      document.paintPage(page, painter);
      if (progress && !progress(page + 1, pages)) {
        stopped = true;
        break;
      }
    }
    painter.end();
  } else {
    // Parts of nearly equal page counts, each on its own thread; this thread
    // reports progress and passes a stop on to the parts.
    std::vector<QString> parts;
    std::vector<std::thread> workers;
    std::vector<char> ok(static_cast<std::size_t>(threads), 0);
    for (int k = 0; k < threads; ++k) parts.push_back(QStringLiteral("%1.part%2").arg(path).arg(k));
    std::atomic<int> exited{0};
    for (int k = 0; k < threads; ++k)
      workers.emplace_back([&, k] {
        const int first = static_cast<int>(static_cast<long long>(pages) * k / threads);
        const int end = static_cast<int>(static_cast<long long>(pages) * (k + 1) / threads);
        const std::size_t i = static_cast<std::size_t>(k);
        ok[i] = writePages(document, parts[i], options, first, end, done, stop);
        exited.fetch_add(1);
      });
    int reported = 0;
    while (exited.load() < threads && !stopped) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const int now = done.load();
      if (progress && now > reported) {
        reported = now;
        if (!progress(now, pages)) stopped = true;
      }
    }
    if (stopped) stop = true;
    for (std::thread& w : workers) w.join();
    if (!stopped && std::any_of(ok.begin(), ok.end(), [](char c) { return !c; }))
      failure = QStringLiteral("cannot write %1").arg(path);
    if (!stopped && failure.isEmpty()) {
      if (progress && reported < pages && !progress(pages, pages)) stopped = true;
    }
    if (!stopped && failure.isEmpty()) failure = joinParts(parts, path);
    for (const QString& part : parts) QFile::remove(part);
  }
  if (stopped) {
    QFile::remove(path);
    return QStringLiteral("stopped");
  }
  if (!failure.isEmpty()) {
    QFile::remove(path);
    return failure;
  }
  if (QFileInfo(path).size() == 0) return QStringLiteral("cannot write %1").arg(path);
  return {};
}

}  // namespace report
