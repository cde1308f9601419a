// A second yardstick: a QMainWindow that shows one line of text, the least a
// usable window paints. It pays for the font database and the first glyphs,
// which the bare window never does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow venster;
  venster.setWindowTitle("Tekst");
  venster.setCentralWidget(new QLabel("Datum schenking"));
  venster.resize(1024, 700);
  venster.show();
  return app.exec();
}
