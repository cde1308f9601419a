#pragma once
// The output end of the main road, on the running main window with a saved
// return open: the printouts to PDF through the print dialog, and the message
// handed to the sending module. Both go through menu commands, keys and clicks
// only and check what came out; call them under ASSERT_NO_FATAL_FAILURE.
//
//   TUitvoerVerwachting v;   // "Jansen", 100.000, 9.339
//   ASSERT_NO_FATAL_FAILURE(DrukAfNaarPdf(h, *meldingen, v));
//   MetStandInModule();      // before Maak()
//   ASSERT_NO_FATAL_FAILURE(VerzendAangifte(h, *meldingen, v));
#include <string>
#include <vector>

#include "app/screens/program_window.h"
#include "support/fake_presenter.h"

namespace vyn::test {

// What the printouts and the message of the open return must show.
struct TUitvoerVerwachting {
  std::string ontvanger = "Jansen";  // the recipient's name as printed
  std::string bedrag = "100.000";    // the gift in money as printed
  std::string belasting = "9.339";   // the computed tax as printed
  std::string xbrlBedrag = "100000";  // the gift in money in the message
  // Descriptions of the earlier gifts the list must show, in order.
  std::vector<std::string> eerdereSchenkingen;
};

// The PDF files of one print run, and their text as pdftotext reads it.
struct TPdfUitvoer {
  std::string aangifte, berekening, historie;
  std::string aangifteTekst, berekeningTekst, historieTekst;
};

// The message of one send, as it lies in the outbox.
struct TVerzonden {
  std::string bestand;  // the message file in the send area
  std::string bericht;  // its text
  std::string aangifteBestand;  // the return's file its status record names
};

// The text of a PDF file (pdftotext -layout), empty when it cannot be read.
std::string PdfTekst(const std::string& pdf);
// Pages of a PDF as PNG pictures under screens/ (<naam>-1.png, ...), to look at.
void PdfFoto(const std::string& pdf, const std::string& naam);
// Runs a program with its arguments; its exit code, -1 when it did not run.
int Voer(const std::string& programma, const std::vector<std::string>& argumenten);

// "Bestand > Afdrukken...": in the print dialog "alles selecteren" by its key,
// then "maak .pdf-bestand"; the checks dialog before the return form is left
// with "Verder met afdrukken aangifte". Checks the three files in the texts
// folder, their text, the closing message and that printing left the return
// unchanged. uit (may be null) receives the files and their text.
void DrukAfNaarPdf(TfSchMain& h, FakePresenter& meldingen, const TUitvoerVerwachting& v, TPdfUitvoer* uit = nullptr);

// "Verzenden > Verzendbestand aanmaken" on the stand-in sending module: the
// checks dialog in its send mode is left with "Verzenden". Checks the message in
// the send area (xmllint accepts it, it holds the gift), its status record in the
// Waiting list and the success message. uit (may be null) receives the message.
void VerzendAangifte(TfSchMain& h, FakePresenter& meldingen, const TUitvoerVerwachting& v, TVerzonden* uit = nullptr);

}  // namespace vyn::test
