/*
 * Tests the small dialogs and helpers: cleaning result lines and placing the results window, the
 * choice dialogs, the combo choice, the progress bar and progress windows, and showing a text
 * file. Each dialog shown under test::ScopedDialogen reaches a callback that reads it and closes
 * it with accept or reject, so no test waits for a user. Messages go to a fake presenter whose
 * list of shown texts the tests check.
 */
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "forms/forms_fixture.h"
#include "support/fake_presenter.h"
#include "support/foreign_link.h"
#include "platform/codepage.h"
#include "tools/forms/small_windows.h"

using namespace vyn;
using namespace vyn::literals;

// A tab is dropped and a carriage return splits the line: "a\tb" gives "ab", and "x\ry" gives "x"
// and "y". Whichever of the two header texts is given comes first.
TEST(KleineVensters, ResultatenRegels) {
  EXPECT_EQ(ResultaatRegels({"a\tb", "x\ry"}, "E1", ""), (std::vector<std::string>{"E1", "ab", "x", "y"}));
  EXPECT_EQ(ResultaatRegels({"p"}, "", "E2"), (std::vector<std::string>{"E2", "p"}));
}

// A window that fits is centred: (1024 - 400) / 2 = 312 and (768 - 200) / 2 = 284.
TEST(KleineVensters, ResultatenVensterPlaats) {
  QRect m(0, 0, 1024, 768);
  EXPECT_EQ(ResultaatVensterPlaats(400, 200, m), QRect(312, 284, 400, 200));
  // Wider and higher than the monitor allows.
  EXPECT_EQ(ResultaatVensterPlaats(3000, 2000, m), QRect(80, 40, 944, 688));
  // Positions count from the monitor's own origin: x = 1024 + 80 = 1104, and a 100-high window is
  // centred at (600 - 100) / 2 = 250.
  EXPECT_EQ(ResultaatVensterPlaats(3000, 100, QRect(1024, 0, 800, 600)), QRect(1104, 250, 720, 100));
}

TEST(KleineVensters, ToonResultatenToontDeRegels) {
  std::vector<std::string> gezien;
  QString titel;
  test::ScopedDialogen d([&](QDialog& dlg) {
    auto& r = static_cast<TfrmResults&>(dlg);
    gezien = r.Regels();
    titel = r.windowTitle();
    dlg.accept();
  });
  // The dialog shows the lines cleaned as ResultaatRegels does, under the title passed.
  ToonResultaten(nullptr, {"a\tb", "x\ry"}, "Opstartresultaten", "E1", "");
  EXPECT_EQ(gezien, (std::vector<std::string>{"E1", "ab", "x", "y"}));
  EXPECT_EQ(titel, "Opstartresultaten");
}

// Columns made of blanks line up only when every character is as wide.
TEST(KleineVensters, ResultatenStaanInEenLetterVanVasteBreedte) {
  bool vast = false;
  test::ScopedDialogen d([&](QDialog& dlg) {
    auto& r = static_cast<TfrmResults&>(dlg);
    const QFontMetrics fm(r.mResults->font());
    // The font must both claim a fixed pitch and measure narrow and wide letters alike.
    vast = QFontInfo(r.mResults->font()).fixedPitch() && fm.horizontalAdvance("iiiii") == fm.horizontalAdvance("MMMMM");
    dlg.accept();
  });
  ToonLijst(nullptr, {"Soort      Naam", "Schenken 2 J. Jansen"}, "Voor verzending gereedstaande aangiften");
  EXPECT_TRUE(vast);
}

TEST(KleineVensters, MaakKeuze) {
  {
    test::ScopedDialogen d([](QDialog& dlg) {
      auto& k = static_cast<TfrmMaakKeuze&>(dlg);
      EXPECT_FALSE(k.bAnnuleren->isVisible());
      // With the choice obliged the cancel button is hidden; OK at once returns index 0 and its
      // text. The empty item is replaced in the caller's list by "(niet gekozen)".
      dlg.accept();  // Ok at once
    });
    std::vector<std::string> items{"Eén"_w, "", "Drie"};
    std::string gekozen;
    EXPECT_EQ(MaakKeuze("", "Kies", items, true, -1, gekozen), 0);
    EXPECT_EQ(gekozen, "Eén"_w);
    EXPECT_EQ(items[1], "(niet gekozen)");
  }
  {
    // Not obliged: cancelling leaves the text alone.
    test::ScopedDialogen d([](QDialog& dlg) {
      auto& k = static_cast<TfrmMaakKeuze&>(dlg);
      // Not obliged: nothing is selected yet and OK stays disabled, so rejecting returns -1.
      EXPECT_EQ(k.ItemIndex(), -1);
      EXPECT_FALSE(k.bOk->isEnabled());
      dlg.reject();
    });
    std::vector<std::string> items{"a", "b"};
    std::string gekozen = "oud";
    EXPECT_EQ(MaakKeuze("Uitleg\rtwee", "Kies", items, false, -1, gekozen), -1);
    EXPECT_EQ(gekozen, "oud");
  }
  {
    test::ScopedDialogen d([](QDialog& dlg) {
      auto& k = static_cast<TfrmMaakKeuze&>(dlg);
      k.ZetItemIndex(2);
      dlg.accept();
    });
    // The text is split on carriage returns into three items, so selecting index 2 returns 2.
    EXPECT_EQ(MaakKeuzeUitTekst("", "Kies", "a\rb\rc", false), 2);
  }
}

TEST(KleineVensters, ComboKeuze) {
  TdlgComboKeuze dlg;
  dlg.Keuzes.Add("Alfa");
  dlg.Keuzes.Add("Beta");
  std::string t;
  // Asking for the choice with nothing selected throws.
  EXPECT_THROW(dlg.GeefKeuze(t), std::exception);
  // Matching ignores case and GeefKeuze returns the item's own text; an unknown text clears the
  // selection to -1.
  dlg.ZetKeuze("BETA");
  EXPECT_EQ(dlg.ComboBox1->currentIndex(), 1);
  dlg.GeefKeuze(t);
  EXPECT_EQ(t, "Beta");
  dlg.ZetKeuze("Gamma");
  EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
}

TEST(KleineVensters, Voortgang) {
  TVoortgangBalk b;
  // A maximum of 0 becomes 1, and 100000 is capped at 65534.
  b.Init(0);
  EXPECT_EQ(b.Maximum(), 1);
  b.Init(100000);
  EXPECT_EQ(b.Maximum(), 65534);
  // Zet(0) advances by one each time, so three calls give 3; a value past the maximum is clamped
  // to 65534.
  b.Zet(0);
  b.Zet(0);
  b.Zet(0);
  EXPECT_EQ(b.Positie(), 3);
  b.Zet(70000);
  EXPECT_EQ(b.Positie(), 65534);

  // Each operation has its bar over the window that runs it, whichever window is active.
  QWidget eerste, tweede;
  // Each progress window belongs to its own owner widget, and a stop click marks only the
  // operation whose window was clicked.
  TVoortgang v(&eerste), w(&tweede);
  v.Init("Bezig", 100000, false);
  w.Init("Ander werk", 10, true);
  v.Zet(0);
  v.Zet(0);
  v.Zet(0);
  ASSERT_NE(v.Venster(), nullptr);
  ASSERT_NE(w.Venster(), nullptr);
  EXPECT_NE(v.Venster(), w.Venster());
  EXPECT_EQ(v.Venster()->parentWidget(), &eerste);
  EXPECT_EQ(w.Venster()->parentWidget(), &tweede);
  EXPECT_EQ(v.Venster()->ProgressBar1->maximum(), 65534);
  EXPECT_EQ(v.Venster()->ProgressBar1->value(), 3);
  EXPECT_FALSE(v.Venster()->bStop->isVisible());
  EXPECT_EQ(w.Venster()->ProgressBar1->value(), 0);
  w.Venster()->bStop->click();
  EXPECT_TRUE(w.Gestopt());
  EXPECT_FALSE(v.Gestopt());
  v.Sluit();
  EXPECT_EQ(v.Venster(), nullptr);
  EXPECT_NE(w.Venster(), nullptr);
  // A closed window opens again as last opened, at the position asked.
  v.Zet(7);
  ASSERT_NE(v.Venster(), nullptr);
  EXPECT_EQ(v.Venster()->ProgressBar1->value(), 7);
  EXPECT_EQ(v.Venster()->LMelding->text(), "Bezig");
  v.Sluit();
  w.Sluit();
}

// A text file is shown through the user's own link; one behind a link that
// another account could have put is not read: the message names the file
// and the reason.
TEST(KleineVensters, TekstBestandNooitDoorDeKoppelingVanEenAnder) {
  // Each case of test::KoppelingGevallen states whether the link may be followed. If it may, the
  // file's CRLF lines are shown and no message appears. If not, no window opens and one error
  // message names the link and test::KoppelingReden.
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    test::TempDir d;
    test::TKoppelingOpNaam link(d, "Leesmij.txt", g.modus, "Eerste\r\nTweede\r\n");
    test::ScopedFakePresenter melding;
    std::vector<std::string> gezien;
    int vensters = 0;
    test::ScopedDialogen dlg([&](QDialog& v) {
      ++vensters;
      gezien = static_cast<TfrmResults&>(v).Regels();
      v.accept();
    });
    ToonTekstBestand(nullptr, cp::vanUtf8(link.Link()), "Leesmij");
    if (g.gevolgd) {
      EXPECT_EQ(gezien, (std::vector<std::string>{"Eerste", "Tweede"}));
      EXPECT_TRUE(melding->getoond.empty());
    } else {
      EXPECT_EQ(vensters, 0);
      ASSERT_EQ(melding->getoond.size(), 1u);
      EXPECT_EQ(melding->getoond[0].tekst, "Fout bij lezen " + link.Link() + ": " + test::KoppelingReden);
      EXPECT_EQ(melding->getoond[0].soort, TMsgDlgType::mtError);
    }
  }
}
