/*
 * Shows one page of a document at a time, with buttons, keys, a page box and the outline to move
 * through it, and saves or prints the whole. Each way to another page ends in showPage, which sets
 * page_ and calls updatePage; setZoom does the same for zoom_. updatePage has PageView render the
 * page, then brings the scroll position, page box and zoom text in line. Saving and printing draw
 * from the document again, not from the image on screen, so the zoom does not affect them.
 */
#include "platform/report/ui/preview_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/report/ui/outline_list.h"

namespace report {

// The page, rendered at the window's zoom into an image whose resolution
// carries the zoom (96 dots per inch at 100 %).
class PageView : public QWidget {
 public:
  PageView(const Document& document, QWidget* parent) : QWidget(parent), document_(document) {}

  // Renders the page once into image_, sized from the paper and the zoom. An A4 page of 210 x 297
  // mm at zoom 1 gives 794 x 1123 pixels. The dots per metre must be set before the painter
  // starts, since the painter takes its resolution from the image. The two extra pixels of the
  // widget leave a border of one pixel on each side.
  void show(int page, double zoom) {
    const QSizeF mm = document_.setup().sizeMm;
    const double dpi = 96 * zoom;
    image_ = QImage(QSize(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
    image_.setDotsPerMeterX(qRound(dpi / 0.0254));
    image_.setDotsPerMeterY(qRound(dpi / 0.0254));
    image_.fill(Qt::white);
    QPainter p(&image_);
    document_.paintPage(page, p);
    p.end();
    setFixedSize(image_.size() + QSize(2, 2));
    update();
  }
  const QImage& image() const { return image_; }

 protected:
  // Only copies the finished image, so scrolling and uncovering do not paint the document's page
  // again.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::darkGray);
    p.drawImage(1, 1, image_);
  }

 private:
  const Document& document_;
  QImage image_;
};

namespace {

QString defaultPdfPath(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("ذخيره به صورت PDF"), QString(),
                                      QStringLiteral("PDF (*.pdf)"));
}

// The dialog writes the user's choices into `printer` itself, which the caller then prints to.
bool defaultPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("چاپ"));
  return dialog.exec() == QDialog::Accepted;
}

QPushButton* button(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  // Tab reaches it and Space presses it; a click leaves the focus on the page.
  b->setFocusPolicy(Qt::TabFocus);
  // A push button in a dialog is an auto-default one unless told otherwise, and Enter, for example
  // in the page box, could then press it.
  b->setAutoDefault(false);
  return b;
}

constexpr double kZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

}  // namespace

PreviewWindow::PreviewWindow(const Document& document, const QString& title, QWidget* parent)
    : QDialog(parent), document_(document), chooser_{defaultPdfPath, defaultPrinter} {
  setWindowTitle(title);
  setLayoutDirection(Qt::RightToLeft);
  resize(900, 1000);

  auto* bar = new QHBoxLayout;
  auto* first = button(QStringLiteral("صفحه اول"), this);
  auto* previous = button(QStringLiteral("صفحه قبل"), this);
  pageBox_ = new QSpinBox(this);
  pageBox_->setRange(1, std::max(1, document.pageCount()));
  pageCount_ = new QLabel(QStringLiteral("از %1").arg(document.pageCount()), this);
  auto* next = button(QStringLiteral("صفحه بعد"), this);
  auto* last = button(QStringLiteral("صفحه آخر"), this);
  auto* zoomIn = button(QStringLiteral("بزرگ نمايي"), this);
  auto* zoomOut = button(QStringLiteral("كوچك نمايي"), this);
  zoomText_ = new QLabel(this);
  auto* print = button(QStringLiteral("چاپ"), this);
  auto* pdf = button(QStringLiteral("ذخيره PDF"), this);
  auto* close = button(QStringLiteral("بستن"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{first, previous, pageBox_, pageCount_, next, last, zoomIn, zoomOut,
                                                    zoomText_, print, pdf, close})
    bar->addWidget(w);
  bar->addStretch();

  note_ = new QLabel(this);
  note_->setStyleSheet(QStringLiteral("color: #a00000;"));
  note_->hide();

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView(document, scroll_);
  scroll_->setWidget(view_);

  // The document's outline at the right (the window is right to left), beside the page.
  outline_ = new OutlineList(document, this);
  auto* body = new QHBoxLayout;
  body->addWidget(outline_);
  body->addWidget(scroll_, 1);
  connect(outline_, &OutlineList::entryChosen, this, &PreviewWindow::showPlace);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(note_);
  layout->addLayout(body, 1);

  connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
  connect(previous, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(last, &QPushButton::clicked, this, [this] { showPage(document_.pageCount() - 1); });
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
  connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
  connect(print, &QPushButton::clicked, this, &PreviewWindow::askPrint);
  connect(pdf, &QPushButton::clicked, this, &PreviewWindow::askSavePdf);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // The buttons are passed by position and share one type: a changed order would still compile,
  // but tooltips would name the wrong keys.
  installKeys({print, pdf, zoomIn, zoomOut, next, previous, first, last, close});
  // Comes last because it uses the view, scroll area, page box and zoom text made above.
  updatePage();
}

void PreviewWindow::installKeys(const ToolButtons& buttons) {
  // The window's keys work wherever the focus is, the page-number box included (its
  // own PageUp/PageDown would step the number by ten). The page has the focus at
  // first, so the keys work from the opening.
  struct Key {
    QKeySequence sequence;
    // Null for a second key of the same action, so that the tooltip keeps naming the first: Ctrl+=
    // zooms in as Ctrl++ does, but only the latter is shown.
    QPushButton* button;
    std::function<void()> run;
  };
  const std::vector<Key> keys = {
      {QKeySequence(Qt::Key_PageDown), buttons.next, [this] { showPage(page_ + 1); }},
      {QKeySequence(Qt::Key_PageUp), buttons.previous, [this] { showPage(page_ - 1); }},
      {QKeySequence(Qt::Key_Home), buttons.first, [this] { showPage(0); }},
      {QKeySequence(Qt::Key_End), buttons.last, [this] { showPage(document_.pageCount() - 1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_P), buttons.print, [this] { askPrint(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_S), buttons.pdf, [this] { askSavePdf(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), buttons.zoomIn, [this] { setZoom(zoom_ * 1.25); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), nullptr, [this] { setZoom(zoom_ * 1.25); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), buttons.zoomOut, [this] { setZoom(zoom_ / 1.25); }},
      {QKeySequence(Qt::Key_Escape), buttons.close, [this] { reject(); }},
  };
  for (const Key& key : keys) {
    auto* shortcut = new QShortcut(key.sequence, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, key.run);
    // The caption's tooltip names the key.
    if (key.button)
      key.button->setToolTip(key.button->text() + QStringLiteral(" (") +
                             key.sequence.toString(QKeySequence::NativeText) + QStringLiteral(")"));
  }
  scroll_->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(scroll_);
  scroll_->setFocus();
}

void PreviewWindow::setNote(const QString& note) {
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
}

QString PreviewWindow::note() const { return note_->text(); }

// Callers may pass page_ - 1 or page_ + 1 unchecked, as the clamp holds them at the first and last
// page. The inner max keeps the upper bound from falling below 0 for a document without pages,
// which std::clamp does not allow. The current page is drawn again only while no image exists yet.
void PreviewWindow::showPage(int page) {
  page = std::clamp(page, 0, std::max(0, document_.pageCount() - 1));
  if (page == page_ && !view_->image().isNull()) return;
  page_ = page;
  updatePage();
}

void PreviewWindow::showPlace(int page, double topMm) {
  // Must come before the scrolling, since a change of page moves the view to the top. A place 110
  // mm down at zoom 1 then scrolls to pixel 416.
  showPage(page);
  // 96 dots per inch at 100 %, as the page is rendered.
  scroll_->verticalScrollBar()->setValue(qRound(topMm / 25.4 * 96 * zoom_));
}

// The ends of kZoomSteps are the limits: zooming in from 3.0 asks for 3.75 and stays at 3.0, and
// zooming out from there gives 2.4.
void PreviewWindow::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
  updatePage();
}

void PreviewWindow::updatePage() {
  // showPage has already changed page_ by now, so shownPage_ remembers which page was last drawn
  // and tells a page change from a zoom.
  const bool newPage = page_ != shownPage_;
  shownPage_ = page_;
  view_->show(page_, zoom_);
  // A new page is read from its top (a zoom keeps the place).
  if (newPage) scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->minimum());
  // Keeps setValue from sending valueChanged back into showPage while the box is only following
  // page_.
  const QSignalBlocker block(pageBox_);
  pageBox_->setValue(page_ + 1);
  zoomText_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
}

QImage PreviewWindow::renderedPage() const { return view_->image(); }

QString PreviewWindow::savePdf(const QString& path) { return writePdf(document_, path, pdfOptions_); }

void PreviewWindow::print(QPrinter& printer) {
  // Puts the origin at the paper's corner instead of the printable area's.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The printer counts pages from 1 and gives 0 when no range is set, which here means the whole
  // document. A range of 3 to 5 in a document of 4 pages becomes the indexes 2 to 3.
  const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
  const int to =
      printer.toPage() > 0 ? std::min(printer.toPage(), document_.pageCount()) - 1 : document_.pageCount() - 1;
  for (int page = from; page <= to; ++page) {
    // Beginning the painter already opened the first sheet, so a new one is asked for only between
    // pages.
    if (page > from) printer.newPage();
    document_.paintPage(page, painter);
  }
  painter.end();
}

void PreviewWindow::askSavePdf() {
  // An empty path means the user cancelled, and a chooser without a function counts as the same;
  // the note is then left as it was.
  const QString path = chooser_.pdfPath ? chooser_.pdfPath(this) : QString();
  if (path.isEmpty()) return;
  const QString failure = savePdf(path);
  // Success clears the note of an earlier failure.
  setNote(failure.isEmpty() ? QString() : QStringLiteral("فايل PDF ساخته نشد: ") + path);
}

void PreviewWindow::askPrint() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(document_.setup().sizeMm, QPageSize::Millimeter));
  // Offers the full range as the dialog's starting choice; print reads back whatever the chooser
  // leaves.
  printer.setFromTo(1, document_.pageCount());
  if (chooser_.printer && chooser_.printer(this, printer)) print(printer);
}

// Handles keys that reach the window as ordinary events, such as the page keys OutlineList
// ignores. Plus and Minus without Ctrl have no shortcut in installKeys and zoom from here.
void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      showPage(page_ + 1);
      return;
    case Qt::Key_PageUp:
      showPage(page_ - 1);
      return;
    case Qt::Key_Home:
      showPage(0);
      return;
    case Qt::Key_End:
      showPage(document_.pageCount() - 1);
      return;
    case Qt::Key_Plus:
      setZoom(zoom_ * 1.25);
      return;
    case Qt::Key_Minus:
      setZoom(zoom_ / 1.25);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace report
