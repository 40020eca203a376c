#pragma once
// The Lucide icons the interface uses, embedded at build time from the pinned npm package and tinted
// on demand ("currentColor" replaced by the colour).

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qb::widgets {

QPixmap iconPixmap(const QString& name, const QColor& color, int logicalSize, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& name, const QColor& color, int logicalSize);
bool hasIcon(const QString& name);

}  // namespace qb::widgets
