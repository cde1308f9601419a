/*
 * Drives the main window's print and send commands the way a user does, by menu texts, keys and
 * clicks, and then inspects what they produced. Each modal dialog that opens is handled by a
 * ScopedModaal handler while the command runs. The handler records the dialog's class name and
 * answers it, and it reports any dialog it does not expect. The index of the presenter's shown
 * messages is taken before the command, so only messages added by the command are compared. Output
 * files are checked with external tools (pdfinfo, pdftotext, pdftoppm, xmllint) and by reading the
 * status-record list byte by byte.
 */
#include "gui/main_road_output.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <regex>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "app/return/return_fields.h"
#include "app/checks/checks_dialog.h"
#include "app/printouts/print_dialog.h"
#include "app/return/return_data.h"
#include "app/screens/checks_dialog.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/test_env.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/sending/status_record.h"
#include "tools/sending/storage_areas.h"

namespace vyn::test {
namespace {

namespace fs = std::filesystem;

// Drops the mnemonic markers, so a menu text "&Bestand" compares equal to "Bestand".
std::string ZonderAmpersand(QString t) { return t.remove('&').toStdString(); }

// Picks a menu command by the texts of its menu and item, as the user does.
void KiesMenuItem(TfSchMain& h, const std::string& menu, const std::string& item) {
  for (QAction* m : h.menuBar()->actions()) {
    if (!m->menu() || ZonderAmpersand(m->text()) != menu) continue;
    // Emitting aboutToShow first lets any handler connected to it set the items' enabled and
    // visible state, as it would when the menu really opens.
    emit m->menu()->aboutToShow();
    for (QAction* a : m->menu()->actions()) {
      if (ZonderAmpersand(a->text()) != item) continue;
      // A failed ASSERT leaves only this function, so callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE.
      ASSERT_TRUE(a->isEnabled() && a->isVisible()) << menu << " > " << item;
      a->trigger();
      Verwerk();
      return;
    }
  }
  // Reached only when no top menu and item pair matched the given texts.
  FAIL() << "geen menukeuze " << menu << " > " << item;
}

// Converts codepage text to UTF-8 so failure output is readable.
std::string Toon(const std::string& tekst) { return cp::naarUtf8(tekst); }

// The shown message texts from index van on.
std::vector<std::string> Nieuw(const FakePresenter& m, std::size_t van) {
  std::vector<std::string> uit;
  // When van is at or past the end, the result is empty.
  for (std::size_t i = van; i < m.getoond.size(); ++i) uit.push_back(m.getoond[i].tekst);
  return uit;
}

std::string Regels(const std::vector<std::string>& r) {
  std::string uit;
  // Each message goes on its own indented line between brackets, so leading and trailing blanks
  // stay visible.
  for (const auto& t : r) uit += "\n  [" + Toon(t) + "]";
  return uit;
}

void Foto(QWidget* w, const std::string& naam) {
  QDir().mkpath("screens");
  // The path is relative to the working directory, which is why mkpath creates screens there
  // first.
  w->grab().save(QString::fromStdString("screens/" + naam + ".png"));
}

bool Bevat(const std::string& tekst, const std::string& stuk) { return tekst.find(stuk) != std::string::npos; }

}  // namespace

int Voer(const std::string& programma, const std::vector<std::string>& argumenten) {
  QStringList a;
  for (const auto& s : argumenten) a << QString::fromStdString(s);
  QProcess p;
  p.start(QString::fromStdString(programma), a);
  // Returns -1 on timeout, on a failure to start (waitForFinished then returns false) and on a
  // crash. Otherwise it returns the program's own exit code.
  if (!p.waitForFinished(kProcesGrensMs) || p.exitStatus() != QProcess::NormalExit) return -1;
  return p.exitCode();
}

std::string PdfTekst(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // Any failure gives an empty string, and callers treat empty as "not readable".
  if (!p.waitForFinished(kProcesGrensMs) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput().toStdString();
}

void PdfFoto(const std::string& pdf, const std::string& naam) {
  QDir().mkpath("screens");
  // pdftoppm appends the page numbers itself (naam-1.png, ...). Its result is not checked because
  // the pictures are only for looking at.
  Voer("pdftoppm", {"-r", "60", "-png", pdf, "screens/" + naam});
  // The file itself stays beside its pictures, to read at any size.
  std::error_code fout;
  // The error_code overload keeps a failed copy from throwing.
  fs::copy_file(pdf, "screens/" + naam + ".pdf", fs::copy_options::overwrite_existing, fout);
}

void DrukAfNaarPdf(TfSchMain& h, FakePresenter& meldingen, const TUitvoerVerwachting& v, TPdfUitvoer* uit) {
  std::string naam;
  h.HaalKaleBestandsnaam(naam);
  // An empty bare name means the return was never saved, so the PDF names below could not be
  // built.
  ASSERT_FALSE(naam.empty()) << "geen opgeslagen aangifte open";
  const std::string map = h.TekstenMap;
  ASSERT_FALSE(map.empty());
  TPdfUitvoer pdf;
  // The names are built in the program's codepage and converted to UTF-8 for std::filesystem.
  pdf.aangifte = cp::naarUtf8(map + naam + " Aangiftebiljet.pdf");
  pdf.berekening = cp::naarUtf8(map + naam + " Berekening.pdf");
  pdf.historie = cp::naarUtf8(map + naam + " Eerdere Schenkingen.pdf");
  // Captured before printing so the checks afterwards can show that printing changed neither the
  // data flag nor the save command.
  const bool gewijzigd = h.Document.GegevensGewijzigd();
  const bool opslaanAan = h.Opslaan1->isEnabled();
  const std::size_t van = meldingen.getoond.size();

  std::vector<std::string> dialogen;
  // Stays -1 if the checks dialog never appears.
  int letOpModus = -1;
  {
    ScopedModaal modaal([&](QDialog& d) {
      dialogen.push_back(d.metaObject()->className());
      if (auto* afdruk = dynamic_cast<TAfdrukDlg*>(&d)) {
        Foto(afdruk, "hoofdweg_afdrukdialoog");
        // Alt+S: "alles &selecteren"; then the PDF button by keyboard focus and Space.
        // A mnemonic clicks its button a moment later, as a mouse click shows.
        QTest::keyClick(afdruk, Qt::Key_S, Qt::AltModifier);
        // Waits up to 2000 ms, since the Alt+S mnemonic toggles the boxes a moment after the key.
        EXPECT_TRUE(QTest::qWaitFor([&] {
          return afdruk->cbAangifte->isChecked() && afdruk->cbBerekening->isChecked() &&
                 afdruk->cbHistorie->isChecked();
        }, 2000));
        afdruk->sbPDF->setFocus();
        Verwerk();
        QTest::keyClick(afdruk->sbPDF, Qt::Key_Space);
        Verwerk();
        // The run must have finished before Escape closes the dialog.
        EXPECT_FALSE(afdruk->PrintBezig());
        QTest::keyClick(afdruk, Qt::Key_Escape);
        Verwerk();
      } else if (auto* letOp = dynamic_cast<TdlgSchLetOp*>(&d)) {
        letOpModus = letOp->Kern().Modus();
        Foto(letOp, "hoofdweg_waarschuwingen_afdrukken");
        EXPECT_EQ(letOp->bbTerug->text().toStdString(), LetOpVerderAfdrukken);
        QTest::mouseClick(letOp->bbTerug, Qt::LeftButton);
        Verwerk();
      } else {
        ADD_FAILURE() << "onverwachte dialoog " << d.metaObject()->className();
        d.reject();
      }
    });
    // Old files are removed after the handler is installed and before the command runs. Otherwise
    // files left from an earlier run would pass the existence checks below.
    for (const std::string* f : {&pdf.aangifte, &pdf.berekening, &pdf.historie}) fs::remove(*f);
    ASSERT_NO_FATAL_FAILURE(KiesMenuItem(h, "Bestand", "Afdrukken..."));
  }
  // The order is fixed: the print dialog, then the checks dialog it opens before the return form.
  EXPECT_EQ(dialogen, (std::vector<std::string>{"vyn::TAfdrukDlg", "vyn::TdlgSchLetOp"}));
  EXPECT_EQ(letOpModus, LetOpAfdrukken);
  EXPECT_EQ(Nieuw(meldingen, van),
            std::vector<std::string>{"Bestand(en) zijn geprint in " + map + "\r\nonder de naam " + naam + "*.pdf"})
      << Regels(Nieuw(meldingen, van));
  // Printing is no change to the return.
  EXPECT_EQ(h.Document.GegevensGewijzigd(), gewijzigd);
  EXPECT_EQ(h.Opslaan1->isEnabled(), opslaanAan);

  // Ties each printout's kind and file to the TPdfUitvoer field that receives its text.
  struct Onderdeel {
    const char* soort;
    const std::string* bestand;
    std::string* tekst;
  };
  for (const Onderdeel& o : {Onderdeel{"aangiftebiljet", &pdf.aangifte, &pdf.aangifteTekst},
                             Onderdeel{"berekening", &pdf.berekening, &pdf.berekeningTekst},
                             Onderdeel{"historie", &pdf.historie, &pdf.historieTekst}}) {
    // A missing file stops the helper before pdfinfo and pdftotext run on it.
    ASSERT_TRUE(fs::is_regular_file(*o.bestand)) << *o.bestand;
    EXPECT_EQ(Voer("pdfinfo", {*o.bestand}), 0) << *o.bestand;
    *o.tekst = PdfTekst(*o.bestand);
    EXPECT_FALSE(o.tekst->empty()) << *o.bestand;
    PdfFoto(*o.bestand, std::string("hoofdweg_pdf_") + o.soort);
  }
  const std::string ontvanger = cp::naarUtf8(v.ontvanger);
  // The return form and the computation name the recipient, the gift and the tax.
  for (const std::string* t : {&pdf.aangifteTekst, &pdf.berekeningTekst}) {
    EXPECT_TRUE(Bevat(*t, ontvanger)) << ontvanger << " in\n" << *t;
    EXPECT_TRUE(Bevat(*t, v.bedrag)) << v.bedrag << " in\n" << *t;
  }
  EXPECT_TRUE(Bevat(pdf.berekeningTekst, v.belasting)) << v.belasting << " in\n" << pdf.berekeningTekst;
  // The list of earlier gifts: its title, its columns and every earlier gift in order.
  EXPECT_TRUE(Bevat(pdf.historieTekst, "Lijst van eerder gedane schenkingen")) << pdf.historieTekst;
  // With -layout, columns are separated by runs of spaces, hence " +" between the headings.
  EXPECT_TRUE(std::regex_search(pdf.historieTekst, std::regex("Schenking +Datum +Waarde +Belast"))) << pdf.historieTekst;
  // Each search starts at the previous hit, so the gifts must appear in the given order. A gift
  // that is not found leaves vanaf where it was.
  std::size_t vanaf = 0;
  for (const std::string& e : v.eerdereSchenkingen) {
    const std::size_t p = pdf.historieTekst.find(cp::naarUtf8(e), vanaf);
    EXPECT_NE(p, std::string::npos) << e << " in\n" << pdf.historieTekst;
    if (p != std::string::npos) vanaf = p;
  }
  // uit may be null.
  if (uit) *uit = pdf;
}

void VerzendAangifte(TfSchMain& h, FakePresenter& meldingen, const TUitvoerVerwachting& v, TVerzonden* uit) {
  ASSERT_TRUE(h.ZendaalGeactiveerd) << "de stand-in module hoort actief te zijn (MetStandInModule voor Maak)";
  // The module takes messages from the send area on its own timer, into its
  // data area's Verzonden with the record moved to the Processing list: a
  // message that landed may be in either place by the time we look.
  const std::string verzendMap = cp::naarUtf8(HaalVerzendMap());
  // The module's data area gets a Verzonden/ subfolder, where taken messages end up.
  const std::string verzondenMap = cp::naarUtf8(HaalZendaalDataMap()) + "Verzonden/";
  ASSERT_TRUE(fs::is_directory(verzendMap)) << verzendMap;
  // By name: an earlier message the module moves meanwhile is no new one.
  const auto bestanden = [&] {
    std::map<std::string, std::string> uit;
    for (const std::string& m : {verzendMap, verzondenMap}) {
      std::error_code fout;
      // With error_code, a folder that does not exist yet simply yields no entries.
      for (const auto& e : fs::directory_iterator(m, fout)) uit[e.path().filename().string()] = e.path().string();
    }
    return uit;
  };
  const std::map<std::string, std::string> voor = bestanden();
  const std::size_t van = meldingen.getoond.size();

  std::vector<std::string> dialogen;
  {
    ScopedModaal modaal([&](QDialog& d) {
      dialogen.push_back(d.metaObject()->className());
      if (auto* letOp = dynamic_cast<TdlgSchLetOp*>(&d)) {
        Foto(letOp, "hoofdweg_waarschuwingen_verzenden");
        EXPECT_EQ(letOp->Kern().Modus(), LetOpVerzenden);
        EXPECT_EQ(letOp->bbOk->text().toStdString(), "Verzenden");
        std::string lijst;
        for (const TLetOpMelding& m : letOp->Kern().Meldingen())
          lijst += "\n  " + std::to_string(m.Ernst) + " " + Toon(m.Tekst);
        EXPECT_TRUE(letOp->bbOk->isVisible() && letOp->bbOk->isEnabled()) << "de controles vonden een fout:" << lijst;
        QTest::mouseClick(letOp->bbOk, Qt::LeftButton);
        Verwerk();
      } else {
        ADD_FAILURE() << "onverwachte dialoog " << d.metaObject()->className();
        d.reject();
      }
    });
    ASSERT_NO_FATAL_FAILURE(KiesMenuItem(h, "Verzenden", "Verzendbestand aanmaken"));
  }
  EXPECT_EQ(dialogen, std::vector<std::string>{"vyn::TdlgSchLetOp"});
  // A clean hand-over to the stand-in says only what the stand-in is.
  const std::vector<std::string> gezegd = Nieuw(meldingen, van);
  // A clean hand-over yields exactly one message and no warnings or errors.
  ASSERT_EQ(gezegd.size(), 1u) << Regels(gezegd);
  // rfind at position 0 tests for a prefix.
  EXPECT_EQ(gezegd[0].rfind("Dit is de stand-in van de Zendaalmodule, om het programma te proberen; de echte "
                            "Zendaalmodule is een apart product.\r\n", 0),
            0u)
      << gezegd[0];
  EXPECT_NE(gezegd[0].find(verzendMap), std::string::npos) << gezegd[0];

  // One new message, named after the recipient's BSN and the return's counter.
  std::vector<fs::path> nieuw;
  for (const auto& [naam, pad] : bestanden())
    if (!voor.count(naam)) nieuw.push_back(pad);
  ASSERT_EQ(nieuw.size(), 1u) << verzendMap << " / " << verzondenMap;
  const fs::path bestand = nieuw[0];
  const std::string bsn = h.Aangifte().AangifteTeksten.Tekst(Teksten::SofiOntvanger).Waarde();
  // Example: a BSN of 123456782 and counter 01 give SchBel2021_12345678201.xbrl.
  EXPECT_TRUE(std::regex_match(bestand.filename().string(), std::regex("SchBel2021_" + bsn + "[0-9]{2}\\.xbrl")))
      << bestand;
  // The stem (the name without .xbrl) is the message id looked up in the status records.
  const std::string id = bestand.stem().string();
  EXPECT_EQ(Voer("xmllint", {"--noout", bestand.string()}), 0) << bestand;
  const std::string bericht = ReadFileBytes(bestand);
  // The element may carry attributes, hence [^>]* before the closing bracket.
  EXPECT_TRUE(std::regex_search(bericht, std::regex("<bd-i-ext1:GiftCashMoneyBalances [^>]*>" + v.xbrlBedrag +
                                                    "</bd-i-ext1:GiftCashMoneyBalances>")))
      << bericht;

  // Its status record: in the Waiting list, or in the Processing list once the module took it.
  const bool genomen = bestand.parent_path() == fs::path(verzondenMap).parent_path();
  const std::string lijstNaam = cp::naarUtf8(genomen ? VerwerklijstNaam() : WachtlijstNaam());
  const std::string lijst = ReadFileBytes(lijstNaam);
  ASSERT_FALSE(lijst.empty()) << lijstNaam;
  // The list is a sequence of fixed-size records, so any remainder means a torn or foreign file.
  ASSERT_EQ(lijst.size() % TStatusRecord::Grootte, 0u) << lijstNaam;
  int gevonden = 0;
  std::string aangifteBestand;
  for (std::size_t i = 0; i < lijst.size(); i += TStatusRecord::Grootte) {
    TStatusRecord r;
    // Copies one record's bytes into its buffer; reading through the const reference c uses the
    // read-only accessors.
    std::memcpy(r.Data(), lijst.data() + i, TStatusRecord::Grootte);
    const TStatusRecord& c = r;
    if (c.BerichtID() != id) continue;
    ++gevonden;
    EXPECT_EQ(c.FiNummer(), bsn);
    EXPECT_EQ(c.ProgramID(), 203);
    EXPECT_EQ(c.Jaar(), 2021);
    EXPECT_TRUE(Bevat(c.Naam(), v.ontvanger)) << c.Naam();
    aangifteBestand = c.Bestandsnaam();
  }
  // Exactly one record must carry this message id; a duplicate counts as a failure.
  EXPECT_EQ(gevonden, 1) << id << " in " << lijstNaam;
  if (uit) *uit = {bestand.string(), bericht, aangifteBestand};
}

}  // namespace vyn::test
