#include "platform/ui/application.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>
#include <clocale>

#include "common/persian_text.h"
#include "platform/fonts/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/handler.h"

namespace ui {

namespace {

// The few texts Qt itself puts into the program's boxes, in Persian.
class QtTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (qstrcmp(context, "QMessageBox") != 0) return QString();
    if (qstrcmp(source, "Show Details...") == 0) return QStringLiteral("جزئيات...");
    if (qstrcmp(source, "Hide Details...") == 0) return QStringLiteral("پنهان كردن جزئيات");
    return QString();
  }
};

}  // namespace

void setUpApplication(QApplication& app) {
  // Qt hands the user's locale to the C library, whose number conversions the table
  // engine uses (a BCD value, a number in a query): keep them on a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  app.setLayoutDirection(Qt::RightToLeft);
  fonts::installFontSubstitutes();
  // Qt's own words (the file, colour, font and print dialogs, the standard buttons) in
  // Persian, from Qt's translation (Debian's qt6-translations-l10n); the program's few
  // own choices above it, since the translator installed last is asked first.
  static QTranslator* qtPersian = nullptr;
  if (!qtPersian) {
    qtPersian = new QTranslator(&app);
    if (qtPersian->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qtPersian);
  }
  static QtTexts* texts = nullptr;
  if (!texts) {
    texts = new QtTexts(&app);
    QCoreApplication::installTranslator(texts);
  }
}

namespace {
QObject* currentKeyTarget = nullptr;

// The letters the data holds for those a Persian keyboard types (ی as ي, ک as ك):
// lookups, duplicate tests and the catalogues then see one letter.
// (The three letters are single UTF-16 units, so each unit is mapped in place.)
QString storedLetters(const QString& typed) {
  QString stored = typed;
  for (QChar& c : stored) c = QChar(static_cast<char16_t>(common::persian::storedLetter(c.unicode())));
  return stored;
}

int storedKey(int key) {
  return key > 0 && key <= 0xFFFF ? static_cast<int>(common::persian::storedLetter(static_cast<char32_t>(key))) : key;
}
}  // namespace

QObject* Application::keyTarget() { return currentKeyTarget; }

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Garma"));
  // No display name: the window system would append it to every caption
  // ("... — Garma"), cutting the narrow windows' own captions.
  setApplicationDisplayName(QString());
  setUpApplication(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType()) {
      // Every text box, and every window's key preview, gets the stored letter in place
      // of the typed one.
      auto* key = static_cast<QKeyEvent*>(event);
      if (const QString stored = storedLetters(key->text()); stored != key->text()) {
        QKeyEvent mapped(type, storedKey(key->key()), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), stored, key->isAutoRepeat(), static_cast<quint16>(key->count()));
        const bool done = notify(receiver, &mapped);
        event->setAccepted(mapped.isAccepted());
        return done;
      }
      // Enter on a push button presses it, as Space does, also where Qt would hand it to
      // the window (a button that is not the dialog's default kind).
      if (type == QEvent::KeyPress) {
        auto* push = qobject_cast<QPushButton*>(static_cast<QWidget*>(receiver));
        const int k = key->key();
        if (push && !push->autoDefault() && (k == Qt::Key_Return || k == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
          if (push->isEnabled()) push->click();
          return true;
        }
      }
      // The window sees the key first; Qt hands it to the control afterwards
      // (and on to its parents while they ignore it), which the window does
      // not see again.
      auto* form = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window());
      if (form && form->keyPreview() && form->previewKey(*static_cast<QKeyEvent*>(event))) {
        return true;
      }
      QObject* outer = currentKeyTarget;
      currentKeyTarget = receiver;
      struct Restore {
        QObject* value;
        ~Restore() { currentKeyTarget = value; }
      } restore{outer};
      return QApplication::notify(receiver, event);
    }
    if (type == QEvent::InputMethod) {
      // Letters committed by an input method are mapped as typed ones are.
      auto* input = static_cast<QInputMethodEvent*>(event);
      if (const QString stored = storedLetters(input->commitString()); stored != input->commitString()) {
        QInputMethodEvent mapped(input->preeditString(), input->attributes());
        mapped.setCommitString(stored, input->replacementStart(), input->replacementLength());
        return QApplication::notify(receiver, &mapped);
      }
    }
    return QApplication::notify(receiver, event);
  } catch (...) {
    try {
      showException(std::current_exception());
    } catch (...) {
    }
    return false;
  }
}

}  // namespace ui
