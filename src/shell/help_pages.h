// The pages of the help window: which topic each page has and which of the
// help texts (data/help/NN.md, built into the program as resources) fill it.
//
// Pages 0 to 15 are the help window's topics in their fixed order (page 1,
// creating and editing data, is the one the data-entry pages open with F1;
// pages 0, 1 and 11 scroll by keyboard). A topic takes a whole help text or
// some of its "## " sections. Pages 16 and on hold the help texts no topic
// covers (the menu, the other data-entry windows, the pool), so that a caller
// may show them too.
//
// Help texts are plain Markdown: "# title", "## heading", paragraphs, "- " and
// "1. " lists.
#pragma once

#include <QString>
#include <QStringList>

namespace shell {

struct HelpPart {
  QString file;     // "01.md"
  QString section;  // a "## " heading of that file; empty = the whole text
};

struct HelpPage {
  QString title;          // shown at the top of the page
  QList<HelpPart> parts;  // in order
};

// Every page, in page order.
const QList<HelpPage>& helpPages();

// A help text by file name ("01.md"); empty when the program has none.
QString helpText(const QString& file);

// The "## " section `heading` of a Markdown text with its heading line left
// out; the whole text without its "# " title line when `heading` is empty.
// Empty when there is no such section.
QString markdownSection(const QString& text, const QString& heading);

// The Markdown of page `index`: its title as "# " heading, then its parts.
QString helpPageMarkdown(int index);

}  // namespace shell
