// The personal-data screen fills a page only when it is first needed. A
// return opened at the start shows on each page when that page comes, the keys
// walk each page as before, and a check's link and the text search reach a
// page that was never shown.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/return/return_fields.h"
#include "app/return/aangifte.h"
#include "app/screens/personalia.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "tools/controls/check_list.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/main_form.h"
#include "tools/forms/search_dialogs.h"

namespace vyn {
namespace {

struct TVeldWaarde {
  int pagina;
  const char* veld;
  const char* waarde;
};

// Something on every page of the screen.
const TVeldWaarde Waarden[] = {
    {pgOntvanger, "kgOntvAchternaam", "Jansen"},     {pgSchenker, "kgSchAchternaam", "de Vries"},
    {pgAPV, "kgNaamAPV", "Stichting Vermogen"},      {pgAkte, "kgCDRnummer", "1234567"},
    {pgContactpersoon, "kgCorrAchternaam", "Bakker"}, {pgOndertekening, "kgAangAchternaam", "Visser"},
};

void ZetVeld(TAangifte& a, int pagina, const std::string& naam, const std::string& waarde) {
  for (const TPersonaliaVeld& v : PersonaliaVelden(pagina)) {
    if (naam != v.Naam) continue;
    if (v.Blok == 'g') a.VermogensGroepen.Regel(4, v.Nr) = waarde;
    else if (v.Blok == 'a') a.AangifteAntwoorden.Antwoord(v.Nr) = waarde;
    else a.AangifteTeksten.Tekst(v.Nr) = waarde;
    return;
  }
  FAIL() << "no field " << naam;
}

class LatePaginas : public test::GuiTest {
 protected:
  LatePaginas() { ProgrammaVersieTekst = "1.6.1"; }
  ~LatePaginas() override { ProgrammaParameters.clear(); }

  // The main window started with a saved return on its command line, as a
  // double-clicked return starts it; `zet` adds to the return first.
  TfPersonalia& StartMetAangifte(const std::function<void(TAangifte&)>& zet = {}) {
    auto opgeslagen = std::make_unique<TAangifte>();
    opgeslagen->Wis();
    for (const TVeldWaarde& w : Waarden) ZetVeld(*opgeslagen, w.pagina, w.veld, w.waarde);
    if (zet) zet(*opgeslagen);
    const std::string naam = map.file("aangifte");
    const TUitkomst geschreven = SchrijfPersonalia(*opgeslagen, naam);
    EXPECT_TRUE(geschreven) << geschreven.Reden();
    ProgrammaParameters = {naam + ".D21I"};
    TfSchMain& h = Maak();
    Verwerk();
    auto* sf = dynamic_cast<TfPersonalia*>(h.Navigatie->HuidigeSubForm);
    EXPECT_NE(sf, nullptr);
    EXPECT_EQ(h.Document.HuidigBestand(), naam);
    return *sf;
  }
  // The page still waits for its first need.
  static bool Leeg(TfPersonalia& sf, int pagina) {
    auto* p = qobject_cast<TPage*>(sf.NbSfPersonalia->widget(pagina));
    return p && p->Opbouw && p->findChildren<TKolomGrid*>().isEmpty();
  }
  // The control that has the keyboard, by the name of its table row (or button).
  static std::string FocusNaam(TfPersonalia& sf) {
    for (QWidget* w = QApplication::focusWidget(); w && w != &sf; w = w->parentWidget()) {
      const std::string n = w->objectName().toStdString();
      if (n == "btnKopieerUitKantoor" || n == "VynButton1") return n;
      if (qobject_cast<TKolomGrid*>(w) || qobject_cast<TVynRadioGroup*>(w)) return n;
    }
    return "(geen)";
  }
  std::string Pad() const { return hoofd->TreeView->Selected ? hoofd->TreeView->Selected->Text2 : std::string(); }
};

// Each page, first shown by PgDn, shows the return opened at the start and
// takes Tab and Shift+Tab through its fields in table order, round from the
// last to the first and back, never onto another page.
TEST_F(LatePaginas, EachPageShowsTheReturnAndTakesTheTabKeysInOrder) {
  TfPersonalia& sf = StartMetAangifte([](TAangifte& a) {
    a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "15081990";
    a.AangifteTeksten.Tekst(Teksten::Verwantschap) = "OVERIG";
  });
  for (int p = pgSchenker; p < AantalPersonaliaPaginas; ++p) EXPECT_TRUE(Leeg(sf, p)) << p;

  for (int p = 0; p < AantalPersonaliaPaginas; ++p) {
    SCOPED_TRACE("page " + std::string(PersonaliaPaginaNamen[static_cast<std::size_t>(p)]));
    if (p > 0) {
      ASSERT_TRUE(Leeg(sf, p));
      Toets(Qt::Key_PageDown);
    }
    ASSERT_EQ(sf.HuidigePagina, p);
    EXPECT_FALSE(Leeg(sf, p));
    for (const TVeldWaarde& w : Waarden)
      if (w.pagina == p) EXPECT_EQ(Toont(w.veld), w.waarde);

    std::vector<std::string> verwacht;
    for (const TPersonaliaVeld& v : PersonaliaVelden(p)) verwacht.push_back(v.Naam);
    if (p == pgContactpersoon) {
      verwacht.push_back("btnKopieerUitKantoor");
      verwacht.push_back("VynButton1");
    }
    // From the first field round to it again, then back the other way, with
    // Shift+Tab as the keyboard delivers it.
    std::vector<std::string> vooruit;
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
      vooruit.push_back(FocusNaam(sf));
      Toets(Qt::Key_Tab);
    }
    EXPECT_EQ(vooruit, verwacht);
    EXPECT_EQ(FocusNaam(sf), verwacht.front());
    // Back from the first field to the last and up; a Nee/Ja group keeps
    // Shift+Tab for now, so the walk back ends at the first one.
    std::vector<std::string> terug, verwachtTerug;
    for (std::size_t i = 1; i <= verwacht.size() && !sf.Radio(FocusNaam(sf)); ++i) {
      Toets(Qt::Key_Backtab, Qt::ShiftModifier);
      terug.push_back(FocusNaam(sf));
      verwachtTerug.push_back(verwacht[(verwacht.size() - i) % verwacht.size()]);
    }
    EXPECT_EQ(terug, verwachtTerug);
    EXPECT_EQ(sf.HuidigePagina, p);
  }
}

// A check's message leads to a page that was never shown; it stands there
// filled, with the return's value in the field the rule names.
TEST_F(LatePaginas, ACheckLeadsToAPageNeverShown) {
  TfPersonalia& sf = StartMetAangifte([](TAangifte& a) {
    a.VermogensGroepen.Regel(4, 9) = "";
    a.VermogensGroepen.Regel(4, 7) = "BV";  // a legal form without the rest of the entity
    a.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "i";
    a.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar) = "j";  // revocable
  });
  const struct {
    int regel;
    int pagina;
    const char* veld;
    const char* waarde;
  } gevallen[] = {
      {94, pgAPV, "kgRechtsvormAPV", "BV"},
      {120, pgSchenker, "ergHerroepbaar", "Ja"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE("rule " + std::to_string(g.regel));
    ASSERT_TRUE(Leeg(sf, g.pagina));
    const std::string link = VolgLetOpLink(g.regel);
    ASSERT_FALSE(link.empty()) << "no message of the rule, or no link";
    EXPECT_EQ(sf.HuidigePagina, g.pagina);
    EXPECT_NE(Pad().find(link), std::string::npos) << Pad();
    EXPECT_EQ(Toont(g.veld), g.waarde);
  }
}

// "Tekst Zoeken" finds the labels of pages never shown and goes there.
TEST_F(LatePaginas, TheTextSearchFindsAndOpensAPageNeverShown) {
  TfPersonalia& sf = StartMetAangifte();
  ASSERT_TRUE(Leeg(sf, pgAkte));
  TekstZoeken(hoofd.get());
  ASSERT_TRUE(ZoekDlgExt1Van(hoofd.get()));
  TZoekDlgExt1& d = *ZoekDlgExt1Van(hoofd.get());
  Verwerk();
  d.Entry1->setEditText("CDR-nummer");
  ASSERT_EQ(d.lboxContents->count(), 1);
  EXPECT_EQ(cp::vanQString(d.Desc->text()), "\\Personalia\\Notari\xEBle akte");
  d.lboxContentsDblClick();
  Verwerk();
  EXPECT_EQ(hoofd->HuidigKnoopPad, "\\Personalia\\Notari\xEBle akte");
  EXPECT_EQ(sf.HuidigePagina, pgAkte);
  EXPECT_EQ(Toont("kgCDRnummer"), "1234567");
}

}  // namespace
}  // namespace vyn
