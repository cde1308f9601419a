// Screens, pages, history and table of contents without a display.
#include <gtest/gtest.h>

#include <set>

#include "support/fake_presenter.h"
#include "tools/forms/page_navigation.h"

namespace vyn {
namespace {

// Reports the given page names and keeps the last index set; index stays -1 until the screen
// selects a page.
class FakeNotebook : public INotebook {
 public:
  std::vector<std::string> namen;
  int index = -1;
  std::vector<std::string> PaginaNamen() const override { return namen; }
  void ZetPaginaIndex(int i) override { index = i; }
};

// The navigation writes tabs, index and visibility into plain fields that the tests read back;
// hints are dropped.
class FakeTabs : public ITabSet {
 public:
  std::vector<std::string> tabs;
  int index = -1;
  // Starts true, so the tests can see when the navigation hides the tab set.
  bool zichtbaar = true;
  std::vector<std::string> Tabs() const override { return tabs; }
  void ZetTabs(const std::vector<std::string>& t) override { tabs = t; }
  int TabIndex() const override { return index; }
  void ZetTabIndex(int i) override { index = i; }
  bool Zichtbaar() const override { return zichtbaar; }
  void ZetZichtbaar(bool aan) override { zichtbaar = aan; }
  void ZetHint(const std::string&) override {}
};

// A real TVynTree holds the nodes, so tests can look paths up with FindPath; nodes marked
// always-visible go into a set, so a node marked twice counts once. Width and visibility calls are
// ignored.
class FakeBoom : public INavigatieBoom {
 public:
  TVynTree tree;
  TVynTreeNode* selected = nullptr;
  std::set<TVynTreeNode*> altijd;
  TVynTree& Items() override { return tree; }
  void ZetAltijdZichtbaar(TVynTreeNode* k) override { altijd.insert(k); }
  TVynTreeNode* Geselecteerd() override { return selected; }
  void Selecteer(TVynTreeNode* k) override { selected = k; }
  void ZetZichtbaar(bool) override {}
  void ZetBreedte(int) override {}
};

// A configurable screen. Its page names fill the fake notebook, ongeldig hides pages by number,
// magVerlaten vetoes leaving the page, and two counters record finished update cycles and Escape
// at the top level. A non-empty eigenToc replaces the records the base class would generate.
class Scherm : public TVynSubForm {
 public:
  explicit Scherm(std::vector<std::string> paginas, std::vector<TTocRec> eigenToc = {})
      : eigenToc_(std::move(eigenToc)) {
    nb_.namen = std::move(paginas);
  }
  std::set<int> ongeldig;
  bool magVerlaten = true;
  int cycli = 0;
  int escHoogste = 0;

  void VerzamelPaginas() override {
    // An empty page list leaves Notebook null before the base class collects pages;
    // ScreenOrderWrapsAndPagingCrossesScreens expects such a screen to get one page named after
    // itself.
    Notebook = nb_.namen.empty() ? nullptr : &nb_;
    TVynSubForm::VerzamelPaginas();
  }
  // A page is valid only if the base class allows it and the test has not hidden it. The base
  // check still runs first.
  bool IsGeldigePagina(int p) override { return TVynSubForm::IsGeldigePagina(p) && !ongeldig.count(p); }
  bool MagPaginaVerlaten() override { return magVerlaten; }
  void NaPaginaBijwerken() override { ++cycli; }
  void EscOpHoogsteNiveau() override { ++escHoogste; }
  void BouwTocRecords() override {
    // Without its own records the base class builds them. Otherwise TocLijst is cleared first, so
    // generated and given records never mix. Each record goes through AddTocRec, which checks it
    // and stores a copy.
    if (eigenToc_.empty()) return TVynSubForm::BouwTocRecords();
    TocLijst.clear();
    for (auto r : eigenToc_) AddTocRec(TocLijst, r);
  }
  // Public so that tests can read the notebook index the screen last selected.
  FakeNotebook nb_;

 private:
  std::vector<TTocRec> eigenToc_;
};

// Builds a TOC record with only description, level and page set. The tests use page -1 for a
// screen's own heading record.
TTocRec Rec(const std::string& oms, int niveau, int pagina) {
  TTocRec r;
  r.Omschrijving = oms;
  r.TocNiveau = niveau;
  r.Pagina = pagina;
  return r;
}

// Wires one navigation to a fake tab set and a fake tree. The scoped presenter catches user
// messages, so tests can assert that none was shown.
class Navigatie : public ::testing::Test {
 protected:
  void SetUp() override {
    nav.TabSet = &tabs;
    nav.Boom = &boom;
  }
  void TearDown() override {
    nav.VernietigSubForms();
  }
  Scherm* Maak(const std::string& naam, std::vector<std::string> paginas, std::vector<TTocRec> toc = {}) {
    // The factory captures the page and TOC lists by value. The screen is made at once under the
    // name of the newest registration, which can differ from naam (an underscore becomes a blank).
    // CreateSubForm returns an index into SubForms, and the cast holds because the factory only
    // makes Scherm.
    nav.RegistreerSubForm(naam, [paginas, toc]() { return std::make_unique<Scherm>(paginas, toc); }, &host);
    return static_cast<Scherm*>(nav.SubForms[nav.CreateSubForm(nav.SubFormRegistratie.back().first)].second);
  }
  // Screens A (2 pages), B (3), C (1, no notebook).
  void ABC() {
    a = Maak("A", {"Een", "Twee"});
    b = Maak("B", {"Eerste", "Tweede", "Derde"});
    c = Maak("C", {});
  }
  test::ScopedFakePresenter meldingen;
  TPaginaNavigatie nav;
  FakeTabs tabs;
  FakeBoom boom;
  int host = 0;
  Scherm* a = nullptr;
  Scherm* b = nullptr;
  Scherm* c = nullptr;
};

// Registration stores "Mijn_scherm" as "Mijn scherm", while the screen keeps the underscore in
// FormNaam; the page "_Algemeen" loses its underscore too. Three records result: the heading at
// level 1 with page -1 and no path, then one level-2 record per page with the path
// "\\screen\\page", all on screen 0.
TEST_F(Navigatie, PagesTabsAndRecordsOfAScreen) {
  Scherm* sf = Maak("Mijn_scherm", {"_Algemeen", "Details"});
  ASSERT_EQ(nav.SubFormRegistratie[0].first, "Mijn scherm");
  EXPECT_EQ(sf->FormNaam, "Mijn_scherm");
  EXPECT_EQ(sf->HostControl, &host);
  ASSERT_EQ(nav.Inhoudsopgave.size(), 3u);
  struct Verwacht { const char* oms; int niveau, pagina; const char* pad; };
  const Verwacht v[] = {{"Mijn scherm", 1, -1, ""}, {"Algemeen", 2, 0, "\\Mijn scherm\\Algemeen"},
                        {"Details", 2, 1, "\\Mijn scherm\\Details"}};
  for (int i = 0; i < 3; ++i) {
    const TTocRec& r = *nav.Inhoudsopgave[i];
    EXPECT_EQ(r.Omschrijving, v[i].oms);
    EXPECT_EQ(r.TocNiveau, v[i].niveau);
    EXPECT_EQ(r.Pagina, v[i].pagina);
    EXPECT_EQ(r.Pad, v[i].pad);
    EXPECT_EQ(r.SubFormNr, 0);
  }
  // Tree nodes carry the path as second text and are always shown.
  TVynTreeNode* details = boom.tree.FindPath("\\Mijn scherm\\Details");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->Text2, "\\Mijn scherm\\Details");
  // One always-visible mark per record: the heading and both pages.
  EXPECT_EQ(boom.altijd.size(), 3u);

  // On page 0 the tab set lists only "Details" and stays hidden. Moving to page 1 shows it at
  // index 0, makes TOC record 2 current and selects the matching tree node.
  ASSERT_TRUE(nav.GaNaarSubForm("Mijn scherm", "", 0));
  EXPECT_EQ(tabs.tabs, std::vector<std::string>{"Details"});
  EXPECT_FALSE(tabs.zichtbaar);
  // Klaar after a step means no update is left pending.
  EXPECT_EQ(sf->UpdateStatus(), TUpdateStatus::Klaar);
  sf->VolgendePagina();
  EXPECT_EQ(sf->HuidigePagina, 1);
  EXPECT_EQ(sf->nb_.index, 1);
  EXPECT_TRUE(tabs.zichtbaar);
  EXPECT_EQ(tabs.index, 0);
  EXPECT_EQ(nav.HuidigeTocIndex, 2);
  EXPECT_EQ(boom.selected, details);
}

// Screens follow registration order, A, B, C. VolgendeSubForm and VorigeSubForm wrap around the
// ends, but PageDown/PageUp stop at the first and last screen.
TEST_F(Navigatie, ScreenOrderWrapsAndPagingCrossesScreens) {
  ABC();
  // Without a notebook a screen has one page named after it, and no tabs.
  EXPECT_EQ(c->Paginas, std::vector<std::string>{"C"});
  ASSERT_TRUE(nav.GaNaarSubForm("C", "", -1));
  EXPECT_FALSE(tabs.zichtbaar);
  nav.VolgendeSubForm();
  EXPECT_EQ(nav.HuidigeSubForm, a);
  EXPECT_EQ(a->HuidigePagina, 0);
  nav.VorigeSubForm();
  EXPECT_EQ(nav.HuidigeSubForm, c);

  // MaxPagina stands for the last page, so B's three pages give page 2; PageDown there crosses to
  // C.
  ASSERT_TRUE(nav.GaNaarSubForm("B", "", MaxPagina));
  EXPECT_EQ(b->HuidigePagina, 2);
  b->ToetsNeer(Qt::Key_PageDown, Qt::NoModifier, false);
  EXPECT_EQ(nav.HuidigeSubForm, c);
  // PgDn and Alt+PgDn on the last screen: nothing moves, nothing stays pending.
  c->ToetsNeer(Qt::Key_PageDown, Qt::NoModifier, false);
  EXPECT_EQ(nav.HuidigeSubForm, c);
  EXPECT_EQ(c->UpdateStatus(), TUpdateStatus::Klaar);
  c->ToetsNeer(Qt::Key_PageDown, Qt::AltModifier, false);
  EXPECT_EQ(nav.HuidigeSubForm, c);
  EXPECT_EQ(c->UpdateStatus(), TUpdateStatus::Klaar);
  // PgUp on the first page of B goes to A's last page.
  ASSERT_TRUE(nav.GaNaarSubForm("B", "", 0));
  b->ToetsNeer(Qt::Key_PageUp, Qt::NoModifier, false);
  EXPECT_EQ(nav.HuidigeSubForm, a);
  EXPECT_EQ(a->HuidigePagina, 1);
  // An auto-repeated key does nothing at all.
  a->ToetsNeer(Qt::Key_PageDown, Qt::NoModifier, true);
  EXPECT_EQ(nav.HuidigeSubForm, a);
  EXPECT_EQ(a->UpdateStatus(), TUpdateStatus::Klaar);
}

// Thirty navigations cycle through the six page records. Only the 25 newest stay in TerugLijst,
// newest first, so entry 0 is the current place (bezocht[29]) and entry 24 is bezocht[5].
TEST_F(Navigatie, HistoryKeepsTheNewestAndReturns) {
  ABC();
  // 30 navigations over the 6 page records.
  const std::pair<const char*, int> doelen[] = {{"A", 0}, {"A", 1}, {"B", 0}, {"B", 1}, {"B", 2}, {"C", 0}};
  std::vector<TTocRecRef> bezocht;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(nav.GaNaarSubForm(doelen[i % 6].first, "", doelen[i % 6].second));
    bezocht.push_back(nav.Inhoudsopgave[nav.HuidigeTocIndex]);
  }
  ASSERT_EQ(nav.TerugLijst.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(nav.TerugLijst[i], bezocht[29 - i]) << i;
  // Only 24 of these calls move (from bezocht[29] back to bezocht[5]); the last one finds a single
  // entry and does nothing. The 24 places passed go onto VooruitLijst, newest first, which keeps
  // 20, so bezocht[29] to bezocht[26] fall off.
  for (int i = 0; i < 25; ++i) nav.Terug();
  ASSERT_EQ(nav.VooruitLijst.size(), 20u);
  // The newest forward entry is the last one left; the first one left fell off.
  EXPECT_EQ(nav.VooruitLijst[0], bezocht[6]);
  EXPECT_EQ(nav.VooruitLijst[19], bezocht[25]);

  // After clearing, one navigation leaves a single entry, the current place, so Terug has nowhere
  // to go and nothing goes onto the forward list.
  nav.LeegHistorie();
  ASSERT_TRUE(nav.GaNaarSubForm("B", "", 1));
  nav.Terug();  // one entry: nothing
  EXPECT_EQ(b->HuidigePagina, 1);
  EXPECT_TRUE(nav.VooruitLijst.empty());
  ASSERT_TRUE(nav.GaNaarSubForm("C", "", 0));
  nav.Terug();
  EXPECT_EQ(nav.HuidigeSubForm, b);
  EXPECT_EQ(b->HuidigePagina, 1);
  nav.Vooruit();
  EXPECT_EQ(nav.HuidigeSubForm, c);
  // Alt+Left and Alt+Right are the history keys.
  c->ToetsNeer(Qt::Key_Left, Qt::AltModifier, false);
  EXPECT_EQ(nav.HuidigeSubForm, b);
  b->ToetsNeer(Qt::Key_Right, Qt::AltModifier, false);
  EXPECT_EQ(nav.HuidigeSubForm, c);
}

// Page 0 of B is hidden. An unknown page name falls back to the number, and the hidden page 0 then
// gives the first valid page, 1. A known name ("Derde") wins over the number 7. StartPagina keeps
// the number passed either way.
TEST_F(Navigatie, GoingToScreensAndPathsByName) {
  ABC();
  ASSERT_TRUE(nav.GaNaarSubForm("A", "", 1));
  b->ongeldig = {0};
  EXPECT_TRUE(nav.GaNaarSubForm("B", "Bestaat niet", 0));
  EXPECT_EQ(nav.HuidigeSubForm, b);
  EXPECT_EQ(b->HuidigePagina, 1);
  EXPECT_EQ(b->StartPagina, 0);
  EXPECT_TRUE(nav.GaNaarSubForm("B", "Derde", 7));
  EXPECT_EQ(b->HuidigePagina, 2);
  EXPECT_EQ(b->StartPagina, 7);

  // A path selects its record and the tree node whose second text is that path; "\\" alone goes to
  // the first screen's first page.
  EXPECT_TRUE(nav.GaNaarTocNaam("\\B\\Tweede"));
  ASSERT_NE(boom.selected, nullptr);
  EXPECT_EQ(boom.selected->Text2, "\\B\\Tweede");
  EXPECT_TRUE(nav.GaNaarTocNaam("\\"));
  EXPECT_EQ(nav.HuidigeSubForm, a);
  EXPECT_EQ(a->HuidigePagina, 0);
  // An unknown path fails and leaves no update pending.
  EXPECT_FALSE(nav.GaNaarTocNaam("\\Nergens"));
  EXPECT_EQ(a->UpdateStatus(), TUpdateStatus::Klaar);
  // A hidden page: the screen opens at its first valid page, but that is not the record asked for.
  EXPECT_FALSE(nav.GaNaarTocNaam("\\B\\Eerste"));
  EXPECT_EQ(nav.HuidigeSubForm, b);
  EXPECT_EQ(b->HuidigePagina, 1);

  // Empty or blank search text leaves screen and page unchanged.
  for (const char* tekst : {"", "   "}) {
    nav.GaNaarTocTekst(tekst);
    EXPECT_EQ(nav.HuidigeSubForm, b);
    EXPECT_EQ(b->HuidigePagina, 1);
  }
  nav.GaNaarTocTekst("Derde");
  EXPECT_EQ(nav.HuidigeSubForm, b);
  EXPECT_EQ(b->HuidigePagina, 2);
  // Record 1 is A's first page (record 0 is A's heading); a search text set on it makes the record
  // findable by that text.
  nav.Inhoudsopgave[1]->ZoekTekst = "zoekwoord";
  nav.GaNaarTocTekst("zoekwoord");
  EXPECT_EQ(nav.HuidigeSubForm, a);
}

// With leaving vetoed, PageDown keeps page 0 but still runs one full update cycle. Tab switching,
// going to another screen and going to a path all fail, and the screen stays current.
TEST_F(Navigatie, APageThatMayNotBeLeftBlocksEverything) {
  ABC();
  ASSERT_TRUE(nav.GaNaarSubForm("B", "", 0));
  b->magVerlaten = false;
  const int voor = b->cycli;
  b->ToetsNeer(Qt::Key_PageDown, Qt::NoModifier, false);
  EXPECT_EQ(b->HuidigePagina, 0);
  EXPECT_EQ(b->cycli, voor + 1);
  EXPECT_EQ(b->UpdateStatus(), TUpdateStatus::Klaar);
  EXPECT_FALSE(MagTabWisselen(b));
  EXPECT_EQ(b->UpdateStatus(), TUpdateStatus::Klaar);
  EXPECT_FALSE(nav.GaNaarSubForm("A", "", 0));
  EXPECT_FALSE(nav.GaNaarTocNaam("\\A\\Een"));
  EXPECT_EQ(nav.HuidigeSubForm, b);
  b->magVerlaten = true;
  EXPECT_TRUE(MagTabWisselen(b));
  // A successful MagTabWisselen leaves the status at MagVerlaten instead of Klaar.
  EXPECT_EQ(b->UpdateStatus(), TUpdateStatus::MagVerlaten);
}

// C's only page is hidden, so GeldigePagina finds no page (-1) both for -1 and for -2.
TEST_F(Navigatie, BadPagesRaiseTheirTexts) {
  ABC();
  c->ongeldig = {0};
  EXPECT_EQ(GeldigePagina(*c, -1), -1);
  EXPECT_EQ(GeldigePagina(*c, -2), -1);
  try {
    // StartSubForm reports failure by throwing, with the page number asked in the text;
    // GaNaarSubForm returns false on the same case without throwing.
    c->StartSubForm(-1);
    FAIL();
  } catch (const EOngeldigePagina& e) {
    EXPECT_STREQ(e.what(), "Kon SubForm niet starten.. geen geldige pagina (PagNr = -1) gevonden");
  }
  EXPECT_FALSE(nav.GaNaarSubForm("C", "", -1));
  try {
    GaNaarPaginaNaam(*b, "Xyz");
    FAIL();
  } catch (const EOngeldigePagina& e) {
    EXPECT_STREQ(e.what(), "Kon niet naar Xyz toe");
  }
  // -2 with the shown page no longer valid: the first valid page.
  ASSERT_TRUE(nav.GaNaarSubForm("B", "", 2));
  b->ongeldig = {0, 2};
  // With pages 0 and 2 hidden, page 1 is the only valid one, so -2, MaxPagina and 0 all resolve to
  // it.
  EXPECT_EQ(GeldigePagina(*b, -2), 1);
  EXPECT_EQ(GeldigePagina(*b, MaxPagina), 1);
  EXPECT_EQ(GeldigePagina(*b, 0), 1);
  // None of these failures goes to the presenter; they show up only as exceptions or return
  // values.
  EXPECT_TRUE(meldingen->getoond.empty());
}

// The given levels 1, 2, 3, 2, 3 nest the records, so each path joins all its ancestors. With A's
// two records first, D's records are at indexes 2 to 6.
TEST_F(Navigatie, EscapeGoesUpOneLevel) {
  Maak("A", {"Een"});
  Scherm* d = Maak("D", {"P0", "P1", "P2", "P3"},
                   {Rec("D", 1, -1), Rec("Algemeen", 2, 0), Rec("Adres", 3, 1), Rec("Overig", 2, 2),
                    Rec("Bank", 3, 3)});
  EXPECT_EQ(nav.Inhoudsopgave[4]->Pad, "\\D\\Algemeen\\Adres");
  EXPECT_EQ(nav.Inhoudsopgave[6]->Pad, "\\D\\Overig\\Bank");
  ASSERT_TRUE(nav.GaNaarSubForm("D", "", 3));
  // From Bank (level 3, page 3), Escape goes to its parent Overig (page 2). From there the parent
  // is the heading, which has no page, so the screen's first entry, page 0, is used.
  d->ToetsNeer(Qt::Key_Escape, Qt::NoModifier, false);
  EXPECT_EQ(d->HuidigePagina, 2);
  d->ToetsNeer(Qt::Key_Escape, Qt::NoModifier, false);
  EXPECT_EQ(d->HuidigePagina, 0);  // the screen's first entry
  // At the screen's first entry, Escape does not move; it calls EscOpHoogsteNiveau once.
  d->ToetsNeer(Qt::Key_Escape, Qt::NoModifier, false);
  EXPECT_EQ(d->HuidigePagina, 0);
  EXPECT_EQ(d->escHoogste, 1);
  EXPECT_EQ(d->UpdateStatus(), TUpdateStatus::Klaar);
}

// Record 2 is A's second page, records 4 and 6 are B's first and hidden third page.
TEST_F(Navigatie, WarningsReachTheirRecords) {
  ABC();
  ASSERT_TRUE(nav.GaNaarSubForm("B", "", 0));
  b->ongeldig = {2};
  nav.ResetWaarschuwingen();
  // Both warnings reach the same record and only the higher severity, 8, is kept in Ernst1.
  nav.Waarschuwingen.VoegToe(8, "let op", 2, "", 1, false, "");
  nav.Waarschuwingen.VoegToe(7, "lager", 2, "", 1, false, "");
  nav.Waarschuwingen.VoegToe(9, "geen pagina", -1, "", 0, false, "");
  nav.WaarschuwingenNaarToc();
  EXPECT_EQ(nav.Inhoudsopgave[2]->Ernst1, 8);
  EXPECT_EQ(nav.Inhoudsopgave[2]->Ernst0, 0);
  // The hidden page's record carries Ernst0 10, while the visible page's record stays 0.
  EXPECT_EQ(nav.Inhoudsopgave[6]->Ernst0, 10);  // B's hidden page
  EXPECT_EQ(nav.Inhoudsopgave[4]->Ernst0, 0);
  // The screen's own cycle resets and recomputes them.
  b->Opbouwen();
  EXPECT_EQ(nav.Inhoudsopgave[2]->Ernst1, 0);
  EXPECT_EQ(nav.Inhoudsopgave[6]->Ernst0, 10);
}

// A record with an empty description or level 0 is refused with ETocFout. A valid record is stored
// as a copy that the call returns, and the source points to it through the weak Kopie link, so
// later changes to the source leave the list unchanged.
TEST(TableOfContents, RecordsAreCheckedAndCopied) {
  TTocList lijst;
  TTocRec leeg = Rec("", 1, -1);
  EXPECT_THROW(AddTocRec(lijst, leeg), ETocFout);
  TTocRec nul = Rec("X", 0, -1);
  EXPECT_THROW(AddTocRec(lijst, nul), ETocFout);
  TTocRec r = Rec("X", 2, 1);
  TTocRecRef kopie = AddTocRec(lijst, r);
  EXPECT_EQ(r.Kopie.lock(), kopie);
  r.Omschrijving = "Y";
  EXPECT_EQ(lijst[0]->Omschrijving, "X");
  EXPECT_EQ(PaginaPad("Personalia", "Ontvanger"), "\\Personalia\\Ontvanger");
}

// Each MaakSubFormsBericht(i) creates screen i and posts i + 1. The call with 2 is past the two
// registrations, so it creates and posts nothing, giving posts {1, 2}.
TEST_F(Navigatie, SubFormsAreCreatedOneAfterAnother) {
  struct Nav2 : TPaginaNavigatie {
    std::vector<int> posts;
    void PostMaakSubForms(int i) override { posts.push_back(i); }
  } nav2;
  for (const char* n : {"A", "B"}) {
    nav2.RegistreerSubForm(n, [] { return std::make_unique<Scherm>(std::vector<std::string>{"P"}); }, &host);
  }
  nav2.MaakSubFormsBericht(0);
  nav2.MaakSubFormsBericht(1);
  nav2.MaakSubFormsBericht(2);
  EXPECT_EQ(nav2.SubForms.size(), 2u);
  EXPECT_EQ(nav2.posts, (std::vector<int>{1, 2}));
  // GeefHostControl returns the host passed at registration.
  EXPECT_EQ(nav2.GeefHostControl(), &host);
  nav2.VernietigSubForms();
}

// Screens made after start-up: on demand, those registered earlier come first,
// so the tree keeps the registration order; a page looked up by name makes all.
TEST_F(Navigatie, ScreensMadeLateKeepTheRegistrationOrder) {
  for (const char* n : {"A", "B", "C"}) {
    nav.RegistreerSubForm(n, [n] { return std::make_unique<Scherm>(std::vector<std::string>{std::string(n) + "1"}); },
                          &host);
  }
  // A second call makes nothing more, so only A exists.
  nav.MaakEersteSubForm();
  nav.MaakEersteSubForm();
  ASSERT_EQ(nav.SubForms.size(), 1u);
  // Going to C first makes B and then C, so SubForms and the tree's top-level nodes both read A,
  // B, C.
  ASSERT_TRUE(nav.GaNaarSubForm("C", {}, 0));
  std::vector<std::string> namen, knopen;
  for (const auto& [naam, sf] : nav.SubForms) namen.push_back(naam);
  EXPECT_EQ(namen, (std::vector<std::string>{"A", "B", "C"}));
  for (TVynTreeNode* k = boom.tree.Root(); k; k = k->NextSibling) knopen.push_back(k->Name);
  EXPECT_EQ(knopen, (std::vector<std::string>{"A", "B", "C"}));

  TPaginaNavigatie tweede;
  for (const char* n : {"A", "B"}) {
    tweede.RegistreerSubForm(n, [n] { return std::make_unique<Scherm>(std::vector<std::string>{std::string(n) + "1"}); },
                             &host);
  }
  tweede.MaakEersteSubForm();
  // A path into a screen not yet made still resolves, and both registered screens now exist.
  EXPECT_TRUE(tweede.GaNaarTocNaam("\\B\\B1"));
  EXPECT_EQ(tweede.SubForms.size(), 2u);
  tweede.VernietigSubForms();
}

// Two navigations, as two main windows have: each screen reaches the one that
// made it, also when the other was made later; paging and the cycle's steps
// (tabs, warnings, colour) stay in its own.
TEST_F(Navigatie, EachScreenReachesTheNavigationThatMadeIt) {
  // The second navigation's screen X is made after A, B and C, yet each screen's HoofdForm is the
  // navigation that created it.
  ABC();
  struct Tellend : TPaginaNavigatie {
    int kleuren = 0;
    void ZetKleur(char) override { ++kleuren; }
  } tweede;
  FakeTabs tabs2;
  tweede.TabSet = &tabs2;
  tweede.RegistreerSubForm("X", [] { return std::make_unique<Scherm>(std::vector<std::string>{"X1", "X2"}); }, &host);
  ASSERT_TRUE(tweede.GaNaarSubForm("X", "", 0));
  ASSERT_TRUE(nav.GaNaarSubForm("A", "", 0));
  EXPECT_EQ(a->HoofdForm(), &nav);
  EXPECT_EQ(tweede.HuidigeSubForm->HoofdForm(), &tweede);
  tweede.Waarschuwingen.VoegToe(5, "Let op", 0, "", 0, false, "");
  const int kleuren = tweede.kleuren;

  // Paging in A changes only nav's tab index. The second navigation's tabs, page, warning count
  // and colour calls stay as they were.
  a->VolgendePagina();
  EXPECT_EQ(a->HuidigePagina, 1);
  EXPECT_EQ(tabs.index, 1);
  EXPECT_EQ(tabs2.tabs, (std::vector<std::string>{"X1", "X2"}));
  EXPECT_EQ(tabs2.index, 0);
  EXPECT_EQ(tweede.HuidigeSubForm->HuidigePagina, 0);
  EXPECT_EQ(tweede.Waarschuwingen.Count(), 1);
  EXPECT_EQ(tweede.kleuren, kleuren);
  tweede.VernietigSubForms();
}

}  // namespace
}  // namespace vyn
