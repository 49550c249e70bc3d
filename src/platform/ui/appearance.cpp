/*
 * Converts stored colour numbers to QColor and back, and applies colours and font names to
 * widgets. Each setter copies the widget's palette or font, changes the entries concerned and sets
 * the copy, so the other entries keep their values.
 */
#include "platform/ui/appearance.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

QColor colorFromStored(qint64 value) {
  // 14872561 is 0xE2EFF1: red 0xF1 = 241, green 0xEF = 239, blue 0xE2 = 226.
  const quint32 bgr = static_cast<quint32>(value) & 0xFFFFFFu;
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

qint64 storedFromColor(const QColor& color) {
  return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

namespace {

bool isInput(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

}  // namespace

void setBackground(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  if (isInput(widget)) {
    p.setColor(QPalette::Base, color);
    if (qobject_cast<QComboBox*>(widget)) p.setColor(QPalette::Button, color);
  } else {
    p.setColor(QPalette::Window, color);
    // Without this a child widget would not fill its area with the Window colour and its parent
    // would show through.
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(p);
}

void setTextColor(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  // The Disabled group is left out so that disabled controls keep their own text colour.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::WindowText, color);
    p.setColor(group, QPalette::Text, color);
    p.setColor(group, QPalette::ButtonText, color);
  }
  widget->setPalette(p);
}

void setFontName(QWidget* widget, const QString& family) {
  if (family.trimmed().isEmpty()) return;
  QFont font = widget->font();
  font.setFamilies({family.trimmed()});
  widget->setFont(font);
}

}  // namespace ui
