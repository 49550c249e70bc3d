// TFormHelp: the user guide. A stack of pages whose tabs are out of sight, so
// only the caller chooses the page; each page is a scroll box of text. Pages
// 0, 1 and 11 scroll with the keyboard (see scroll_rules.h); Escape closes the
// window.
//
// As the data-entry pages' F1 link shows it (app/program_start.cpp):
//   help.setActivePage(1);
//   help.setWindowTitle(app::TFormHelp::kEntryCaption);
//   help.setScrollPosition(1, 0);
//   help.showModal();
#pragma once

#include <QList>

#include "platform/ui/form.h"

class QStackedWidget;
class QTextBrowser;

namespace shell {

class TFormHelp : public ui::Form {
  Q_OBJECT

 public:
  TFormHelp();

  // "     راهنماي كاربران - ايجاد و ويرايش" (five leading blanks)
  static const QString kEntryCaption;

  int pageCount() const { return pages_.size(); }
  int activePage() const;
  void setActivePage(int page);

  // The vertical scroll position of page `page` and its largest value.
  int scrollPosition(int page) const;
  int scrollMaximum(int page) const;
  void setScrollPosition(int page, int position);

  // Page INDEX with its text laid out.
  QTextBrowser* page(int index) const { return filledPage(index); }

 protected:
  bool formKeyDown(QKeyEvent& event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QTextBrowser* filledPage(int index) const;

  QStackedWidget* PageControl1;
  QList<QTextBrowser*> pages_;
  mutable QList<bool> filled_;  // the page's text is laid out
};

}  // namespace shell
