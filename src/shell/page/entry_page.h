// The body every data-entry page is built on (pages 1 to 4, the pool data window): the
// list (DBGrid1), the entry panel (Panel2) shown only while a row is edited, the
// label-button bar (Panel1, buttons) with its browse and editing states, and what the
// buttons the pages have in common do: save, cancel, the next page, the previous page
// and exit.
//
// A page keeps its own handlers under the program's names (Bt4Click, Bt6Click, ...);
// they call these role methods, so a reader sees what a button is for and what the page
// does besides. What differs from page to page stays in the page: which buttons it has,
// what it closes before a cancel, how Escape treats its pop-ups and what Insert does.
//
// Who: user-interface thread only. The data module outlives the page.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <string>

#include "platform/ui/form.h"
#include "shell/page/page_links.h"
#include "shell/page/page_theme.h"

class QFrame;
class QRect;

namespace db {
class Table;
}

namespace store {
class TDM1;
}

namespace ui {
class DBGrid;
class LabelButton;
}  // namespace ui

namespace shell {

class PageButtons;

class EntryPage : public ui::Form {
  Q_OBJECT

 public:
  ~EntryPage() override;

  void setLinks(const PageLinks& links) { links_ = links; }
  // The next page, shown modally by the page's next button; empty keeps it disabled.
  void setNextPage(std::function<void()> showNextPage);

  virtual bool editing() const;
  void BackColor();  // every label button back to rest
  void applyScreenFont(const QString& family);

  // ---- controls every page has
  ui::DBGrid* DBGrid1 = nullptr;  // the list
  QFrame* Panel1 = nullptr;       // the label-button bar
  QFrame* Panel2 = nullptr;       // the entry panel
  PageButtons* buttons = nullptr;

 protected:
  EntryPage(store::TDM1& dm, QWidget* parent);

  // What the page's keys press or call (pageKey).
  struct Roles {
    std::function<void()> edit;           // Enter while browsing
    std::function<void()> cancel;         // Escape while editing
    ui::LabelButton* save = nullptr;      // F2
    ui::LabelButton* next = nullptr;      // F3
    ui::LabelButton* previous = nullptr;  // F4
    bool nextLinked = true;               // NEXT stays disabled until setNextPage links a page
  };
  void setRoles(const Roles& roles);

  // The bar at GEOMETRY as Panel1 and its buttons (resting RESTING_TOP pixels down).
  void buildButtonBar(const QRect& geometry, int restingTop);
  // The page's colours: its look, and the bar's buttons resting in the text colour.
  void takeColors(const GroupColors& colors);

  // Browsing: the list enabled and focused, the entry panel hidden, the browse buttons.
  virtual void setBrowseState();
  // Editing: the list disabled, the entry panel shown, the editing buttons.
  virtual void setEditingState();
  bool browsing() const;
  // A pop-up over the entry panel (a type chooser) holds the panel and the bar disabled
  // while it is open.
  void holdForPopUp(bool held);

  // The end of a save: a CHECK that refused says its message and the edit goes on;
  // one that passed runs WRITE and the page browses again. Returns whether it saved.
  template <class Check>
  bool save(const Check& check, const std::function<void()>& write) {
    if (refused(check.message)) return false;
    write();
    setBrowseState();
    return true;
  }
  // Drops the row being edited on ROWS (when open) and browses again.
  void cancel(db::Table& rows);
  // Shows the linked next page after PREPARE; nothing while none is linked.
  void nextPage(const std::function<void()>& prepare);
  void previousPage();
  void confirmExit();

  // Insert on pages that add a row while browsing whatever the button's state: runs ADD
  // while browsing; whether the key was taken.
  bool addWhileBrowsing(const std::function<void()>& add);
  // Enter (edit while browsing), Escape (cancel while editing, else exit), F2, F3 and
  // F4 (save, next, previous when enabled), and F1, F10, F11, F12 as on every page.
  // False for any other key and for Enter in the entry panel.
  bool pageKey(int key);

  QString dataFolder() const;

  store::TDM1& dm_;
  PageLinks links_;
  QColor restingText_ = Qt::black;  // the bar's buttons at rest
  bool bound_ = false;              // the list and boxes bound to their cursors

 private:
  bool refused(const std::string& message);
  void showNextLink();

  Roles roles_;
  std::function<void()> nextPage_;
};

}  // namespace shell
