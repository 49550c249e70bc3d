// The "بررسي" window: what the checks found in a booklet just made (booklet/checks.h),
// one line each: the place as the booklet heads it, then what to question.
//
// Enter or a double click on a line (or "نمايش صفحه") shows the booklet's preview at
// the page that prints that row: the wall line or the space's header; a finding of no
// space (a pool) at its line on the checks page. Tab moves between the list and the
// buttons, Escape closes.
//
// The window keeps a reference to the job: keep it alive while the window is shown.
// The preview is opened through the dialogs seam. Who: user-interface thread only.
#pragma once

#include <QDialog>

#include "booklet/report/booklet_report_job.h"

class QTreeWidget;
class QPushButton;

namespace booklet {

class TCheckWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TCheckWindow(const Job& job, QWidget* parent = nullptr);

  // The preview page (0-based) that prints finding `row`; -1 when no page does.
  int pageOf(int row) const;
  // Shows the preview at the page of finding `row` (the current line when -1).
  void showRow(int row = -1);

  QTreeWidget* list;
  QPushButton* showButton;
  QPushButton* closeButton;

 private:
  const Job& job_;
};

// The page (0-based) of `document` that holds band `band`; -1 for none.
int pageOfBand(const report::Document& document, std::size_t band);

}  // namespace booklet
