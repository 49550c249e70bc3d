// Writes every page of a document to a PDF file through the one paint path,
// onto the writer's own page canvas. Fonts are embedded as subsets with their
// Unicode maps (pdf_font.h), and every line of text that its glyphs cannot say
// by themselves is marked with the characters it shows (/ActualText), so the
// file's text can be searched and copied as written. The document's outline
// becomes the file's bookmarks.
#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

#include "platform/report/document.h"

namespace report {

// The document information; the document's own (BandSource::info) comes
// first, these fill in what it leaves empty.
struct PdfOptions {
  QString title;
  QString author;
  QString subject;
  QString creator = QStringLiteral("Garma");
  int resolution = 1200;  // device units per inch of the page canvas (texts are shaped at it)
};

// Called on the writing thread after each page, with (pages done, page count);
// false stops the writing (the partial file is removed). May be empty.
using Progress = std::function<bool(int, int)>;

// Writes `document` to `path`. Returns an empty text on success, else why it
// failed (in English, for the log and a window's details; a window shows its
// own sentence): the file could not be made, or the writing was stopped.
QString writePdf(const Document& document, const QString& path, const PdfOptions& options = {},
                 const Progress& progress = {});

// Writes `document` to DEVICE, open for writing (a file, a buffer, standard output);
// the device stays open. Returns an empty text on success, "stopped", or the device's
// reason for a failed write; what was written by then stays in the device.
QString writePdf(const Document& document, QIODevice& device, const PdfOptions& options = {},
                 const Progress& progress = {});

}  // namespace report
