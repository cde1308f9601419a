#include <gtest/gtest.h>

#include "sending_fixture.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;

namespace {
class StorageAreas : public test::SendingTest {};
}  // namespace

TEST_F(StorageAreas, DataAreaWithoutTheModuleWhenNotStartedHere) {
  std::filesystem::create_directories(T("zoru"));
  HoofdForm();
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  std::string melding;
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(HaalVerzendMap(), T("zoru") + "/Verzenden/EDIfact/");
  EXPECT_EQ(WachtlijstNaam(), T("zoru") + "/Status/Waiting.bpi");
  EXPECT_EQ(VerwerklijstNaam(), T("zoru") + "/Status/Processing.bpi");
  EXPECT_EQ(HaalVerzendverslagMap(), T("zoru") + "/Verzendverslagen/");
  EXPECT_EQ(HaalZendaalProgrammaMap(), T("zoru") + "/DLL/");
  EXPECT_EQ(HaalOntvangstMap(), T("zoru") + "/EKA/");

  std::filesystem::create_directories(T("uit"));
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\nUit_dir=" + T("uit") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(WachtlijstNaam(), T("uit") + "/Waiting2.bpi");
  EXPECT_EQ(HaalVerzendMap(), T("uit") + "/");
  EXPECT_EQ(StandaardWachtlijstNaam(), T("zoru") + "/Status/Waiting.bpi");
}

TEST_F(StorageAreas, NoDataAreaFails) {
  HoofdForm();
  Lokaal("[Donavo2021]\r\nStartZendaal=0\r\n");
  std::string melding, okMelding;
  EXPECT_FALSE(HaalZendaaldirsUitINI(melding));
  OKdir("", okMelding, false, false);
  EXPECT_EQ(melding, "Opslaggebied gegevens Zendaalmodule:\r\n\r\n" + okMelding);
  EXPECT_EQ(HaalVerzendMap(), "");
}

TEST_F(StorageAreas, ModuleFilesAndVersion) {
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
  std::filesystem::create_directories(T("zoru"));
  std::string melding;
  EXPECT_FALSE(HaalZendaaldirsUitINI(melding));  // started here, but no module
  EXPECT_EQ(melding.rfind("Zendaalmodule is niet gevonden op uw systeem.\r\nDownload en installeer Zendaalmodule vanaf:\r\n", 0), 0u);
  EXPECT_NE(melding.find("/productservice/productnieuws"), std::string::npos);

  Module();
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(Zendaal().VersieTekst, "13.2");
  EXPECT_EQ(Zendaal().VersieGetal, 132);
  EXPECT_FALSE(Zendaal().DatabaseModus);
  EXPECT_EQ(ZendaalExeNaam(), "ZendaalClassic");
  // the data area is told to the module
  EXPECT_NE(test::ReadFileBytes(ZendaalIniNaam()).find("Zoru_DIR=" + T("zoru")), std::string::npos);

  std::filesystem::remove(T("zoru") + "/DLL/Zendaal.INI");
  EXPECT_FALSE(HaalZendaaldirsUitINI(melding));
  EXPECT_EQ(melding.rfind("Bestand niet gevonden:\r\n" + T("zoru") + "/DLL/Zendaal.INI\r\n", 0), 0u);
}

TEST_F(StorageAreas, NetworkVersionNormalised) {
  std::filesystem::create_directories(T("zoru"));
  std::filesystem::create_directories(T("net"));
  schrijf(T("net") + "/KorvalisNetwerk.ini",
          "[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n[Zendaal]\r\nZendaalMode=db\r\nVersie=913.2\r\n");
  SetKorvalisNetwerkIniNaam(T("net") + "/KorvalisNetwerk.ini");
  HoofdForm();
  Lokaal("[Donavo2021]\r\nStartZendaal=0\r\n");
  std::string melding;
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_TRUE(Zendaal().NetData);
  EXPECT_EQ(Zendaal().VersieTekst, "13.2");
  EXPECT_EQ(Zendaal().VersieGetal, 132);
  EXPECT_TRUE(Zendaal().DatabaseModus);
}

TEST_F(StorageAreas, LookupsOnlyForPlainIds) {
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  Zendaal().DataMap = T("zoru");
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/abc.edi"), "x");
  test::WriteFileBytes(T("zoru/Verzenden/geheim.xbrl"), "x");
  std::string pad;
  EXPECT_TRUE(ZoekVerzendbestand("abc", pad));
  EXPECT_EQ(pad, T("zoru/Verzenden/EDIfact/abc.edi"));
  for (const std::string id : {"../geheim", "..", ".", "", "a\nb"}) {
    EXPECT_FALSE(ZoekVerzendbestand(id, pad)) << id;
    EXPECT_EQ(pad, "");
  }
}

TEST_F(StorageAreas, WritersStoreFoldersAndDropDefaults) {
  auto lokaal = [] {
    return std::filesystem::exists(HaalLokaleIniNaam()) ? test::ReadFileBytes(HaalLokaleIniNaam()) : std::string();
  };
  std::filesystem::create_directories(T("zoru"));
  Zendaal().DataMap = T("zoru");
  ZetUitDir(T("zoru") + "/Verzenden/EDIfact", false);  // the default send area: nothing to store
  EXPECT_EQ(Zendaal().UitDir, "");
  EXPECT_EQ(lokaal().find("Uit_dir"), std::string::npos);
  ZetOntvangstMap(T("in"), false);
  EXPECT_TRUE(std::filesystem::is_directory(T("in")));
  EXPECT_NE(lokaal().find("In_Dir="), std::string::npos);
  ZetOntvangstMap("", false);
  EXPECT_EQ(lokaal().find("In_Dir="), std::string::npos);
}

// The program holds folders in Windows-1252, the file system names them in UTF-8.
TEST_F(StorageAreas, FoldersWithAccentedNamesAreFoundAndMade) {
  for (const std::string naam : {"Aangiften Zoë", "Büro/Zendaal"}) {
    SCOPED_TRACE(naam);
    Zendaal() = TZendaalStaat{};
    Module(naam);
    std::filesystem::create_directories(T(naam + "/Verzenden/EDIfact"));
    test::WriteFileBytes(T(naam + "/Verzenden/EDIfact/abc.xbrl"), "x");
    const std::string data = W(naam);
    Lokaal("[Zoru]\r\nZoru_DIR=" + data + "\r\n");
    std::string melding;
    ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
    EXPECT_EQ(Zendaal().VersieGetal, 132);
    // told to the module in its settings file, which holds Windows-1252 like every settings file
    EXPECT_NE(test::ReadFileBytes(T(naam + "/DLL/Zendaal.INI")).find("Zoru_DIR=" + data), std::string::npos);
    std::string pad;
    EXPECT_TRUE(ZoekVerzendbestand("abc", pad));
    EXPECT_EQ(pad, data + "/Verzenden/EDIfact/abc.xbrl");
    ZetOntvangstMap(data + "/Ontvangen", false);
    EXPECT_TRUE(std::filesystem::is_directory(T(naam + "/Ontvangen")));
  }
}
