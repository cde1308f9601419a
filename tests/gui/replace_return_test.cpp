// Replacing the open return while a cell editor was left open on a page that
// is no longer shown: the save question is a real message box, so the window
// is inactive while the return goes. Whatever the command (Nieuw, a recent
// file, Openen, converting last year's return) and whatever the answer, no
// cell shows a text of another return, and what is typed afterwards is kept.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/conversion_dialog.h"
#include "app/screens/personalia_steps.h"
#include "app/screens/program_start.h"
#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "support/fake_presenter.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/fake_file_chooser.h"
#include "tools/files/files.h"
#include "tools/forms/dir_dialog.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/message_dialog.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/main_form.h"
#include "tools/binding/toolkit_state.h"

namespace vyn {
namespace {

// What a return holds in the fields the recipe passes.
struct TKlant {
  std::string voorletters;
  std::string achternaam;
  std::string datum;  // as stored: ddmmjjjj
  std::string schenker;
};
const TKlant Klant{"J.", "Jansen", "01062021", "de Vries"};
const TKlant Tweede{"K.", "Klaassen", "15032021", "Bakker"};
const TKlant Leeg{"", "", "", ""};
// The client's return as the recipe leaves it: a new gift date, a new donor's name.
const TKlant KlantGewijzigd{"J.", "Jansen", "02062021", "de Boer"};

std::string AlsGetoond(const std::string& datum) {
  return datum.empty() ? std::string() : datum.substr(0, 2) + "/" + datum.substr(2, 2) + "/" + datum.substr(4);
}

enum class TCommando { Nieuw, Recent, Openen, Conversie };
enum class TBestand { Geen, Klant, Tweede, Omgezet };
struct TGeval {
  const char* naam;
  TCommando commando;
  TMsgDlgButtons knop;       // the answer to the save question
  const TKlant* daarna;      // the return shown afterwards; nullptr: the open file's
  TBestand open;             // the file open afterwards
  const TKlant* opgeslagen;  // the client's file afterwards
};

void PrintTo(const TGeval& g, std::ostream* os) { *os << g.naam; }

class VervangAangifte : public test::GuiTest, public ::testing::WithParamInterface<TGeval> {
 protected:
  VervangAangifte() { ProgrammaVersieTekst = "1.6.1"; }
  ~VervangAangifte() override { ProgrammaParameters.clear(); }

  void Schrijf(const TKlant& k, const std::string& naam) {
    TAangifte a;
    a.Wis();
    TAangifteTeksten& t = a.AangifteTeksten;
    t.Tekst(Teksten::OntvVoorletters) = k.voorletters;
    t.Tekst(Teksten::OntvAchternaam) = k.achternaam;
    t.Tekst(Teksten::DatumSchenking) = k.datum;
    t.Tekst(Teksten::SchAchternaam) = k.schenker;
    const TUitkomst geschreven = SchrijfPersonalia(a, naam);
    ASSERT_TRUE(geschreven) << geschreven.Reden();
  }
  static TKlant Lees(const TAangifte& a) {
    const TAangifteTeksten& t = a.AangifteTeksten;
    return {t.Tekst(Teksten::OntvVoorletters), t.Tekst(Teksten::OntvAchternaam),
            t.Tekst(Teksten::DatumSchenking), t.Tekst(Teksten::SchAchternaam)};
  }
  static void VergelijkKlant(const TKlant& is, const TKlant& moet, const std::string& waar) {
    EXPECT_EQ(is.voorletters, moet.voorletters) << waar;
    EXPECT_EQ(is.achternaam, moet.achternaam) << waar;
    EXPECT_EQ(is.datum, moet.datum) << waar;
    EXPECT_EQ(is.schenker, moet.schenker) << waar;
  }

  static TKolomGrid* FocusGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
    return nullptr;
  }
  static std::string FocusNaam() {
    QWidget* w = QApplication::focusWidget();
    if (TKolomGrid* g = FocusGrid()) w = g;
    return w ? w->objectName().toStdString() : std::string("(geen)");
  }
  // Runs the command; the save question is answered with `knop` in the real message box.
  void VoerUit(TCommando commando, TMsgDlgButtons knop, const std::string& tweede, const std::string& omgezet) {
    auto oud = ZetMeldingPresenter(std::make_shared<QtMeldingPresenter>());
    std::string vraag;
    BeantwoordVraag(knop, vraag);
    const bool verder = knop != mbCancel;
    switch (commando) {
      case TCommando::Nieuw:
        Toets("Ctrl+N");
        break;
      case TCommando::Recent: {
        const std::vector<std::string> items = MenuTeksten({"Bestand"});
        EXPECT_NE(std::find(items.begin(), items.end(), "1. " + tweede), items.end());
        KiesMenu({"Bestand", "1."});
        break;
      }
      case TCommando::Openen:
        MetBestandKiezer();
        if (verder) BeantwoordBestandKiezer(tweede + ".D21I");
        Toets("Ctrl+O");
        break;
      case TCommando::Conversie: {
        // Last year's file from the seed of the reader's fuzz corpus (its first byte is the fuzzer's flag).
        std::filesystem::create_directories(map.path() / "2020");
        std::filesystem::create_directories(map.path() / "2021");
        const std::string bron = map.file("2020/piet.S20S");
        test::WriteFileBytes(bron, test::ReadFileBytes(std::filesystem::path(VYN_FIXTURES) /
                                                       "../../fuzz/corpus/last_year/overnemen.S20S")
                                       .substr(1));
        test::TijdelijkeKiezer kiezer;
        kiezer->antwoord = cp::vanUtf8(bron);
        const std::string doelMap = cp::vanUtf8(map.file("2021"));
        test::ScopedModaal modaal([&](QDialog& d) {
          if (auto* kies = dynamic_cast<TDirDlg*>(&d)) {
            kies->ESelectedDir->setText(cp::naarQString(doelMap));
            kies->SynchroniseerTekst();
            kies->accept();
            return;
          }
          auto* dlg = dynamic_cast<TConvertDlg*>(&d);
          ASSERT_NE(dlg, nullptr) << d.metaObject()->className();
          dlg->btnSourceDir->click();
          dlg->btnTargetDir->click();
          dlg->eTargetFile->setText("omgezet");
          {
            // The seed's history is full: the question which gift would be lost is answered "Ja".
            auto ja = std::make_shared<test::FakePresenter>();
            ja->antwoorden = {mrYes};
            auto vorige = ZetMeldingPresenter(ja);
            dlg->bStart->click();
            ZetMeldingPresenter(vorige);
          }
          EXPECT_FALSE(dlg->isVisible());
        });
        KiesMenu({"Bestand", "Converteren..."});
        Verwerk();
        EXPECT_EQ(verder, std::filesystem::exists(omgezet + ".D21I"));
        break;
      }
    }
    EXPECT_TRUE(AllesBeantwoord());
    ZetMeldingPresenter(oud);
    Verwerk();
    EXPECT_NE(vraag.find("Wilt u het bestand opslaan?"), std::string::npos) << vraag;
  }

  std::string Tab() const {
    const int i = hoofd->TabSet->TabIndex();
    const auto tabs = hoofd->TabSet->Tabs().Regels();
    return i >= 0 && i < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(i)] : std::string();
  }
  // A click on a tab of the strip above the page.
  void KlikTab(const std::string& naam) {
    TNbTabset& strip = *hoofd->TabSet;
    const auto tabs = strip.Tabs().Regels();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      const int plek = static_cast<int>(i) - strip.FirstTab;
      if (tabs[i] != naam || plek < 0 || plek >= static_cast<int>(strip.TabSlots.size())) continue;
      const auto [x, breedte] = strip.TabSlots[static_cast<std::size_t>(plek)];
      Klik(&strip, QPoint(x + breedte / 2, strip.StripHeight / 2));
      return;
    }
    FAIL() << "no tab " << naam;
  }
  // Into a cell with the mouse, its text selected, the new text typed over it, then Tab.
  void TypInCel(const std::string& grid, const std::string& tekst) {
    auto* g = qobject_cast<TKolomGrid*>(Zichtbaar(grid));
    ASSERT_NE(g, nullptr) << grid;
    // The click lands on what is shown there: the cell, or an editor over it.
    const QPoint midden = g->viewport()->rect().center();
    if (QWidget* erop = g->viewport()->childAt(midden)) {
      Klik(erop, erop->mapFrom(g->viewport(), midden));
    } else {
      Klik(g->viewport(), midden);
    }
    ASSERT_EQ(FocusNaam(), grid);
    Toets("End");
    Toets("Shift+Home");
    Typ(tekst, false);
    Toets("Tab");
  }

  // No cell editor is left open on a page that is not shown; the one that is
  // open belongs to its grid (it holds the grid's current cell) and shows
  // that cell's text.
  void GeenVreemdeEditor(const std::string& waar) {
    for (TKolomGrid* g : hoofd->findChildren<TKolomGrid*>()) {
      TVynInplaceEdit* e = g->InplaceEditor();
      if (!e || e->isHidden()) continue;
      const std::string naam = g->objectName().toStdString();
      EXPECT_TRUE(g->isVisible()) << waar << ": " << naam << " has an editor open on a page not shown, with \""
                                  << cp::vanQString(e->text()) << "\"";
      EXPECT_NE(g->EditorKolom(), -1) << waar << ": " << naam << " shows an editor it holds no cell for, with \""
                                      << cp::vanQString(e->text()) << "\"";
      if (g->EditorKolom() == -1) continue;
      EXPECT_EQ(cp::vanQString(e->text()), g->HaalCelTekst(g->EditorKolom(), g->EditorRij()))
          << waar << ": " << naam;
    }
  }

  // Each page of the recipe shows this return, in its cells and in an open editor.
  void ToontOpElkePagina(const TKlant& k) {
    const std::string datum = AlsGetoond(k.datum);
    const struct {
      const char* pad;
      std::vector<std::pair<const char*, std::string>> cellen;
    } paginas[] = {
        {"\\Personalia\\Ontvanger", {{"kgDatSch1", datum}, {"kgOntvVoorletters", k.voorletters}}},
        {"\\Personalia\\Schenker", {{"kgDatSch2", datum}, {"kgSchAchternaam", k.schenker}}},
        {"\\Schenking\\Overzicht", {{"kgDatumSch", datum}}},
    };
    for (const auto& p : paginas) {
      TfSchMain::GaNaarPagina(*hoofd, p.pad);
      Verwerk();
      GeenVreemdeEditor(p.pad);
      for (const auto& [cel, tekst] : p.cellen) {
        const std::string getoond = Toont(cel);
        EXPECT_EQ(Blanco(getoond) ? std::string() : getoond, tekst) << p.pad << " " << cel;
      }
    }
  }
  static bool Blanco(const std::string& t) { return t.find_first_not_of(" /") == std::string::npos; }

  // Typed after the replacement: kept in the return and shown on every page.
  void WatGetyptWordtBlijft() {
    TfSchMain::GaNaarPagina(*hoofd, "\\Personalia\\Ontvanger");
    Verwerk();
    TypInCel("kgOntvVoorletters", "Z.Z.");
    TypInCel("kgDatSch1", "03062021");
    TfSchMain::GaNaarPagina(*hoofd, "\\Personalia\\Schenker");
    Verwerk();
    TypInCel("kgSchAchternaam", "Smit");
    const TKlant nu = Lees(hoofd->Aangifte());
    EXPECT_EQ(nu.voorletters, "Z.Z.");
    EXPECT_EQ(nu.datum, "03062021");
    EXPECT_EQ(nu.schenker, "Smit");
    ToontOpElkePagina(nu);
  }

  // The save question as the real message box, answered with a click on a button.
  void BeantwoordVraag(TMsgDlgButtons knop, std::string& vraag) {
    BeantwoordDialoog([knop, &vraag](QWidget* w) {
      auto* doos = qobject_cast<TMeldingDialoog*>(w);
      ASSERT_NE(doos, nullptr) << w->metaObject()->className();
      if (auto* tekst = doos->findChild<QLabel*>("tekst")) vraag = cp::vanQString(tekst->text());
      QTest::mouseClick(doos->Knop(knop), Qt::LeftButton);
    });
  }
};

TEST_P(VervangAangifte, NoCellShowsAnotherReturnAndTypingIsKept) {
  const TGeval& geval = GetParam();
  const std::string klant = map.file("klant");
  const std::string tweede = map.file("tweede");
  Schrijf(Klant, klant);
  Schrijf(Tweede, tweede);
  // The second client's return was open before: it is the first recent file.
  ProgrammaParameters = {tweede + ".D21I"};
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(klant));
  Verwerk();
  ASSERT_EQ(h.Document.HuidigBestand(), klant);

  // The recipe: a new gift date, Tab into the initials, another tab, a change there.
  TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
  Verwerk();
  TypInCel("kgDatSch1", "02062021");
  ASSERT_EQ(FocusNaam(), "kgOntvVoorletters");
  ASSERT_NE(FocusGrid()->InplaceEditor(), nullptr);
  ASSERT_EQ(cp::vanQString(FocusGrid()->InplaceEditor()->text()), "J.");
  KlikTab("Schenker");
  ASSERT_EQ(Tab(), "Schenker");
  GeenVreemdeEditor("on Schenker");
  TypInCel("kgSchAchternaam", "de Boer");
  ASSERT_TRUE(h.Document.GegevensGewijzigd());

  const std::string omgezet = cp::vanUtf8(map.file("2021/omgezet"));
  VoerUit(geval.commando, geval.knop, tweede, omgezet);

  const std::string open[] = {"", klant, tweede, omgezet};
  EXPECT_EQ(h.Document.HuidigBestand(), open[static_cast<int>(geval.open)]);
  TKlant daarna = geval.daarna ? *geval.daarna : TKlant{};
  if (!geval.daarna) {
    TAangifte opSchijf;
    opSchijf.Wis();
    const auto gelezen = LeesAangifte(opSchijf, h.Document.HuidigBestand(), "", true);
    ASSERT_TRUE(gelezen) << gelezen.Reden();
    daarna = Lees(opSchijf);
  }
  VergelijkKlant(Lees(h.Aangifte()), daarna, "the return after the command");
  GeenVreemdeEditor("after the command");
  ToontOpElkePagina(daarna);
  WatGetyptWordtBlijft();

  TAangifte bewaard;
  bewaard.Wis();
  const auto gelezen = LeesAangifte(bewaard, klant, "", true);
  ASSERT_TRUE(gelezen) << gelezen.Reden();
  VergelijkKlant(Lees(bewaard), *geval.opgeslagen, "the client's file");
}

const TGeval Gevallen[] = {
    {"NieuwNee", TCommando::Nieuw, mbNo, &Leeg, TBestand::Geen, &Klant},
    {"NieuwJa", TCommando::Nieuw, mbYes, &Leeg, TBestand::Geen, &KlantGewijzigd},
    {"NieuwAnnuleren", TCommando::Nieuw, mbCancel, &KlantGewijzigd, TBestand::Klant, &Klant},
    {"RecentNee", TCommando::Recent, mbNo, &Tweede, TBestand::Tweede, &Klant},
    {"RecentJa", TCommando::Recent, mbYes, &Tweede, TBestand::Tweede, &KlantGewijzigd},
    {"RecentAnnuleren", TCommando::Recent, mbCancel, &KlantGewijzigd, TBestand::Klant, &Klant},
    {"OpenenNee", TCommando::Openen, mbNo, &Tweede, TBestand::Tweede, &Klant},
    {"OpenenJa", TCommando::Openen, mbYes, &Tweede, TBestand::Tweede, &KlantGewijzigd},
    {"OpenenAnnuleren", TCommando::Openen, mbCancel, &KlantGewijzigd, TBestand::Klant, &Klant},
    {"ConversieNee", TCommando::Conversie, mbNo, nullptr, TBestand::Omgezet, &Klant},
    {"ConversieJa", TCommando::Conversie, mbYes, nullptr, TBestand::Omgezet, &KlantGewijzigd},
    {"ConversieAnnuleren", TCommando::Conversie, mbCancel, &KlantGewijzigd, TBestand::Klant, &Klant},
};
INSTANTIATE_TEST_SUITE_P(Antwoorden, VervangAangifte, ::testing::ValuesIn(Gevallen),
                         [](const ::testing::TestParamInfo<TGeval>& i) { return std::string(i.param.naam); });

// Herstel (Ctrl+Z) after the return was replaced: the history and the cell the
// cursor was in start afresh, so an undo gives back the value of the return
// shown, never one of the return before.
class HerstelNaAndereAangifte : public VervangAangifte {};

TEST_P(HerstelNaAndereAangifte, UndoGivesBackTheValueOfTheReturnShown) {
  const TGeval& geval = GetParam();
  const std::string klant = map.file("klant");
  const std::string tweede = map.file("tweede");
  Schrijf(Klant, klant);
  Schrijf(Tweede, tweede);
  ProgrammaParameters = {tweede + ".D21I"};
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(klant));
  Verwerk();
  TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
  Verwerk();
  // A change in the client's return, and the cursor left in the initials ("J.").
  TypInCel("kgDatSch1", "02062021");
  ASSERT_EQ(FocusNaam(), "kgOntvVoorletters");

  VoerUit(geval.commando, geval.knop, tweede, cp::vanUtf8(map.file("2021/omgezet")));
  const TKlant getoond = Lees(h.Aangifte());
  ASSERT_NE(getoond.voorletters, Klant.voorletters);

  TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
  Verwerk();
  TypInCel("kgOntvVoorletters", "Z.Z.");
  ASSERT_EQ(Lees(h.Aangifte()).voorletters, "Z.Z.");
  // More undos than changes: the client's date does not come back either.
  for (int i = 0; i < 3; ++i) {
    Toets("Ctrl+Z");
    Verwerk();
  }
  const TKlant nu = Lees(h.Aangifte());
  EXPECT_EQ(nu.voorletters, getoond.voorletters);
  EXPECT_EQ(nu.datum, getoond.datum);
  if (!getoond.datum.empty()) {
    EXPECT_EQ(Toont("kgDatSch1"), AlsGetoond(getoond.datum));
  }
}

const TGeval NaNee[] = {Gevallen[0], Gevallen[3], Gevallen[6], Gevallen[9]};
INSTANTIATE_TEST_SUITE_P(Opdrachten, HerstelNaAndereAangifte, ::testing::ValuesIn(NaNee),
                         [](const ::testing::TestParamInfo<TGeval>& i) { return std::string(i.param.naam); });

// A screen bound once, that keeps its bindings when they are rebuilt (the
// program's screens bind afresh, which empties their undo history too): its
// grid's undo history outlives the return unless the replacement empties it.
// The file it reads holds the recipient's name.
class VastGebondenScherm : public test::GridScherm {
 public:
  VastGebondenScherm() : GridScherm({"Ontvanger"}) {}
  void Koppelen() override {
    if (gekoppeld_) return;
    gekoppeld_ = true;
    GridScherm::Koppelen();
  }
  void ResetGegevens() override { Waarde.clear(); }
  void LeesData(const std::string& bestand, TBekendeVersie&) override {
    Waarde = test::ReadFileBytes(cp::naarUtf8(bestand) + ".D21I");
  }

 private:
  bool gekoppeld_ = false;
};

class HerstelBijVasteKoppeling : public test::GuiTest {
 protected:
  HerstelBijVasteKoppeling() { ProgrammaVersieTekst = "1.6.1"; }
};

// Herstel after the return was replaced with the screen still bound: nothing
// of the return before comes back into the one shown.
TEST_F(HerstelBijVasteKoppeling, UndoBringsNothingOfTheReturnBefore) {
  struct Geval {
    const char* naam;
    std::function<void(TfSchMain&)> vervang;
    const char* daarna;  // the name the return shown holds
  };
  const std::string klaassen = map.file("klaassen");
  test::WriteFileBytes(klaassen + ".D21I", "Klaassen");
  const Geval gevallen[] = {
      {"Nieuw", [](TfSchMain&) { Toets("Ctrl+N"); }, ""},
      {"Openen", [&](TfSchMain& h) { EXPECT_TRUE(h.OpenBestand(cp::vanUtf8(klaassen))); }, "Klaassen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    VastGebondenScherm* scherm = nullptr;
    TfSchMain& h = Maak({{"Personalia", [&scherm] {
                            auto s = std::make_unique<VastGebondenScherm>();
                            scherm = s.get();
                            return s;
                          }}});
    ASSERT_NE(scherm, nullptr);
    Verwerk();
    // Typed twice: the history holds the empty cell and "Jansen", what the
    // second typing replaced.
    VulCel("kgVeld", "Jansen");
    VulCel("kgVeld", "Pietersen");
    ASSERT_EQ(scherm->Waarde, "Pietersen");
    ASSERT_EQ(scherm->Bindingen().UndoLijst().Count(), 2);

    meldingen->antwoorden = {mrNo};  // not saved
    g.vervang(h);
    Verwerk();
    EXPECT_EQ(scherm->Waarde, g.daarna);

    scherm->Grid->SetFocus();
    Verwerk();
    Toets("Ctrl+Z");
    Verwerk();
    EXPECT_EQ(scherm->Waarde, g.daarna);
    EXPECT_EQ(Toont("kgVeld"), g.daarna);
    hoofd->Destroy();
    hoofd.reset();
  }
}

}  // namespace
}  // namespace vyn
