// Captions of the data-entry windows. A caption written with its colon first
// (":شماره پروژه") is shown as a left-to-right line, right-aligned, so that the colon
// stands after the words the way a Persian reader expects ("شماره پروژه:"). Qt takes a
// line's direction from its first strong letter, which here is Persian; an invisible
// left-to-right mark in front of the shown text makes the line left to right. The
// caption's own text is unchanged.
#pragma once

#include <QLabel>
#include <QString>

namespace shell {

inline QLabel* caption(const QString& text, QWidget* parent) {
  const bool colonFirst = text.startsWith(QLatin1Char(':'));
  auto* label = new QLabel(colonFirst ? QChar(0x200E) + text : text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  return label;
}

}  // namespace shell
