#pragma once
// The print dialog "Markeer af te drukken onderdelen": the user ticks the parts
// of the return to produce (return form, calculation with or without the
// business-succession aids, earlier gifts) and sends them to the printer, to
// one PDF file per part, or to an editor. Every part is one job of the print
// engine into an RTF or PDF file; the dialog decides which parts, in which
// order, into which files, and what happens with the results.
#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

#include "app/return/aangifte.h"
#include "tools/forms/dialog_form.h"
#include "tools/print/print_settings.h"

class QCheckBox;
class QGroupBox;

namespace vyn {

class TAfdrukTaak;
class TNewLabel;
class TVynCheckBox;
class TVynSpeedButton;

// The print choices of one main window.
struct TAfdrukKeuzes {
  // Set by the gift screen's "Toelichting" buttons just before the dialog
  // opens: the calculation (with the aids) is shown in the editor at once. The
  // dialog clears the one it acted on, the screen both once the dialog is gone.
  bool DirectBerekening = false;
  bool DirectRekenhulpen = false;
  // Fiscal numbers on the return form masked; the menu's option, never saved.
  bool BSNVerminktPrinten = false;
};

// One produced part for the editor.
struct TAfdrukDocument {
  std::string DocumentTitel;
  bool KopOpAllePaginas = false;
  std::string DocumentBestand;        // where the external-editor route saves it
  std::vector<std::string> RtfTekst;  // the RTF file's lines
};

// What the print dialog needs of the editor window.
class IAfdrukEditor {
 public:
  virtual ~IAfdrukEditor() = default;
  virtual void SluitAlles() = 0;
  virtual void NieuwDocument(const TAfdrukDocument& document) = 0;
  virtual void LaadDocumenten() = 0;
  // Modal.
  virtual void ToonEditor() = 0;
  // Prints the documents one by one while the dialog stays usable.
  virtual void PrintAlles() = 0;
};

// The form on which the print settings' shading and question headings appear.
inline const std::string InstellingenFormulier = "aangiftebiljet";

// What the window that opens the print dialog gives it.
struct TAfdrukHulp {
  // The editor window (owned by the dialog); none: the editor routes only keep the documents.
  std::function<std::unique_ptr<IAfdrukEditor>(QWidget* eigenaar)> MaakEditor;
  // The checks dialog, opened in mode 1 with a TLetOpParameter before the return form; none: no checks.
  TVynDialoogHoofd::TMaakDialoog MaakLetOpDialoog;
  // The print-settings dialog; none: the button does nothing.
  TVynDialoogHoofd::TMaakDialoog MaakInstellingenDialoog;
  // The window's print choices; none: nothing printed at once, numbers in full.
  TAfdrukKeuzes* Keuzes = nullptr;
  // The texts folder (with a trailing '/') and the return's bare name; none:
  // the window's return folder and the name of its open document.
  std::function<std::string()> TekstMap;
  std::function<std::string()> KaleBestandsnaam;
  // The window's office folder, whose office data a print reads; none: no
  // folder, which the read reports.
  std::function<std::string()> KantoorMap;
};

class TAfdrukDlg : public TVynDlgForm {
  Q_OBJECT
 public:
  // The parts are printed from `aangifte`, with what `hulp` gives.
  TAfdrukDlg(QWidget* eigenaar, TAangifte& aangifte, TAfdrukHulp hulp = {});
  ~TAfdrukDlg() override;

  TVynSpeedButton* sbPrinterInst = nullptr;
  TVynSpeedButton* sbPrinter = nullptr;
  TVynSpeedButton* sbHelp = nullptr;
  TVynSpeedButton* sbBestand = nullptr;
  TVynSpeedButton* sbOpMaak = nullptr;
  QCheckBox* UseExtEditor1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* cbAangifte = nullptr;
  QCheckBox* cbBerekening = nullptr;
  TVynSpeedButton* sbVerwijderVinkjes = nullptr;
  TVynSpeedButton* spAllesSel = nullptr;
  TVynCheckBox* cbHistorie = nullptr;
  TVynSpeedButton* sbPDF = nullptr;
  TNewLabel* NewLabel2 = nullptr;
  TNewLabel* NewLabel3 = nullptr;
  TNewLabel* NewLabel1 = nullptr;
  QCheckBox* cbRekenhulpenOV = nullptr;

  bool PrintBezig() const { return printBezig_; }
  IAfdrukEditor* RtfVenster() const { return rtfVenster_.get(); }
  // The documents of the last run, in order.
  const std::vector<TAfdrukDocument>& Documenten() const { return documenten_; }

  void Create() override;
  void Destroy() override;

  void PrintCheckedItems(bool naarPdf, bool naarEditor, bool externeEditor);

  void sbPrinterInstClick();
  void sbOpMaakClick();
  void sbHelpClick();
  void spAllesSelClick(QObject* sender);
  void UseExtEditor1Click();
  void sbBestandClick();
  void sbPDFClick();
  void sbPrinterClick();

 private:
  void ProduceerOnderdeel(bool naarPdf, const std::function<void(TAfdrukTaak&)>& druk, const std::string& pdfAchtervoegsel,
                          const std::string& titel, bool kopOpAllePaginas);
  std::string HaalTekstMap() const;
  std::string HaalNaam();
  // The print-settings file of the window the dialog prints for.
  TPrinterBestand InstellingenBestand() const;

  TAangifte& aangifte_;
  const TAfdrukHulp hulp_;
  bool printBezig_ = false;
  // The output of the run's parts: RTF into a temporary file, or PDF beside the return.
  std::uint8_t uitvoerSoort_ = 4;
  std::string uitvoerBestand_;
  std::unique_ptr<IAfdrukEditor> rtfVenster_;
  std::vector<TAfdrukDocument> documenten_;
  bool nietsGeselecteerd_ = true;
  std::vector<std::string> pdfBestanden_;
  QPointer<TVynDlgForm> letOp_;
  QPointer<TVynDlgForm> instellingen_;
};

}  // namespace vyn
