/*
 * Shows the help pages in a stack and scrolls them from the window's own key handler. The
 * constructor creates the views empty; choosing, showing or measuring a page goes through
 * filledPage, which converts and lays out its text once. pages_, filled_ and the stack share one
 * index, the page number of helpPages(), so views must be added in that order.
 */
#include "shell/help_window.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/ui/rtl_document.h"
#include "shell/help_pages.h"
#include "shell/scroll_rules.h"

namespace shell {

const QString TFormHelp::kEntryCaption = QStringLiteral("     راهنماي كاربران - ايجاد و ويرايش");

namespace {

QTextBrowser* makePage(int index) {
  auto* view = new QTextBrowser;
  // Object names count from one: page 0 is "TabSheet1".
  view->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
  view->setFrameShape(QFrame::NoFrame);
  view->setLayoutDirection(Qt::RightToLeft);
  // An always visible bar keeps the viewport's width constant, so the width filledPage lays the
  // text out with stays valid.
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The window scrolls its pages; a page does not take the keyboard itself.
  view->setFocusPolicy(Qt::NoFocus);
  // Otherwise a clicked link would load its target in place of the page's text.
  view->setOpenLinks(false);
  QFont font(QStringLiteral("mitra"));
  font.setPixelSize(15);
  view->document()->setDefaultFont(font);
  view->document()->setDocumentMargin(14);
  QPalette p = view->palette();
  p.setColor(QPalette::Base, QColor(255, 255, 240));
  p.setColor(QPalette::Text, Qt::black);
  view->setPalette(p);
  return view;
}

}  // namespace

TFormHelp::TFormHelp() {
  setObjectName(QStringLiteral("FormHelp"));
  setBorder(Border::ToolWindow);
  setFixedClientSize(751, 394);
  setKeyPreview(true);
  setLayoutDirection(Qt::RightToLeft);
  PageControl1 = new QStackedWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl1);
  for (int i = 0; i < helpPages().size(); ++i) {
    QTextBrowser* view = makePage(i);
    pages_.append(view);
    // The stack becomes the view's parent and deletes it; pages_ only refers to it.
    PageControl1->addWidget(view);
  }
  filled_ = QList<bool>(pages_.size(), false);
  PageControl1->setFixedSize(751, 394);
  // Sized by hand because a page may be measured before the window is first shown, and its layout
  // depends on the viewport's width.
  for (QTextBrowser* view : pages_) view->resize(751, 394);
}

QTextBrowser* TFormHelp::filledPage(int index) const {
  // value() gives null for an index out of range, and the test below checks that before filled_ is
  // indexed.
  QTextBrowser* view = pages_.value(index);
  // A page's text is laid out the first time it is asked for, not at the program's
  // start: sixteen pages of text and pictures would hold up the main window.
  if (view && !filled_[index]) {
    filled_[index] = true;
    view->setMarkdown(helpPageMarkdown(index));
    // Must follow setMarkdown, which replaces the document's content and with it any paragraph
    // settings.
    ui::rightToLeftParagraphs(*view->document());
    // Scroll ranges are known once the page has its size and its text.
    view->document()->setTextWidth(view->viewport()->width());
  }
  return view;
}

int TFormHelp::activePage() const { return PageControl1->currentIndex(); }

void TFormHelp::setActivePage(int page) {
  // A page number out of range is ignored and the current page stays.
  if (page >= 0 && page < pages_.size()) {
    filledPage(page);
    PageControl1->setCurrentIndex(page);
  }
}

int TFormHelp::scrollPosition(int page) const {
  // Even a query fills the page first, since an empty view would report no scroll range.
  QTextBrowser* view = filledPage(page);
  return view ? view->verticalScrollBar()->value() : 0;
}

int TFormHelp::scrollMaximum(int page) const {
  QTextBrowser* view = filledPage(page);
  return view ? view->verticalScrollBar()->maximum() : 0;
}

void TFormHelp::setScrollPosition(int page, int position) {
  // The scroll bar limits the value to its range, so a position past the end lands on the maximum.
  if (QTextBrowser* view = filledPage(page)) view->verticalScrollBar()->setValue(position);
}

void TFormHelp::showEvent(QShowEvent* event) {
  // Covers a showing without setActivePage, where the stack's current page may not have been
  // filled yet.
  filledPage(activePage());
  ui::Form::showEvent(event);
}

bool TFormHelp::formKeyDown(QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape) {
    close();
    return true;
  }
  const auto key = scrollKey(event.key());
  const auto rule = helpScrollRule(activePage());
  // Returning false leaves the key to the usual handling, for keys that do not scroll and for
  // pages without a rule.
  if (!key || !rule) return false;
  const int page = activePage();
  // The target is tested for presence, not for its value, so 0, the top, still scrolls. Without a
  // target the position stays, but the key counts as handled.
  if (auto target = helpScrollTarget(*rule, scrollMaximum(page), *key, scrollPosition(page))) {
    setScrollPosition(page, *target);
  }
  return true;
}

}  // namespace shell
