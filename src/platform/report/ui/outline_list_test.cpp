// The preview's outline: the report's entries as a tree beside the page, each
// taking the preview to its page.
#include "platform/report/ui/outline_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "platform/report/ui/preview_window.h"

namespace report {
namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "garma_report_ui_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: a QApplication torn down among the static objects at exit crashes.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A title, then two floors of two spaces each, a band of 100 mm each: two bands
// to a page.
class Floors : public BandSource {
 public:
  std::size_t count() const override { return 7; }
  BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 100, false, false}; }
  Band band(std::size_t) const override { return {100, {}}; }
  Band pageFooter(int, int) const override { return {}; }
  std::vector<OutlineEntry> outline(std::size_t i) const override {
    switch (i) {
      case 0:
        return {{0, QStringLiteral("عنوان")}};
      case 1:
        return {{0, QStringLiteral("طبقه همكف")}, {1, QStringLiteral("اطاق")}};
      case 2:
        return {{1, QStringLiteral("آشپزخانه")}};
      case 3:
        return {{0, QStringLiteral("طبقه يك")}, {1, QStringLiteral("سالن")}};
      case 5:
        return {{1, QStringLiteral("انبار")}};
      default:
        return {};
    }
  }
};

TEST(OutlineList, EntriesNestUnderTheLastEntryOfALowerLevelAndLeadToTheirPlace) {
  application();
  Floors source;
  const Document doc(PageSetup{}, source);
  ASSERT_EQ(doc.pageCount(), 4);
  ASSERT_EQ(doc.outline().size(), 7u);
  EXPECT_EQ(doc.outline()[6].page, 2) << "band 5 is on page 3";
  EXPECT_DOUBLE_EQ(doc.outline()[6].topMm, 110) << "the second band of its page, under the top margin";

  OutlineList list(doc);
  ASSERT_EQ(list.topLevelItemCount(), 3);
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("عنوان"));
  QTreeWidgetItem* ground = list.topLevelItem(1);
  ASSERT_EQ(ground->childCount(), 2);
  EXPECT_EQ(ground->child(1)->text(0), QStringLiteral("آشپزخانه"));
  QTreeWidgetItem* first = list.topLevelItem(2);
  ASSERT_EQ(first->childCount(), 2);
  EXPECT_EQ(first->child(1)->text(0), QStringLiteral("انبار"));

  PreviewWindow preview(doc, QStringLiteral("پيش نمايش"));
  auto* side = preview.findChild<OutlineList*>();
  ASSERT_NE(side, nullptr);
  const QTreeWidgetItem* store = side->topLevelItem(2)->child(1);
  emit side->itemClicked(const_cast<QTreeWidgetItem*>(store), 0);
  EXPECT_EQ(preview.page(), 2) << "the page of the chosen space";
  emit side->itemClicked(side->topLevelItem(0), 0);
  EXPECT_EQ(preview.page(), 0);
  // The page keys turn the pages even while the list has the focus.
  QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(side, &pageDown);
  EXPECT_EQ(preview.page(), 1);
}

TEST(OutlineList, ADocumentWithoutOutlineShowsNoList) {
  application();
  class Bare : public BandSource {
   public:
    std::size_t count() const override { return 1; }
    BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 10, false, false}; }
    Band band(std::size_t) const override { return {10, {}}; }
    Band pageFooter(int, int) const override { return {}; }
  } bare;
  const Document doc(PageSetup{}, bare);
  PreviewWindow preview(doc, QStringLiteral("پيش نمايش"));
  preview.show();
  auto* side = preview.findChild<OutlineList*>();
  ASSERT_NE(side, nullptr);
  EXPECT_FALSE(side->isVisible());
}

}  // namespace
}  // namespace report
