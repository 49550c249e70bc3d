/*
 * Turns a caught exception into the two strings of an error box. errorMessage() rethrows it, lets
 * the handler types sort it, and hands it to the sentence builder for that type, with what() as
 * the details. Engine sentences ask the hooks installed by setErrorNames() for the table's and
 * field's names, fall back to the stored names, and use a nameless sentence when the error carries
 * no name. The hooks are process-wide state, so they must be set before the first error that
 * should use them.
 */
#include "platform/ui/error_message.h"

#include "common/number_parse.h"
#include "platform/db/error.h"
#include "platform/pdx/error.h"

namespace ui {

namespace {

// Built on first use with both functions empty. Calling an empty std::function throws
// std::bad_function_call, so tableTitle() and fieldTitle() test each hook first.
ErrorNames& names() {
  static ErrorNames instance;
  return instance;
}

// "Bank1" of "/data/Bank1.DB".
QString storedTableName(const std::string& table) {
  QString name = QString::fromStdString(table);
  // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name. For "/data/Bank1.DB" the
  // slash is at 5 and mid(6) leaves "Bank1.DB".
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // With "Bank1.DB" the dot is at 5 and left(5) gives "Bank1". The test is > 0, not >= 0, so that
  // a name like ".DB" stays whole instead of becoming empty.
  return dot > 0 ? name.left(dot) : name;
}

// An empty table stays empty and never reaches the hook; naming() relies on that to choose its
// fallback. The hook gets the name exactly as the engine gave it, folder and extension included.
QString tableTitle(const std::string& table) {
  if (table.empty()) return QString();
  if (names().table) {
    if (QString title = names().table(table); !title.isEmpty()) return title;
  }
  return storedTableName(table);
}

// The table goes to the hook as well, so equal field names in two tables can be told apart. The
// stored name needs no trimming here.
QString fieldTitle(const std::string& table, const std::string& field) {
  if (field.empty()) return QString();
  if (names().field) {
    if (QString title = names().field(table, field); !title.isEmpty()) return title;
  }
  return QString::fromStdString(field);
}

// SENTENCE with «%1» filled by NAME; FALLBACK when there is no name to give.
QString naming(const QString& sentence, const QString& name, const QString& fallback) {
  return name.isEmpty() ? fallback : sentence.arg(name);
}

// Both titles are looked up before the kind is known, so the hooks run even for sentences that
// name nothing. An exception thrown by a hook would leave errorMessage(), because handlers of the
// same try do not catch each other's exceptions.
QString engineSentence(const pdx::Error& e) {
  const QString table = tableTitle(e.table());
  const QString field = fieldTitle(e.table(), e.field());
  switch (e.kind()) {
    case pdx::ErrorKind::NotFound:
      return naming(QStringLiteral("جدول «%1» در پوشه داده‌ها پيدا نشد."), table,
                    QStringLiteral("پرونده‌اي كه برنامه لازم دارد پيدا نشد."));
    case pdx::ErrorKind::Corrupt:
      return naming(
          QStringLiteral("جدول «%1» آسيب ديده است و خوانده نمي‌شود."), table,
          QStringLiteral(
              "يكي از جدول‌هاي داده آسيب ديده است و خوانده نمي‌شود."));
    case pdx::ErrorKind::Unsupported:
      return naming(
          QStringLiteral(
              "جدول «%1» به شكلي ذخيره شده كه اين برنامه آن را نمي‌شناسد."),
          table,
          QStringLiteral(
              "جدول به شكلي ذخيره شده كه اين برنامه آن را نمي‌شناسد."));
    case pdx::ErrorKind::Password:
      return naming(QStringLiteral("رمز جدول «%1» درست نيست؛ رمز جلسه در تنظيمات برنامه را ببينيد."), table,
                    QStringLiteral("رمز جدول درست نيست؛ رمز جلسه در تنظيمات برنامه را ببينيد."));
    case pdx::ErrorKind::DuplicateKey:
      return naming(QStringLiteral("رديفي با همين مشخصات در «%1» هست؛ رديف تكراري ذخيره نشد."), table,
                    QStringLiteral("رديفي با همين مشخصات هست؛ رديف تكراري ذخيره نشد."));
    case pdx::ErrorKind::Locked:
      return naming(
          QStringLiteral("جدول «%1» در دست برنامه ديگري است؛ كمي بعد دوباره امتحان كنيد."), table,
          QStringLiteral(
              "داده‌ها در دست برنامه ديگري است؛ كمي بعد دوباره امتحان كنيد."));
    // These errors concern a value, so the sentences name the field rather than the table.
    case pdx::ErrorKind::InvalidArgument:
      switch (e.cause()) {
        case pdx::Cause::TextTooLong:
          return naming(QStringLiteral("متن «%1» بلندتر از جاي آن است؛ آن را كوتاه كنيد."), field,
                        QStringLiteral("متن واردشده بلندتر از جاي آن است؛ آن را كوتاه كنيد."));
        case pdx::Cause::CharacterNotInCodePage:
          return naming(
              QStringLiteral(
                  "«%1» حرفي دارد كه در داده‌ها نوشته نمي‌شود؛ آن را برداريد."),
              field,
              QStringLiteral(
                  "متن واردشده حرفي دارد كه در داده‌ها نوشته نمي‌شود؛ آن را برداريد."));
        default:
          return naming(QStringLiteral("مقدار «%1» پذيرفته نشد."), field, QStringLiteral("مقدار واردشده پذيرفته نشد."));
      }
    case pdx::ErrorKind::ReadOnly:
      return naming(
          QStringLiteral("جدول «%1» فقط خواندني است؛ چيزي تغيير نكرد."), table,
          QStringLiteral("پوشه داده‌ها فقط خواندني است؛ چيزي تغيير نكرد."));
    case pdx::ErrorKind::IO:
      // Tested before the general sentence, and without the table's name even when the error
      // carries one.
      if (e.cause() == pdx::Cause::DiskFull) return QStringLiteral("جاي خالي ديسك تمام شده است؛ تغييرها ذخيره نشد.");
      return naming(QStringLiteral("خواندن يا نوشتن جدول «%1» ممكن نشد."), table,
                    QStringLiteral("خواندن يا نوشتن پرونده‌هاي داده ممكن نشد."));
  }
  // Reached only by a kind outside the cases above. With no default label, the compiler can warn
  // when a new enumerator is not handled.
  return QStringLiteral("كار با داده‌ها انجام نشد.");
}

// The sentence depends on the kind alone; anything more specific reaches the person only through
// the details.
QString dataLayerSentence(const db::Error& e) {
  switch (e.kind()) {
    case db::ErrorKind::ReadOnly:
      return QStringLiteral("اين داده فقط خواندني است و تغيير نمي‌كند.");
    case db::ErrorKind::Convert:
      return QStringLiteral("مقدار واردشده با نوع اين داده جور نيست.");
    case db::ErrorKind::Empty:
      return QStringLiteral("رديفي براي اين كار نيست.");
    case db::ErrorKind::InUse:
      return QStringLiteral("جدول در پنجره ديگري باز است؛ آن را ببنديد و دوباره امتحان كنيد.");
    case db::ErrorKind::Changed:
      return QStringLiteral(
          "برنامه ديگري در اين ميان داده‌ها را تغيير داد و چيزي تغيير نكرد؛ "
          "فهرست‌ها دوباره خوانده شد: آنها را ببينيد و دوباره انتخاب كنيد.");
    case db::ErrorKind::NotOpen:
    case db::ErrorKind::NotFound:
    case db::ErrorKind::State:
    case db::ErrorKind::Syntax:
    case db::ErrorKind::Argument:
      break;
  }
  return QStringLiteral("كار انجام نشد: خطاي داخلي برنامه.");
}

// A box whose text is not a number: the box as its caption reads and the text as it
// was typed (the "0" the reading puts in front is the program's, not the person's).
QString conversionSentence(const common::ConversionError& e) {
  const QString typed = QString::fromStdString(e.typed());
  const QString box = QString::fromStdString(e.box());
  const QString kind = e.wholeNumber() ? QStringLiteral("عدد صحيح") : QStringLiteral("عدد");
  // Only when both the text and the box are missing is there nothing to quote. Blanks count as no
  // text here, though the other sentences quote the text untrimmed.
  if (typed.trimmed().isEmpty() && box.isEmpty())
    return QStringLiteral("متن واردشده %1 نيست؛ آن را درست كنيد.").arg(kind);
  if (box.isEmpty()) return QStringLiteral("«%1» %2 نيست؛ آن را درست كنيد.").arg(typed, kind);
  // The three values go in with one arg() call, which does not rescan what it inserts. With
  // chained calls, a typed "5%2" would have its own "%2" replaced by the box's name.
  return QStringLiteral("«%1» در خانه «%2» %3 نيست؛ آن را درست كنيد.").arg(typed, box, kind);
}

}  // namespace

// Replaces both hooks together; an empty ErrorNames brings back the stored names. The functions
// are kept and called later, so whatever they capture must live as long as they are installed.
void setErrorNames(ErrorNames n) { names() = std::move(n); }

ErrorMessage errorMessage(const std::exception_ptr& error) {
  // Handlers are tried in order, so the specific types stand before std::exception, which would
  // take anything derived from it.
  try {
    // A null pointer throws nothing and falls through to the last return, since rethrowing a null
    // exception_ptr is undefined.
    if (error) std::rethrow_exception(error);
  } catch (const pdx::Error& e) {
    return {engineSentence(e), QString::fromUtf8(e.what())};
  } catch (const db::Error& e) {
    return {dataLayerSentence(e), QString::fromUtf8(e.what())};
  } catch (const common::ConversionError& e) {
    return {conversionSentence(e), QString::fromUtf8(e.what())};
  } catch (const std::exception& e) {
    // The exception's own text, read as UTF-8, is the whole message; the details stay empty so the
    // box does not repeat it.
    return {QString::fromUtf8(e.what()), QString()};
  } catch (...) {
  }
  return {QStringLiteral("كار انجام نشد: خطاي ناشناخته."), QString()};
}

}  // namespace ui
