// See line_paste.h.
#include "shell/widgets/line_paste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace qb::widgets {

namespace {

// Works out how many UTF-16 units still fit, counting selected text as free because insert()
// replaces it: with a limit of 10, 8 units in the field and 3 of them selected, the room is 10 -
// (8 - 3) = 5.
void pasteCut(QLineEdit* edit, QClipboard::Mode mode) {
  if (edit->isReadOnly()) return;
  QString text = QGuiApplication::clipboard()->text(mode);
  const qsizetype room = edit->maxLength() - (edit->text().size() - edit->selectedText().size());
  if (text.size() > room) {
    qsizetype cut = qMax<qsizetype>(room, 0);
    // If the last unit kept would be the first half of a pair, it goes too: a room of 5 ending on
    // a high surrogate keeps 4 units.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
    text.truncate(cut);
  }
  // An empty clipboard still goes on when something is selected, since inserting nothing deletes
  // the selection.
  if (text.isEmpty() && !edit->hasSelectedText()) return;
  edit->insert(text);
}

class PasteGuard : public QObject {
 public:
  explicit PasteGuard(QLineEdit* edit) : QObject(edit), edit_(edit) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
          pasteCut(edit_, QClipboard::Clipboard);
          // Returning true keeps the event from the line edit, which would otherwise paste a
          // second time.
          return true;
        }
        return false;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
          // The cursor moves to the click first, because insert() writes at the cursor.
          edit_->setCursorPosition(edit_->cursorPositionAt(mouse->position().toPoint()));
          pasteCut(edit_, QClipboard::Selection);
          return true;
        }
        return false;
      }
      case QEvent::ContextMenu: {
        QPointer<QMenu> menu = edit_->createStandardContextMenu();
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
          // Drops the action's link to Qt's own paste, so that only pasteCut() runs.
          paste->disconnect();
          connect(paste, &QAction::triggered, edit_, [edit = edit_] { pasteCut(edit, QClipboard::Clipboard); });
        }
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

void guardPaste(QLineEdit* edit) { edit->installEventFilter(new PasteGuard(edit)); }

}  // namespace qb::widgets
