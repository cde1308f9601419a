/*
 * Tests a breadth-first folder scan that collects the folders holding files that match a mask, the
 * texts built from its result, and the search window and drive list that use it. The scan is
 * driven one Stap at a time until it reports nothing left, after which Gevonden lists the hit
 * folders, each ending in a slash. The window tests follow a scan's folders into the list box and
 * into the caller's VorigeScan, and check how a drive that is not ready is reported. The last test
 * feeds a fake mount table and HOME to see which drive the list starts on.
 */
#include <QLabel>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "tools/forms/folder_scan.h"

using namespace vyn;
namespace fs = std::filesystem;

TEST(MapScan, BreedteEerstZonderKoppelingenTeVolgen) {
  test::TempDir t;
  const fs::path w = t.path();
  fs::create_directories(w / "a" / "diep" / "dieper");
  fs::create_directories(w / "b");
  fs::create_directories(w / "c");
  test::WriteFileBytes(w / "a" / "x.bpi", "1");
  test::WriteFileBytes(w / "a" / "diep" / "dieper" / "Y.BPI", "1");
  test::WriteFileBytes(w / "c" / "z.bpi", "1");
  test::WriteFileBytes(w / "b" / "z.txt", "1");
  // A link to its own parent would make the scan endless; a link to a hit is no hit.
  fs::create_directory_symlink(w, w / "a" / "terug");
  fs::create_directory_symlink(w / "c", w / "b" / "naar-c");
  test::WriteFileBytes(w / "b" / "los.txt", "1");

  TMapScan scan(w.string(), "*.bpi");
  int stappen = 0;
  while (scan.Stap() && stappen < 1000) ++stappen;
  ASSERT_LT(stappen, 1000);
  const std::string r = w.string() + "/";
  // Breadth-first order puts the first-level hits a and c before a/diep/dieper; "Y.BPI" matching
  // "*.bpi" shows that the mask ignores case, and b is absent as it holds only text files and a
  // link.
  EXPECT_EQ(scan.Gevonden(), (std::vector<std::string>{r + "a/", r + "c/", r + "a/diep/dieper/"}));
  EXPECT_EQ(ScanResultaatTekst(true, "Zendaal", "/media/usb"), "Gevonden opslaggebieden Zendaal in /media/usb");
  EXPECT_EQ(ScanResultaatTekst(false, "Zendaal", "/"), "Geen opslaggebieden Zendaal in / gevonden.");
  // The first print line is a heading indented by five spaces.
  EXPECT_EQ(ScanAfdrukRegels({"/a/"}, "Zendaal", "/")[0], "     Gevonden opslaggebieden van Zendaal op station /");
}

TEST(MapScan, OnbestaandeWortelIsMeteenKlaar) {
  TMapScan scan("/bestaat/niet", "*.bpi");
  // A root that does not exist leaves the scan finished on construction, so Stap returns false at
  // once.
  EXPECT_TRUE(scan.Klaar());
  EXPECT_FALSE(scan.Stap());
  EXPECT_TRUE(scan.Gevonden().empty());
}

#include <QListWidget>
#include <QPushButton>

#include "support/fake_presenter.h"
#include "support/platform_overrides.h"
#include "tools/forms/folder_scan_window.h"

TEST(MapScan, ZoekVensterToontDeGevondenMappen) {
  test::TempDir t;
  fs::create_directories(t.path() / "x");
  test::WriteFileBytes(t.path() / "x" / "a.bpi", "1");
  TfrmZoekDirs frm;
  frm.ZetZoekMasker("*.bpi");
  frm.ZoekOmschrijving = "Zendaal";
  // The temporary folder is added as a drive of its own and selected, so Zoek scans only it.
  frm.zkDrive->addItem(QString::fromStdString(t.path().string()));
  frm.zkDrive->setCurrentIndex(frm.zkDrive->count() - 1);
  frm.show();
  frm.Zoek();
  ASSERT_EQ(frm.DirListBox->count(), 1);
  EXPECT_EQ(frm.LGevonden->text().toStdString(), "Gevonden opslaggebieden Zendaal in " + t.path().string());
  // After a hit the choose button is enabled and made the default.
  EXPECT_TRUE(frm.bKies->isEnabled() && frm.bKies->isDefault());
  std::string gekozen;
  frm.GeefGekozenMap(gekozen);
  EXPECT_EQ(gekozen, t.path().string() + "/x/");

  test::ScopedFakePresenter melding;
  frm.zkDrive->addItem("/bestaat/niet/");
  // A drive that is not ready is refused with a message naming it; once YourMessage is set, that
  // text is shown instead.
  EXPECT_FALSE(frm.zkDrive->KiesStation(frm.zkDrive->count() - 1));
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst, "Station /bestaat/niet/ is niet gereed");
  frm.zkDrive->YourMessage = "Plaats de schijf";
  EXPECT_FALSE(frm.zkDrive->KiesStation(frm.zkDrive->count() - 1));
  EXPECT_EQ(melding->getoond[1].tekst, "Plaats de schijf");
}

// The window lists the folders its caller found last; a scan gives its own to
// the caller, and another window is not shown them.
TEST(MapScan, TheLastScanIsTheCallersOwn) {
  test::TempDir t;
  fs::create_directories(t.path() / "x");
  test::WriteFileBytes(t.path() / "x" / "a.bpi", "1");
  TfrmZoekDirs eerste;
  eerste.VorigeScan = {"/eerder/gevonden/"};
  eerste.ZetZoekMasker("*.bpi");
  eerste.zkDrive->addItem(QString::fromStdString(t.path().string()));
  eerste.zkDrive->setCurrentIndex(eerste.zkDrive->count() - 1);
  eerste.show();
  // The preset VorigeScan is listed as soon as the window is shown, before any scan.
  ASSERT_EQ(eerste.DirListBox->count(), 1);
  EXPECT_EQ(eerste.DirListBox->item(0)->text().toStdString(), "/eerder/gevonden/");
  eerste.Zoek();
  EXPECT_EQ(eerste.VorigeScan, std::vector<std::string>{t.path().string() + "/x/"});

  TfrmZoekDirs ander;
  ander.show();
  // A new window starts with an empty list, so the first window's scan does not carry over.
  EXPECT_EQ(ander.DirListBox->count(), 0);
}

// The drive list starts on the drive that holds the user's home, as a drive
// box starts on the current drive, not on whatever the system lists first.
TEST(MapScan, TheDriveListStartsOnTheDriveOfTheHome) {
  test::TempDir t;
  for (const char* m : {"shm", "data/thuis"}) fs::create_directories(t.path() / m);
  // The table lists a tmpfs, the root and a data partition; all three appear with shm first, yet
  // the current drive is data/ because HOME lies under it.
  test::WriteFileBytes(t.file("mountinfo"), "1 0 0:30 / " + t.file("shm") + " rw - tmpfs tmpfs rw\n"
                                            "2 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                            "3 0 8:2 / " + t.file("data") + " rw - ext4 /dev/sda2 rw\n");
  test::ScopedMountInfo mounts{t.file("mountinfo")};
  const QByteArray oudThuis = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(t.file("data/thuis")));
  {
    TVynDriveCombo lijst(nullptr);
    ASSERT_EQ(lijst.count(), 3);
    EXPECT_EQ(lijst.itemText(0).toStdString(), t.file("shm/"));
    EXPECT_EQ(lijst.Station(), t.file("data/"));
    // A drive that is not ready goes back to the home's drive.
    test::ScopedFakePresenter melding;
    lijst.addItem("/bestaat/niet/");
    EXPECT_FALSE(lijst.KiesStation(lijst.count() - 1));
    // After a refused drive the selection goes back to the drive holding HOME.
    EXPECT_EQ(lijst.Station(), t.file("data/"));
  }
  // HOME is restored only after the block has destroyed the list, so later tests see the old
  // value.
  qputenv("HOME", oudThuis);
}
