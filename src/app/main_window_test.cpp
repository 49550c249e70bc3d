#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <filesystem>
#include <optional>

#include "app/app_test_support.h"
#include "platform/sys/launcher.h"
#include "platform/ui/handler.h"
#include "store/data_module.h"

namespace app {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    createWindows(place.program());
    use.emplace(answers);
  }
  TForm1& form1() { return *place.program().Form1; }

  test::ShellPlace place;
  ui::RecordingDialogs answers;
  std::optional<ui::DialogsOverride> use;
};

TEST_F(MainWindowTest, WindowsAreCreatedOnceWithTheDataModuleUntouched) {
  Program& p = place.program();
  for (ui::Form* w : std::initializer_list<ui::Form*>{p.Form1, p.Form2, p.Form3, p.Form4, p.Form5, p.ModifyAliaz,
                                                      p.Sokhan, p.FormHelp, p.DarBareMa}) {
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
  }
  ASSERT_TRUE(p.DM1);
  EXPECT_FALSE(p.DM1->Database1.isOpen());
  EXPECT_TRUE(p.DM1->Database1.directory().empty());
}

TEST_F(MainWindowTest, ShapeAndPlace) {
  EXPECT_EQ(form1().size(), QSize(637, 644));
  EXPECT_EQ(form1().minimumSize(), form1().maximumSize());
  // Asked for at (157, -1); kept inside the screen's available area, caption included.
  const QRect area = form1().screen()->availableGeometry();
  EXPECT_EQ(form1().pos(), ui::insideArea(QRect(QPoint(157, -1), form1().frameGeometry().size()), area));
  EXPECT_GE(form1().pos().y(), area.top());
  EXPECT_TRUE(form1().keyPreview());
}

TEST_F(MainWindowTest, EscapeAndClosingEndTheProgram) {
  form1().runOpenHooks();
  ASSERT_EQ(place.ends(), 0);
  ui::test::pressKey(&form1(), Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_EQ(place.ends(), 1);
  EXPECT_TRUE(answers.calls().empty()) << "no confirmation";
  form1().runOpenHooks();
  form1().close();
  EXPECT_EQ(place.ends(), 2);
}

// The title-bar button (a close from the window system) asks as "خروج" does, in the exit
// mode whatever mode the confirmation was left in; "خير" keeps the program, "بلي" ends it.
TEST_F(MainWindowTest, TheTitleBarButtonAsksAndOnlyYesEnds) {
  Program& p = place.program();
  form1().show();
  // The window system's close comes as a spontaneous close event.
  const auto closeFromWindowSystem = [this] {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(&form1(), &close);  // sendEvent would clear the mark
  };
  p.Form3->Mode = QStringLiteral("Delete");
  p.Form3->Label2->setText(shell::TForm3::kDeleteQuestion);
  QString asked;
  answers.answerNextModal<shell::TForm3>([&asked](shell::TForm3& w) {
    asked = w.Label2->text();
    w.Button2Click();
  });
  closeFromWindowSystem();
  EXPECT_EQ(asked, shell::TForm3::kExitQuestion);
  EXPECT_EQ(place.ends(), 0);
  EXPECT_TRUE(form1().isVisible()) << "خير keeps the program";

  answers.answerNextModal<shell::TForm3>([](shell::TForm3& w) { w.Button1Click(); });
  closeFromWindowSystem();
  EXPECT_EQ(place.ends(), 1);
  EXPECT_FALSE(form1().isVisible());
  EXPECT_EQ(answers.modals().size(), 2);
}

TEST_F(MainWindowTest, AReadOnlyDataFolderIsMarkedInTheCaptionAndToldOnce) {
  namespace fs = std::filesystem;
  const fs::path folder = (place.executableFolder() + QStringLiteral("DataBase")).toStdString();
  const QString plain = QStringLiteral("گرما");
  const QString notice = QString::fromUtf8(store::kReadOnlyFolderNotice);
  form1().FormActivate();
  EXPECT_EQ(form1().windowTitle(), plain);
  constexpr auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(folder, writeBits, fs::perm_options::remove);  // as on read-only media
  form1().FormActivate();
  const QString marked = form1().windowTitle();
  form1().FormActivate();  // a window closed over it: not told again
  const bool readOnly = place.program().DM1->Database1.readOnly();
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(marked, plain + QString::fromUtf8(store::kReadOnlyCaptionMark));
  EXPECT_EQ(answers.messages().count(notice), 1);
  form1().FormActivate();
  EXPECT_EQ(form1().windowTitle(), plain);
}

TEST_F(MainWindowTest, LauncherErrorTextAndWaiting) {
  const QString missing = place.path("no such folder/Vidiv.exe");
  try {
    form1().ExecuteProgram(missing, true);
    FAIL() << "started a missing program";
  } catch (const sys::LaunchError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "Failed to excecute program" + missing + ".Error cod 2");
    EXPECT_EQ(e.code(), 2);
  }
  // Inside a handler the error box shows it and the handler stops there.
  bool after = false;
  ui::guard([&] {
    form1().ExecuteProgram(missing, true);
    after = true;
  });
  EXPECT_FALSE(after);
  EXPECT_EQ(answers.errors(), QStringList{"Failed to excecute program" + missing + ".Error cod 2"});

  // A program waited for gives its exit code, also from a long path.
  const QString folder = place.path(QString(60, QLatin1Char('d')) + "/" + QString(40, QLatin1Char('e')));
  sys::makeFolder(folder);
  const QString program = folder + "/calc";
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nexit 7\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_GT(program.size(), 80);
  EXPECT_EQ(form1().ExecuteProgram(program, true), 7);
}

}  // namespace
}  // namespace app
