#include "platform/report/pdf_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

QString writePdf(const Document& document, const QString& path, const PdfOptions& options, const Progress& progress) {
  {
    // QPdfWriter reports nothing when the file cannot be made: try it first.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write %1: %2").arg(path, probe.errorString());
  }
  bool stopped = false;
  {
    QPdfWriter writer(path);
    const PageSetup& setup = document.setup();
    writer.setPageLayout(QPageLayout(QPageSize(setup.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setResolution(options.resolution);
    writer.setTitle(options.title);
    writer.setCreator(options.creator);
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("cannot write %1").arg(path);
    for (int page = 0; page < document.pageCount(); ++page) {
      if (page > 0) writer.newPage();
      document.paintPage(page, painter);
      if (progress && !progress(page + 1, document.pageCount())) {
        stopped = true;
        break;
      }
    }
    painter.end();
  }
  if (stopped) {
    QFile::remove(path);
    return QStringLiteral("stopped");
  }
  if (QFileInfo(path).size() == 0) return QStringLiteral("cannot write %1").arg(path);
  return {};
}

}  // namespace report
