// The print preview of a report: one page at a time, zoom, page navigation,
// printing through the system's print dialog and saving as PDF, all painted by
// Document::paintPage. Texts are Persian; the window is right to left.
//
// Keys (wherever the focus is in the window): PageDown / PageUp next and previous
// page, Home / End first and last, Ctrl+P print, Ctrl+S save as PDF, Ctrl++ and
// Ctrl+- (also + and - on the page) zoom, Escape closes; the toolbar buttons take
// the focus by Tab and name their key in their tooltip. A new page is shown from
// its top. The document's outline stands beside the page (outline_list.h); choosing
// an entry shows its page and place. A note (for example "the logo could not be
// read") shows in a line above the page when set.
//
// The window keeps a reference to the document: keep it alive while the window
// is shown. The dialogs it opens go through `Chooser` so tests never block.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "platform/report/document.h"
#include "platform/report/pdf_writer.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QPushButton;

namespace report {

class OutlineList;
class PageView;

class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  // How the window asks for a file name and a printer; replaced by tests.
  struct Chooser {
    std::function<QString(QWidget*)> pdfPath;          // empty: cancelled
    std::function<bool(QWidget*, QPrinter&)> printer;  // false: cancelled
  };

  PreviewWindow(const Document& document, const QString& title, QWidget* parent = nullptr);

  void setNote(const QString& note);
  QString note() const;
  void setPdfOptions(const PdfOptions& options) { pdfOptions_ = options; }
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

  const Document& document() const { return document_; }
  int page() const { return page_; }
  double zoom() const { return zoom_; }
  void showPage(int page);
  // Shows `page` scrolled to `topMm` from the paper's top (an outline entry's place).
  void showPlace(int page, double topMm);
  void setZoom(double zoom);

  // Saves the whole document as PDF at `path`; returns the failure, or empty.
  QString savePdf(const QString& path);
  // Prints every page on `printer`.
  void print(QPrinter& printer);

  // The page as the window shows it (for tests and screenshots).
  QImage renderedPage() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct ToolButtons {
    QPushButton* print;
    QPushButton* pdf;
    QPushButton* zoomIn;
    QPushButton* zoomOut;
    QPushButton* next;
    QPushButton* previous;
    QPushButton* first;
    QPushButton* last;
    QPushButton* close;
  };
  // The window's shortcuts, and the page's focus at the opening.
  void installKeys(const ToolButtons& buttons);
  void updatePage();
  void askSavePdf();
  void askPrint();

  const Document& document_;
  PdfOptions pdfOptions_;
  Chooser chooser_;
  int page_ = 0;
  int shownPage_ = -1;
  double zoom_ = 1.0;
  QLabel* note_;
  QScrollArea* scroll_;
  PageView* view_;
  QSpinBox* pageBox_;
  QLabel* pageCount_;
  QLabel* zoomText_;
  OutlineList* outline_;
};

}  // namespace report
