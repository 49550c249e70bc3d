/*
 * Judges what a key press or a keyboard paste would put into a box, and lets it through, rewrites
 * its digits or swallows it. judgeTyped() is the single decision for both ways in; the event
 * filter only finds the text to judge and carries out the verdict. Text that passes unchanged is
 * left to the box's own handling, while converted digits are put in by the filter and the original
 * event is eaten. A refused text is dropped whole, with a message if the rule has one.
 */
#include "platform/ui/number_filter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

#include "platform/ui/dialogs.h"

namespace ui {

QString refusalText(RefusalMessage message) {
  switch (message) {
    case RefusalMessage::Number:
      return QStringLiteral(" عدد معتبر است");
    case RefusalMessage::Date:
      return QStringLiteral(" عدد و مميز معتبر است");
    case RefusalMessage::None:
      break;
  }
  return QString();
}

namespace {

// The ASCII digit for a digit typed on a Persian or Arabic keyboard, else 0.
QChar asciiDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return c;
  // For example U+06F5 lies 5 above U+06F0 and becomes '5'.
  if (u >= 0x06F0 && u <= 0x06F9) return QChar(u'0' + (u - 0x06F0));  // Persian
  if (u >= 0x0660 && u <= 0x0669) return QChar(u'0' + (u - 0x0660));  // Arabic-Indic
  return QChar();
}

}  // namespace

KeyVerdict judgeTyped(const QString& typed, const NumberKeys& rule) {
  KeyVerdict verdict;
  for (const QChar c : typed) {
    if (const QChar digit = asciiDigit(c); !digit.isNull()) {
      verdict.text += digit;
      continue;
    }
    // Escape is decided by rule.escape alone: the last condition keeps it from passing through
    // extras.
    const bool passes = c == QChar(0x08) || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
                        c == QLatin1Char('\t') || (c == QChar(0x1b) && rule.escape) ||
                        (c != QChar(0x1b) && rule.extras.contains(c));
    // The first refused character rejects the whole text, so "12a" yields nothing, not "12".
    if (!passes) return KeyVerdict{false, QString(), refusalText(rule.message)};
    verdict.text += c;
  }
  return verdict;
}

namespace {

class NumberKeyFilter : public QObject {
 public:
  NumberKeyFilter(QWidget* box, const NumberKeys& rule) : QObject(box), rule_(rule) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || resending_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = static_cast<QWidget*>(watched);
    // Must come before the shortcut test, which would let Ctrl+V through without a judgement.
    if (key->matches(QKeySequence::Paste)) return judgePaste(box);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Ctrl together with Alt does not count as a shortcut, because AltGr can be reported that way
    // and types real characters.
    const bool shortcut = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
    if (shortcut) return false;
    const QString typed = key->text();
    // Keys that type nothing, and Delete, which types no character either.
    if (typed.isEmpty() || typed == QString(QChar(0x7f))) return false;
    const KeyVerdict verdict = judgeTyped(typed, rule_);
    if (!verdict.pass) return refuse(box, verdict);
    // Returning false hands the original event to the box, so Backspace and Enter keep their usual
    // effect.
    if (verdict.text == typed) return false;
    return insertInstead(box, *key, verdict.text);
  }

 private:
  bool refuse(QWidget* box, const KeyVerdict& verdict) {
    if (!verdict.message.isEmpty()) dialogs().showMessage(verdict.message, box);
    // True tells Qt that the event is dealt with, so the box never sees the refused key.
    return true;
  }

  bool judgePaste(QWidget* box) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    const KeyVerdict verdict = judgeTyped(text, rule_);
    if (!verdict.pass) return refuse(box, verdict);
    if (verdict.text == text) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
      edit->insert(verdict.text);
      return true;
    }
    return false;
  }

  // Feeds `text` to the box in place of the key that typed another form of it.
  bool insertInstead(QWidget* box, const QKeyEvent& key, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
      // insert() works from code even on a read-only box, so the filter has to check this itself.
      if (!edit->isReadOnly()) edit->insert(text);
      return true;
    }
    // The key code is matched to the new text, so "5" is sent as Key_5; other texts keep the
    // original code.
    const int code = text.size() == 1 && text.at(0).isDigit() ? Qt::Key_0 + text.at(0).digitValue() : key.key();
    QKeyEvent replacement(QEvent::KeyPress, code, key.modifiers(), text);
    // The replacement passes through this same filter on its way to the box; the flag lets it by
    // without a second judgement.
    resending_ = true;
    QCoreApplication::sendEvent(box, &replacement);
    resending_ = false;
    return true;
  }

  NumberKeys rule_;
  bool resending_ = false;
};

}  // namespace

// Each call adds another filter and replaces none, so a box put under two rules is judged by both.
void filterNumberKeys(QWidget* box, const NumberKeys& rule) { box->installEventFilter(new NumberKeyFilter(box, rule)); }

}  // namespace ui
