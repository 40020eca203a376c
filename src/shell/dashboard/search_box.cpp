#include "shell/dashboard/search_box.h"

#include <QPainter>

#include "common/keys.h"
#include "shell/widgets/first_frame.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"

namespace qb::shell {

SearchBox::SearchBox(int iconSize, QWidget* parent) : QLineEdit(parent), iconSize_(iconSize) {
  setTextMargins(iconSize + 8, 0, 0, 0);
  // The clear button shows only once there is text, and Qt looks its glyph up in the icon theme
  // (index files on disk): it is added after the first frame, or with the first text if that is sooner.
  qb::widgets::afterFirstFrame(this, [this] { addClearButton(); });
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) addClearButton();
  });
}

void SearchBox::addClearButton() {
  if (isClearButtonEnabled()) return;
  setClearButtonEnabled(true);
  qb::widgets::nameClearButton(this, qb::keys::app::clearSearch);
}

void SearchBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter p(this);
  const int x = 10;
  const int y = (height() - iconSize_) / 2;
  p.drawPixmap(QRect(x, y, iconSize_, iconSize_),
               qb::widgets::iconPixmap(QStringLiteral("search"), qb::widgets::colors().muted, iconSize_, devicePixelRatioF()));
}

}  // namespace qb::shell
