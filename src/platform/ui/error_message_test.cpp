/*
 * Checks errorMessage() against exact Persian sentences and the English details, mostly through
 * tables of cases run in a loop. The fixture installs naming hooks before each of its tests and
 * clears them afterwards, because they are shared by the whole process. Engine and data layer
 * errors are built by hand, while the number errors come from running the real readers. The last
 * test stands outside the fixture to see the stored names.
 */
#include "platform/ui/error_message.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/number_parse.h"
#include "platform/db/error.h"
#include "platform/pdx/error.h"

namespace ui {
namespace {

// Names as a program would give them: Bank1 and its NAME field have Persian names,
// every other table and field keeps its stored name.
class ErrorMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Matches by substring, so "Bank1.DB" and "/d/Bank1.DB" get the same Persian name. The empty
    // answer for other tables exercises the fallback to the stored name.
    setErrorNames({[](const std::string& table) {
                     return table.find("Bank1") != std::string::npos ? QStringLiteral("پروژه‌ها") : QString();
                   },
                   [](const std::string&, const std::string& field) {
                     // The table is ignored, so NAME has this title in whichever table it occurs.
                     return field == "NAME" ? QStringLiteral("نام پروژه") : QString();
                   }});
  }
  // Empty hooks again; otherwise these names would leak into later tests of the same process.
  void TearDown() override { setErrorNames({}); }

  // make_exception_ptr copies the object by its static type, so E must be the concrete error type;
  // through a base reference the derived part would be lost and another handler chosen.
  template <class E>
  static ErrorMessage of(const E& e) {
    return errorMessage(std::make_exception_ptr(e));
  }
};

TEST_F(ErrorMessageTest, EngineErrorsSpeakPersianAndKeepTheEnglishAsDetails) {
  using pdx::Cause;
  using pdx::ErrorKind;
  struct Case {
    pdx::Error error;
    const char* sentence;
  };
  // The arguments after the message are table, field and cause. Rows that leave out the table
  // expect the sentence without a name, and "bankvh.DB" expects its stored name without the
  // extension. The disk-full row passes a table although its sentence names none, and the "Ertefa"
  // row has no cause, so it takes the general sentence for a refused value.
  const Case cases[] = {
      {pdx::Error(ErrorKind::Locked, "the table /d/Bank1.DB is locked", "/d/Bank1.DB"),
       "جدول «پروژه‌ها» در دست برنامه ديگري است؛ كمي بعد دوباره امتحان كنيد."},
      {pdx::Error(ErrorKind::Corrupt, "bankvh.DB: bad block", "bankvh.DB"),
       "جدول «bankvh» آسيب ديده است و خوانده نمي‌شود."},
      {pdx::Error(ErrorKind::DuplicateKey, "Bank1.DB: a row with the key 3 already exists", "Bank1.DB"),
       "رديفي با همين مشخصات در «پروژه‌ها» هست؛ رديف تكراري ذخيره نشد."},
      {pdx::Error(ErrorKind::InvalidArgument, "Bank1.DB: field \"NAME\": text of 24 bytes does not fit in 20",
                  "Bank1.DB", "NAME", Cause::TextTooLong),
       "متن «نام پروژه» بلندتر از جاي آن است؛ آن را كوتاه كنيد."},
      {pdx::Error(ErrorKind::InvalidArgument, "Bank1.DB: field \"NAME\": the character \"😀\" has no place", "Bank1.DB",
                  "NAME", Cause::CharacterNotInCodePage),
       "«نام پروژه» حرفي دارد كه در داده‌ها نوشته نمي‌شود؛ آن را برداريد."},
      {pdx::Error(ErrorKind::InvalidArgument, "bankfz.DB: field \"Ertefa\": needs a whole number", "bankfz.DB",
                  "Ertefa"),
       "مقدار «Ertefa» پذيرفته نشد."},
      {pdx::Error(ErrorKind::IO, "cannot write /d/Bank1.DB: No space left on device", "/d/Bank1.DB", "",
                  Cause::DiskFull),
       "جاي خالي ديسك تمام شده است؛ تغييرها ذخيره نشد."},
      {pdx::Error(ErrorKind::IO, "cannot read x: Input/output error"),
       "خواندن يا نوشتن پرونده‌هاي داده ممكن نشد."},
      {pdx::Error(ErrorKind::Password, "Bank1.DB: the password is wrong", "Bank1.DB"),
       "رمز جدول «پروژه‌ها» درست نيست؛ رمز جلسه در تنظيمات برنامه را ببينيد."},
      {pdx::Error(ErrorKind::ReadOnly, "/cd/Bank1.DB: read-only file system", "/cd/Bank1.DB"),
       "جدول «پروژه‌ها» فقط خواندني است؛ چيزي تغيير نكرد."},
      {pdx::Error(ErrorKind::ReadOnly, "the data folder /cd is read only"),
       "پوشه داده‌ها فقط خواندني است؛ چيزي تغيير نكرد."},
      {pdx::Error(ErrorKind::NotFound, "no such table"),
       "پرونده‌اي كه برنامه لازم دارد پيدا نشد."},
      {pdx::Error(ErrorKind::Unsupported, "Bank1.DB: version 3", "Bank1.DB"),
       "جدول «پروژه‌ها» به شكلي ذخيره شده كه اين برنامه آن را نمي‌شناسد."},
  };
  for (const Case& c : cases) {
    const ErrorMessage m = of(c.error);
    // The English text is printed on failure to show which row broke.
    EXPECT_EQ(m.text, QString::fromUtf8(c.sentence)) << c.error.what();
    EXPECT_EQ(m.details, QString::fromUtf8(c.error.what()));
  }
}

TEST_F(ErrorMessageTest, DataLayerErrorsSpeakPersian) {
  struct Case {
    db::ErrorKind kind;
    const char* sentence;
  };
  // State and Syntax expect the same sentence, the one shared by kinds reported as an internal
  // error.
  const Case cases[] = {
      {db::ErrorKind::ReadOnly, "اين داده فقط خواندني است و تغيير نمي‌كند."},
      {db::ErrorKind::Convert, "مقدار واردشده با نوع اين داده جور نيست."},
      {db::ErrorKind::Empty, "رديفي براي اين كار نيست."},
      {db::ErrorKind::InUse, "جدول در پنجره ديگري باز است؛ آن را ببنديد و دوباره امتحان كنيد."},
      {db::ErrorKind::State, "كار انجام نشد: خطاي داخلي برنامه."},
      {db::ErrorKind::Syntax, "كار انجام نشد: خطاي داخلي برنامه."},
  };
  for (const Case& c : cases) {
    // The same message goes with each kind, showing that the details come from what() and not from
    // the kind.
    const ErrorMessage m = of(db::Error(c.kind, "Table1: something"));
    EXPECT_EQ(m.text, QString::fromUtf8(c.sentence));
    EXPECT_EQ(m.details, QStringLiteral("Table1: something"));
  }
}

TEST_F(ErrorMessageTest, OtherErrorsKeepTheirOwnText) {
  const ErrorMessage m = of(std::runtime_error("مقدار نادرست"));
  EXPECT_EQ(m.text, QStringLiteral("مقدار نادرست"));
  EXPECT_TRUE(m.details.isEmpty());
  // An int is no std::exception, so it ends in the catch-all and gets the sentence for an unknown
  // error.
  EXPECT_EQ(errorMessage(std::make_exception_ptr(42)).text, QStringLiteral("كار انجام نشد: خطاي ناشناخته."));
}

// A box whose text is still no number after the "0" put in front: Persian, the text as
// typed (no "0" added), the box as its caption reads; the English stays as the details.
TEST_F(ErrorMessageTest, ANumberBoxThatHoldsNoNumberSpeaksPersianWithTheTypedText) {
  // Holds a call rather than a finished error, so each row checks what the reader itself throws,
  // including the typed text and box name it records.
  struct Case {
    std::function<void()> read;
    QString text;
    QString details;
  };
  // The details show the text as the reader tried it: "12abc" became "012abc", while
  // readFieldNumber leaves "5-" without a zero. The sentence must quote the typed form in both
  // cases. The "1-0" row gives no box and expects the shorter sentence.
  const Case cases[] = {
      {[] { common::readWholeNumber("12abc", "ضريب اطمينان"); },
       QStringLiteral("«12abc» در خانه «ضريب اطمينان» عدد صحيح نيست؛ آن را درست كنيد."),
       QStringLiteral("'012abc' is not a valid integer value")},
      {[] { common::readNumber(".3.5", "دماي داخل"); },
       QStringLiteral("«.3.5» در خانه «دماي داخل» عدد نيست؛ آن را درست كنيد."),
       QStringLiteral("'0.3.5' is not a valid floating point value")},
      {[] { common::readNumber("1-0"); }, QStringLiteral("«1-0» عدد نيست؛ آن را درست كنيد."),
       QStringLiteral("'01-0' is not a valid floating point value")},
      {[] { common::readFieldNumber("5-", "سطح"); }, QStringLiteral("«5-» در خانه «سطح» عدد نيست؛ آن را درست كنيد."),
       QStringLiteral("'5-' is not a valid floating point value")},
  };
  for (const Case& c : cases) {
    ErrorMessage m;
    try {
      c.read();
      // ADD_FAILURE does not stop the test. If the reader accepts the text, m stays empty and the
      // comparisons below fail too.
      ADD_FAILURE() << "read as a number: " << c.text.toStdString();
    } catch (...) {
      // current_exception() must be called inside the handler; after it the pointer would be null
      // and the result would be the unknown-error sentence.
      m = errorMessage(std::current_exception());
    }
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.details, c.details);
    // This is the first row's text with the zero in front; it belongs in the details only.
    EXPECT_FALSE(m.text.contains(QStringLiteral("012abc")));
  }
}

// A plain TEST, since the fixture's SetUp would install names. The call below clears the hooks
// itself and so does not depend on test order.
TEST(ErrorMessageNames, WithoutProgramNamesTheStoredNamesAreUsed) {
  setErrorNames({});
  // Folder and extension are cut by position, whatever the extension's case: "/data/shahrg.db"
  // gives "shahrg.db", then "shahrg".
  const ErrorMessage m =
      errorMessage(std::make_exception_ptr(pdx::Error(pdx::ErrorKind::Locked, "locked", "/data/shahrg.db")));
  EXPECT_EQ(m.text, QStringLiteral("جدول «shahrg» در دست برنامه ديگري است؛ كمي بعد دوباره امتحان كنيد."));
}

}  // namespace
}  // namespace ui
