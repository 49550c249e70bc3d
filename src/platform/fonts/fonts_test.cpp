/*
 * Checks on a real Qt font database that the substitution table gives each named face an installed
 * family able to draw the needed characters. The fixture brings up one application without a
 * display and installs the table before each test. The tests then ask Qt what it resolves to, so
 * they depend on the fonts of the machine they run on.
 */
#include "platform/fonts/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>

namespace fonts {
namespace {

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // static.
    static int argc = 1;
    static char name[] = "garma_fonts_tests";
    static char* argv[] = {name, nullptr};
    // A platform chosen in the environment wins; otherwise offscreen lets the tests run without a
    // display. It must be set before the application is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made once for the whole process and never deleted, since SetUp runs again for each test.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    installFontSubstitutes();
  }
};

TEST_F(FontsTest, EveryFaceDrawsWithItsFirstSubstituteWhichIsInstalled) {
  const QStringList installed = QFontDatabase::families();
  for (const FaceSubstitute& entry : faceSubstitutes()) {
    const QString first = entry.substitutes.value(0);
    EXPECT_TRUE(installed.contains(first)) << first.toStdString() << " is missing: run scripts/setup.sh";
    EXPECT_EQ(drawnFamily(entry.face), first) << entry.face.toStdString();
  }
}

TEST_F(FontsTest, FacesMatchWithoutRegardToCase) {
  EXPECT_EQ(drawnFamily("mitra"), drawnFamily("Mitra"));
  EXPECT_EQ(drawnFamily("TRAFFIC"), drawnFamily("Traffic"));
  // The comparisons above would also hold if both spellings fell back to the same default font, so
  // this one pins the actual family.
  EXPECT_EQ(drawnFamily("mitra"), QStringLiteral("Nazli"));
}

// Every Arabic-script character of the tables' code page (Windows-1256) that
// Persian writing uses: whatever Persian text the program stores, its faces
// can draw. (The code page's Urdu letters are left out; Qt falls back to
// another face for them.)
QString persianLettersOfWindows1256() {
  // The Persian yeh U+06CC is absent because the code page has no byte for it; pdx::fromUtf8
  // stores it as U+064A, which is listed.
  static const char16_t kInCodePage[] = {
      0x060C, 0x061B, 0x061F, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B,
      0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639,
      0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x0648, 0x0649, 0x064A, 0x064B, 0x064C,
      0x064D, 0x064E, 0x064F, 0x0650, 0x0651, 0x0652, 0x067E, 0x0686, 0x0698, 0x06A9, 0x06AF};
  QString letters;
  for (char16_t c : kInCodePage) letters += QChar(c);
  return letters;
}

TEST_F(FontsTest, TextFacesDrawEveryLetterTheTablesCanHold) {
  const QString letters = persianLettersOfWindows1256();
  // Catches a code lost from or added to the list by accident.
  ASSERT_EQ(letters.size(), 53);
  for (const char* face : {"Traffic", "B Traffic", "Titr", "Zar", "mitra", "Arial"}) {
    // A raw font is one physical font. Asking it shows what the face itself holds, without the
    // help of the fallback fonts that Qt uses when drawing.
    const QRawFont raw = QRawFont::fromFont(QFont(QString::fromLatin1(face)));
    ASSERT_TRUE(raw.isValid()) << face;
    QStringList missing;
    for (const QChar c : letters) {
      if (!raw.supportsCharacter(c)) missing << QString::number(c.unicode(), 16);
    }
    EXPECT_TRUE(missing.isEmpty()) << face << " (" << raw.familyName().toStdString() << ") lacks U+"
                                   << missing.join(" U+").toStdString();
  }
}

TEST_F(FontsTest, WingdingsGetsTheOpenFolderSign) {
  const QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("Wingdings")));
  ASSERT_TRUE(raw.isValid());
  // The sign lies above U+FFFF and does not fit one QChar, so it is passed as a 32-bit code.
  EXPECT_TRUE(raw.supportsCharacter(0x1F5C1u));
}

TEST_F(FontsTest, InstallingAgainKeepsOneEntryPerFace) {
  installFontSubstitutes();
  installFontSubstitutes();
  // SetUp has already installed the table once, so this is the state after three rounds.
  QStringList zar = QFont::substitutes(QStringLiteral("Zar"));
  // Lower-cased so that the check does not hang on the case in which Qt returns family names; the
  // order still counts.
  for (QString& family : zar) family = family.toLower();
  EXPECT_EQ(zar, (QStringList{"noto naskh arabic", "nazli"}));
}

}  // namespace
}  // namespace fonts
