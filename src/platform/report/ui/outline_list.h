// The outline of a document beside its preview: the entries the report gave
// (title, floors, units, spaces, summaries) as a tree, each taking the preview
// to its page and place (a click, or Enter on the current entry; the arrows
// move in the list, the page keys stay the preview's). Hidden when the
// document has no outline.
//
// The list keeps a reference to the document: keep it alive while the list is
// shown. One thread (the user interface).
#pragma once

#include <QTreeWidget>

#include "platform/report/document.h"

namespace report {

class OutlineList : public QTreeWidget {
  Q_OBJECT
 public:
  explicit OutlineList(const Document& document, QWidget* parent = nullptr);

  // The index in document.outline() of each item, top to bottom (for tests).
  int entryOf(const QTreeWidgetItem* item) const;

 protected:
  // Page keys belong to the preview's pages, not to the list.
  void keyPressEvent(QKeyEvent* event) override;

 signals:
  // An entry was chosen (clicked, or Enter on it): its page (0-based) and its
  // distance from the paper's top (mm).
  void entryChosen(int page, double topMm);

 private:
  void choose(QTreeWidgetItem* item);

  const Document& document_;
};

}  // namespace report
