// The outline of a document beside its preview: the entries the report gave
// (title, floors, units, spaces, summaries) as a tree, each taking the preview
// to its page and place. Hidden when the document has no outline.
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

 signals:
  // An entry was chosen (clicked, or Enter on it): its page (0-based) and its
  // distance from the paper's top (mm).
  void entryChosen(int page, double topMm);

 private:
  void choose(QTreeWidgetItem* item);

  const Document& document_;
};

}  // namespace report
