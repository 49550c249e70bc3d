/*
 * Checks text conversion in both directions against known byte and character pairs, then the
 * choice of a table's code page and the letters, codes and sizes of field types. The round trip
 * over a whole page shows that the two directions agree, and the tests after it pin single
 * characters to their bytes. The tests share no state, so they can run in any order.
 */
#include "platform/pdx/codepage.h"

#include <gtest/gtest.h>

#include "platform/pdx/error.h"
#include "platform/pdx/value.h"

namespace pdx {
namespace {

std::string allBytes() {
  std::string s;
  for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  for (int cp : {1256, 1252, 850, 437}) {
    SCOPED_TRACE(cp);
    std::string bytes = allBytes();
    std::string text = toUtf8(bytes, cp);
    EXPECT_EQ(fromUtf8(text, cp), bytes);
  }
}

TEST(CodePage, Windows1256PersianLetters) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  // Each pair is checked in both directions, so only characters with a byte of their own belong
  // here; a look-alike such as U+06CC would come back as U+064A and fail.
  const Case cases[] = {
      {0x9D, "\u200C"},                                                      // zero-width non-joiner
      {0x81, "پ"},      {0x8D, "چ"}, {0x8E, "ژ"}, {0x90, "گ"}, {0x98, "ک"},  // Persian keheh U+06A9
      {0xDF, "ك"},                                                           // Arabic kaf U+0643
      {0xED, "ي"},                                                           // Arabic yeh U+064A
      {0xC7, "ا"},
  };
  for (const Case& c : cases) {
    std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(toUtf8(byte, 1256), c.utf8) << std::hex << int(c.byte);
    EXPECT_EQ(fromUtf8(c.utf8, 1256), byte);
  }
  EXPECT_EQ(toUtf8("\xCA\xE5\xD1\xC7\xE4", 1256), "تهران");
  EXPECT_EQ(fromUtf8("مي\u200Cخواهيد", 1256), "\xE3\xED\x9D\xCE\xE6\xC7\xE5\xED\xCF");
}

TEST(CodePage, Windows1256WritesPersianKeyboardLettersAsTheirLookAlikes) {
  struct Case {
    const char* typed;
    const char* stored;
    const char* why;
  };
  const Case cases[] = {
      {"\u06CC", "\xED", "Persian yeh as Arabic yeh"},
      {"مجتمع مسکونی", "\xE3\xCC\xCA\xE3\xDA \xE3\xD3\x98\xE6\xE4\xED", "keheh has its own byte"},
      {"۰۱۲۳۴۵۶۷۸۹", "0123456789", "Persian digits"},
      {"٠١٢٣٤٥٦٧٨٩", "0123456789", "Arabic-Indic digits"},
      {"\u0649", "\xEC", "alef maksura has its own byte"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fromUtf8(c.typed, 1256), c.stored) << c.why;
  }
  // The typed U+06CC is stored as 0xED and reads back as U+064A, so the text differs from what
  // went in.
  EXPECT_EQ(toUtf8(fromUtf8("شیراز", 1256), 1256), "شيراز");
  // Only 1256 has the look-alikes; the other pages still refuse the letter.
  EXPECT_THROW(fromUtf8("ی", 1252), Error);
}

TEST(CodePage, LatinAndDosPages) {
  EXPECT_EQ(toUtf8("\xE9", 1252), "é");
  EXPECT_EQ(toUtf8("\x80", 1252), "€");
  EXPECT_EQ(toUtf8("\x81", 1252), "\u0081");  // undefined in 1252: the C1 control
  EXPECT_EQ(toUtf8("\x82", 850), "é");
  // Byte 0xD5 is a letter in 850 and a box-drawing character in 437, so these two checks tell the
  // DOS pages apart.
  EXPECT_EQ(toUtf8("\xD5", 850), "ı");
  EXPECT_EQ(toUtf8("\xD5", 437), "╒");
  EXPECT_EQ(toUtf8("\xE1", 437), "ß");
}

TEST(CodePage, MissingCharacterIsNamed) {
  try {
    fromUtf8("abc ك", 1252);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
    EXPECT_NE(std::string(e.what()).find("U+0643"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("1252"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fromUtf8("€", 1256), "\x80");
}

TEST(CodePage, MissingCharacterAndBadUtf8Throw) {
  // In order: a byte UTF-8 never uses, a two-byte sequence without its second byte, a three-byte
  // one cut after two, an overlong NUL, the surrogate U+D800, and a valid character that 1256
  // lacks.
  const char* bad[] = {"\xFF", "\xC3", "\xE2\x82", "\xC0\x80", "\xED\xA0\x80", "😀"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      fromUtf8(text, 1256);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
    }
  }
}

TEST(CodePage, OtherPagesGoThroughIconv) {
  // ASSERT_TRUE ends the test here when 936 cannot be converted, since the conversions below would
  // then throw.
  ASSERT_TRUE(codePageSupported(936));
  EXPECT_EQ(toUtf8("\xD6\xD0", 936), "中");
  EXPECT_EQ(fromUtf8("中", 936), "\xD6\xD0");
  EXPECT_THROW(fromUtf8("ك", 852), Error);
  EXPECT_EQ(toUtf8("\xEB\xF8\xBE\xF4", 1051), "Š½ƒ¶");  // HP Roman-8
  EXPECT_FALSE(codePageSupported(4242));
  try {
    toUtf8("x", 4242);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Unsupported);
  }
}

TEST(CodePage, TableCodePageFromHeaderOrDriver) {
  struct Case {
    int header, sortByte;
    const char* id;
    int expected;
  };
  // An ID counts before the sort byte: 0x4C is also the byte of the 1252 driver, yet with ANHEBREW
  // it gives 1255. With an empty ID the byte decides, so 0x54 gives 850. The two BLROM800 rows
  // differ only in letter case and must give the same page.
  const Case cases[] = {
      {1256, 0x62, "ANSIINTL", 1256},  // the word wins
      {0, 0x3F, "BLWINAR0", 1256},
      {0, 0x00, "", 437},  // v3 'ascii'
      {0, 0x54, "", 850},
      {0, 0x4C, "ANHEBREW", 1255},
      {0, 0x14, "BLROM800", 1051},
      {0, 0x14, "blrom800", 1051},
      {0, 0x99, "", 437},  // unknown: DOS default
  };
  for (const Case& c : cases) EXPECT_EQ(tableCodePage(c.header, c.sortByte, c.id), c.expected) << c.id;
}

TEST(FieldTypes, LettersCodesAndSizes) {
  const std::pair<FieldType, char> letters[] = {
      {FieldType::Alpha, 'A'},  {FieldType::Date, 'D'},      {FieldType::Short, 'S'},   {FieldType::Long, 'I'},
      {FieldType::Money, '$'},  {FieldType::Number, 'N'},    {FieldType::Logical, 'L'}, {FieldType::Memo, 'M'},
      {FieldType::Binary, 'B'}, {FieldType::FmtMemo, 'F'},   {FieldType::Ole, 'O'},     {FieldType::Graphic, 'G'},
      {FieldType::Time, 'T'},   {FieldType::Timestamp, '@'}, {FieldType::AutoInc, '+'}, {FieldType::Bcd, '#'},
      {FieldType::Bytes, 'Y'}};
  // Letter and code must both lead back to the type they came from; the enum's own value serves as
  // the code.
  for (auto [type, letter] : letters) {
    EXPECT_EQ(typeLetter(type), letter);
    EXPECT_EQ(typeFromLetter(letter), type);
    EXPECT_EQ(typeFromCode(static_cast<std::uint8_t>(type)), type);
  }
  EXPECT_EQ(typeFromLetter('a'), FieldType::Alpha);
  EXPECT_FALSE(typeFromLetter('Q'));
  EXPECT_FALSE(typeFromCode(0x07));
  EXPECT_FALSE(typeFromCode(0x19));
  // The declared size is not always the byte count: a BCD field declared 2 takes 17 bytes, and a
  // Short declared 0 takes 2.
  EXPECT_EQ(storedSize({"x", FieldType::Bcd, 2}), 17);
  EXPECT_EQ(storedSize({"x", FieldType::Alpha, 20}), 20);
  EXPECT_EQ(storedSize({"x", FieldType::Memo, 11}), 11);
  EXPECT_EQ(storedSize({"x", FieldType::Timestamp, 8}), 8);
  EXPECT_EQ(storedSize({"x", FieldType::Short, 0}), 2);
  EXPECT_TRUE(isBlob(FieldType::Graphic));
  EXPECT_FALSE(isBlob(FieldType::Bytes));
  EXPECT_TRUE(hasDeclaredSize(FieldType::Bcd));
  EXPECT_FALSE(hasDeclaredSize(FieldType::Long));
}

}  // namespace
}  // namespace pdx
