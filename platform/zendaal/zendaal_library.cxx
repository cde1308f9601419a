// The stand-in module's library. Once created it looks at the outbox every
// second (its settings' [StandIn] Interval, in ms; 0: never by itself) on
// the thread that created it (the GUI thread) and calls the registered
// procedure once after each pass that handled records. What a pass has to
// say (a message left in the outbox, and why) goes to standard error once,
// not again every second while it stays the same, and, in a program with
// windows, into the module's own window, which comes up when there is
// something new to say and stays away while all goes well.
#include <dlfcn.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/file_io.h"
#include "platform/sending_module.h"

#define ZENDAAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct TModule {
  vyn::zendaal::TModuleMappen mappen;
  std::unique_ptr<QTimer> timer;
  std::string gemeld;   // the last remark told
  std::string getoond;  // what the window lists: the last pass that got through the lists
  intptr_t programmaVenster = 0;  // the window the program created the module with
  QPointer<QWidget> venster;
  TModule() = default;
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;
  // The window goes with the module; after the application has gone it can
  // no longer be taken down, and the process is ending.
  ~TModule() {
    if (venster && QCoreApplication::instance()) delete venster.data();
  }
};

std::unique_ptr<TModule> module;
void (*verwerkProc)() = nullptr;
std::string aanroepen;  // what was called, for tests

void noteer(const char* naam) {
  if (!aanroepen.empty()) aanroepen += ',';
  aanroepen += naam;
}

// The folder this library was loaded from: the module's program area.
[[maybe_unused]] std::string eigenMap() {
  Dl_info info {};
  if (!dladdr(reinterpret_cast<void*>(&eigenMap), &info) || !info.dli_fname) return {};
  std::string pad = info.dli_fname;
  // Loaded from its open descriptor, by a program that judged the file
  // first: its program area is the current folder, where the program's
  // wrapper puts it while it creates the module.
  if (pad.starts_with("/proc/self/fd/")) {
    const std::string map = vyn::platform::Werkmap();
    return map.empty() ? std::string() : map + (map.back() == '/' ? "" : "/");
  }
  const auto p = pad.rfind('/');
  return p == std::string::npos ? std::string("./") : pad.substr(0, p + 1);
}

// Only a program with windows gets one: the twin and a test have none.
bool metVensters() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QListWidget* maakVenster() {
  // Over the program's window, as a window of its own: it stays in front of
  // it and goes with it.
  QWidget* programma = module->programmaVenster ? QWidget::find(static_cast<WId>(module->programmaVenster)) : nullptr;
  auto* venster = new QWidget(programma ? programma->window() : nullptr, Qt::Dialog);
  venster->setObjectName("ZendaalVenster");
  venster->setWindowTitle("Zendaal");
  auto* laag = new QVBoxLayout(venster);
  laag->addWidget(new QLabel("Deze berichten zijn bij de laatste verwerking in de uitbak blijven staan:", venster));
  auto* lijst = new QListWidget(venster);
  lijst->setWordWrap(true);
  // A list to read, nothing to pick.
  lijst->setSelectionMode(QAbstractItemView::NoSelection);
  lijst->setFocusPolicy(Qt::NoFocus);
  laag->addWidget(lijst);
  auto* sluit = new QPushButton("Sluiten", venster);
  QObject::connect(sluit, &QPushButton::clicked, venster, &QWidget::close);
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), venster), &QShortcut::activated, venster,
                   &QWidget::close);
  laag->addWidget(sluit, 0, Qt::AlignRight);
  venster->resize(720, 260);
  module->venster = venster;
  return lijst;
}

// Shows what the last pass left in the outbox, in front (with the keys when
// the program asks for the window); nothing when it left nothing.
void toonVenster(bool activeer = false) {
  if (!module || module->getoond.empty() || !metVensters()) return;
  QListWidget* lijst = module->venster ? module->venster->findChild<QListWidget*>() : maakVenster();
  lijst->clear();
  std::size_t begin = 0;
  while (begin <= module->getoond.size()) {
    auto eind = module->getoond.find('\n', begin);
    if (eind == std::string::npos) eind = module->getoond.size();
    lijst->addItem(QString::fromStdString(module->getoond.substr(begin, eind - begin)));
    begin = eind + 1;
  }
  // Centred over the program's window where that stands now.
  QWidget* ouder = module->venster->parentWidget();
  if (!module->venster->isVisible() && ouder && ouder->isVisible()) {
    const QRect over = ouder->frameGeometry();
    module->venster->move(over.center() - QPoint(module->venster->width() / 2, module->venster->height() / 2));
  }
  module->venster->show();
  module->venster->raise();
  if (activeer) module->venster->activateWindow();
}

void verbergVenster() {
  if (module && module->venster) module->venster->hide();
}

// One pass: the number of records handled, -1 when a list was busy.
int tik() {
  if (!module) return 0;
  std::string reden;
  const int n = vyn::zendaal::VerwerkUitbak(module->mappen, &reden);
  if (reden != module->gemeld) {
    module->gemeld = reden;
    if (!reden.empty()) std::fprintf(stderr, "Zendaal: %s\n", reden.c_str());
  }
  // A pass that met a busy list says nothing of the messages: the window
  // keeps what the last one that got through left.
  if (n >= 0 && reden != module->getoond) {
    module->getoond = reden;
    if (reden.empty())
      verbergVenster();
    else
      toonVenster();
  }
  if (n > 0 && verwerkProc) verwerkProc();
  return n;
}

}  // namespace

ZENDAAL_EXPORT int32_t CreateZendaal(intptr_t venster) {
  noteer("CreateZendaal");
#ifdef ZENDAAL_CREATE_NUL
  (void)venster;
  return 0;
#else
  vyn::zendaal::TModuleMappen mappen;
  if (!vyn::zendaal::LeesModuleIni(eigenMap() + "Zendaal.INI", mappen)) return 0;
  module = std::make_unique<TModule>();
  module->mappen = mappen;
  module->programmaVenster = venster;
  if (QCoreApplication::instance() && mappen.Interval > 0) {
    module->timer = std::make_unique<QTimer>();
    module->timer->setInterval(mappen.Interval);
    QObject::connect(module->timer.get(), &QTimer::timeout, [] { tik(); });
    module->timer->start();
  }
  return 1;
#endif
}

ZENDAAL_EXPORT void ShowZendaal(int32_t) {
  noteer("ShowZendaal");
  toonVenster(true);
}
#ifndef ZENDAAL_ZONDER_UPDATE
ZENDAAL_EXPORT void UpdateZendaal(int32_t) { noteer("UpdateZendaal"); }
#endif
#ifndef ZENDAAL_ZONDER_CLOSE
ZENDAAL_EXPORT void CloseZendaal(int32_t) {
  noteer("CloseZendaal");
  module.reset();
  verwerkProc = nullptr;
}
#endif
ZENDAAL_EXPORT void SetVerwerkProcZendaal(void (*proc)()) {
  noteer("SetVerwerkProcZendaal");
  verwerkProc = proc;
}
ZENDAAL_EXPORT void HideZendaal(int32_t) {
  noteer("HideZendaal");
  verbergVenster();
}

// Not part of the module's interface: what was called so far.
ZENDAAL_EXPORT const char* ZendaalStandInAanroepen() { return aanroepen.c_str(); }
// Nor this: one pass now, as the timer makes one, for a test that drives the
// passes itself: the number of records handled, -1 when a list was busy.
ZENDAAL_EXPORT int32_t ZendaalStandInVerwerk() { return tik(); }
