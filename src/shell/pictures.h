// The program's pictures, drawn at run time from the texts of data/pictures/
// (built into the program as resources): the main window's picture and the
// tall pictures of the windows "سخني با كاربر" and "در باره ما".
//
// Each is drawn for the screen's pixel density (`pixelRatio`: 2 on a screen
// with twice the pixels), so it is sharp on any screen, never a bitmap stretched.
//
// A text has a "# title" line, an optional "> subtitle" line, then Markdown
// paragraphs, "## " headings and "- " lists.
#pragma once

#include <QPixmap>
#include <QString>

namespace shell {

// The text of picture `name` ("main", "sokhan", "darbarema"); empty when the
// program has none.
QString pictureText(const QString& name);

// The main window's picture at `size`: title, subtitle, a drawing of a heated
// room and the text's list.
QPixmap drawMainPicture(const QSize& size, qreal pixelRatio = 1);

// A tall framed page of `width` x `height` carrying picture text `name`.
QPixmap drawPagePicture(const QString& name, int width, int height, qreal pixelRatio = 1);

}  // namespace shell
