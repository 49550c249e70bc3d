// The preview is used from the keyboard alone: its keys work from the opening and
// wherever the focus is, the toolbar buttons take the focus, and a new page is shown
// from its top.
#include "platform/report/ui/preview_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "platform/fonts/fonts.h"

namespace report {
namespace {

// Drives a preview window over a five-page document with synthetic key presses and reads back its
// page, zoom, visibility and scroll position. The fixture builds the application first, then the
// source, the document and the window, because each of these needs the one before. Stub choosers
// count the requests for a file name or a printer and answer at once. One QApplication is built on
// the first call and shared by the later fixtures, while page, zoom and counters start anew with
// each test.
QApplication& application() {
  // QApplication keeps referring to argc and argv after its constructor, so both are static and
  // outlive it.
  static int argc = 1;
  static char name[] = "garma_report_ui_tests";
  static char* argv[] = {name, nullptr};
  // The platform is read while the QApplication is constructed, so it has to be set before. A
  // value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* app = new QApplication(argc, argv);
  fonts::installFontSubstitutes();
  return *app;
}

// Five pages of one tall band each.
class FivePages : public BandSource {
 public:
  std::size_t count() const override { return 5; }
  // At this height one band fills a page, which gives the five pages the first test asserts.
  // band() repeats the 250; change both together.
  BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 250, false, false}; }
  Band band(std::size_t i) const override {
    Band b{250, {}};
    Text t;
    t.rect = QRectF(0, 10, 190, 10);
    t.text = QStringLiteral("صفحه %1").arg(i + 1);
    t.font = QFont(QStringLiteral("Traffic"), 12);
    b.elements.push_back(t);
    return b;
  }
  Band pageFooter(int, int) const override { return Band{8, {}}; }
};

class PreviewKeysTest : public ::testing::Test {
 protected:
  PreviewKeysTest() : document(PageSetup{}, source), window(document, QStringLiteral("پيش نمايش")) {
    window.resize(600, 400);  // smaller than a page at 100 %: the page scrolls
    // The stubs stand in the order of Chooser's fields. The first returns a real path, so the save
    // goes through; the second returns false, which counts as cancelled, so nothing is printed.
    window.setChooser({[this](QWidget*) {
                         ++pdfAsked;
                         return folder.filePath(QStringLiteral("out.pdf"));
                       },
                       [this](QWidget*, QPrinter&) {
                         ++printAsked;
                         return false;
                       }});
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
  }
  // A key as the window system delivers it (shortcuts included) to the focused control.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // With no focus, or a focus in another window, the key goes to the preview window itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, static_cast<Qt::Key>(key), modifiers);
  }
  QScrollBar* verticalBar() { return window.findChild<QScrollArea*>()->verticalScrollBar(); }

  // Members are built in this order and destroyed in reverse, so the window, which keeps a
  // reference to the document, goes before it.
  QApplication& app = application();  // before any widget
  FivePages source;
  Document document;
  PreviewWindow window;
  QTemporaryDir folder;
  int pdfAsked = 0;
  int printAsked = 0;
};

TEST_F(PreviewKeysTest, PageKeysWorkFromTheOpeningAndFromThePageNumberBox) {
  ASSERT_EQ(document.pageCount(), 5);
  ASSERT_TRUE(window.isActiveWindow()) << "this platform does not activate windows";
  EXPECT_FALSE(qobject_cast<QSpinBox*>(QApplication::focusWidget())) << "the page, not its number, has the focus";
  press(Qt::Key_PageDown);
  EXPECT_EQ(window.page(), 1);
  press(Qt::Key_End);
  EXPECT_EQ(window.page(), 4);
  press(Qt::Key_PageUp);
  EXPECT_EQ(window.page(), 3);
  press(Qt::Key_Home);
  EXPECT_EQ(window.page(), 0);
  // A spin box takes PageUp and PageDown itself as steps of ten, so moving from page 0 to 1 shows
  // that the window's key came first.
  window.findChild<QSpinBox*>()->setFocus();
  press(Qt::Key_PageDown);
  EXPECT_EQ(window.page(), 1) << "PageDown in the page-number box is the next page, not ten on";
}

TEST_F(PreviewKeysTest, ControlKeysPrintSaveZoomAndEscapeCloses) {
  ASSERT_TRUE(window.isActiveWindow()) << "this platform does not activate windows";
  press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printAsked, 1);
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(pdfAsked, 1);
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("out.pdf"))));
  const double zoom = window.zoom();
  press(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_GT(window.zoom(), zoom);
  // One step out only undoes the step in; the second has to pass below the starting zoom.
  press(Qt::Key_Minus, Qt::ControlModifier);
  press(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_LT(window.zoom(), zoom);
  press(Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(PreviewKeysTest, ToolbarButtonsTakeTheFocusAndNameTheirKeys) {
  int focusable = 0;
  for (QPushButton* b : window.findChildren<QPushButton*>()) {
    EXPECT_NE(b->focusPolicy() & Qt::TabFocus, 0) << b->text().toStdString();
    focusable += (b->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    if (b->text() == QStringLiteral("چاپ")) {
      EXPECT_TRUE(b->toolTip().contains(QStringLiteral("P")));
    }
  }
  // ToolButtons has nine buttons. The count also catches an empty search, which would run the loop
  // above zero times.
  EXPECT_GE(focusable, 9);
}

TEST_F(PreviewKeysTest, ANewPageIsShownFromItsTop) {
  // With nothing to scroll, the bar would stand at 0 anyway and the check after showPage() would
  // prove nothing.
  ASSERT_GT(verticalBar()->maximum(), 0) << "the page is taller than the window";
  verticalBar()->setValue(verticalBar()->maximum());
  window.showPage(2);
  EXPECT_EQ(verticalBar()->value(), 0);
  // From half way, a jump to either end would show.
  verticalBar()->setValue(verticalBar()->maximum() / 2);
  const int kept = verticalBar()->value();
  window.setZoom(window.zoom());
  EXPECT_EQ(verticalBar()->value(), kept) << "a zoom keeps the place";
}

}  // namespace
}  // namespace report
