// The start-up peer of bench/startup.sh: a bare Qt Widgets window with the program's title, and
// nothing else (no style sheet, no fonts of our own, no database), shown as soon as it can be.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Quillbench"));
  window.resize(1100, 760);
  window.show();
  return app.exec();
}
