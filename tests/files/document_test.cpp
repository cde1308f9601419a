#include "tools/files/document.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/test_env.h"
#include "platform/shared_folder.h"
#include "tools/files/files.h"

using namespace vyn;
using test::TempDir;
using A = TDocument::TAntwoord;

namespace {

// A named document with a change, and the save question's two parts scripted.
struct Vraag {
  TDocument doc;
  int gevraagd = 0, opgeslagen = 0;
  A antwoord = A::Ja;
  bool opslaanLukt = true;
  Vraag() {
    doc.ZetBestand("/data/jansen");
    doc.Wijziging();
  }
  bool Stel(bool verlaten, bool automatisch = false) {
    return doc.VraagOpslaan(
        verlaten, automatisch,
        [this] {
          ++gevraagd;
          return antwoord;
        },
        [this] {
          ++opgeslagen;
          if (opslaanLukt) doc.Opslaan([](TBekendeVersie&) {});
          return opslaanLukt;
        });
  }
};

TEST(Document, TheSaveQuestionAndWhatEachAnswerLeaves) {
  struct Geval {
    const char* wat;
    bool verlaten, automatisch, naamloos;
    A antwoord;
    bool opslaanLukt;
    bool verder, gevraagd, opgeslagen, gewijzigd;
  };
  const Geval gevallen[] = {
      {"Ja saves", true, false, false, A::Ja, true, true, true, true, false},
      {"Ja, the save fails", true, false, false, A::Ja, false, false, true, true, true},
      {"Nee lets a document that is left go", true, false, false, A::Nee, true, true, true, false, false},
      {"Nee keeps a document that stays open changed", false, false, false, A::Nee, true, true, true, false, true},
      {"Annuleren", true, false, false, A::Annuleren, true, false, true, false, true},
      {"autosave saves unasked", true, true, false, A::Annuleren, true, true, false, true, false},
      {"autosave, the save fails", false, true, false, A::Annuleren, false, false, false, true, true},
      {"an unnamed document is asked with autosave on", true, true, true, A::Nee, true, true, true, false, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Vraag v;
    if (g.naamloos) v.doc.ZetBestand("");
    v.antwoord = g.antwoord;
    v.opslaanLukt = g.opslaanLukt;
    EXPECT_EQ(v.Stel(g.verlaten, g.automatisch), g.verder);
    EXPECT_EQ(v.gevraagd, g.gevraagd ? 1 : 0);
    EXPECT_EQ(v.opgeslagen, g.opgeslagen ? 1 : 0);
    EXPECT_EQ(v.doc.GegevensGewijzigd(), g.gewijzigd);
  }
  // Unchanged: nothing is asked or saved.
  Vraag v;
  v.doc.Opslaan([](TBekendeVersie&) {});
  EXPECT_TRUE(v.Stel(true));
  EXPECT_EQ(v.gevraagd + v.opgeslagen, 0);
}

// A command that asked to leave the document and then did not (its chooser
// cancelled): data let go with "Nee" are changed again, saved data are not.
TEST(Document, NotLeftAfterAllUndoesANeeButNotASave) {
  for (const A antwoord : {A::Nee, A::Ja}) {
    SCOPED_TRACE(antwoord == A::Nee ? "Nee" : "Ja");
    Vraag v;
    v.antwoord = antwoord;
    ASSERT_TRUE(v.Stel(true));
    ASSERT_FALSE(v.doc.GegevensGewijzigd());
    v.doc.NietVerlaten();
    EXPECT_EQ(v.doc.GegevensGewijzigd(), antwoord == A::Nee);
    // Once only: a second cancel after a save in between changes nothing.
    v.doc.Opslaan([](TBekendeVersie&) {});
    v.doc.NietVerlaten();
    EXPECT_FALSE(v.doc.GegevensGewijzigd());
  }
  // A read or a new document ends the question's answer.
  Vraag v;
  v.antwoord = A::Nee;
  ASSERT_TRUE(v.Stel(true));
  v.doc.Vergeet();
  v.doc.NietVerlaten();
  EXPECT_FALSE(v.doc.GegevensGewijzigd());
}

TEST(Document, ANeeWhileItStaysOpenHoldsUntilTheNextChangeOrSave) {
  Vraag v;
  v.antwoord = A::Nee;
  ASSERT_TRUE(v.Stel(false));
  ASSERT_TRUE(v.Stel(false));
  EXPECT_EQ(v.gevraagd, 1);
  // Leaving it asks all the same.
  v.antwoord = A::Annuleren;
  EXPECT_FALSE(v.Stel(true));
  EXPECT_EQ(v.gevraagd, 2);
  v.doc.Wijziging();
  v.antwoord = A::Nee;
  ASSERT_TRUE(v.Stel(false));
  EXPECT_EQ(v.gevraagd, 3);
  // A save ends it too: the next change is asked about.
  v.doc.Opslaan([](TBekendeVersie&) {});
  v.doc.Wijziging();
  ASSERT_TRUE(v.Stel(false));
  EXPECT_EQ(v.gevraagd, 4);
}

// A value being typed is something to save until it is taken in or given
// up; the save question and autosave go by the data alone (a command takes
// the value before it asks). The window hears each turn of the mark.
TEST(Document, AValueBeingTypedCountsAsAChangeUntilItIsTakenIn) {
  TDocument doc;
  doc.ZetBestand("/data/jansen");
  int gehoord = 0;
  doc.OnGewijzigd = [&] { ++gehoord; };
  const auto staat = [&](bool gewijzigd, bool gegevens, int keer) {
    EXPECT_EQ(doc.Gewijzigd(), gewijzigd);
    EXPECT_EQ(doc.GegevensGewijzigd(), gegevens);
    EXPECT_EQ(gehoord, keer);
  };
  doc.InvoerBegonnen();
  doc.InvoerBegonnen();
  staat(true, false, 1);
  EXPECT_EQ(doc.AutomatischOpslaan(platform::TPlek{}), TDocument::TAutoOpslaan::Niets);
  Vraag v;
  v.doc.Opslaan([](TBekendeVersie&) {});
  v.doc.InvoerBegonnen();
  EXPECT_TRUE(v.Stel(true));
  EXPECT_EQ(v.gevraagd, 0);

  // Taken in with a change: still changed, nothing to tell.
  doc.Wijziging();
  doc.InvoerAfgerond();
  staat(true, true, 1);
  doc.Opslaan([](TBekendeVersie&) {});
  staat(false, false, 2);
  // Autosave writes the data while a value is typed: that value is still to come.
  doc.Wijziging();
  doc.InvoerBegonnen();
  doc.Opslaan([](TBekendeVersie&) {});
  staat(true, false, 3);
  EXPECT_TRUE(doc.InvoerBezig());
  // Read back unchanged: nothing is left to save.
  doc.InvoerAfgerond();
  staat(false, false, 4);
  // A new document or a read forgets it.
  doc.InvoerBegonnen();
  doc.Vergeet();
  staat(false, false, 6);
  EXPECT_FALSE(doc.InvoerBezig());
}

TEST(Document, AFailedSaveLeavesItChanged) {
  TDocument doc;
  doc.ZetBestand("/data/jansen");
  doc.Wijziging();
  EXPECT_THROW(doc.Opslaan([](TBekendeVersie&) { throw std::runtime_error("schijf vol"); }), std::runtime_error);
  EXPECT_TRUE(doc.GegevensGewijzigd());
}

// Autosave leaves a file another copy saved alone and says so once per
// version of that file; after a save of its own it saves again.
TEST(Document, AutosaveSkipsAnotherCopysSaveAndSaysSoOncePerVersion) {
  TempDir d;
  const std::string f = d.file("jansen.D21I");
  // Reached once, as a save reaches it: another copy's save at its name is seen through it.
  platform::TPlek plek;
  ASSERT_EQ(platform::TGedeeldeMap::Bereik(f, plek), 0);
  TDocument doc;
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::Niets);  // unnamed
  doc.ZetBestand(d.file("jansen"));
  const auto sla = [&](const std::string& bytes) {
    doc.Opslaan([&](TBekendeVersie& versie) {
      std::string fout;
      ASSERT_TRUE(SchrijfBestandVeilig(f, bytes, fout, &versie)) << fout;
    });
  };
  sla("eigen");
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::Niets);  // unchanged
  doc.Wijziging();
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::Opslaan);

  test::WriteFileBytes(f, "van een collega");
  EXPECT_TRUE(doc.EldersGewijzigd(plek));
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::OverslaanMelden);
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::Overslaan);
  test::WriteFileBytes(f, "nog een keer van een collega");
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::OverslaanMelden);

  sla("eigen, overschreven");
  EXPECT_FALSE(doc.EldersGewijzigd(plek));
  doc.Wijziging();
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::Opslaan);
  test::WriteFileBytes(f, "nog een keer van een collega");
  EXPECT_EQ(doc.AutomatischOpslaan(plek), TDocument::TAutoOpslaan::OverslaanMelden);
}

}  // namespace
