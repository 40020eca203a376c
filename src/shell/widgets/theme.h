#pragma once
// Light and dark themes: palette, global style sheet, fonts (Inter, JetBrains Mono, a CJK fallback),
// thin overlay scrollbars. Applying a theme restyles every existing widget at once.

#include <QColor>

namespace qb::widgets {

inline constexpr QColor kAccent{0x18, 0xa0, 0x58};
inline constexpr QColor kFavorite{0xf0, 0xa0, 0x20};

void applyTheme(bool dark);
bool darkThemeActive();

}  // namespace qb::widgets
