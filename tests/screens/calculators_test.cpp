// The calculators of the Extra menu: their sums as tables of worked cases,
// and the dialogs typed by keys on the offscreen platform.
#include "app/screens/calculators.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/fake_presenter.h"
#include "support/modal_presenter.h"
#include "tools/controls/buttons.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/panel.h"
#include "tools/paint/screen.h"
#include "tools/text/strings.h"
#include "support/document_marks.h"

using namespace vyn;

namespace {

using test::TestHoofd;
using test::Verwerk;

// --- The sums ---

TEST(KapitalisatieRekenhulp, WorkedCases) {
  struct Geval {
    const char* naam;
    std::string vrucht;
    int32_t bedrag;
    std::string code;
    int32_t leeftijd;
    long double duur;
    TKapitalisatieDatums datums;
    // expected
    int32_t jaarbedrag, waarde, bloot, factor, leeftijdNa;
    std::string codeNa;
  };
  const Geval gevallen[] = {
      // 6 % of 100000; a usufruct without a code depends on one life; age 60 has factor 10.
      {"vruchtgebruik", "j", 100000, "", 60, 0, {}, 6000, 60000, 40000, 10, 60, "1"},
      // A benefit without code or duration: 17 times the yearly amount, no factor.
      {"uitkering", "n", 1000, "", 0, 0, {}, 1000, 17000, 0, 0, 0, ""},
      // Age from the dates: born 15-08-1990, on 01-06-2021 still 30; factor 14 (30 to 39).
      {"datums", "n", 1000, "1", 0, 0, {"01062021", "15081990"}, 1000, 14000, 0, 14, 30, "1"},
      // One date empty: the typed age counts.
      {"een datum", "n", 1000, "1", 45, 0, {"01062021", ""}, 1000, 13000, 0, 13, 45, "1"},
      // Longest living of several: five years younger (age 65 counts as 60).
      {"langstlevende", "n", 1000, "2", 65, 0, {}, 1000, 10000, 0, 10, 65, "2"},
      // Ends at the first death: five years older (age 55 counts as 60).
      {"eerste overlijden", "n", 1000, "3", 55, 0, {}, 1000, 10000, 0, 10, 55, "3"},
  };
  for (const Geval& g : gevallen) {
    TKapitalisatieGegevens k;
    k.Vruchtgebruik = g.vrucht;
    k.Bedrag = g.bedrag;
    k.Afhankelijk = g.code;
    k.Leeftijd = g.leeftijd;
    k.Duur = g.duur;
    EXPECT_EQ(RekenKapitalisatie(k, g.datums), !g.datums.DatumBerekening.empty() && !g.datums.Geboortedatum.empty())
        << g.naam;
    EXPECT_EQ(k.Jaarbedrag, g.jaarbedrag) << g.naam;
    EXPECT_EQ(k.Waarde, g.waarde) << g.naam;
    EXPECT_EQ(k.WaardeBlooteigendom, g.bloot) << g.naam;
    EXPECT_EQ(k.Factor, g.factor) << g.naam;
    EXPECT_EQ(k.Leeftijd, g.leeftijdNa) << g.naam;
    EXPECT_EQ(k.Afhankelijk, g.codeNa) << g.naam;
  }
}

TEST(KapitalisatieRekenhulp, AgeLabelFollowsTheCode) {
  EXPECT_EQ(LeeftijdLabel("1", "x"), "Leeftijd");
  EXPECT_EQ(LeeftijdLabel("2", "x"), "Leeftijd van de jongste");
  EXPECT_EQ(LeeftijdLabel("3", "x"), "Leeftijd van de oudste");
  EXPECT_EQ(LeeftijdLabel("", "Leeftijd van de oudste"), "Leeftijd van de oudste");
}

TEST(VerhuurdeWoningRekenhulp, WorkedCases) {
  struct Geval {
    const char* naam;
    int32_t jaar, woz, erfpacht;
    std::string beding;
    long double pct;
    int32_t huur;
    // expected
    int32_t gecorrigeerd;
    long double jaarhuurTovWoz;
    int32_t ratio, verhuurd, geheel;
    long double pctNa;
  };
  const Geval gevallen[] = {
      // 12000 a year is 4 % of 300000: 2014 and later row "up to 4 %" gives 62 %.
      {"2021", 2021, 300000, 0, "n", 100, 1000, 300000, 4, 62, 186000, 186000, 100},
      // 2013's table: row "up to 4 %" gives 69 %.
      {"2013", 2013, 300000, 0, "n", 100, 1000, 300000, 4, 69, 207000, 207000, 100},
      // Nothing let: the whole value is the corrected WOZ value.
      {"niets verhuurd", 2021, 300000, 0, "n", 0, 1000, 300000, 0, 0, 0, 300000, 0},
      // Half let: 150000 let part, 12000 / 150000 = 8 % -> above 7 % -> 85 %.
      {"half", 2021, 300000, 0, "n", 50, 1000, 300000, 8, 85, 127500, 277500, 50},
      // Ground rent 1000 a year: 17000 off; the clause takes 20000 more.
      {"erfpacht en beding", 2021, 300000, 1000, "j", 100, 0, 263000, 0, 0, 0, 0, 100},
      // The clause on a WOZ value below 20000 gives 0, not a negative value.
      {"beding laag", 2021, 15000, 0, "j", 100, 100, 0, 0, 0, 0, 0, 100},
      // A percentage above 100 counts as 100.
      {"boven 100", 2021, 300000, 0, "n", 120, 1000, 300000, 4, 62, 186000, 186000, 100},
  };
  for (const Geval& g : gevallen) {
    TVerhuurdeWoningRekenhulp w;
    w.Jaar = g.jaar;
    w.WOZwaarde = g.woz;
    w.ErfpachtPerJaar = g.erfpacht;
    w.Vervreemdingsbeding = g.beding;
    w.PercentageVerhuurd = g.pct;
    w.HuurprijsMaand = g.huur;
    RekenVerhuurdeWoning(w);
    EXPECT_EQ(w.WOZnaErfpachtCorr, g.gecorrigeerd) << g.naam;
    EXPECT_NEAR(static_cast<double>(w.JaarhuurTovWoz), static_cast<double>(g.jaarhuurTovWoz), 1e-9) << g.naam;
    EXPECT_EQ(w.LeegwaardeRatio, g.ratio) << g.naam;
    EXPECT_EQ(w.WaardeVerhuurd, g.verhuurd) << g.naam;
    EXPECT_EQ(w.WaardeWoning100prc, g.geheel) << g.naam;
    EXPECT_EQ(w.PercentageVerhuurd, g.pctNa) << g.naam;
  }
}

TEST(LatentieRekenhulp, WorkedCases) {
  struct Geval {
    int32_t verkrijging, deel;
    long double pct;
    int32_t vrijstelling;
    int32_t latentie;
    long double pctNa;
  };
  const Geval gevallen[] = {
      {100000, 50000, 25, 0, 12500, 25},
      // Above 30 counts as 30; below 6,25 as 6,25.
      {100000, 50000, 40, 0, 15000, 30},
      {100000, 50000, 5, 0, 3125, 6.25L},
      // The exemption in proportion: 50000 - 50000 / 100000 x 20000 = 40000.
      {100000, 50000, 25, 20000, 10000, 25},
      // A part above the acquisition counts as the acquisition.
      {10000, 50000, 25, 0, 2500, 25},
      // Rounded up to whole euros: 30 % of 33333 is 9999,9.
      {33333, 33333, 30, 0, 10000, 30},
      // No acquisition: nothing.
      {0, 0, 25, 5000, 0, 25},
      // An exemption that covers the part leaves no latent tax, never a negative one.
      {100000, 50000, 25, 200000, 0, 25},
      {100000, 50000, 25, 100000, 0, 25},
  };
  for (const Geval& g : gevallen) {
    TLatentieRekenhulp l{g.verkrijging, g.deel, g.pct, g.vrijstelling, 0};
    RekenLatentie(l);
    EXPECT_EQ(l.Resultaat, g.latentie) << g.verkrijging << " " << g.deel << " " << static_cast<double>(g.pct);
    EXPECT_EQ(l.Percentage, g.pctNa);
  }
}

TEST(OverdrachtsbelastingRekenhulp, WorkedCases) {
  struct Geval {
    int32_t waarde;
    long double pct;
    int32_t vrijstelling, totaal, schenkingsvrijstelling;
    int32_t belasting, verrekenbaar;
  };
  const Geval gevallen[] = {
      // 2 % of 300000; deductible (300000 - 300000 / 400000 x 100000) / 300000 x 6000.
      {300000, 2, 0, 400000, 100000, 6000, 4500},
      // The starters' exemption above the value: a negative tax, on purpose.
      {300000, 2, 400000, 300000, 0, -2000, -2000},
      // A total below the value: nothing deductible.
      {300000, 2, 0, 200000, 0, 6000, 0},
      // No value: nothing at all.
      {0, 2, 0, 400000, 0, 0, 0},
      // 8 % with the whole gift exempt: nothing deductible.
      {250000, 8, 0, 250000, 250000, 20000, 0},
  };
  for (const Geval& g : gevallen) {
    TOverdrachtsbelastingRekenhulp o{g.waarde, g.pct, g.vrijstelling, 0, g.totaal, g.schenkingsvrijstelling, 0};
    RekenOverdrachtsbelasting(o);
    EXPECT_EQ(o.Resultaat, g.belasting) << g.waarde << " " << g.vrijstelling;
    EXPECT_EQ(o.Verrekenbaar, g.verrekenbaar) << g.waarde << " " << g.vrijstelling;
  }
}

TEST(RekenhulpKleuren, SchemeTable) {
  TRekenhulpKleuren k{};
  ASSERT_TRUE(RekenhulpKleuren('A', k));
  EXPECT_EQ(k.Form, RGB(0, 255, 255));
  EXPECT_EQ(k.Paneel, RGB(0, 128, 128));
  ASSERT_TRUE(RekenhulpKleuren('N', k));
  EXPECT_EQ(k.Form, RGB(246, 246, 246));
  EXPECT_EQ(k.Paneel, RGB(0, 0, 80));
  ASSERT_TRUE(RekenhulpKleuren('S', k));
  EXPECT_EQ(k.Form, clWindow);
  EXPECT_EQ(k.Paneel, clBackground);
  EXPECT_FALSE(RekenhulpKleuren('R', k));
  EXPECT_FALSE(RekenhulpKleuren(' ', k));
}

// --- The dialogs ---

class KleurHoofd : public TestHoofd {
 public:
  char letter = ' ';
  char KleurLetter() override { return letter; }
};

class RekenhulpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BepaalSchermKlasse();
    hoofd = std::make_unique<KleurHoofd>();
    hoofd->show();
    QDir().mkpath("screens");
  }
  void TearDown() override { hoofd.reset(); }
  // Types into the focused cell and leaves it with Enter.
  static void Typ(const char* tekst) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && tekst[0]) e->selectAll();
    if (tekst[0]) QTest::keyClicks(w, tekst);
    Verwerk();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Verwerk();
  }
  // The cells in tab order, each typed and left with Enter.
  static void Typ(std::initializer_list<const char*> teksten) {
    for (const char* t : teksten) Typ(t);
  }
  static std::string Tekst(const TCustomCalcLabel* l) { return Trim(l->Caption()); }
  template <class D>
  void Open(const std::function<int(QWidget*)>& toon, std::function<void(D&)> doe, QWidget* opener = nullptr) {
    test::ScopedModaal modaal([&](QDialog& d) {
      Verwerk();
      doe(dynamic_cast<D&>(d));
    });
    toon(opener ? opener : hoofd.get());
    Verwerk();
  }
  // The capitalisation calculator on the return's record.
  std::function<int(QWidget*)> Kapitaliseren() {
    return [this](QWidget* opener) { return ToonKapitalisatieRekenhulp(opener, kapitalisatie); };
  }
  static bool Zichtbaar(const QWidget* w) { return !w->isHidden(); }
  // Where every cell and label of the dialog stands.
  static std::vector<std::pair<std::string, QRect>> Plaatsen(QWidget& d) {
    std::vector<std::pair<std::string, QRect>> uit;
    for (QWidget* w : d.findChildren<QWidget*>())
      if (qobject_cast<TKolomGrid*>(w) || qobject_cast<TVynCustomLabel*>(w))
        uit.emplace_back(w->objectName().toStdString() + ":" + w->metaObject()->className(),
                         QRect(w->mapTo(&d, QPoint()), w->size()));
    return uit;
  }
  // The focus is in the widget or its cell editor.
  static bool Binnen(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }

  std::unique_ptr<KleurHoofd> hoofd;
  TKapitalisatieGegevens kapitalisatie;  // the open return's
  test::ScopedFakePresenter meldingen;
};

TEST_F(RekenhulpTest, CapitalisationOfAUsufructByKeys) {
  test::AlsOpgeslagen(hoofd->document);
  bool gezien = false;
  Open<TfKapitaliseren>(Kapitaliseren(), [&](TfKapitaliseren& d) {
    gezien = true;
    EXPECT_EQ(d.windowTitle(), "Kapitalisatie (UBSW 1956, artt. 5-10)");
    // No answer yet: both groups hidden.
    EXPECT_FALSE(Zichtbaar(d.kgWaardeUitk));
    EXPECT_FALSE(Zichtbaar(d.kgWaardeVerm));
    EXPECT_FALSE(Zichtbaar(d.lWaardeUitk));
    EXPECT_FALSE(Zichtbaar(d.clWaardeBloot));
    EXPECT_TRUE(Binnen(d.kgVruchtgebruikJN));
    const auto plaatsen = Plaatsen(d);
    Typ("j");
    // Only the usufruct rows.
    for (const QWidget* w : std::initializer_list<const QWidget*>{d.lWaardeVerm, d.kgWaardeVerm, d.lWaardeVr,
                                                                 d.clWaardeVr, d.lWaardeVrucht, d.clWaardeVrucht,
                                                                 d.lWaardeBloot, d.clWaardeBloot})
      EXPECT_TRUE(Zichtbaar(w)) << w->objectName().toStdString();
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{d.lWaardeUitk, d.kgWaardeUitk, d.lKapitalisatie, d.clKap})
      EXPECT_FALSE(Zichtbaar(w)) << w->objectName().toStdString();
    // Nothing moved under the cursor, and Enter went on to the field that applies.
    EXPECT_EQ(Plaatsen(d), plaatsen);
    EXPECT_TRUE(Binnen(d.kgWaardeVerm));
    Typ("100000");
    Typ("");  // no code
    Typ("");  // no dates
    Typ("");
    Typ("60");
    EXPECT_EQ(Tekst(d.clWaardeVr), "6.000");
    EXPECT_EQ(Trim(d.kgAfhankelijk->HaalCelTekst(0, 0)), "1");
    EXPECT_EQ(d.Leeftijd->Caption(), "Leeftijd");
    EXPECT_EQ(Tekst(d.clWaardeVrucht), "60.000");
    EXPECT_EQ(Tekst(d.clWaardeBloot), "40.000");
    EXPECT_TRUE(Zichtbaar(d.clFactor));
    EXPECT_EQ(Tekst(d.clFactor), "10");
    EXPECT_EQ(d.lFactor->Caption(), "Factor = ");
    EXPECT_EQ(d.clWaardeVrucht->font().pointSize(), 9);
    // What is typed is the calculator's own, never stored with the return.
    EXPECT_TRUE(d.BewerktDocument()->GegevensGewijzigd());
    EXPECT_FALSE(hoofd->document.GegevensGewijzigd());
    d.grab().save("screens/kapitalisatie_vruchtgebruik.png");
    // Esc closes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Verwerk();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(gezien);
  EXPECT_FALSE(hoofd->document.GegevensGewijzigd());
  // The computation's variables keep their values for the next use.
  EXPECT_EQ(kapitalisatie.Bedrag, 100000);
}

TEST_F(RekenhulpTest, CapitalisationOfABenefitAndTheAgeFromTheDates) {
  hoofd->document.Wijziging();
  Open<TfKapitaliseren>(Kapitaliseren(), [&](TfKapitaliseren& d) {
    const auto plaatsen = Plaatsen(d);
    Typ("n");
    EXPECT_TRUE(Zichtbaar(d.kgWaardeUitk));
    EXPECT_TRUE(Zichtbaar(d.clKap));
    EXPECT_FALSE(Zichtbaar(d.kgWaardeVerm));
    EXPECT_FALSE(Zichtbaar(d.clWaardeBloot));
    EXPECT_FALSE(Zichtbaar(d.lWaardeVrucht));
    EXPECT_TRUE(Binnen(d.kgWaardeUitk));
    Typ("1000");
    EXPECT_EQ(Tekst(d.clKap), "17.000");
    EXPECT_FALSE(Zichtbaar(d.clFactor));
    EXPECT_FALSE(Zichtbaar(d.lFactor));
    // The hidden usufruct cell is passed by: Enter went from the amount to the code.
    EXPECT_TRUE(Binnen(d.kgAfhankelijk));
    EXPECT_EQ(Plaatsen(d), plaatsen);
    Typ("2");
    EXPECT_EQ(d.Leeftijd->Caption(), "Leeftijd van de jongste");
    Typ("01062021");
    Typ("15081990");
    EXPECT_EQ(kapitalisatie.Leeftijd, 30);
    EXPECT_EQ(Trim(d.kgLeeftijd->HaalCelTekst(0, 0)), "30");
    // The keys go on to the age, and Shift+Tab back to the birth date.
    EXPECT_TRUE(Binnen(d.kgLeeftijd));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    Verwerk();
    EXPECT_TRUE(Binnen(d.kgDatums));
    // Longest living: 25 counts, factor 15.
    EXPECT_EQ(Tekst(d.clKap), "15.000");
    EXPECT_EQ(Tekst(d.clFactor), "15");
    d.grab().save("screens/kapitalisatie_uitkering.png");
    d.spbTerug->click();
    Verwerk();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(hoofd->document.GegevensGewijzigd());
  // Every use starts with empty dates; the rest stays.
  Open<TfKapitaliseren>(Kapitaliseren(), [&](TfKapitaliseren& d) {
    EXPECT_EQ(d.Datums.DatumBerekening, "");
    EXPECT_EQ(d.Datums.Geboortedatum, "");
    EXPECT_EQ(Tekst(d.clKap), "15.000");
  });
}

// The calculator starts with the year it is given (the open return's) and
// computes with the table of the year typed.
TEST_F(RekenhulpTest, RentedDwellingByKeysInTheYearTyped) {
  const auto toon = [](QWidget* opener) { return ToonVerhuurdeWoningRekenhulp(opener, 2021); };
  Open<TfWaardeVerhuurdeWoning>(toon, [&](TfWaardeVerhuurdeWoning& d) {
    EXPECT_EQ(Trim(d.kgJaar->HaalCelTekst(0, 0)), "2021");
    // 85 at the start, until something typed is computed.
    EXPECT_EQ(Tekst(d.clLeegwaardeRatio), "85");
    Typ("");
    EXPECT_EQ(Tekst(d.clLeegwaardeRatio), "85");
    Typ("300000");
    EXPECT_EQ(Tekst(d.clLeegwaardeRatio), "0");
    EXPECT_EQ(Tekst(d.clWOZnaErfpachtCorr), "300.000");
    Typ({"", "n", "100", "1000"});
    EXPECT_EQ(Tekst(d.clJaarhuurTovWoz), "4,000");
    EXPECT_EQ(Tekst(d.clLeegwaardeRatio), "62");
    EXPECT_EQ(Tekst(d.clWaardeVr), "186.000");
    EXPECT_EQ(Tekst(d.clWaardeWoning100prc), "186.000");
    EXPECT_EQ(Tekst(d.clWOZnaErfpachtCorr), "300.000");
    d.grab().save("screens/verhuurde_woning.png");
    // Back to the year: 2013's table.
    Typ("2013");
    EXPECT_EQ(Tekst(d.clLeegwaardeRatio), "69");
    EXPECT_EQ(Tekst(d.clWaardeWoning100prc), "207.000");
    // The close box.
    d.close();
    Verwerk();
    EXPECT_FALSE(d.isVisible());
  });
}

TEST_F(RekenhulpTest, RentedDwellingNothingLetAndEsc) {
  const auto toon = [](QWidget* opener) { return ToonVerhuurdeWoningRekenhulp(opener, 2013); };
  Open<TfWaardeVerhuurdeWoning>(toon, [&](TfWaardeVerhuurdeWoning& d) {
    EXPECT_EQ(Trim(d.kgJaar->HaalCelTekst(0, 0)), "2013");
    Typ({"", "300000", "", "j"});
    EXPECT_EQ(Tekst(d.clWOZnaErfpachtCorr), "280.000");
    Typ("0");
    Typ("1000");
    EXPECT_EQ(Tekst(d.clWaardeVr), "0");
    EXPECT_EQ(Tekst(d.clWaardeWoning100prc), "280.000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Verwerk();
    EXPECT_FALSE(d.isVisible());
  });
}

TEST_F(RekenhulpTest, LatentTaxByKeys) {
  Open<TfLatentieBerekening>(&ToonLatentieRekenhulp, [&](TfLatentieBerekening& d) {
    EXPECT_EQ(d.windowTitle(), "Latentieberekening");
    Typ({"100000", "50000", "25", ""});
    EXPECT_EQ(Tekst(d.clResultaat), "12.500");
    Typ({"", "", "", "20000"});
    EXPECT_EQ(Tekst(d.clResultaat), "10.000");
    EXPECT_EQ(d.clResultaat->font().pointSize(), 9);
    d.grab().save("screens/latentie.png");
  });
}

TEST_F(RekenhulpTest, TransferTaxByKeysMayBeNegative) {
  Open<TfOverdrachtsbelasting>(&ToonOverdrachtsbelastingRekenhulp, [&](TfOverdrachtsbelasting& d) {
    EXPECT_EQ(d.windowTitle(), "Overdrachtsbelasting");
    Typ({"300000", "2", "", "400000", "100000"});
    EXPECT_EQ(Tekst(d.clResultaat), "6.000");
    EXPECT_EQ(Tekst(d.clOVBVerrekenbaar), "4.500");
    d.grab().save("screens/overdrachtsbelasting.png");
    Typ({"", "", "400000", "300000", "0"});
    EXPECT_EQ(Tekst(d.clResultaat), "-2.000");
    EXPECT_EQ(Tekst(d.clOVBVerrekenbaar), "-2.000");
  });
}

// An amount whose sums cannot be held, through the real message box over the
// dialog: told once, the value refused, the cursor back in the cell, and the
// dialog goes on.
TEST_F(RekenhulpTest, AnAmountWhoseSumsOverflowIsToldOnceAndTheDialogGoesOn) {
  test::ScopedModalePresenter dozen;
  const auto overloop = [&](const char* waar) {
    ASSERT_EQ(dozen->getoond.size(), 1u) << waar;
    EXPECT_EQ(dozen->getoond[0].rfind("Er is een rekenfout opgetreden", 0), 0u) << waar;
    dozen->getoond.clear();
  };
  const auto toon = [](QWidget* opener) { return ToonVerhuurdeWoningRekenhulp(opener, 2021); };
  Open<TfWaardeVerhuurdeWoning>(toon, [&](TfWaardeVerhuurdeWoning& d) {
    Typ({"", "300000"});
    ASSERT_TRUE(Binnen(d.kgErfpachtpj));
    Typ("200000000");
    overloop("erfpacht");
    EXPECT_EQ(d.Gegevens.ErfpachtPerJaar, 0);
    EXPECT_TRUE(Binnen(d.kgErfpachtpj));
    EXPECT_EQ(Tekst(d.clWOZnaErfpachtCorr), "300.000");
    Typ("1000");
    EXPECT_EQ(Tekst(d.clWOZnaErfpachtCorr), "283.000");
    EXPECT_TRUE(dozen->getoond.empty());
  });
  Open<TfKapitaliseren>(Kapitaliseren(), [&](TfKapitaliseren& d) {
    Typ("n");
    ASSERT_TRUE(Binnen(d.kgWaardeUitk));
    Typ("200000000");
    overloop("uitkering");
    EXPECT_EQ(kapitalisatie.Bedrag, 0);
    EXPECT_TRUE(Binnen(d.kgWaardeUitk));
    Typ("1000");
    EXPECT_EQ(Tekst(d.clKap), "17.000");
    EXPECT_TRUE(dozen->getoond.empty());
  });
}

// One refused value, one box (the real one over the dialog), and the value
// is not taken.
TEST_F(RekenhulpTest, OneRefusedValueOneBox) {
  test::ScopedModalePresenter dozen;
  Open<TfLatentieBerekening>(&ToonLatentieRekenhulp, [&](TfLatentieBerekening& d) {
    Typ({"100000", "50000", "40"});
    ASSERT_EQ(dozen->getoond.size(), 1u);
    EXPECT_NE(dozen->getoond[0].find("Het getal moet vallen binnen het bereik"), std::string::npos);
    EXPECT_EQ(d.Gegevens.Percentage, 6.25L);
    d.kgPercentageLatentie->SetFocus();
    Verwerk();
    Typ("25");
    EXPECT_EQ(Tekst(d.clResultaat), "12.500");
    EXPECT_EQ(dozen->getoond.size(), 1u);
  });
  dozen->getoond.clear();
  Open<TfKapitaliseren>(Kapitaliseren(), [&](TfKapitaliseren& d) {
    Typ({"n", "1000"});
    ASSERT_TRUE(Binnen(d.kgAfhankelijk));
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Verwerk();
    EXPECT_TRUE(Binnen(d.kgDatums));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Verwerk();
    EXPECT_LE(dozen->getoond.size(), 1u);
  });
}

TEST_F(RekenhulpTest, ColoursFollowTheMainWindowsScheme) {
  hoofd->letter = 'A';
  Open<TfLatentieBerekening>(&ToonLatentieRekenhulp, [&](TfLatentieBerekening& d) {
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(d.pnlKnop->Color(), RGB(0, 128, 128));
    EXPECT_EQ(d.spbTerug->text(), "Terug");
    EXPECT_EQ(d.spbTerug->toolTip(), "Deze dialoog sluiten");
    d.grab().save("screens/latentie_schema_a.png");
  });
  // Opened from a dialog of the main window: still the main window's letter.
  // Any other owner: the designed colours stay.
  TfOverdrachtsbelasting opener(hoofd.get());
  TfLatentieBerekening vanDialoog(&opener);
  EXPECT_EQ(vanDialoog.SchemaLetter(), 'A');
  QWidget ander;
  TfLatentieBerekening los(&ander);
  EXPECT_EQ(los.SchemaLetter(), ' ');
  los.CorrectGestart = true;
  los.Create();
  los.show();
  Verwerk();
  EXPECT_EQ(los.pnlKnop->Color(), RGB(112, 128, 112));
  los.hide();
  los.Destroy();
}

}  // namespace
