// Where the main window opens on a 1024x768 and on a 1920x1080 screen. The
// offscreen platform gets that screen, with window frames, in a child run of
// this program; there the window's title bar must lie on the work area, at a
// first start (centred) and after a stored placement off the screen. A second
// child runs on a private X server under a real window manager (openbox),
// whose frames are known only once the window is mapped: there every way of
// quitting leaves the frame where the next start puts it, a start after one
// on the other screen puts the whole frame on the work area, a window whose
// handle was made before it was placed stands where it was placed, and a
// window closed maximised starts maximised and, un-maximised, gives back its
// normal place and size.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>
#include <xcb/xcb.h>

#include "app/return/aangifte.h"
#include "app/screens/personalia_steps.h"
#include "gui/gui_fixture.h"
#include "gui/window_manager.h"
#include "platform/codepage.h"
#include "platform/single_instance.h"
#include "tools/controls/message_dialog.h"
#include "tools/forms/main_window.h"
#include "tools/forms/window_position.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

constexpr const char* kSchermVar = "VYN_TEST_SCHERM";

// In the child: the screen it was given ("1024x768"); empty in a normal run.
QSize GevraagdScherm() {
  const QStringList delen = qEnvironmentVariable(kSchermVar).split('x');
  return delen.size() == 2 ? QSize(delen[0].toInt(), delen[1].toInt()) : QSize();
}

class VensterOpScherm : public test::GuiTest {
 protected:
  void SetUp() override {
    if (GevraagdScherm().isEmpty()) GTEST_SKIP() << "runs in a child run with a screen of its own";
  }

  // The frame above the inside is the title bar: on the work area, whole.
  static void ControleerTitelbalk(QWidget& w, const std::string& geval) {
    SCOPED_TRACE(geval);
    QScreen* s = w.screen();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), GevraagdScherm());
    const QRect werk = s->availableGeometry();
    const QRect frame = w.frameGeometry();
    const QRect balk(frame.left(), frame.top(), frame.width(), w.geometry().top() - frame.top());
    ASSERT_GT(balk.height(), 0) << "the platform draws no frame";
    EXPECT_TRUE(werk.contains(balk.topLeft()) && balk.bottom() <= werk.bottom())
        << "title bar at " << balk.x() << "," << balk.y() << " " << balk.width() << "x" << balk.height()
        << ", work area " << werk.width() << "x" << werk.height();
  }
};

TEST_F(VensterOpScherm, EersteStartInHetMiddenVanHetWerkvlak) {
  TfSchMain& h = Maak();
  ControleerTitelbalk(h, "first start");
  const QRect werk = h.screen()->availableGeometry();
  const QRect frame = h.frameGeometry();
  // Centred where the frame fits, else at the work area's edge. The frame's
  // own border is known only once the window is shown: half of it may remain.
  const int randX = (frame.width() - h.width()) / 2 + 1, randY = (frame.height() - h.height()) / 2 + 1;
  if (frame.width() <= werk.width()) EXPECT_LE(std::abs(frame.center().x() - werk.center().x()), randX);
  else EXPECT_EQ(frame.left(), werk.left());
  if (frame.height() <= werk.height()) EXPECT_LE(std::abs(frame.center().y() - werk.center().y()), randY);
  else EXPECT_EQ(frame.top(), werk.top());
}

TEST_F(VensterOpScherm, OpgeslagenPlaatsBuitenHetSchermKomtOpHetWerkvlak) {
  const QSize scherm = GevraagdScherm();
  struct Geval {
    const char* naam;
    int x, y;
  } gevallen[] = {
      {"the inside at the top edge", 0, 0},
      {"the frame above the screen", 0, -20},
      {"below the screen", 100, scherm.height() + 50},
      {"right of the screen", scherm.width() + 100, 40},
  };
  for (const Geval& g : gevallen) {
    ZetInstelling("WindowsState", "Normaal");
    ZetInstelling("Breedte", "1024");
    ZetInstelling("Hoogte", "700");
    ZetInstelling("PosX", std::to_string(g.x));
    ZetInstelling("PosY", std::to_string(g.y));
    TfSchMain& h = Maak();
    ControleerTitelbalk(h, g.naam);
    hoofd->Destroy();
    hoofd.reset();
  }
}

// Runs the two tests above in a child with a screen of that size.
void OpScherm(int breedte, int hoogte) {
  QTemporaryDir map;
  ASSERT_TRUE(map.isValid());
  const QString configuratie = map.filePath("scherm.json");
  QFile f(configuratie);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "Scherm", "x": 0, "y": 0,
    "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
              .arg(breedte)
              .arg(hoogte)
              .toUtf8());
  f.close();
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + configuratie);
  omgeving.insert(kSchermVar, QStringLiteral("%1x%2").arg(breedte).arg(hoogte));
  QProcess kind;
  kind.setProcessEnvironment(omgeving);
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VensterOpScherm.*"});
  ASSERT_TRUE(kind.waitForFinished(test::kKindRunGrensMs)) << kind.readAll().toStdString();
  const std::string uitvoer = kind.readAll().toStdString();
  EXPECT_EQ(kind.exitCode(), 0) << uitvoer;
  EXPECT_NE(uitvoer.find("[  PASSED  ] 2 tests"), std::string::npos) << uitvoer;
}

TEST(VensterPlaatsing, TitelbalkOpHetWerkvlakVan1024x768) { OpScherm(1024, 768); }
TEST(VensterPlaatsing, TitelbalkOpHetWerkvlakVan1920x1080) { OpScherm(1920, 1080); }

// ------------------------------------------------------------------ under a window manager

// What the X server itself has of a window, on the program's own connection.
struct TX {
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  xcb_window_t wortel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

  xcb_atom_t Atoom(const char* naam) const {
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, false, std::strlen(naam), naam), nullptr);
    const xcb_atom_t atoom = a ? a->atom : XCB_ATOM_NONE;
    std::free(a);
    return atoom;
  }
  // Where the window's inside stands on the screen.
  QRect Binnen(xcb_window_t venster) const {
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, venster, wortel, 0, 0), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, venster), nullptr);
    const QRect r = t && g ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
    std::free(t);
    std::free(g);
    return r;
  }
  // The 32-bit values of a property of the window; none while it has none.
  std::vector<uint32_t> Waarden(xcb_window_t venster, const char* eigenschap, xcb_atom_t type) const {
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, false, venster, Atoom(eigenschap), type, 0, 64), nullptr);
    std::vector<uint32_t> waarden;
    if (p && p->format == 32) {
      const auto* w = static_cast<const uint32_t*>(xcb_get_property_value(p));
      waarden.assign(w, w + xcb_get_property_value_length(p) / 4);
    }
    std::free(p);
    return waarden;
  }
  // Asks the window manager to switch states of the window on or off, as a
  // task bar or pager asks it for the user.
  void ZetStaat(xcb_window_t venster, bool aan, const char* staat, const char* tweede = nullptr) const {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = venster;
    m.type = Atoom("_NET_WM_STATE");
    m.data.data32[0] = aan ? 1 : 0;  // add or remove
    m.data.data32[1] = Atoom(staat);
    m.data.data32[2] = tweede ? Atoom(tweede) : 0;
    m.data.data32[3] = 1;  // from an application
    char bericht[32] = {};
    std::memcpy(bericht, &m, sizeof m);
    xcb_send_event(c, false, wortel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   bericht);
    xcb_flush(c);
  }
  // The windows on the screen from the bottom up (without a window manager
  // the program's own windows, each as it is stacked).
  std::vector<xcb_window_t> Stapel() const {
    xcb_query_tree_reply_t* boom = xcb_query_tree_reply(c, xcb_query_tree(c, wortel), nullptr);
    std::vector<xcb_window_t> vensters;
    if (boom) {
      const xcb_window_t* k = xcb_query_tree_children(boom);
      vensters.assign(k, k + xcb_query_tree_children_length(boom));
    }
    std::free(boom);
    return vensters;
  }
  // The frame the window manager put around it, as the window manager tells it; empty before.
  QRect Frame(xcb_window_t venster) const {
    const std::vector<uint32_t> rand = Waarden(venster, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);  // l, r, t, b
    const QRect b = Binnen(venster);
    if (rand.size() != 4 || !b.isValid()) return {};
    return b.adjusted(-int(rand[0]), -int(rand[2]), int(rand[1]), int(rand[3]));
  }
  // Maximised both ways, as the window manager has it.
  bool Gemaximaliseerd(xcb_window_t venster) const {
    const std::vector<uint32_t> staat = Waarden(venster, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const auto heeft = [&](const char* s) { return std::find(staat.begin(), staat.end(), Atoom(s)) != staat.end(); };
    return heeft("_NET_WM_STATE_MAXIMIZED_VERT") && heeft("_NET_WM_STATE_MAXIMIZED_HORZ");
  }
  // Waits until the window manager has handled all that reached the X server
  // before: it handles its events in order, and answers a request for the
  // frame a window would get by setting it on that window (here a window of
  // the test's own that is never shown). False when no answer comes.
  bool BeheerderBij() const {
    const xcb_window_t proef = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, proef, wortel, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = proef;
    m.type = Atoom("_NET_REQUEST_FRAME_EXTENTS");
    char bericht[32] = {};
    std::memcpy(bericht, &m, sizeof m);
    xcb_send_event(c, false, wortel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   bericht);
    xcb_flush(c);
    const bool beantwoord = QTest::qWaitFor(
        [&] { return Waarden(proef, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).size() == 4; }, test::kWachtGrensMs);
    xcb_destroy_window(c, proef);
    xcb_flush(c);
    return beantwoord;
  }
};

class VensterOnderBeheerder : public test::GuiTest {
 protected:
  static constexpr int kGrens = test::kWachtGrensMs;

  void SetUp() override {
    if (!test::OnderVensterbeheerder())
      GTEST_SKIP() << "runs in a child run on an X server with a window manager";
  }

  // The window manager frames the window once it is mapped; the window is
  // placed again with its frame then, and stands once that placement has come
  // back from the window manager (a placement of a placed window changes nothing).
  static QRect Frame(QWidget& w) {
    const auto staat = [&] {
      if (w.frameGeometry() == w.geometry()) return false;
      if (FrameWachtActief(w)) return false;
      TQtVensterPlaatsing v(w);
      return PlaatsOpWerkvlak(v.Plaats(), v.Rand(), v.Werkvlakken()) == v.Plaats();
    };
    EXPECT_TRUE(QTest::qWaitFor(staat, kGrens)) << "the frame did not settle";
    return w.frameGeometry();
  }

  static void Xdotool(const QStringList& argumenten) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumenten);
    ASSERT_TRUE(p.waitForFinished(kGrens));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }

  // The window as the user sees it once it has settled: the frame the X
  // server has is the one the program has, the program is done placing it and
  // has done what it had to after the window manager's last change, and the
  // window manager has handled all that the program asked of it since (a
  // minimum size, a placement), with nothing changed by that. False when it
  // does not settle.
  static bool Bedaard(QWidget& w, const TX& x) {
    const auto venster = static_cast<xcb_window_t>(w.winId());
    const auto eens = [&] {
      const QRect f = x.Frame(venster);
      return f.isValid() && f == w.frameGeometry() && x.Binnen(venster) == w.geometry() && !FrameWachtActief(w);
    };
    // Every change of the window manager's is a new round; a window that
    // keeps changing has not settled.
    for (int ronde = 0; ronde < 20; ++ronde) {
      if (!QTest::qWaitFor(eens, kGrens)) return false;
      QCoreApplication::sendPostedEvents();
      const QRect voor = x.Frame(venster);
      if (!x.BeheerderBij()) return false;
      if (x.Frame(venster) == voor && eens()) return true;
    }
    return false;
  }

  // Waits until the window has gone; false when it stays.
  bool Dicht(QWidget& w) { return QTest::qWaitFor([&] { return !w.isVisible(); }, kGrens); }
};

// Start, quit, start: the frame stands where it stood, to the pixel, whatever
// way the window was closed. The sending module is installed as ./run does:
// its start makes the window's handle before the window is placed.
TEST_F(VensterOnderBeheerder, ElkeAfsluitwegLaatHetFrameStaan) {
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  struct Weg {
    const char* naam;
    std::function<void(TfSchMain&)> sluit;
  };
  const Weg wegen[] = {
      {"Bestand > Afsluiten", [&](TfSchMain&) { KiesMenu({"Bestand", "Afsluiten"}); }},
      {"Alt+F4",
       [&](TfSchMain& h) {
         Xdotool({"windowactivate", "--sync", QString::number(h.winId())});
         Xdotool({"key", "alt+F4"});
       }},
      {"the close button",
       [&](TfSchMain& h) {
         const QRect f = h.frameGeometry();
         Xdotool({"mousemove", QString::number(f.right() - 10), QString::number(f.top() + 10), "click", "1"});
       }},
      {"Bestand > Afsluiten with a return typed",
       [&](TfSchMain&) {
         Typ("01062021");
         meldingen->antwoorden = {mrNo};
         KiesMenu({"Bestand", "Afsluiten"});
       }},
  };
  std::string vorigeWeg = "the first start";
  QPoint vorige;
  for (std::size_t i = 0; i <= std::size(wegen); ++i) {
    TfSchMain& h = Maak();
    const QRect frame = Frame(h);
    ASSERT_NE(frame, h.geometry()) << "no frame from the window manager";
    if (i > 0) EXPECT_EQ(frame.topLeft(), vorige) << "after " << vorigeWeg;
    if (i == std::size(wegen)) break;
    vorige = frame.topLeft();
    vorigeWeg = wegen[i].naam;
    wegen[i].sluit(h);
    EXPECT_TRUE(Dicht(h)) << wegen[i].naam << " did not close the window";
    hoofd->Destroy();
    hoofd.reset();
  }
}

// A window whose handle was made before it was placed (the sending module is
// given the main window's at the start, at the size it had then), or that has
// none yet (a start without the module): shown, its frame stands at the corner
// placed and the inside has the size placed, also after the window manager's
// answers to the earlier size have come.
TEST_F(VensterOnderBeheerder, VroegGemaaktVensterStaatOpZijnPlaats) {
  struct Geval {
    const char* naam;
    QSize eerst;
    TVensterPlaats plaats;
  } gevallen[] = {
      {"larger", {400, 300}, {100, 80, 800, 600}},
      {"smaller", {900, 700}, {50, 40, 500, 400}},
      {"the same size elsewhere", {600, 400}, {200, 150, 600, 400}},
      {"no handle yet", {}, {120, 90, 700, 500}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    QWidget w;
    if (g.eerst.isValid()) {
      w.resize(g.eerst);
      w.winId();
    }
    TQtVensterPlaatsing(w).ZetPlaats(g.plaats);
    w.show();
    const QPoint hoek(g.plaats.Links, g.plaats.Boven);
    const QSize maat(g.plaats.Breedte, g.plaats.Hoogte);
    ASSERT_NE(Frame(w), w.geometry()) << "no frame from the window manager";
    // Until the window manager's answers have come: the frame at the corner, the inside at its size.
    const bool staat = QTest::qWaitFor([&] { return w.frameGeometry().topLeft() == hoek && w.size() == maat; }, kGrens);
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(staat) << "frame at " << frame.x() << "," << frame.y() << ", inside " << w.width() << "x" << w.height();
  }
}

// The window system can report a window elsewhere for a moment on its way to
// its place, just as its frame first shows. The window stays where it was
// placed: the program does not place it again from that report.
TEST_F(VensterOnderBeheerder, EenMeldingOnderwegVerplaatstHetVensterNiet) {
  const TX x;
  // Waits without handling any event of the program's.
  const auto wachtOp = [&](const std::function<bool()>& klaar) {
    for (int i = 0; i < kGrens / 10 && !klaar(); ++i) usleep(10 * 1000);
    return klaar();
  };

  QWidget w;
  w.resize(400, 300);
  const auto venster = static_cast<xcb_window_t>(w.winId());
  TQtVensterPlaatsing(w).ZetPlaats({300, 200, 400, 300});
  w.show();
  xcb_flush(x.c);
  ASSERT_TRUE(wachtOp([&] { return x.Frame(venster).isValid(); })) << "the window manager did not frame the window";
  const QPoint geplaatst = x.Binnen(venster).topLeft();
  // The report on the way, as a window manager sends it: the inside at the
  // screen's top.
  xcb_configure_notify_event_t melding{};
  melding.response_type = XCB_CONFIGURE_NOTIFY;
  melding.event = melding.window = venster;
  melding.x = 10;
  melding.width = 400;
  melding.height = 300;
  char bericht[32] = {};
  std::memcpy(bericht, &melding, sizeof melding);
  xcb_send_event(x.c, false, venster, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bericht);
  xcb_flush(x.c);
  // Every event sent before an answer of the X server handled, the report among them.
  QGuiApplication::sync();
  // The window manager has handled what the program asked before this request once the window is kept above.
  x.ZetStaat(venster, true, "_NET_WM_STATE_ABOVE");
  const auto bovenGezet = [&] {
    const std::vector<uint32_t> staat = x.Waarden(venster, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::find(staat.begin(), staat.end(), x.Atoom("_NET_WM_STATE_ABOVE")) != staat.end();
  };
  ASSERT_TRUE(wachtOp(bovenGezet)) << "the window manager did not answer";
  const QPoint nu = x.Binnen(venster).topLeft();
  EXPECT_TRUE(nu == geplaatst) << "placed with its inside at " << geplaatst.x() << "," << geplaatst.y() << ", now at "
                           << nu.x() << "," << nu.y();
}

// A start on the settings a start on another screen left behind (its size
// and corner kept for that screen): the whole frame, title bar and bottom edge,
// lies on this screen's work area once the window manager has framed it. The
// child takes the settings file named in kInstellingenInVar, when set, and
// leaves its own in the one named in kInstellingenUitVar.
constexpr const char* kInstellingenInVar = "VYN_TEST_INSTELLINGEN_IN";
constexpr const char* kInstellingenUitVar = "VYN_TEST_INSTELLINGEN_UIT";

TEST_F(VensterOnderBeheerder, HetHeleFrameOpHetWerkvlak) {
  const QString in = qEnvironmentVariable(kInstellingenInVar), uit = qEnvironmentVariable(kInstellingenUitVar);
  if (in.isEmpty() && uit.isEmpty()) GTEST_SKIP() << "runs with settings handed in or out";
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  const QString ini = cp::naarQString(HaalLokaleIniNaam());
  if (!in.isEmpty()) {
    QFile::remove(ini);
    ASSERT_TRUE(QFile::copy(in, ini));
  }
  TfSchMain& h = Maak();
  ASSERT_NE(Frame(h), h.geometry()) << "no frame from the window manager";
  const QRect werk = h.screen()->availableGeometry();
  // The frame is known only once the window is mapped: wait for it to settle on the work area.
  const bool erop = QTest::qWaitFor([&] { return werk.contains(h.frameGeometry()); }, kGrens);
  const QRect frame = h.frameGeometry();
  EXPECT_TRUE(erop) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                    << ", work area " << werk.width() << "x" << werk.height();
  KiesMenu({"Bestand", "Afsluiten"});
  EXPECT_TRUE(Dicht(h));
  hoofd->Destroy();
  hoofd.reset();
  if (!uit.isEmpty()) {
    QFile::remove(uit);
    ASSERT_TRUE(QFile::copy(ini, uit));
  }
}

// The checks, from F7 and when sending, and the file dialogs stand on the
// main window as the other dialogs do (the conversion's is one), also when the
// main window stands away from the middle of the screen: their frame centred
// on its frame, on the work area.
TEST_F(VensterOnderBeheerder, DeDialogenStaanOpHetHoofdvenster) {
  MetBestandKiezer();
  const std::string klant = map.file("klant");
  {
    TAangifte a;
    a.Wis();
    ASSERT_TRUE(SchrijfPersonalia(a, klant));
  }
  std::filesystem::create_directories(map.file("uit"));
  zendaal->verzendMap = cp::vanUtf8(map.file("uit")) + "/";
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(klant));
  ASSERT_NE(Frame(h), h.geometry()) << "no frame from the window manager";
  const QRect werk = h.screen()->availableGeometry();
  // At the work area's top left corner, smaller than the work area.
  TQtVensterPlaatsing(h).ZetPlaats({werk.left(), werk.top(), werk.width() * 3 / 4, werk.height() * 2 / 3});
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.frameGeometry().topLeft() == werk.topLeft(); }, kGrens));
  const QRect hoofdFrame = h.frameGeometry();
  ASSERT_GT(std::abs(hoofdFrame.center().x() - werk.center().x()), 50) << "the main window stands in the middle";

  const struct {
    const char* naam;
    std::function<void()> open;
  } opdrachten[] = {
      {"Bestand > Converteren", [&] { KiesMenu({"Bestand", "Converteren..."}); }},
      {"Waarschuwingen (F7)", [&] { Toets("F7"); }},
      {"Verzenden > Verzendbestand aanmaken", [&] { KiesMenu({"Verzenden", "Verzendbestand aanmaken"}); }},
      {"Bestand > Openen", [&] { KiesMenu({"Bestand", "Openen..."}); }},
      {"Bestand > Opslaan als", [&] { KiesMenu({"Bestand", "Opslaan als..."}); }},
  };
  for (const auto& o : opdrachten) {
    SCOPED_TRACE(o.naam);
    BeantwoordDialoog([&](QWidget* w) {
      // Where its frame belongs: centred on the main window's frame, on the work area.
      const auto verwacht = [&](const QRect& f) {
        return QPoint(std::clamp(hoofdFrame.center().x() - f.width() / 2, werk.left(),
                                 std::max(werk.left(), werk.right() + 1 - f.width())),
                      std::clamp(hoofdFrame.center().y() - f.height() / 2, werk.top(),
                                 std::max(werk.top(), werk.bottom() + 1 - f.height())));
      };
      // Where the user sees it: the frame as the X server has it, once the
      // window manager has framed the dialog (the toolkit can keep an older
      // frame for a while), and half of its border may remain; on a loaded
      // machine that takes a while.
      const TX x;
      const auto venster = static_cast<xcb_window_t>(w->winId());
      const auto opZijnPlaats = [&] {
        const QRect f = x.Frame(venster);
        const int randX = (f.width() - w->width()) / 2 + 1, randY = (f.height() - w->height()) / 2 + 1;
        const QPoint p = verwacht(f);
        return f.isValid() && werk.contains(f) && std::abs(f.left() - p.x()) <= randX &&
               std::abs(f.top() - p.y()) <= randY;
      };
      const bool geplaatst = QTest::qWaitFor(opZijnPlaats, kGrens);
      const QRect f = x.Frame(venster);
      const QPoint p = verwacht(f);
      EXPECT_TRUE(geplaatst) << w->objectName().toStdString() << " frame at " << f.x() << "," << f.y() << " "
                             << f.width() << "x" << f.height() << ", expected " << p.x() << "," << p.y()
                             << " on the work area";
      static_cast<QDialog*>(w)->reject();
    });
    o.open();
    EXPECT_TRUE(AllesBeantwoord());
    Verwerk();
  }
}

// A folder picker opened again and again stands where it stood: its frame
// where the last closing left it, to the pixel.
TEST_F(VensterOnderBeheerder, EenMapKiezerBlijftStaan) {
  TfSchMain& h = Maak();
  ASSERT_NE(Frame(h), h.geometry()) << "no frame from the window manager";
  const TX x;
  std::vector<QPoint> hoeken;
  for (int keer = 1; keer <= 5; ++keer) {
    SCOPED_TRACE("opening " + std::to_string(keer));
    BeantwoordDialoog([&](QWidget* w) {
      // Placed: framed by the window manager, the program done placing it,
      // and the toolkit told where the frame stands.
      const auto venster = static_cast<xcb_window_t>(w->winId());
      const auto geplaatst = [&] {
        const QRect f = x.Frame(venster);
        return f.isValid() && !FrameWachtActief(*w) && f == w->frameGeometry();
      };
      EXPECT_TRUE(QTest::qWaitFor(geplaatst, kGrens)) << "the picker did not settle";
      hoeken.push_back(x.Frame(venster).topLeft());
      static_cast<QDialog*>(w)->reject();
    });
    ASSERT_TRUE(KiesMenu({"Instellingen", "Opslaggebieden wijzigen", "Tekstbestanden (rtf-/pdf-bestanden)"}));
    EXPECT_TRUE(AllesBeantwoord());
    Verwerk();
  }
  ASSERT_EQ(hoeken.size(), 5u);
  for (std::size_t i = 1; i < hoeken.size(); ++i)
    EXPECT_TRUE(hoeken[i] == hoeken[i - 1]) << "opening " << i + 1 << " at " << hoeken[i].x() << "," << hoeken[i].y()
                                        << ", before at " << hoeken[i - 1].x() << "," << hoeken[i - 1].y();
}

// The largest minimum width a window has had since this was made, as each
// of its events finds it: Qt hands the minimum to the window manager as it is
// set, and the window manager holds the window to it.
class TGrootsteMinimum : public QObject {
 public:
  explicit TGrootsteMinimum(QWidget& w) : w_(w), grootste_(w.minimumWidth()) { w.installEventFilter(this); }
  int Breedte() const { return std::max(grootste_, w_.minimumWidth()); }
  bool eventFilter(QObject*, QEvent*) override {
    grootste_ = std::max(grootste_, w_.minimumWidth());
    return false;
  }

 private:
  QWidget& w_;
  int grootste_;
};

// Closed maximised, the window starts maximised; un-maximised then by the
// user, it takes the normal place and size it had before, on the screen. Both
// as the user sees them once the window has settled: the tree of a maximised
// window takes its whole width, and what the program makes of that (its
// minimum width) reaches the window manager some moments after the start, or
// after the un-maximising. A minimum above the normal width, asked for only
// for a moment, is a fault too: the window manager can hold the restored
// window to it, or let it go again, as its timing goes.
TEST_F(VensterOnderBeheerder, NaEenGemaximaliseerdeStartKomtDeNormalePlaatsTerug) {
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  const QRect normaal(57, 40, 1152, 810);  // the frame's corner, the inside's size
  ZetInstelling("WindowsState", "Maximaal");
  ZetInstelling("PosX", std::to_string(normaal.x()));
  ZetInstelling("PosY", std::to_string(normaal.y()));
  ZetInstelling("Breedte", std::to_string(normaal.width()));
  ZetInstelling("Hoogte", std::to_string(normaal.height()));
  TfSchMain& h = Maak();
  const TGrootsteMinimum minimum(h);
  const TX x;
  const auto venster = static_cast<xcb_window_t>(h.winId());
  const QRect werk = h.screen()->availableGeometry();
  const auto toon = [&] {
    const QRect f = x.Frame(venster), b = x.Binnen(venster);
    return "frame " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " + std::to_string(f.width()) + "x" +
           std::to_string(f.height()) + ", inside " + std::to_string(b.width()) + "x" + std::to_string(b.height()) +
           (x.Gemaximaliseerd(venster) ? ", maximised" : ", not maximised") + " (the program thinks " +
           (h.isMaximized() ? "maximised)" : "not maximised)");
  };
  ASSERT_TRUE(Bedaard(h, x)) << "the start did not settle: " << toon();
  EXPECT_TRUE(x.Gemaximaliseerd(venster) && h.isMaximized() && x.Frame(venster).contains(werk))
      << "not maximised after the start: " << toon();

  // As the user does: a double click on the title bar. Two clicks that came
  // too far apart for the window manager (on a loaded machine) were no double
  // click: then the user clicks twice again.
  for (int poging = 0; poging < 5 && x.Gemaximaliseerd(venster); ++poging) {
    const QRect f = x.Frame(venster), b = x.Binnen(venster);
    ASSERT_GT(b.top(), f.top()) << "no title bar";
    Xdotool({"mousemove", QString::number(f.center().x()), QString::number((f.top() + b.top()) / 2), "click",
             "--repeat", "2", "--delay", "50", "1"});
    ASSERT_TRUE(x.BeheerderBij()) << "the window manager does not answer";
  }
  ASSERT_FALSE(x.Gemaximaliseerd(venster)) << "the window manager did not un-maximise the window";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !h.isMaximized(); }, kGrens)) << "the program still thinks maximised";
  ASSERT_TRUE(Bedaard(h, x)) << "the window did not settle: " << toon();
  const QRect frame = x.Frame(venster);
  EXPECT_TRUE(frame.topLeft() == normaal.topLeft() && x.Binnen(venster).size() == normaal.size()) << toon();
  EXPECT_TRUE(werk.contains(frame)) << toon() << ", work area " << werk.width() << "x" << werk.height();
  EXPECT_LE(minimum.Breedte(), normaal.width()) << "the window asked for a minimum width above its normal width";
}

// ------------------------------------------------------------------ without a window manager

class VensterZonderBeheerder : public test::GuiTest {
 protected:
  static constexpr int kGrens = test::kWachtGrensMs;

  void SetUp() override {
    if (!test::ZonderVensterbeheerder()) GTEST_SKIP() << "runs in a child run on an X server without a window manager";
  }
  static bool Getoond(QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }
};

// No frame comes: a window is placed once it shows, where it was placed, and
// nothing is left waiting to move it later.
TEST_F(VensterZonderBeheerder, EenVensterWachtNietOpEenFrame) {
  TfSchMain& h = Maak();
  QWidget w;
  TQtVensterPlaatsing(w).ZetPlaats({100, 80, 400, 300});
  w.show();
  for (QWidget* v : {static_cast<QWidget*>(&h), &w}) {
    SCOPED_TRACE(v->metaObject()->className());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Getoond(*v) && !FrameWachtActief(*v); }, kGrens))
        << "still waiting for a frame";
  }
  EXPECT_EQ(w.geometry(), QRect(100, 80, 400, 300));
}

// A second start while the running program shows a message: the running one
// comes forward with its message on top, not its main window over it.
TEST_F(VensterZonderBeheerder, EenTweedeStartLaatDeMeldingBovenaan) {
  TfSchMain& h = Maak();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Getoond(h); }, kGrens));
  const QString gedeeld = QString::fromStdString(map.file("enkel"));
  ASSERT_TRUE(QDir().mkpath(gedeeld));
  platform::TEnkeleInstantie eerste("Donavo2021 test", gedeeld);
  ASSERT_TRUE(eerste.ControleerEnkeleInstantie());
  int activeringen = 0;
  // As the program's start joins them.
  eerste.BijActivering = [&] {
    ++activeringen;
    BrengNaarVoren(&h);
  };
  const TX x;
  BeantwoordDialoog([&](QWidget* doos) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Getoond(*doos); }, kGrens));
    platform::TEnkeleInstantie tweede("Donavo2021 test", gedeeld);
    EXPECT_FALSE(tweede.ControleerEnkeleInstantie()) << "the second start found no running copy";
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeringen == 1; }, kGrens)) << "no activation came";
    const std::vector<xcb_window_t> stapel = x.Stapel();
    const auto plek = [&](QWidget* w) {
      return std::find(stapel.begin(), stapel.end(), static_cast<xcb_window_t>(w->winId())) - stapel.begin();
    };
    EXPECT_GT(plek(doos), plek(&h)) << "the main window covers its message";
    EXPECT_EQ(QApplication::activeModalWidget(), doos);
    static_cast<QDialog*>(doos)->reject();
  });
  const auto gewoon = ZetMeldingPresenter(std::make_shared<QtMeldingPresenter>());
  ToonMelding("De aangifte is opgeslagen.", TMsgDlgType::mtInformation, mbOK);
  ZetMeldingPresenter(gewoon);
  EXPECT_TRUE(AllesBeantwoord());
}

void OnderBeheerder(int breedte, int hoogte, const char* filter = "VensterOnderBeheerder.ElkeAfsluitwegLaatHetFrameStaan",
                    const QProcessEnvironment& extra = {}) {
  test::OnderVensterbeheerder(breedte, hoogte, filter, extra);
}

TEST(VensterPlaatsing, OnderEenVensterbeheerderBlijftHetFrameStaanOp1024x768) { OnderBeheerder(1024, 768); }
TEST(VensterPlaatsing, OnderEenVensterbeheerderBlijftHetFrameStaanOp1920x1080) { OnderBeheerder(1920, 1080); }
TEST(VensterPlaatsing, OnderEenVensterbeheerderStaanDeDialogenOpHetHoofdvenster) {
  OnderBeheerder(1280, 1024, "VensterOnderBeheerder.DeDialogenStaanOpHetHoofdvenster");
}
TEST(VensterPlaatsing, OnderEenVensterbeheerderBlijftEenMapKiezerStaan) {
  OnderBeheerder(1280, 1024, "VensterOnderBeheerder.EenMapKiezerBlijftStaan");
}
TEST(VensterPlaatsing, OnderEenVensterbeheerderKomtNaEenGemaximaliseerdeStartDeNormalePlaatsTerug) {
  OnderBeheerder(1280, 1024, "VensterOnderBeheerder.NaEenGemaximaliseerdeStartKomtDeNormalePlaatsTerug");
}
TEST(VensterPlaatsing, ZonderVensterbeheerder) { test::ZonderVensterbeheerder(1024, 768, "VensterZonderBeheerder.*", 2); }
TEST(VensterPlaatsing, OnderEenVensterbeheerderStaatEenVroegGemaaktVensterOpZijnPlaats) {
  OnderBeheerder(1024, 768, "VensterOnderBeheerder.VroegGemaaktVensterStaatOpZijnPlaats");
}
TEST(VensterPlaatsing, OnderEenVensterbeheerderVerplaatstEenMeldingOnderwegHetVensterNiet) {
  OnderBeheerder(1024, 768, "VensterOnderBeheerder.EenMeldingOnderwegVerplaatstHetVensterNiet");
}

// A start on one screen after a start on the other: on the settings it left.
void NaAnderScherm(QSize ander, QSize scherm) {
  QTemporaryDir map;
  ASSERT_TRUE(map.isValid());
  const QString ini = map.filePath("KorvalisLokaal.ini");
  const char* filter = "VensterOnderBeheerder.HetHeleFrameOpHetWerkvlak";
  QProcessEnvironment uit;
  uit.insert(kInstellingenUitVar, ini);
  ASSERT_NO_FATAL_FAILURE(OnderBeheerder(ander.width(), ander.height(), filter, uit));
  ASSERT_TRUE(QFile::exists(ini));
  QProcessEnvironment in;
  in.insert(kInstellingenInVar, ini);
  OnderBeheerder(scherm.width(), scherm.height(), filter, in);
}

TEST(VensterPlaatsing, OnderEenVensterbeheerderOp1024x768NaEenStartOp1920x1080) {
  NaAnderScherm({1920, 1080}, {1024, 768});
}
TEST(VensterPlaatsing, OnderEenVensterbeheerderOp1920x1080NaEenStartOp1024x768) {
  NaAnderScherm({1024, 768}, {1920, 1080});
}

}  // namespace
}  // namespace vyn
