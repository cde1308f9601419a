// The yardstick for the program's start-up: an empty QMainWindow, shown.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow venster;
  venster.setWindowTitle("Kaal");
  venster.resize(1024, 700);
  venster.show();
  return app.exec();
}
