// The stand-in sending module's window in the program: what the module's
// last pass had to leave in the outbox, and why, where the user sees it.
#include <QApplication>
#include <QListWidget>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "tools/sending/status_record.h"
#include "tools/sending/storage_areas.h"

namespace vyn {
namespace {

class StandInVenster : public test::GuiTest {
 protected:
  // The program started with the stand-in, whose passes the test makes.
  TfSchMain& MaakMetModule() {
    MetStandInModule();
    StandInZonderTimer();
    TfSchMain& h = Maak(
        {{"Personalia", [] { return std::make_unique<test::VeldenScherm>(std::vector<std::string>{"Ontvanger"}); }}});
    EXPECT_TRUE(h.ZendaalGeactiveerd);
    return h;
  }
  // The module's window, when it has one.
  static QWidget* Venster() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "ZendaalVenster") return w;
    return nullptr;
  }
  static bool Getoond() {
    Verwerk();
    return Venster() && Venster()->isVisible();
  }
  // The lines the window lists.
  static std::vector<std::string> Regels() {
    std::vector<std::string> uit;
    auto* lijst = Venster() ? Venster()->findChild<QListWidget*>() : nullptr;
    if (!lijst) return uit;
    for (int i = 0; i < lijst->count(); ++i) uit.push_back(lijst->item(i)->text().toStdString());
    return uit;
  }
  // A message handed over as id, with its record in the Waiting list.
  static void Wacht(const std::string& id) {
    TStatusRecord r;
    r.ProgramID() = 203;
    r.Status() = 1;
    r.BerichtID() = id;
    test::WriteFileBytes(cp::naarUtf8(WachtlijstNaam()),
                         std::string(reinterpret_cast<const char*>(r.Data()), TStatusRecord::Grootte));
    test::WriteFileBytes(cp::naarUtf8(HaalZendaalDataMap()) + "Verzenden/EDIfact/" + id + ".xbrl", "<xbrl/>");
  }
};

// The module keeps quiet while all goes well, also when the program shows
// it after a hand-over. A message its pass leaves in the outbox brings its
// window up, listing the message and why in Dutch; the user closes it, the
// same remark again leaves it closed, the program's ShowZendaal brings it
// back. It stands over the program's window. Once the message has gone the
// window goes too, and closing the module takes it along.
TEST_F(StandInVenster, ShowsWhatThePassLeftInTheOutboxAndKeepsQuietOtherwise) {
  TfSchMain& h = MaakMetModule();
  const std::string data = cp::naarUtf8(HaalZendaalDataMap());
  EXPECT_EQ(StandInPass(), 0);
  h.ToonZendaal();
  EXPECT_FALSE(Getoond()) << "nothing to say";

  // Its id was sent before: the message stays.
  const std::string id = "SchBel2021_12345678201";
  std::filesystem::create_directories(data + "Verzonden");
  test::WriteFileBytes(data + "Verzonden/" + id + ".xbrl", "<xbrl>eerder verzonden</xbrl>");
  Wacht(id);
  EXPECT_EQ(StandInPass(), 0);
  ASSERT_TRUE(Getoond());
  // A window of the program's window: a window manager keeps it in front of
  // that, instead of behind it once the program's window is active again.
  EXPECT_EQ(Venster()->parentWidget(), h.window());
  EXPECT_EQ(Venster()->windowType(), Qt::Dialog);
  EXPECT_EQ(Regels(), std::vector<std::string>{"bericht " + data + "Verzenden/EDIfact/" + id +
                                               ".xbrl blijft in de uitbak staan: een bericht met dit kenmerk is al "
                                               "verzonden (" + data + "Verzonden/" + id + ".xbrl)"});

  Venster()->close();
  EXPECT_EQ(StandInPass(), 0);
  EXPECT_FALSE(Getoond()) << "the same remark again";
  h.ToonZendaal();
  EXPECT_TRUE(Getoond());

  std::filesystem::remove(data + "Verzonden/" + id + ".xbrl");
  EXPECT_EQ(StandInPass(), 1);
  EXPECT_FALSE(Getoond()) << "all is well again";
  h.ToonZendaal();
  EXPECT_FALSE(Getoond());
  EXPECT_TRUE(std::filesystem::exists(data + "Verzonden/" + id + ".xbrl"));

  ASSERT_TRUE(Sluit());
  EXPECT_EQ(Venster(), nullptr) << "the module's window outlives the module";
}

}  // namespace
}  // namespace vyn
