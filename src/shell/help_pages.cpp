/*
 * Assembles the help pages as Markdown from texts embedded as resources. A fixed table, built on
 * first use, names the files and sections of each page; helpPageMarkdown reads each file, cuts out
 * the wanted section and joins the results under the page title. Only the table is kept, while the
 * texts are read again on each call. A section name in the table must equal the heading in its
 * file, or that part is left out without notice.
 */
#include "shell/help_pages.h"

#include <QFile>

namespace shell {

namespace {

HelpPart whole(const char* file) { return {QString::fromLatin1(file), QString()}; }
HelpPart section(const char* file, const char* heading) {
  return {QString::fromLatin1(file), QString::fromUtf8(heading)};
}

// Returns the first "# " line without its marker, or an empty string if there is none.
QString titleOf(const QString& text) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("# "))) return line.mid(2).trimmed();
  }
  return QString();
}

}  // namespace

const QList<HelpPage>& helpPages() {
  // The position in this list is the page number callers use, so inserting or reordering topics
  // shifts them. Titles cannot serve as keys: pages 8 and 12 have the same one.
  static const QList<HelpPage> pages = [] {
    QList<HelpPage> list = {
        {QStringLiteral("تنظيم سيستم"), {whole("01.md")}},
        {QStringLiteral("صفحه اول ايجاد يا ويرايش داده ها"), {whole("03.md")}},
        {QStringLiteral("چاپ دفترچه محاسبات"), {whole("09.md")}},
        {QStringLiteral("تهيه كپي:"), {section("15.md", "كپي طبقه")}},
        {QStringLiteral("حذف داده ها:"), {section("15.md", "حذف پلان")}},
        {QStringLiteral("تهيه  پشتيبان:"), {section("15.md", "تهيه پشتيبان")}},
        {QStringLiteral("بازيابي داده ها"), {section("15.md", "بازيابي داده‌ها")}},
        {QStringLiteral("تغيير مسير پرونده ها"),
         {section("01.md", "درستي پوشه داده‌ها"),
          section("01.md", "تغيير مسير پوشه داده‌ها")}},
        {QStringLiteral("تغيير رنگ"), {section("14.md", "پنجره تغيير رنگ")}},
        {QStringLiteral("تغيير قلم"), {section("14.md", "پنجره تغيير قلم")}},
        {QStringLiteral("فرهنگ لغات و اصطلاحات تاسيساتي"), {whole("13.md")}},
        {QStringLiteral("كليدهاي ميانبر"), {whole("16.md")}},
        {QStringLiteral("تغيير رنگ"), {section("14.md", "گروه‌هاي رنگ")}},
        {QStringLiteral("بازسازي"), {section("15.md", "بازسازي داده‌ها")}},
        {QStringLiteral("نصب برنامه"),
         {section("01.md", "پرونده‌هاي برنامه"), section("01.md", "نخستين اجرا")}},
        {QStringLiteral("جدول تبديل آحاد"), {whole("12.md")}},
    };
    // The texts no topic covers, under their own titles.
    for (const char* file : {"02.md", "04.md", "05.md", "06.md", "07.md", "08.md", "10.md", "11.md"}) {
      // Follows the sixteen topics, so "02.md" becomes page 16 and "11.md" page 23. The titles
      // come from the resources, which must be available at the first call.
      list.append({titleOf(helpText(QString::fromLatin1(file))), {whole(file)}});
    }
    return list;
  }();
  return pages;
}

QString helpText(const QString& file) {
  QFile f(QStringLiteral(":/help/") + file);
  // A missing resource looks the same as an empty text, and helpPageMarkdown then skips the part.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

QString markdownSection(const QString& text, const QString& heading) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  QStringList out;
  if (heading.isEmpty()) {
    for (const QString& line : lines) {
      if (!line.startsWith(QLatin1String("# "))) out << line;
    }
    return out.join(QLatin1Char('\n')).trimmed();
  }
  bool inside = false;
  for (const QString& line : lines) {
    // A "### " line matches neither prefix, so deeper headings stay in the section's body.
    if (line.startsWith(QLatin1String("# ")) || line.startsWith(QLatin1String("## "))) {
      if (inside) break;
      // The line is trimmed but the argument is not, so `heading` must carry no outer blanks. If a
      // heading occurs twice, the first section is taken, since the next heading ends the loop.
      inside = line.startsWith(QLatin1String("## ")) && line.mid(3).trimmed() == heading;
      continue;
    }
    if (inside) out << line;
  }
  return out.join(QLatin1Char('\n')).trimmed();
}

QString helpPageMarkdown(int index) {
  const QList<HelpPage>& pages = helpPages();
  // Only a bad index gives an empty string; a valid page without any body still returns its title.
  if (index < 0 || index >= pages.size()) return QString();
  const HelpPage& page = pages[index];
  QString markdown = QStringLiteral("# ") + page.title + QStringLiteral("\n\n");
  for (const HelpPart& part : page.parts) {
    const QString body = markdownSection(helpText(part.file), part.section);
    // Tested before the heading is written, so an empty part leaves no bare heading behind.
    if (body.isEmpty()) continue;
    // A page made of several sections keeps their headings apart.
    if (page.parts.size() > 1 && !part.section.isEmpty()) {
      markdown += QStringLiteral("## ") + part.section + QStringLiteral("\n\n");
    }
    markdown += body + QStringLiteral("\n\n");
  }
  // Leaves exactly one line break at the end: title T and one body B give "# T", a blank line and
  // "B".
  return markdown.trimmed() + QLatin1Char('\n');
}

}  // namespace shell
