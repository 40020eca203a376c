// Renders sample pages built from the shared widgets, in both themes, to PNG files, so that the look
// can be checked by eye: widgets_gallery <output-dir> [locale]

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "host/bridge/bridge.h"
#include "shell/app/context.h"
#include "shell/i18n/current_locale.h"
#include "shell/stores/toolbox_store.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/scroll_bars.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

using namespace qb::widgets;

namespace {

// Forty numbered entries, from "item0": 0 to "item39": 1443, appended to the sample output so that
// it is far taller than the pane's minimum height.
QString longTail() {
  QString tail;
  for (int i = 0; i < 40; ++i) tail += QStringLiteral("  \"item%1\": %2,\n").arg(i).arg(i * 37);
  return tail;
}

// Builds the transform layout with an options bar, input, output and an error line all at once.
// The texts are fixed samples and no tool runs, so they need not agree with each other.
QWidget* transformPage() {
  auto* page = new ToolPage(QStringLiteral("json-format"));
  auto* layout = new TransformLayout();
  auto* indentLabel = new QLabel(QStringLiteral("Indent"));
  auto* indent = new QComboBox();
  indent->addItems({QStringLiteral("2 spaces"), QStringLiteral("4 spaces"), QStringLiteral("Tab")});
  auto* sort = new QCheckBox(QStringLiteral("Sort keys"));
  auto* depthLabel = new QLabel(QStringLiteral("Depth"));
  auto* depth = new NumberInput();
  depth->setRange(1, 64);
  depth->setValue(8);
  depth->setFixedWidth(120);
  auto* minify = new QPushButton(QStringLiteral("Minify"));
  setButtonSize(minify, ButtonSize::Small);
  auto* format = new QPushButton(QStringLiteral("Format"));
  setButtonSize(format, ButtonSize::Small);
  setRole(format, "primary");
  // The element type is spelled out because the pointers have different classes and a plain braced
  // list would not deduce one. The order here is the order in the bar, so Format comes before
  // Minify.
  for (QWidget* w : std::initializer_list<QWidget*>{indentLabel, indent, sort, depthLabel, depth, format, minify}) {
    layout->options()->addWidget(w);
  }
  layout->setInput(QStringLiteral("{\"name\":\"Quillbench\",\"tags\":[\"=>\",\"!=\",\"->\"],\"ok\":true,\"count\":3}"));
  layout->setOutput(QStringLiteral(
      "{\n  \"name\": \"Quillbench\",\n  \"tags\": [\n    \"=>\",\n    \"!=\",\n    \"->\"\n  ],\n  \"ok\": true,\n"
      "  \"count\": 3,\n  \"note\": \"时间戳 · 日本語 · 한국어\",\n") + longTail() + QStringLiteral("}"));
  layout->setError(QStringLiteral("JSON: Unexpected token } at line 1, column 42"));
  // The output above has 10 lines of its own, 40 from longTail() and a closing brace, 51 in all,
  // so that pane has to grow past these ten rows.
  layout->setRows(10);
  page->body()->addWidget(layout);
  return page;
}

// Large texts: a long input line held as display pieces, and an output of many lines shown as
// blocks of several lines; both must look like plain wrapped text.
QWidget* largePage() {
  auto* page = new ToolPage(QStringLiteral("json-format"));
  auto* layout = new TransformLayout();
  QString line;
  // The size is tested before each piece is added, so the line ends slightly over 60 000
  // characters. A single arg() fills both places: for 7 the piece is {"id":7,"name":"item 7"},
  for (int i = 0; line.size() < 60'000; ++i) line += QStringLiteral("{\"id\":%1,\"name\":\"item %1\"},").arg(i);
  layout->setInput(line);
  QString many;
  // Each record takes four lines, so 400 000 characters come to more than 32 000 lines.
  for (int i = 0; many.size() < 400'000; ++i) many += QStringLiteral("  {\n    \"id\": %1,\n    \"name\": \"item %1\"\n  },\n").arg(i);
  layout->setOutput(many);
  page->body()->addWidget(layout);
  return page;
}

// Gathers the small controls on one page in their contrasting states: filled and empty, enabled
// and disabled, checked and unchecked. The button labelled "Clear usage history" is also the
// anchor render() looks for.
QWidget* fieldsPage() {
  auto* page = new ToolPage(QStringLiteral("uuid"));
  auto* grid = new QGridLayout();
  grid->setSpacing(12);
  grid->addWidget(new CopyField(QStringLiteral("UUID v4"), QStringLiteral("3f2b8c1e-9d4a-4f6b-8e2a-1c5d7e9f0a3b")), 0, 0);
  grid->addWidget(new CopyField(QStringLiteral("Empty value")), 0, 1);
  // Row 1, column 0, one row high and two columns wide, which gives the long value the full width.
  grid->addWidget(new CopyField(QStringLiteral("SHA-512"),
                                QStringLiteral("cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e")),
                  1, 0, 1, 2);
  page->body()->addLayout(grid);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  auto* primary = new QPushButton(QStringLiteral("Regenerate"));
  setRole(primary, "primary");
  auto* normal = new QPushButton(QStringLiteral("Apply"));
  auto* text = new QPushButton(QStringLiteral("Clear"));
  setRole(text, "text");
  auto* danger = new QPushButton(QStringLiteral("Clear usage history"));
  setRole(danger, "danger-text");
  auto* copy = new CopyButton();
  // A copy button without text is disabled, so any non-empty text will do to show it enabled.
  copy->setCopyText(QStringLiteral("x"));
  copy->setLabel(QStringLiteral("Copy all"));
  auto* disabled = new QPushButton(QStringLiteral("Disabled"));
  disabled->setEnabled(false);
  // The cast gives every element the same type, which the loop needs to deduce the list.
  for (QPushButton* b : {primary, normal, text, danger, static_cast<QPushButton*>(copy), disabled}) {
    setButtonSize(b, ButtonSize::Small);
    buttons->addWidget(b);
  }
  // The stretch takes the spare width, which keeps the buttons at their own size on the left.
  buttons->addStretch(1);
  page->body()->addLayout(buttons);

  auto* controls = new QHBoxLayout();
  controls->setSpacing(12);
  auto* search = new QLineEdit();
  search->setPlaceholderText(QStringLiteral("Search tools…"));
  auto* light = new QRadioButton(QStringLiteral("Light"));
  light->setChecked(true);
  auto* dark = new QRadioButton(QStringLiteral("Dark"));
  auto* check = new QCheckBox(QStringLiteral("Uppercase"));
  check->setChecked(true);
  controls->addWidget(search, 1);
  controls->addWidget(light);
  controls->addWidget(dark);
  controls->addWidget(check);
  auto* on = new Switch();
  on->setChecked(true);
  on->setAccessibleName(QStringLiteral("Enable shortcut"));
  controls->addWidget(on);
  controls->addWidget(new Switch());
  page->body()->addLayout(controls);

  auto* area = new QPlainTextEdit();
  styleCodeArea(area);
  area->setPlainText(QStringLiteral("SELECT id, name\n  FROM users\n WHERE age >= 18 AND name != 'x';"));
  area->setFixedHeight(90);
  page->body()->addWidget(area);

  auto* notice = new QFrame();
  setRole(notice, "warning-notice");
  auto* nl = new QVBoxLayout(notice);
  nl->setContentsMargins(14, 10, 14, 10);
  nl->addWidget(new QLabel(QStringLiteral("Global shortcuts may not work on Linux (Wayland).")));
  page->body()->addWidget(notice);
  return page;
}

// Draws one page into one file. The window lives on the stack and owns everything put into it, so
// the page is gone when the call returns and the next one starts from nothing.
void render(QWidget* (*make)(), const QString& path, bool dark, bool extras) {
  // Set before make() runs, so the page is built under the theme it is drawn in.
  applyTheme(dark);
  QMainWindow window;
  window.resize(1200 - 232, 800);
  auto* area = new QScrollArea();
  // Makes the content follow the width of the viewport, so that long texts wrap instead of
  // widening the page.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  installOverlayScrollBars(area);
  auto* content = new QWidget();
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(24, 20, 24, 32);
  v->addWidget(make());
  area->setWidget(content);
  window.setCentralWidget(area);
  window.show();
  // Lets the window be shown and laid out before toasts and a bubble are placed relative to it.
  QApplication::processEvents();
  if (extras) {
    Toasts::instance().setHost(&window);
    showToast(QStringLiteral("Shortcut updated"));
    showToast(QStringLiteral("Copy failed"), ToastKind::Error);
    // Starts from whichever button is found first and moves to the one with the matching text.
    // Renaming that button in fieldsPage() would silently anchor the bubble elsewhere; a page with
    // no button gets no bubble.
    if (auto* danger = window.findChild<QPushButton*>()) {
      for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String("Clear usage history")) danger = b;
      }
      ConfirmBubble::ask(danger, QStringLiteral("Clear all usage history? Favorites are not affected."), {});
    }
  }
  // Several rounds, because handling one event can post another, as when showing a widget leads to
  // a layout and then to a repaint.
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
  }
  // The file type follows from the .png ending of the path.
  window.grab().save(path);
}

}  // namespace

// Sets up what the pages read from shared state (locale, context, favorites), then draws the three
// pages in light and dark, six files in all, such as fields-dark.png. Only the fields page gets
// the toasts and the bubble.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
  if (argc > 2) qb::i18n::CurrentLocale::instance().set(QString::fromLocal8Bit(argv[2]));
  // Declared here so that it outlives every page; the context is given its address.
  qb::host::Bridge bridge;
  qb::shell::setContext(&bridge, QStringLiteral("main"));
  // Fills the star on the fields page, which uses this tool id. It stands outside the loop because
  // a second toggle would empty the star again for the dark pages.
  qb::stores::ToolboxStore::instance().toggleFavorite(QStringLiteral("uuid"));
  QDir().mkpath(dir);
  for (bool dark : {false, true}) {
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    render(&transformPage, dir + QStringLiteral("/transform-") + theme + QStringLiteral(".png"), dark, false);
    render(&largePage, dir + QStringLiteral("/large-") + theme + QStringLiteral(".png"), dark, false);
    render(&fieldsPage, dir + QStringLiteral("/fields-") + theme + QStringLiteral(".png"), dark, true);
  }
  return 0;
}
