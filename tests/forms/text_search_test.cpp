// The text search without widgets: index, filter, history, blinking and the
// table-of-contents search; the card store of the card box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "support/fake_presenter.h"
#include "tools/controls/toolkit_services.h"
#include "tools/forms/card_box.h"
#include "tools/forms/search_dialogs.h"
#include "tools/forms/text_search.h"

namespace vyn {
namespace {

// Builds a shared level-2 record with the given texts, used both as the page record of an index
// entry and as a row of a table of contents.
TTocRecRef Rec(const std::string& omschrijving, const std::string& pad, int sf = 0, int pagina = 0,
               const std::string& zoek = {}, const std::string& paginaTekst = {}) {
  auto r = std::make_shared<TTocRec>();
  r->Omschrijving = omschrijving;
  r->Pad = pad;
  r->SubFormNr = sf;
  r->Pagina = pagina;
  r->TocNiveau = 2;
  r->ZoekTekst = zoek;
  r->PaginaTekst = paginaTekst;
  return r;
}

// Turns the entry numbers returned by Filter into their texts, so a test can compare the order of
// the hits.
std::vector<std::string> Teksten(const TZoekIndex& index, const std::vector<int>& treffers) {
  std::vector<std::string> s;
  for (int n : treffers) s.push_back(index.Ingangen[static_cast<std::size_t>(n)].Tekst);
  return s;
}

TEST(TextSearch, WhichLabelLinesAreIndexed) {
  const auto rec = Rec("Ontvanger", "\\Personalia\\Ontvanger");
  const int label = 0;
  struct Geval {
    const char* regel;
    bool geindexeerd;
  } gevallen[] = {
      {"2021", false},         {"xxx-regel", false},      {"Nee", false},
      {"Naam", true},          {"  Naam  ", false},        // the same key after trimming
      {"Bedrag ___", false},   {"nr ###", false},          {"In L_DITJAAR ontvangen", false},
      {"Map EBD_V_DIRECTORYNAAM", false}, {"2022", true}, {"  Nee  ", false},
      {"<<<<<<<", false},      {"-- / --", false},         {"\xC9\xE9n regel", true},
  };
  TZoekIndex index;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.regel);
    // Each call reports whether a new entry was made. "  Naam  " gives the same key as "Naam"
    // after trimming, and the key is the record's path in brackets followed by the lowercased
    // text.
    EXPECT_EQ(index.VoegLabelToe(g.regel, "Personalia", 0, 0, &label, rec), g.geindexeerd);
  }
  // Each caption once: the same text on another page is no new entry; without a page record none.
  EXPECT_FALSE(index.VoegLabelToe("naam", "Schenking", 1, 0, &label, Rec("Schenker", "\\Schenking\\Schenker", 1)));
  EXPECT_FALSE(index.VoegLabelToe("Adres", "Schenking", 1, 3, &label, nullptr));
  ASSERT_EQ(index.Ingangen.size(), 3u);
  EXPECT_EQ(index.Ingangen[0].Info.Sleutel, "[\\Personalia\\Ontvanger]naam");
  EXPECT_EQ(index.Ingangen[0].Info.Label, &label);
}

// Only nodes whose second text is not blank become entries, in depth-first order, so the two
// headings and "Zonder pad" are skipped.
TEST(TextSearch, TheTreeComesDepthFirstAndEntriesSortWithoutCase) {
  TVynTree boom;
  TVynTreeNode* p = boom.AddNode(nullptr, "Personalia");
  TVynTreeNode* o = boom.AddChild(p, "ontvanger");
  o->Text2 = "\\Personalia\\ontvanger";
  TVynTreeNode* s = boom.AddNode(p, "Schenking");
  TVynTreeNode* b = boom.AddChild(s, "Bedrag");
  b->Text2 = "\\Schenking\\Bedrag";
  TVynTreeNode* leeg = boom.AddChild(s, "Zonder pad");
  leeg->Text2 = "   ";
  TZoekIndex index;
  index.VoegTocToe(boom);
  ASSERT_EQ(index.Ingangen.size(), 2u);
  EXPECT_EQ(index.Ingangen[0].Tekst, "ontvanger");
  EXPECT_EQ(index.Ingangen[1].Tekst, "Bedrag");
  index.VoegLabelToe("Aangifte datum", "Personalia", 0, 0, nullptr, Rec("Ontvanger", "\\Personalia\\Ontvanger"));
  // Sorting ignores case, so "ontvanger" sorts after "Bedrag".
  index.Sorteer();
  EXPECT_EQ(index.Ingangen[0].Tekst, "Aangifte datum");
  EXPECT_EQ(index.Ingangen[1].Tekst, "Bedrag");
  EXPECT_EQ(index.Ingangen[2].Tekst, "ontvanger");
  // Locatie gives a label entry its record's path and a tree entry its node's second text.
  EXPECT_EQ(TZoekIndex::Locatie(index.Ingangen[0].Info), "\\Personalia\\Ontvanger");
  EXPECT_EQ(TZoekIndex::Locatie(index.Ingangen[1].Info), "\\Schenking\\Bedrag");
}

TEST(TextSearch, ACaptionThatLeadsToTheSamePlaceIsListedOnce) {
  TVynTree boom;
  TVynTreeNode* p = boom.AddNode(nullptr, "Personalia");
  for (const char* naam : {"Ontvanger", "Ontvanger", "Schenker"})
    boom.AddChild(p, naam)->Text2 = std::string("\\Personalia\\") + naam;
  TZoekIndex index;
  index.VoegTocToe(boom);
  // Two nodes with the same text and path yield one entry.
  EXPECT_EQ(Teksten(index, index.Filter("")), (std::vector<std::string>{"Ontvanger", "Schenker"}));
  // A label that says what a node says is no new entry, on any page.
  const int label = 0;
  EXPECT_FALSE(index.VoegLabelToe("Ontvanger", "Personalia", 0, 0, &label, Rec("Ontvanger", "\\Personalia\\Ontvanger")));
  // Matching ignores case and trailing blanks, so a label equal to a node's text adds nothing,
  // even with another page and record.
  EXPECT_FALSE(index.VoegLabelToe("ONTVANGER ", "Personalia", 0, 1, &label, Rec("Schenker", "\\Personalia\\Schenker")));
  EXPECT_TRUE(index.VoegLabelToe("Ontvanger en schenker", "Personalia", 0, 1, &label, Rec("Schenker", "\\Personalia\\Schenker")));
}

TEST(TextSearch, WordsMatchInAnyOrderAndBlanksDoNotCount) {
  TZoekIndex index;
  const auto rec = Rec("Ontvanger", "\\Personalia\\Ontvanger");
  for (const char* t : {"Datum van de aangifte", "Aangifte datum", "Datum overlijden", "Aangifte gedaan"})
    index.VoegLabelToe(t, "P", 0, 0, nullptr, rec);
  index.Sorteer();
  // Every word must occur, in any order, ignoring case. Hits follow the sorted order: "Aangifte
  // datum" comes before "Datum van de aangifte".
  const auto een = Teksten(index, index.Filter("aangifte datum"));
  EXPECT_EQ(een, (std::vector<std::string>{"Aangifte datum", "Datum van de aangifte"}));
  EXPECT_EQ(Teksten(index, index.Filter("aangifte  datum")), een);
  EXPECT_EQ(Teksten(index, index.Filter("  AANGIFTE DATUM ")), een);
  // One word: a substring; empty: everything.
  EXPECT_EQ(index.Filter("overl").size(), 1u);
  EXPECT_EQ(index.Filter("").size(), 4u);
  // LijstIndex is the line shown, -1 for the others.
  index.Filter("gedaan");
  EXPECT_EQ(index.IngangVanRegel(0), 1);
  EXPECT_EQ(index.Ingangen[0].Info.LijstIndex, -1);
  EXPECT_EQ(index.IngangVanRegel(1), -1);
}

TEST(TextSearch, LongHitsAreCutAndTheHistoryKeepsTheNewestFirst) {
  const std::string zestig(60, 'a');
  // Texts over 50 characters are cut to 50 plus "..."; exactly 50 stays as is.
  EXPECT_EQ(ZoekWeergave(zestig), std::string(50, 'a') + "...");
  EXPECT_EQ(ZoekWeergave(std::string(50, 'b')), std::string(50, 'b'));

  std::vector<std::string> h;
  // A text equal to the newest entry is not added again, but an older repeat is.
  for (const char* t : {"a", "b", "b", "a"}) VoegToeAanHistorie(h, t);
  EXPECT_EQ(h, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(TextSearch, SubFormNamesCompareOnLettersAndDigits) {
  const std::vector<std::string> reg{"Personalia", "Schenking", "Historie 2"};
  // Only letters and digits are compared, ignoring case: " schenking " matches "Schenking",
  // "Historie_2" matches "Historie 2", and no match gives -1.
  EXPECT_EQ(SubFormNummer(reg, " schenking "), 1);
  EXPECT_EQ(SubFormNummer(reg, "Historie_2"), 2);
  EXPECT_EQ(SubFormNummer(reg, "Notities"), -1);
}

TEST(TextSearch, TheLabelBlinksElevenTicksThenGetsItsColourBack) {
  TKnipper k;
  const TColor rood = 0x0000FF, wit = 0xFFFFFF;
  // Ticks alternate, starting with the other colour (wit at even ticks). After 11 such ticks, the
  // 12th returns the colour given to Start, and Actief turns false.
  k.Start(rood);
  TColor kleur = rood;
  std::vector<TColor> reeks;
  while (k.Actief()) {
    kleur = k.Tik(kleur, wit);
    reeks.push_back(kleur);
  }
  ASSERT_EQ(reeks.size(), 12u);
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(reeks[i], i % 2 == 0 ? wit : rood) << i;
  EXPECT_EQ(reeks[11], rood);
}

TEST(TextSearch, TheTableOfContentsSearchNeedsEveryWordInOneOfThreeTexts) {
  const TTocList lijst{Rec("Ontvanger", "\\P\\O", 0, 0, "Gegevens van de ontvanger"),
                       Rec("Schenker", "\\P\\S", 0, 1, "", "naam en adres"),
                       Rec("Notaris", "\\P\\N", 0, 2)};
  // Empty or blank text finds nothing.
  EXPECT_TRUE(ZoekTocRecords(lijst, "").empty());
  EXPECT_TRUE(ZoekTocRecords(lijst, "   ").empty());
  const auto ontv = ZoekTocRecords(lijst, "ontv");
  ASSERT_EQ(ontv.size(), 1u);
  // TocWeergave shows the search text when one is set, else the description.
  EXPECT_EQ(TocWeergave(*ontv[0]), "Gegevens van de ontvanger");
  // Every word must occur in the description, the search text or the page text; here "adres" comes
  // from the page text and "schenker" from the description.
  const auto schenker = ZoekTocRecords(lijst, "ADRES  schenker");
  ASSERT_EQ(schenker.size(), 1u);
  EXPECT_EQ(TocWeergave(*schenker[0]), "Schenker");
  EXPECT_EQ(ZoekTocRecords(lijst, "a").size(), 3u);  // in table order
}

// --- "Zoeken" ---

TEST(SearchDialog, ZoekenFindsAsYouTypeAndReturnsTheChoice) {
  const TTocList lijst{Rec("Ontvanger", "\\Personalia\\Ontvanger"), Rec("Schenker", "\\Personalia\\Schenker")};
  TzoekenRec rec;
  rec.Lijst = &lijst;
  rec.ZoekTekst = "sch";
  TdlgZoeken d(nullptr);
  d.Create();
  // The start parameter is set after Create and before show; on showing, its search text is placed
  // in the field, focused and selected.
  d.StartParameter = &rec;
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.SearchKey1->text(), "sch");
  EXPECT_EQ(d.focusWidget(), d.SearchKey1);
  EXPECT_TRUE(d.SearchKey1->hasSelectedText());

  d.SearchKey1->setText("ontv");
  // The timer runs the queued search. The list is refilled, OK is enabled only when there are
  // hits, and the text is written back into rec.ZoekTekst.
  d.Timer1Timer();
  ASSERT_EQ(d.VynListBox1->count(), 1);
  EXPECT_EQ(d.VynListBox1->item(0)->text(), "Ontvanger");
  EXPECT_TRUE(d.bbOk->isEnabled());
  EXPECT_EQ(rec.ZoekTekst, "ontv");

  d.SearchKey1->setText("");
  d.Timer1Timer();
  EXPECT_EQ(d.VynListBox1->count(), 0);
  EXPECT_FALSE(d.bbOk->isEnabled());

  // Typing faster than the timer: only the newest result is shown.
  d.SearchKey1->setText("s");
  d.SearchKey1->setText("on");
  // Each change queues one search; one timer tick empties the queue and shows only the newest
  // result.
  EXPECT_EQ(d.Wachtrij.size(), 2u);
  d.Timer1Timer();
  EXPECT_TRUE(d.Wachtrij.empty());
  ASSERT_EQ(d.VynListBox1->count(), 1);
  d.grab().save("screens/zoeken_dialog.png");

  // OK without a selected line does nothing; Down moves to the list.
  d.bbOkClick();
  EXPECT_TRUE(d.isVisible());
  d.SearchKey1->setFocus();
  QTest::keyClick(d.SearchKey1, Qt::Key_Down);
  d.VynListBox1->setCurrentRow(0);
  // With row 0 current, OK accepts the dialog and hands back the chosen record and its list line.
  d.bbOkClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_TRUE(rec.Gekozen);
  EXPECT_EQ(rec.Gekozen->Pad, "\\Personalia\\Ontvanger");
  EXPECT_EQ(rec.LijstIndex, 0);
  d.Destroy();
}

TEST(SearchDialog, TekstZoekenOutsideTheMainFormFindsNothing) {
  TZoekDlgExt1 d(nullptr);
  d.Create();
  // Made without a main form, the dialog is marked unusable. It builds no index, fills no list,
  // ignores double-clicks and records no history.
  EXPECT_TRUE(d.NietBruikbaar);
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.Index.Ingangen.empty());
  EXPECT_EQ(d.lboxContents->count(), 0);
  d.lboxContentsDblClick();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.Historie.empty());
  d.hide();
  d.Destroy();
}

// --- The card store ---

class Bak : public IKaartenbak {
 public:
  // One slot more than MaxKaart, so location MaxKaart can be indexed.
  std::vector<TKaart> kaarten = std::vector<TKaart>(MaxKaart + 1);
  int laatste = 1;
  TKaart* KaartOp(int loc) override { return &kaarten[static_cast<std::size_t>(loc)]; }
  int LaatsteKaartLoc() const override { return laatste; }
  void ZetLaatsteKaartLoc(int loc) override { laatste = loc; }
};

TEST(CardBox, ANewCardTakesTheLastLocationUntilTheBoxIsFull) {
  test::ScopedFakePresenter melding;
  Bak bak;
  bak.laatste = 7;
  bak.kaarten[7].Body.fill(0xAB);
  // The new card is the one at the last location: Status becomes 2, the body is cleared and the
  // location moves on, from 7 to 8.
  TKaart* k = NieuweKaart(bak);
  ASSERT_EQ(k, &bak.kaarten[7]);
  EXPECT_EQ(k->Status, 2);
  EXPECT_EQ(k->Body[0], 0);
  EXPECT_EQ(k->Body[310], 0);
  EXPECT_EQ(bak.laatste, 8);
  EXPECT_TRUE(melding->getoond.empty());

  // At MaxKaart the box counts as full: one message, a null card and an unchanged location.
  bak.laatste = MaxKaart;
  EXPECT_EQ(NieuweKaart(bak), nullptr);
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst,
            "De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.");
  EXPECT_EQ(bak.laatste, MaxKaart);

  // A broken store is a programming error.
  bak.laatste = 0;
  // Location 0, a location past MaxKaart, or a card at the location whose Status is already 2
  // throws EKaartenbakFout.
  EXPECT_THROW(NieuweKaart(bak), EKaartenbakFout);
  bak.laatste = MaxKaart + 1;
  EXPECT_THROW(NieuweKaart(bak), EKaartenbakFout);
  bak.laatste = 8;
  bak.kaarten[8].Status = 2;
  EXPECT_THROW(NieuweKaart(bak), EKaartenbakFout);
}

TEST(CardBox, LeavingForwardAddsACardWhileRowsAreFreeOrATailCardIsInUse) {
  TKaart vrij, bezig;
  bezig.Status = 1;
  // With a limit of 4, zero or two cards allow one more, three free cards do not. Of four cards,
  // one in use at position 1 allows one more, one in use only at position 0 does not.
  EXPECT_TRUE(MagKaartBijmaken({}, 4));
  EXPECT_TRUE(MagKaartBijmaken({&vrij, &vrij}, 4));
  EXPECT_FALSE(MagKaartBijmaken({&vrij, &vrij, &vrij}, 4));
  EXPECT_TRUE(MagKaartBijmaken({&vrij, &bezig, &vrij, &vrij}, 4));
  EXPECT_FALSE(MagKaartBijmaken({&bezig, &vrij, &vrij, &vrij}, 4));
}

// Counts beeps while it is installed as the beep service.
class TelPieper : public IPieper {
 public:
  int n = 0;
  void Piep() override { ++n; }
};

TEST(CardBox, ThePanelItsPartsAndItsKeys) {
  test::ScopedFakePresenter melding;
  Bak bak;
  TDoos doos;
  doos.Bak = &bak;
  EXPECT_EQ(doos.TopMargin(), 24);
  EXPECT_EQ(doos.LeftMargin(), 10);
  EXPECT_EQ(doos.MaxRijCount(), 4);
  EXPECT_EQ(doos.AchtergrondKleur(), 0xFFFFFF);
  EXPECT_EQ(doos.Grid->objectName(), "DsGrid");
  EXPECT_EQ(doos.DsCalc[18]->objectName(), "DsCalc18");
  EXPECT_EQ(doos.DsLijn[0]->objectName(), "DsLijn0");
  EXPECT_TRUE(doos.DsCalc[3]->isHidden());
  // The grid sits at the left and top margins, (10, 24).
  EXPECT_EQ(doos.Grid->pos(), QPoint(10, 24));

  // A null card is refused with a message and nothing is added.
  doos.VoegKaartToe(nullptr);
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst, "Kaartenbak is vol...");
  EXPECT_TRUE(doos.Kaarten.empty());

  doos.VoegKaartToe(doos.NieuweKaart());
  doos.VoegKaartToe(doos.NieuweKaart());
  EXPECT_EQ(doos.Kaarten.size(), 2u);
  EXPECT_GE(doos.Grid->RijCount(), 2);
  // Two new cards advance the store's location from 1 to 3.
  EXPECT_EQ(bak.laatste, 3);

  auto pieper = std::make_shared<TelPieper>();
  // Zet returns the service it replaces, which is put back after the check.
  auto oud = PiepDienst().Zet(pieper);
  std::uint16_t toets = 0x70;
  // This key with Shift is swallowed (set to 0) and beeps once.
  doos.Grid->KeyDown(toets, ssShift);
  EXPECT_EQ(toets, 0);
  EXPECT_EQ(pieper->n, 1);
  PiepDienst().Zet(oud);

  doos.show();
  doos.grab().save("screens/kaartenbak.png");
  // Emptying removes every card and leaves no current card (-1).
  doos.Leegmaken();
  EXPECT_TRUE(doos.Kaarten.empty());
  EXPECT_EQ(doos.HuidigeKaart, -1);
}

}  // namespace
}  // namespace vyn
