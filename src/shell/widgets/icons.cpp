// Icons: the SVG source comes from the resources (":/icons/<name>.svg"), the colour is written into
// it, QtSvg renders it. Pixmaps are cached because views draw the same few glyphs over and over.

#include "shell/widgets/icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace qb::widgets {

namespace {

QString resourcePath(const QString& name) { return QStringLiteral(":/icons/") + name + QStringLiteral(".svg"); }

// Each file is read once per run; a missing one is remembered as empty and not tried again. The
// reference points into the hash, so use or copy it before asking for another name. The table has
// no lock: keep all calls on one thread.
const QByteArray& svgSource(const QString& name) {
  static QHash<QString, QByteArray> sources;
  auto it = sources.find(name);
  if (it == sources.end()) {
    QFile file(resourcePath(name));
    QByteArray data;
    if (file.open(QIODevice::ReadOnly)) data = file.readAll();
    it = sources.insert(name, data);
  }
  return it.value();
}

// Returns a null pixmap for an unknown name, a size of zero or less, or a source QtSvg rejects.
// The tinting is plain text replacement, so it depends on the sources spelling currentColor and
// fill="none" exactly so.
QPixmap render(const QString& name, const QColor& color, int logicalSize, qreal dpr, IconStyle style) {
  const QByteArray& source = svgSource(name);
  if (source.isEmpty() || logicalSize <= 0) return {};
  QByteArray svg = source;
  const QByteArray colorText = color.name(QColor::HexRgb).toLatin1();
  svg.replace("currentColor", colorText);
  if (style == IconStyle::Filled) svg.replace("fill=\"none\"", "fill=\"" + colorText + "\"");
  // The colour was written as RGB only, so an alpha of 128 becomes opacity="0.502" on the root
  // element.
  if (color.alpha() < 255) {
    // SVG colours carry no alpha here; apply it as the group's opacity.
    const QByteArray opacity = QByteArray::number(color.alphaF(), 'f', 3);
    svg.replace("<svg", "<svg opacity=\"" + opacity + "\"");
  }
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  // Whole device pixels: 16 at a ratio of 1.5 gives a 24x24 pixmap.
  const int device = qMax(1, qRound(logicalSize * dpr));
  QPixmap pixmap(device, device);
  pixmap.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is changed and returned.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, device, device));
  }
  // Set only after painting; set earlier, it would make the painter scale the device-pixel
  // rectangle once more.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// Draws the glyph at whatever size and scale the button asks for, in the given colour, faded when
// the button is disabled.
class TintedIconEngine : public QIconEngine {
 public:
  TintedIconEngine(QString name, QColor color, int size, IconStyle style)
      : name_(std::move(name)), color_(color), size_(size), style_(style) {}

  // Asks for device pixels and draws them into the logical rectangle, so glyphs stay sharp: 14x14
  // at a ratio of 2 uses a 28 px pixmap.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
  }

  // Takes the size as pixels, hence the ratio of 1.0. The shorter side counts, because glyphs are
  // square.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QColor c = color_;
    // Fades through the alpha, which is part of the cache key, so enabled and disabled pixmaps do
    // not mix.
    if (mode == QIcon::Disabled) c.setAlphaF(c.alphaF() * 0.4);
    return iconPixmap(name_, c, qMin(size.width(), size.height()), 1.0, style_);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QColor c = color_;
    if (mode == QIcon::Disabled) c.setAlphaF(c.alphaF() * 0.4);
    Q_UNUSED(state);
    // iconPixmap() multiplies by the scale again, so it is divided out first: 28 at a scale of 2
    // asks for 14 and gets 28 device pixels.
    const int logical = qMax(1, qRound(qMin(size.width(), size.height()) / scale));
    return iconPixmap(name_, c, logical, scale, style_);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = qMin(size.width(), size.height());
    return {side, side};
  }

  QIconEngine* clone() const override { return new TintedIconEngine(name_, color_, size_, style_); }
  QString key() const override { return QStringLiteral("qb-tinted"); }

 private:
  QString name_;
  QColor color_;
  int size_;
  IconStyle style_;
};

}  // namespace

// Whatever changes the pixels must be in the key, or one look would be served for another.
// QPixmapCache may drop entries at any time; a miss just renders again. Null results are not
// stored.
QPixmap iconPixmap(const QString& name, const QColor& color, int logicalSize, qreal devicePixelRatio,
                   IconStyle style) {
  const QString key = QStringLiteral("qb-icon|%1|%2|%3|%4|%5")
                          .arg(name, color.name(QColor::HexArgb))
                          .arg(logicalSize)
                          .arg(devicePixelRatio)
                          .arg(static_cast<int>(style));
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = render(name, color, logicalSize, devicePixelRatio, style);
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

// An unknown name gives a null QIcon. The QIcon takes ownership of the engine.
QIcon icon(const QString& name, const QColor& color, int logicalSize, IconStyle style) {
  if (!hasIcon(name)) return {};
  return QIcon(new TintedIconEngine(name, color, logicalSize, style));
}

bool hasIcon(const QString& name) { return !svgSource(name).isEmpty(); }

}  // namespace qb::widgets
