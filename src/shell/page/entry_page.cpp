/*
 * Switches a data-entry page between browsing and editing and routes its keys to the roles the
 * page has set. The list's enabled flag is what tells the two states apart here, while the button
 * bar keeps an editing flag of its own, so both change together in setBrowseState and
 * setEditingState. A page has to create its list, its entry panel and its button bar before it
 * sets a state, and the bar before it sets roles with a linked next button.
 */
#include "shell/page/entry_page.h"

#include <QFrame>

#include "platform/db/table.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_keys.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"

namespace shell {

EntryPage::EntryPage(store::TDM1& dm, QWidget* parent) : ui::Form(parent), dm_(dm) {}

EntryPage::~EntryPage() = default;

void EntryPage::setRoles(const Roles& roles) {
  roles_ = roles;
  showNextLink();
}

void EntryPage::setNextPage(std::function<void()> showNextPage) {
  nextPage_ = std::move(showNextPage);
  showNextLink();
}

void EntryPage::showNextLink() {
  // Runs from both setters, so roles and link may be set in either order.
  if (roles_.next && roles_.nextLinked) buttons->setUnavailable(roles_.next, !nextPage_);
}

bool EntryPage::editing() const { return buttons->editing(); }

void EntryPage::BackColor() {
  if (buttons) buttons->restAll();  // a page with a button row of its own has none
}

void EntryPage::applyScreenFont(const QString& family) { applyPageFont(this, family); }

void EntryPage::buildButtonBar(const QRect& geometry, int restingTop) {
  Panel1 = raisedPanel(this, geometry);
  buttons = new PageButtons(Panel1, restingTop, [this] { return restingText_; });
}

void EntryPage::takeColors(const GroupColors& colors) {
  // Stored before restAll, because the bar asks for its resting colour through a callback that
  // reads this member.
  restingText_ = colors.text;
  applyPageColors(this, DBGrid1, colors);
  buttons->restAll();
}

// ---- states

void EntryPage::setBrowseState() {
  buttons->setEditing(false);
  // Enabled before the focus is set below, since a disabled widget cannot take the focus.
  DBGrid1->setEnabled(true);
  Panel2->hide();
  DBGrid1->setFocus();
}

void EntryPage::setEditingState() {
  DBGrid1->setEnabled(false);
  Panel2->show();
  buttons->setEditing(true);
}

// holdForPopUp leaves the list alone, so a page held by a pop-up still counts as editing.
bool EntryPage::browsing() const { return DBGrid1->isEnabled(); }

void EntryPage::holdForPopUp(bool held) {
  Panel2->setEnabled(!held);
  Panel1->setEnabled(!held);
}

// ---- the roles

bool EntryPage::refused(const std::string& message) {
  if (message.empty()) return false;
  ui::dialogs().showMessage(QString::fromUtf8(message.c_str()), this);
  return true;
}

void EntryPage::cancel(db::Table& rows) {
  if (rows.active()) rows.cancel();
  setBrowseState();
}

void EntryPage::nextPage(const std::function<void()>& prepare) {
  if (!nextPage_) return;
  // Preparation runs only when a page is linked, and before that page is shown.
  prepare();
  nextPage_();
}

void EntryPage::previousPage() { close(); }

void EntryPage::confirmExit() {
  if (links_.exitConfirmation) links_.exitConfirmation();
}

bool EntryPage::addWhileBrowsing(const std::function<void()>& add) {
  const bool browse = browsing();
  if (browse) add();
  return browse;
}

bool EntryPage::pageKey(int key) {
  if (isEnter(key)) {
    if (!browsing()) return false;  // the entry panel's own Enter keys
    roles_.edit();
    return true;
  }
  switch (key) {
    case Qt::Key_Escape:
      if (browsing())
        confirmExit();
      else
        roles_.cancel();
      return true;
    case Qt::Key_F2:
      // The key counts as taken even when press does nothing, as with a disabled button or a role
      // left null.
      buttons->press(roles_.save);
      return true;
    case Qt::Key_F3:
      buttons->press(roles_.next);
      return true;
    case Qt::Key_F4:
      buttons->press(roles_.previous);
      return true;
    default:
      return commonPageKey(key, links_, dataFolder());
  }
}

QString EntryPage::dataFolder() const { return QString::fromStdString(dm_.Database1.directory()); }

}  // namespace shell
