// The live themes in the booklet window: group G's colours on its list, boxes, panels,
// rotation choices and resting label buttons; the screen font on its captions, boxes,
// list and choices; the print and print-title fonts in the booklet its preview makes.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include "booklet/ui/booklet_window.h"
#include "platform/db/session.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"
#include "platform/report/ui/preview_window.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "rows/theme_values.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

// Each test gets its own copy of the demo folder and an opened booklet window, so a theme applied
// in one test can't colour the next.
class BookletWindowThemeTest : public ::testing::Test {
 protected:
  // The order of the steps matters: Qt needs its application object before a widget is made, and
  // DM1 has its folder and password before the window is built on it.
  BookletWindowThemeTest() : dir("booklet-theme"), scoped(answers) {
    ui::test::application();
    store::testing::copyDemoFolder(dir.str());
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
    window = std::make_unique<TForm13>(*DM1);
    window->programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
    window->runOpenHooks();
  }
  // The window was built on *DM1, so it goes first. The session, the dialogs override and the
  // folder are destroyed after this body has run.
  ~BookletWindowThemeTest() override {
    window.reset();
    DM1.reset();
  }

  // Members are built in this order whatever the initializer list says: scoped takes answers and
  // DM1 takes session, so each must stay below what it uses.
  store::testing::TempFolder dir;
  ui::RecordingDialogs answers;
  ui::DialogsOverride scoped;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
  std::unique_ptr<TForm13> window;
};

TEST_F(BookletWindowThemeTest, GroupGColoursTheWindowAndNoOtherGroupDoes) {
  using tools::ThemeGroup;
  using tools::ThemeRole;
  tools::ColorTheme theme = tools::defaultColors();
  // Every other group in one colour: none of it may show.
  for (ThemeGroup g : {ThemeGroup::V, ThemeGroup::T, ThemeGroup::J, ThemeGroup::R})
    for (int r = 0; r < 5; ++r) theme.at(g, static_cast<ThemeRole>(r)) = tools::storedColor(1, 2, 3);
  // Five different colours, so a role that lands in another role's place fails a check below.
  theme.at(ThemeGroup::G, ThemeRole::Win) = tools::storedColor(10, 20, 30);
  theme.at(ThemeGroup::G, ThemeRole::Bktext) = tools::storedColor(40, 50, 60);
  theme.at(ThemeGroup::G, ThemeRole::Text) = tools::storedColor(70, 80, 90);
  theme.at(ThemeGroup::G, ThemeRole::Menu) = tools::storedColor(100, 110, 120);
  theme.at(ThemeGroup::G, ThemeRole::TextMenu) = tools::storedColor(130, 140, 150);
  window->applyColors(theme);

  // The same numbers as plain RGB: applyColors has to turn each stored colour back into exactly
  // these.
  const QColor win(10, 20, 30), bktext(40, 50, 60), text(70, 80, 90), menu(100, 110, 120), textMenu(130, 140, 150);
  EXPECT_EQ(window->palette().color(QPalette::Window), win);
  EXPECT_EQ(window->details->palette().color(QPalette::Window), win);
  // The list and the edit boxes differ: the list has the window colour behind its text, the boxes
  // have bktext. Both write in the text colour.
  EXPECT_EQ(window->DBGrid1->palette().color(QPalette::Base), win);
  EXPECT_EQ(window->DBGrid1->palette().color(QPalette::Text), text);
  EXPECT_EQ(window->DBGrid1->horizontalHeader()->palette().color(QPalette::Button), bktext);
  // The cast gives both entries one pointer type, which a braced list in a range-for needs.
  for (QLineEdit* box : {static_cast<QLineEdit*>(window->DE1), window->Edit2}) {
    EXPECT_EQ(box->palette().color(QPalette::Base), bktext);
    EXPECT_EQ(box->palette().color(QPalette::Text), text);
  }
  // The choices take the menu pair of colours, not the window's, so they are checked apart from
  // the panels.
  for (QRadioButton* choice : window->RadioButtons) {
    EXPECT_EQ(choice->palette().color(QPalette::Window), menu);
    EXPECT_EQ(choice->palette().color(QPalette::WindowText), textMenu);
  }
  // applyColors stores the text colour and then puts the whole bar at rest, which is when the
  // buttons show it.
  for (ui::LabelButton* b : {window->Bt1, window->Bt5, window->BtCsv}) EXPECT_EQ(b->textColor(), text);
}

TEST_F(BookletWindowThemeTest, ScreenFontReachesTheWindowAndThePrintFontsItsNextBooklet) {
  // The names are the screen, print and print-title fonts, in that order. The screen font goes to
  // the widgets at once; the other two are only stored for the next booklet.
  window->applyFonts({"Nazli", "Zar", "mitra"});
  // The widgets have different classes, so the list type is spelled out. The class name in the
  // message tells which one failed.
  for (QWidget* w : std::initializer_list<QWidget*>{window->De5, window->DE1, window->Edit2, window->DBGrid1,
                                                    window->RadioButtons[3], window->Bt2})
    EXPECT_EQ(w->font().family(), QStringLiteral("Nazli")) << w->metaObject()->className();
  EXPECT_EQ(window->printFaces().print, QStringLiteral("Zar"));
  EXPECT_EQ(window->printFaces().title, QStringLiteral("mitra"));
  // An empty name keeps what each font had.
  window->applyFonts({"", "", "Titr"});
  // applyFonts tests only the two print names for being empty. The empty screen name is passed on
  // to applyPageFont, so this checks that the page keeps its font there too.
  EXPECT_EQ(window->De5->font().family(), QStringLiteral("Nazli"));
  EXPECT_EQ(window->printFaces().print, QStringLiteral("Zar"));
  EXPECT_EQ(window->printFaces().title, QStringLiteral("Titr"));

  // The rest reads the fonts out of a real PDF with pdffonts. The skip ends the test here, but the
  // checks above have already counted.
  if (report::testing::run("command -v pdffonts").empty()) GTEST_SKIP() << "poppler-utils not installed";
  // The title goes from Titr back to mitra, so the last check can tell whether the booklet uses
  // the newest names.
  window->applyFonts({"", "Zar", "mitra"});
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("booklet.pdf"));
  // The answer is queued before the click, because Bt2Click opens the preview while it runs. The
  // handler writes the previewed document to the PDF; an empty string from writePdf means no
  // error.
  answers.answerNextModal<report::PreviewWindow>(
      [&](report::PreviewWindow& preview) { EXPECT_EQ(report::writePdf(preview.document(), pdf), QString()); });
  window->Bt2Click();
  // Exactly one modal, the preview, must have opened; without it there would be no PDF to read.
  ASSERT_EQ(answers.modals().size(), 1);
  // "Zar" is drawn with Noto Naskh Arabic, "mitra" with Nazli (platform/fonts).
  const std::string fonts = report::testing::pdfFonts(pdf.toStdString());
  EXPECT_NE(fonts.find("NotoNaskhArabic"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Nazli"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find("Titr"), std::string::npos) << fonts;
}

}  // namespace
}  // namespace booklet
