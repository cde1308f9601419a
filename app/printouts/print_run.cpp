// A print run of the print dialog: the parts into their files, in order.
// Apart from the widgets because the engine's and the labels' headers each
// name a ValutaTeken of their own.
#include <sys/stat.h>

#include <memory>

#include <QCheckBox>
#include <QCoreApplication>

#include "app/checks/checks_dialog.h"
#include "app/printouts/print_dialog.h"
#include "app/printouts/printouts.h"
#include "app/return/aangifte.h"
#include "app/return/office_file.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "tools/controls/check_box.h"
#include "tools/core/scope_end.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/print/print_job.h"
#include "tools/print/rtf_document.h"
#include "tools/print/gui/print_questions.h"
#include "tools/print/gui/rtf_print.h"
#include "tools/controls/screen_print.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

constexpr const char* TijdelijkeNaam = "TmpSchDruk.~tf";
// A printout of a return is a few hundred kB at most; a part's file far
// larger is no printout of ours and is not read.
constexpr std::size_t MaxAfdrukGrootte = std::size_t{64} << 20;

// The lines of a text file as a string list reads them (CR LF, LF or CR).
std::vector<std::string> LeesRegels(const std::string& bestand) {
  std::vector<std::string> regels;
  std::string inhoud;
  if (platform::LeesGewoonBestand(cp::naarUtf8(bestand), MaxAfdrukGrootte, inhoud) != 0) return regels;
  std::string regel;
  for (std::size_t i = 0; i < inhoud.size(); ++i) {
    const char c = inhoud[i];
    if (c == '\r' || c == '\n') {
      regels.push_back(regel);
      regel.clear();
      if (c == '\r' && i + 1 < inhoud.size() && inhoud[i + 1] == '\n') ++i;
    } else {
      regel += c;
    }
  }
  if (!regel.empty()) regels.push_back(regel);
  return regels;
}

// File names are Windows-1252 texts like every text of the program.
bool BestaatBestand(const std::string& bestand) { return platform::IsGewoonBestand(cp::naarUtf8(bestand)); }

// A link another account could have put at the name stays where it is: the
// output refuses it then, naming the file, instead of writing in its place.
void VerwijderStil(const std::string& bestand) {
  if (bestand.empty()) return;
  struct stat st {};
  if (platform::Status(cp::naarUtf8(bestand), st) == platform::FoutSymbolischeKoppeling) return;
  platform::VerwijderNaam(cp::naarUtf8(bestand));
}

// A new file under a name of its own in the folder map (Windows-1252, ending
// in '/'), made by an exclusive create that follows no link, readable by us
// only: a printout of a client's return. Its name, or empty.
std::string MaakEigenBestand(const std::string& map) {
  platform::TGedeeldeMap open;
  platform::TGedeeldBestand nieuw;
  if (platform::TGedeeldeMap::Open(cp::naarUtf8(map), open) != 0 ||
      open.MaakNieuw("TmpSchDruk", ".~tf", 0600, nieuw) != 0)
    return {};
  return map + cp::vanUtf8(nieuw.Naam());
}

// Hands the saved documents to the program that opens .rtf files. Those that
// nothing took are named in one message once every answer is in, so the user
// knows where the printout is.
void OpenInEditor(const std::vector<std::string>& bestanden) {
  struct TStand {
    std::size_t openstaand = 0;
    std::vector<std::string> nietGeopend;
  };
  auto stand = std::make_shared<TStand>();
  stand->openstaand = bestanden.size() + 1;  // + 1: none is told before all were handed over
  const auto klaar = [stand](const std::string* bestand, bool genomen) {
    if (bestand && !genomen) stand->nietGeopend.push_back(*bestand);
    if (--stand->openstaand > 0 || stand->nietGeopend.empty()) return;
    std::string lijst;
    for (const std::string& b : stand->nietGeopend) lijst += "\r\n" + b;
    ToonMelding("Er is geen programma ingesteld om rtf-bestanden te openen.\r\n"
                "Open de afdruk zelf in een tekstverwerker; deze is opgeslagen als:\r\n" + lijst,
                TMsgDlgType::mtInformation, mbOK);
  };
  for (const std::string& b : bestanden) {
    const int fout =
        OpenMetStandaardProgrammaEx(b, TOpenModus::Alles, [klaar, b](bool genomen) { klaar(&b, genomen); });
    if (fout != 0) klaar(&b, false);
  }
  klaar(nullptr, true);
}

}  // namespace

void TAfdrukDlg::ProduceerOnderdeel(bool naarPdf, const std::function<void(TAfdrukTaak&)>& druk,
                                    const std::string& pdfAchtervoegsel, const std::string& titel,
                                    bool kopOpAllePaginas) {
  const std::string map = HaalTekstMap();
  const std::string naam = HaalNaam();
  if (naarPdf) {
    uitvoerSoort_ = SoortPdf;
    uitvoerBestand_ = map + naam + pdfAchtervoegsel;
  }
  // VerwijderuitvoerBestand_
  nietsGeselecteerd_ = false;
  VerwijderStil(uitvoerBestand_);
  {
    TAfdrukTaak taak(uitvoerSoort_, uitvoerBestand_);
    taak.Vragen = GebruikersAfdrukVragen();
    taak.InstellingenBestand = InstellingenBestand();
    druk(taak);
    if (!taak.Uitkomst()) ToonFout(taak.Uitkomst().Reden());
  }
  QCoreApplication::processEvents();
  if (naarPdf) {
    pdfBestanden_.push_back(uitvoerBestand_);
    return;
  }
  TAfdrukDocument doc;
  doc.DocumentTitel = titel;
  doc.KopOpAllePaginas = kopOpAllePaginas;
  doc.DocumentBestand = map + naam + " " + titel + ".rtf";
  doc.RtfTekst = LeesRegels(uitvoerBestand_);
  documenten_.push_back(doc);
  if (rtfVenster_) rtfVenster_->NieuwDocument(doc);
}

void TAfdrukDlg::PrintCheckedItems(bool naarPdf, bool naarEditor, bool externeEditor) {
  if (const TUitkomstMet<bool> gelezen = LeesKantoor(hulp_.KantoorMap ? hulp_.KantoorMap() : std::string()); !gelezen)
    ToonFout(gelezen.Reden());
  if (printBezig_) {
    ToonMelding("De printer is bezig. Wacht even voordat u opnieuw gaat printen.", TMsgDlgType::mtInformation, mbOK);
    return;
  }
  printBezig_ = true;
  TNaAfloop opruimen{[&] {
    if (!naarPdf && !uitvoerBestand_.empty()) VerwijderStil(uitvoerBestand_);
    printBezig_ = false;
  }};

  if (rtfVenster_) rtfVenster_->SluitAlles();
  documenten_.clear();
  pdfBestanden_.clear();
  uitvoerSoort_ = SoortRtf;
  uitvoerBestand_.clear();

  const std::string tekstMap = HaalTekstMap();
  std::string tempMelding;
  if (!naarPdf) {
    const std::string temp = HaalTempMap();
    if (!temp.empty() && EnsureDirZonderMelding(temp)) {
      uitvoerBestand_ = MaakMapPad(temp) + TijdelijkeNaam;
    } else {
      tempMelding = "\r\n" + temp + "\r\n en";
    }
  }
  if ((naarPdf || uitvoerBestand_.empty()) && !tekstMap.empty() && EnsureDirZonderMelding(tekstMap)) {
    if (naarPdf) {
      // Only proves the folder writable; each part gets its own name.
      uitvoerBestand_ = tekstMap + "TmpSchDruk.~tf";
    } else {
      // A name of our own in a folder others may use.
      uitvoerBestand_ = MaakEigenBestand(tekstMap);
    }
  }
  if (uitvoerBestand_.empty()) {
    ToonMelding("Onvoldoende rechten om (tijdelijke) printbestanden aan te maken in" + tempMelding + "\r\n" +
                    tekstMap + "\r\nEr kan niet worden geprint.",
                TMsgDlgType::mtInformation, mbOK);
    return;
  }

  nietsGeselecteerd_ = true;
  try {
    if (cbAangifte->isChecked()) {
      // A checks dialog that could not start stops the print as well.
      if (hulp_.MaakLetOpDialoog) {
        TLetOpParameter parameter{LetOpAfdrukken, &aangifte_, {}};
        DoeModaleDialoogMetParameter(
            {[this]() -> TVynDlgForm* { return letOp_.data(); }, [this](TVynDlgForm* d) { letOp_ = d; }},
            hulp_.MaakLetOpDialoog, &parameter);
        if (parameter.Uitkomst.Afbreken) return;
      }
      const bool verminkt = hulp_.Keuzes && hulp_.Keuzes->BSNVerminktPrinten;
      ProduceerOnderdeel(
          naarPdf, [this, verminkt](TAfdrukTaak& taak) { DrukAangifte(aangifte_, taak, verminkt); }, " Aangiftebiljet.pdf",
          "Aangiftebiljet", false);
    }
    if (cbBerekening->isChecked()) {
      const bool aids = cbRekenhulpenOV->isChecked();
      ProduceerOnderdeel(
          naarPdf, [this, aids](TAfdrukTaak& taak) { DrukBerekening(aangifte_, taak, aids); }, " Berekening.pdf", "Berekening", true);
    }
    if (cbHistorie->isChecked())
      ProduceerOnderdeel(
          naarPdf, [this](TAfdrukTaak& taak) { DrukHistorie(aangifte_, taak); }, " Eerdere Schenkingen.pdf", "Eerdere schenkingen", false);
  } catch (const EPrinter& e) {
    // The printer failed: the run ends here.
    ToonMelding(e.what(), TMsgDlgType::mtError, mbOK, e.HelpContext);
    return;
  }

  if (nietsGeselecteerd_) {
    ToonMelding("Er is niets geselecteerd om te printen", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (naarPdf) {
    // Only when every part's file was made: the PDF writer has reported a missing one itself.
    bool alles = true;
    for (const std::string& b : pdfBestanden_) alles = alles && BestaatBestand(b);
    if (alles)
      ToonMelding("Bestand(en) zijn geprint in " + tekstMap + "\r\n" + "onder de naam " + HaalNaam() + "*.pdf",
                  TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Without an editor window of its own the program hands the documents to the
  // registered editor, or prints them itself.
  if (naarEditor && (externeEditor || !rtfVenster_)) {
    std::vector<std::string> geschreven;
    for (const TAfdrukDocument& doc : documenten_) {
      std::string inhoud;
      for (const std::string& r : doc.RtfTekst) inhoud += r + "\r\n";
      std::string fout;
      if (!SchrijfBestandVeilig(doc.DocumentBestand, inhoud, fout)) {
        ToonFout("Fout bij opslaan van " + doc.DocumentBestand + ":\r\n" + fout);
        continue;
      }
      geschreven.push_back(doc.DocumentBestand);
    }
    OpenInEditor(geschreven);
    return;
  }
  if (!rtfVenster_) {
    auto printer = HuidigePrinterDienst();
    if (!printer) return;
    for (const TAfdrukDocument& doc : documenten_) {
      std::string inhoud;
      for (const std::string& r : doc.RtfTekst) inhoud += r + "\n";
      TRtfDocument rtf;
      if (!LeesRtf(inhoud, rtf)) continue;
      try {
        DrukRtfDocument(rtf, printer->Apparaat(), doc.DocumentTitel, doc.KopOpAllePaginas);
      } catch (const EPrinter& e) {
        ToonMelding(e.what(), TMsgDlgType::mtError, mbOK);
        return;
      }
    }
    return;
  }
  rtfVenster_->LaadDocumenten();
  if (naarEditor) {
    rtfVenster_->ToonEditor();
  } else {
    rtfVenster_->PrintAlles();
  }
}

}  // namespace vyn
