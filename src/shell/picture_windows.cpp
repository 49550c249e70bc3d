#include "shell/picture_windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "shell/pictures.h"
#include "shell/scroll_rules.h"

namespace shell {

namespace {

// The picture's width, as designed.
constexpr int kPictureWidth = 703;

}  // namespace

PictureWindow::PictureWindow(const QString& objectName, const QString& caption, int width, int height,
                             const QString& picture) {
  setObjectName(objectName);
  setWindowTitle(caption);
  setBorder(Border::ToolWindow);
  setFixedClientSize(width, height);
  setKeyPreview(true);
  setLayoutDirection(Qt::RightToLeft);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setGeometry(0, 0, width, height);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The keys are the window's (on release), not the scroll box's.
  ScrollBox1->setFocusPolicy(Qt::NoFocus);
  QPalette back = ScrollBox1->palette();
  back.setColor(QPalette::Window, QColor(252, 247, 235));  // the pictures' paper
  ScrollBox1->setPalette(back);

  // The picture is as tall as the scroll range needs: the visible height plus
  // the last position.
  const int visible = height;
  const int pictureHeight = visible + kPictureScrollMaximum;
  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(kPictureWidth, pictureHeight);
  picture_ = picture;
  // Drawn when first shown (or asked for): two tall pictures would hold up the start.
  ScrollBox1->setWidget(Image1);
  ScrollBox1->verticalScrollBar()->setRange(0, kPictureScrollMaximum);
}

void PictureWindow::drawPicture() {
  Image1->setPixmap(drawPagePicture(picture_, kPictureWidth, Image1->height(), devicePixelRatioF()));
}

QPixmap PictureWindow::picture() {
  if (Image1->pixmap().isNull()) drawPicture();
  return Image1->pixmap();
}

void PictureWindow::showEvent(QShowEvent* event) {
  // Drawn the first time, and again when the screen it opens on has another pixel
  // density than the one it was drawn for.
  if (Image1->pixmap().isNull() || Image1->pixmap().devicePixelRatio() != devicePixelRatioF()) drawPicture();
  ui::Form::showEvent(event);
}

int PictureWindow::scrollPosition() const { return ScrollBox1->verticalScrollBar()->value(); }

void PictureWindow::setScrollPosition(int position) { ScrollBox1->verticalScrollBar()->setValue(position); }

int PictureWindow::scrollMaximum() const { return ScrollBox1->verticalScrollBar()->maximum(); }

bool PictureWindow::formKeyUp(QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape) {
    close();
    return true;
  }
  const auto key = scrollKey(event.key());
  if (!key) return false;
  if (auto target = pictureScrollTarget(*key, scrollPosition())) setScrollPosition(*target);
  return true;
}

TSokhan::TSokhan()
    : PictureWindow(QStringLiteral("Sokhan"), QStringLiteral("سخني با كاربر"), 742, 614, QStringLiteral("sokhan")) {}

void TSokhan::FormActivate() { setScrollPosition(0); }

TDarBareMa::TDarBareMa()
    : PictureWindow(QStringLiteral("DarBareMa"), QStringLiteral("در باره ما"), 737, 588, QStringLiteral("darbarema")) {}

}  // namespace shell
