// Requests of other programs: the command line, the request keys, and the
// activations of the application, on a fixed clock.
#include "tools/forms/open_requests.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "tools/binding/messages.h"
#include "tools/forms/main_form.h"
#include "tools/forms/main_navigation.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/rss_service.h"
#include "tools/settings/settings.h"

using namespace vyn;

namespace {

TEST(OpdrachtregelVerzoek, SwitchesAreWholeParameters) {
  struct Geval {
    std::vector<std::string> parameters;
    TVerzoekSoort soort;
    std::string bestand;
  };
  const Geval gevallen[] = {
      {{"/s", "/home/gerd/a.D21I"}, TVerzoekSoort::Bestand, "/home/gerd/a.D21I"},
      {{"/S", "/G"}, TVerzoekSoort::AlleenVoor, ""},
      {{"/s", "/g"}, TVerzoekSoort::AlleenVoor, ""},
      {{"/s"}, TVerzoekSoort::Sleutels, ""},
      {{"/srv/a.D21I"}, TVerzoekSoort::Geen, ""},
      {{}, TVerzoekSoort::Geen, ""},
      {{"/g"}, TVerzoekSoort::Geen, ""},
      // A path that starts with "/g" is a file, not the front-only switch.
      {{"/s", "/gerd/b.D21I"}, TVerzoekSoort::Bestand, "/gerd/b.D21I"},
      {{"/d/a.D21I", "/s"}, TVerzoekSoort::Geen, ""},
  };
  for (const Geval& g : gevallen) {
    const TOpdrachtregelVerzoek v = LeesOpdrachtregelVerzoek(g.parameters);
    EXPECT_EQ(v.Soort, g.soort) << ::testing::PrintToString(g.parameters);
    EXPECT_EQ(v.Bestand, g.bestand) << ::testing::PrintToString(g.parameters);
  }
}

const TDateTime T0 = EncodeDate(2021, 6, 1) + EncodeTime(9, 0, 0, 0);
constexpr double Sec = 1.0 / 86400.0;

class TestScherm : public TVynSubForm {
 public:
  TestScherm() : TVynSubForm("Schenking") {}
  void VerwerkUpdateStatus() override { ++bijgewerkt; }
  void DoApplicationActivate() override { ++geactiveerd; }
  void DoApplicationDeactivate() override { ++gedeactiveerd; }
  int bijgewerkt = 0;
  int geactiveerd = 0;
  int gedeactiveerd = 0;
};

// The main form with its file commands and navigation recorded.
class VerzoekHoofdForm : public TVynHoofdForm {
 public:
  void InitIniConst() override {
    Toepassing = "Donavo2021";
    TVynHoofdForm::InitIniConst();
  }
  bool VraagOpslaan() override {
    ++gevraagd;
    return magVerlaten;
  }
  bool Leesgegevens(const std::string& bestand) override {
    gelezen.push_back(bestand);
    if (leesFout) throw std::runtime_error("schijf weg");
    return leesbaar;
  }
  bool GaNaarSubForm(const std::string& naam, const std::string& pagina, int index) override {
    naar.push_back(naam + "|" + pagina + "|" + std::to_string(index));
    return true;
  }
  void GaNaarEersteSubForm() override { naar.push_back("eerste"); }
  void BrengNaarVoren() override { ++voren; }

  int gevraagd = 0;
  bool magVerlaten = true;
  bool leesbaar = true;
  bool leesFout = false;
  std::vector<std::string> gelezen;
  std::vector<std::string> naar;
  int voren = 0;
};

class VerzoekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(HaalLokaleIniNaam().c_str());
    TKorvalisINI ini;
  }
  void TearDown() override {
    if (form_) {
      form_->Navigatie->HuidigeSubForm = nullptr;
      form_->Destroy();
    }
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
  }
  // Started at T0 with the parameters; the sub-form "Schenking" is current.
  VerzoekHoofdForm& Start(std::vector<std::string> parameters,
                          const std::function<void(VerzoekHoofdForm&)>& voorbereid = {}) {
    form_ = std::make_unique<VerzoekHoofdForm>();
    form_->Opdrachtregel = std::move(parameters);
    if (voorbereid) voorbereid(*form_);
    form_->Create();
    form_->Navigatie->HuidigeSubForm = &scherm_;
    scherm_.bijgewerkt = scherm_.geactiveerd = scherm_.gedeactiveerd = 0;
    return *form_;
  }
  // The five keys of a request written `leeftijd` seconds before now.
  void Schrijf(double leeftijd, const std::string& bestand = "/d/a.D21I") {
    TKorvalisINI& ini = *form_->Inibestand();
    ini.WriteString("Donavo2021", SleutelOpenBestand, bestand);
    ini.WriteDateTime("Donavo2021", SleutelOpenTijd, Nu() - leeftijd * Sec);
    ini.WriteString("Donavo2021", SleutelSubformNaam, "Schenking");
    ini.WriteString("Donavo2021", SleutelPaginaNaam, "");
    ini.WriteInteger("Donavo2021", SleutelKenmerk, 2);
  }
  int Sleutels() {
    int n = 0;
    for (const char* s : {SleutelOpenBestand, SleutelOpenTijd, SleutelSubformNaam, SleutelPaginaNaam, SleutelKenmerk})
      n += form_->Inibestand()->ValueExists("Donavo2021", s) ? 1 : 0;
    return n;
  }

  test::ScopedFakeKlok klok_{T0};
  test::ScopedFakePresenter melding_;
  TestScherm scherm_;
  std::unique_ptr<VerzoekHoofdForm> form_;
};

TEST_F(VerzoekTest, AKeyRequestCountsForSixtySecondsAndItsKeysGoEveryTime) {
  struct Geval {
    double leeftijd;
    bool uitgevoerd;
  };
  // Dated in the future beyond a small clock difference: stale, not valid for ever.
  for (const Geval g : {Geval{59, true}, Geval{61, false}, Geval{-4, true}, Geval{-6, false}, Geval{-86400 * 365, false}}) {
    VerzoekHoofdForm& f = Start({"/s"});
    Schrijf(g.leeftijd);
    EXPECT_EQ(f.CheckAutoOpenBestand(), g.uitgevoerd) << g.leeftijd;
    EXPECT_EQ(Sleutels(), 0) << g.leeftijd;
    if (g.uitgevoerd) {
      EXPECT_EQ(f.gelezen, std::vector<std::string>{"/d/a.D21I"});
      // Page 2 of the gift screen: the page name is empty, the index counts.
      EXPECT_EQ(f.naar.back(), "Schenking||2");
      EXPECT_EQ(f.voren, 1);
      EXPECT_EQ(scherm_.bijgewerkt, 1);
    } else {
      EXPECT_TRUE(f.gelezen.empty());
      EXPECT_EQ(f.voren, 0);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(VerzoekTest, StartedWithSAloneTheKeysAreCarriedOutAtStartUp) {
  form_ = std::make_unique<VerzoekHoofdForm>();
  form_->Opdrachtregel = {"/s"};
  {
    TIniFile ini(HaalLokaleIniNaam());
    ini.WriteString("Donavo2021", SleutelOpenBestand, "/d/b.D21I");
    ini.WriteDateTime("Donavo2021", SleutelOpenTijd, T0 - 5 * Sec);
  }
  form_->Create();
  EXPECT_EQ(form_->gelezen, std::vector<std::string>{"/d/b.D21I"});
  // No sub-form named: the first one.
  EXPECT_EQ(form_->naar.back(), "eerste");
  EXPECT_EQ(Sleutels(), 0);
}

TEST_F(VerzoekTest, ActivationsCheckOnlyTenSecondsApartAndNotRightAfterTheStart) {
  VerzoekHoofdForm& f = Start({"/s"});
  // Each check without a request refreshes the screen instead.
  klok_.zet(T0 + 9 * Sec);
  f.OldApplicationActivate();
  EXPECT_EQ(scherm_.geactiveerd, 0);
  klok_.zet(T0 + 11 * Sec);
  f.OldApplicationActivate();
  EXPECT_EQ(scherm_.geactiveerd, 1);
  klok_.zet(T0 + 16 * Sec);
  Schrijf(1);
  f.OldApplicationActivate();
  EXPECT_EQ(scherm_.geactiveerd, 1);
  EXPECT_EQ(Sleutels(), 5);  // not looked at
  klok_.zet(T0 + 21 * Sec);
  f.OldApplicationActivate();
  EXPECT_EQ(Sleutels(), 0);
  EXPECT_EQ(f.gelezen, std::vector<std::string>{"/d/a.D21I"});
  EXPECT_EQ(scherm_.geactiveerd, 1);  // the request was carried out: no refresh
}

TEST_F(VerzoekTest, AModalDialogAnswersTrueAndLeavesEverythingAlone) {
  VerzoekHoofdForm& f = Start({"/s"});
  klok_.zet(T0 + 30 * Sec);
  Schrijf(1);
  QDialog modaal;
  modaal.setModal(true);
  modaal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modaal);
  f.OldApplicationActivate();
  EXPECT_EQ(Sleutels(), 5);
  EXPECT_EQ(scherm_.geactiveerd, 0);
  EXPECT_TRUE(f.gelezen.empty());
  EXPECT_TRUE(f.CheckAutoOpenBestand());
  modaal.hide();
}

TEST_F(VerzoekTest, TheCommandLineFileIsOpenedOnceAtStartUp) {
  VerzoekHoofdForm& f = Start({"/s", "/d/a.D21I"});
  EXPECT_EQ(f.gelezen, std::vector<std::string>{"/d/a.D21I"});
  EXPECT_EQ(f.gevraagd, 1);
  EXPECT_EQ(f.voren, 1);
  // Eleven seconds later the user comes back: no question, nothing reopened,
  // the screen refreshed.
  klok_.zet(T0 + 11 * Sec);
  f.OldApplicationActivate();
  EXPECT_EQ(f.gevraagd, 1);
  EXPECT_EQ(f.gelezen.size(), 1u);
  EXPECT_EQ(scherm_.geactiveerd, 1);
  // Later activations read the keys as "/s" alone does.
  klok_.zet(T0 + 30 * Sec);
  Schrijf(2, "/d/c.D21I");
  f.OldApplicationActivate();
  EXPECT_EQ(f.gelezen.back(), "/d/c.D21I");
  EXPECT_EQ(Sleutels(), 0);
}

// The start-up news only when nothing was opened on request; asked once the
// window has been painted.
TEST_F(VerzoekTest, NewsAtStartUpOnlyWhenNothingWasOpenedOnRequest) {
  struct Lezer : IRSSLezer {
    int gevraagd = 0;
    bool HaalRSS(int, bool, std::string&, const std::string&, const std::string&) override { return ++gevraagd; }
    bool IsNieuwsteVersie(const std::string&) const override { return true; }
    bool Bezig() const override { return false; }
    void ToonBerichten(int) override {}
    std::string FeedAdres() const override { return {}; }
  };
  for (const bool opVerzoek : {true, false}) {
    SCOPED_TRACE(opVerzoek);
    auto eigen = std::make_unique<Lezer>();
    Lezer& lezer = *eigen;
    VerzoekHoofdForm& f = Start(opVerzoek ? std::vector<std::string>{"/s", "/d/a.D21I"} : std::vector<std::string>{},
                                [&](VerzoekHoofdForm& h) { h.ZetRSSLezer(std::move(eigen)); });
    EXPECT_EQ(f.gelezen.size(), opVerzoek ? 1u : 0u);
    f.EersteKeerGetekend();
    TBericht b{VM_MAAKSUBFORMS, 0, 0, 0};  // as the window posts it after its first paint
    f.Bericht(b);
    EXPECT_EQ(lezer.gevraagd, opVerzoek ? 0 : 1);
    f.Navigatie->HuidigeSubForm = nullptr;
    f.Destroy();
    form_.reset();
  }
}

TEST_F(VerzoekTest, FrontOnlyOpensNothing) {
  VerzoekHoofdForm& f = Start({"/S", "/G"});
  EXPECT_TRUE(f.gelezen.empty());
  EXPECT_EQ(f.gevraagd, 0);
  EXPECT_EQ(f.voren, 1);
}

TEST_F(VerzoekTest, WithoutSwitchNoKeysAreRead) {
  VerzoekHoofdForm& f = Start({});
  Schrijf(1);
  EXPECT_FALSE(f.CheckAutoOpenBestand());
  EXPECT_EQ(Sleutels(), 5);
}

TEST_F(VerzoekTest, FailuresLeaveTheDocumentAloneAndAreReported) {
  VerzoekHoofdForm& f = Start({"/s"});
  // The user cancels the save question: nothing read.
  f.magVerlaten = false;
  Schrijf(1);
  EXPECT_FALSE(f.CheckAutoOpenBestand());
  EXPECT_TRUE(f.gelezen.empty());
  EXPECT_EQ(f.voren, 0);
  // An unreadable file: no navigation, the screen still brought up to date.
  f.magVerlaten = true;
  f.leesbaar = false;
  Schrijf(1);
  EXPECT_FALSE(f.CheckAutoOpenBestand());
  const std::size_t naarVoor = f.naar.size();
  EXPECT_EQ(f.naar.back(), "eerste");  // only the start's first page
  EXPECT_EQ(scherm_.bijgewerkt, 1);
  // A failing read is reported, and the screen is brought up to date all the same.
  f.leesFout = true;
  Schrijf(1);
  EXPECT_FALSE(f.CheckAutoOpenBestand());
  EXPECT_EQ(scherm_.bijgewerkt, 2);
  EXPECT_EQ(f.naar.size(), naarVoor);
  ASSERT_FALSE(melding_->getoond.empty());
  EXPECT_EQ(melding_->getoond.back().tekst, "Fout in AutoOpen\r\nschijf weg");
}

TEST_F(VerzoekTest, DeactivationCommitsTheScreensEdit) {
  VerzoekHoofdForm& f = Start({});
  f.OnApplicationDeActivate();
  EXPECT_EQ(scherm_.gedeactiveerd, 1);
}

// --- The request through the real page navigation ---

class VasteNotebook : public INotebook {
 public:
  std::vector<std::string> namen;
  std::vector<std::string> PaginaNamen() const override { return namen; }
  void ZetPaginaIndex(int) override {}
};

class PaginaScherm : public TVynSubForm {
 public:
  explicit PaginaScherm(std::vector<std::string> paginas, std::set<int>* ongeldig) : ongeldig_(ongeldig) {
    nb_.namen = std::move(paginas);
  }
  void VerzamelPaginas() override {
    Notebook = &nb_;
    TVynSubForm::VerzamelPaginas();
  }
  bool IsGeldigePagina(int p) override { return TVynSubForm::IsGeldigePagina(p) && !ongeldig_->count(p); }

 private:
  VasteNotebook nb_;
  std::set<int>* ongeldig_;
};

// Two screens, the gift screen with three pages; reading always succeeds.
class SchermenHoofdForm : public TVynHoofdForm {
 public:
  std::set<int> ongeldig;
  void InitIniConst() override {
    Toepassing = "Donavo2021";
    TVynHoofdForm::InitIniConst();
  }
  void RegistreerSubForms() override {
    Registreer("Personalia", {"Ontvanger"});
    Registreer("Schenking", {"Eerste", "Tweede", "Derde"});
  }
  bool Leesgegevens(const std::string&) override { return true; }

 private:
  void Registreer(const std::string& naam, std::vector<std::string> paginas) {
    Navigatie->RegistreerSubForm(
        naam, [this, paginas] { return std::make_unique<PaginaScherm>(paginas, &ongeldig); }, &host_);
  }
  int host_ = 0;
};

TEST_F(VerzoekTest, KenmerkTwoWithoutAPageNameShowsPageTwoOfTheNamedScreen) {
  for (const bool geldig : {true, false}) {
    SchermenHoofdForm f;
    if (!geldig) f.ongeldig = {2};
    f.Opdrachtregel = {"/s"};
    f.Create();
    ASSERT_NE(f.Navigatie->HuidigeSubForm, nullptr);
    EXPECT_EQ(f.Navigatie->HuidigeSubForm->FormNaam, "Personalia");
    TKorvalisINI& ini = *f.Inibestand();
    ini.WriteString("Donavo2021", SleutelOpenBestand, "/d/a.D21I");
    ini.WriteDateTime("Donavo2021", SleutelOpenTijd, Nu());
    ini.WriteString("Donavo2021", SleutelSubformNaam, "Schenking");
    ini.WriteInteger("Donavo2021", SleutelKenmerk, 2);
    EXPECT_TRUE(f.CheckAutoOpenBestand());
    TVynSubForm* sf = f.Navigatie->HuidigeSubForm;
    ASSERT_NE(sf, nullptr);
    EXPECT_EQ(sf->FormNaam, "Schenking");
    // Page 2 when it is valid, else the screen's first valid page.
    EXPECT_EQ(sf->HuidigePagina, geldig ? 2 : 0);
    f.Destroy();
  }
}

}  // namespace
