#pragma once
// The Lucide icons the interface uses, embedded at build time from the pinned npm package and tinted
// on demand ("currentColor" replaced by the colour). Rendered pixmaps are cached by name, colour,
// size, scale and style.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qb::widgets {

enum class IconStyle {
  Outline,  // the glyph as drawn: strokes in the colour
  Filled,   // strokes and fill in the colour (the favourite star)
};

QPixmap iconPixmap(const QString& name, const QColor& color, int logicalSize, qreal devicePixelRatio = 1.0,
                   IconStyle style = IconStyle::Outline);
// An icon for buttons and menus: the colour when enabled, a faded colour when disabled.
QIcon icon(const QString& name, const QColor& color, int logicalSize, IconStyle style = IconStyle::Outline);
bool hasIcon(const QString& name);

}  // namespace qb::widgets
