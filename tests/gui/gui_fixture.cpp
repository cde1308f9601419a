#include "gui/gui_fixture.h"

#include <QDir>
#include <QProcess>
#include <cstdio>

#include "platform/codepage.h"
#include "tools/files/ini_file.h"
#include "tools/forms/main_form.h"
#include "tools/settings/settings.h"

namespace vyn::test {

GuiTest::GuiTest() {
  std::remove(HaalLokaleIniNaam().c_str());
  { TKorvalisINI ini; }  // makes the settings folder
  HuidigBestand.clear();
  oudeZendaal_ = ZendaalModuleDienst().Zet(zendaal);
}

GuiTest::~GuiTest() {
  if (hoofd) {
    hoofd->Destroy();
    hoofd.reset();
  }
  ZendaalModuleDienst().Zet(oudeZendaal_);
  HuidigBestand.clear();
  std::remove(HaalLokaleIniNaam().c_str());
}

void GuiTest::ZetInstelling(const std::string& sleutel, const std::string& waarde, const std::string& sectie) {
  TIniFile ini(HaalLokaleIniNaam());
  ini.WriteString(sectie, sleutel, waarde);
}

std::string GuiTest::LeesInstelling(const std::string& sleutel, const std::string& sectie) {
  TIniFile ini(HaalLokaleIniNaam());
  return ini.ReadString(sectie, sleutel, "");
}

TfSchMain& GuiTest::Maak(std::vector<TSchermRegistratie> schermen) {
  hoofd = std::make_unique<TfSchMain>(nullptr, std::move(schermen));
  hoofd->Create();
  hoofd->show();
  QApplication::setActiveWindow(hoofd.get());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
  QCoreApplication::processEvents();
  return *hoofd;
}

bool GuiTest::Sluit() {
  const bool gesloten = hoofd->close();
  QCoreApplication::processEvents();
  return gesloten;
}

void GuiTest::MetStandInModule() {
  const std::string prog = map.file("prog"), data = map.file("data");
  const int uitkomst = QProcess::execute(QString::fromUtf8(VYN_ZENDAAL "/module/zendaal"),
                                         {"install", QString::fromStdString(prog), QString::fromStdString(data)});
  ASSERT_EQ(uitkomst, 0);
  ZetInstelling("Zoru_DIR", cp::vanUtf8(data + "/"), "Zoru");
  ZetInstelling("Zoru_DIR_PROG", cp::vanUtf8(prog + "/"), "Zoru");
  ZendaalModuleDienst().Zet(nullptr);  // the real sending code
}

void GuiTest::Foto(QWidget* w, const std::string& naam) {
  QDir().mkpath(VYN_SCREENS);
  w->grab().save(QString::fromStdString(std::string(VYN_SCREENS) + "/" + naam + ".png"));
}

}  // namespace vyn::test
