#pragma once
// The PDF reference viewer: a reference almanac installed as a scrambled PDF
// data file, named in the common reference INI (section = almanac code, keys
// "Titel" and "Databestand"). Shows a topic (a named destination), the
// contents tree of the outline, search, zoom, print, page history, mouse
// modes and copying with the rights line.
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "tools/paint/colours.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vyn {

class TPdfViewer;

// The holder of the rights to the reference works, named in the copy line.
inline constexpr const char* RechthebbendeNaam = "Korvalis";

class TPDFReaderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPDFReaderDlg(QWidget* eigenaar);
  ~TPDFReaderDlg() override;

  // The reference INI: the common settings file when it exists, else the
  // legacy one. Tests name another.
  static inline std::function<std::string()> ReferentieIni;
  static std::string ReferentieIniNaam();

  static bool PdfBeschikbaar(const std::string& code);
  bool ToonOnderwerp(const std::string& code, const std::string& bestemming);
  bool LaadDocument(const std::string& databestand, const std::string& bestemming);

  // The title colour of an almanac code; nothing when the table has none.
  static bool TitelKleur(const std::string& code, TColor& kleur);

  // --- State ---
  int Zoom() const { return zoom_; }
  const std::vector<int>& Geschiedenis() const { return geschiedenis_; }
  int GeschiedenisIndex() const { return geschiedenisIndex_; }
  const QStringList& OverzichtTitels() const { return titels_; }
  const std::string& Titel() const { return titel_; }
  TPdfViewer* Viewer() const { return viewer_; }

  // --- Components ---
  QWidget* pButtons = nullptr;
  QToolButton* bZoomMin = nullptr;
  QToolButton* bZoomNormal = nullptr;
  QToolButton* bZoomPlus = nullptr;
  QToolButton* sbAfdrukken = nullptr;
  QToolButton* sbTextSelect = nullptr;
  QToolButton* sbScroll = nullptr;
  QToolButton* sbBefore = nullptr;
  QToolButton* sbNext = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* pTitle = nullptr;
  QGroupBox* gbZoeken = nullptr;
  QLineEdit* edZoeken = nullptr;
  QToolButton* sbZoeken = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QMenu* TreeMenu = nullptr;
  QAction* GrotereLetter = nullptr;
  QAction* KleinereLetter = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* Paneel[2] = {};
  QMenu* ViewerMenu = nullptr;
  QAction* KopieTeksten = nullptr;
  QAction* PaginaScrollen = nullptr;
  QAction* TekstenSelecteren = nullptr;

  // --- Handlers ---
  void ZoomMin();
  void ZoomNormaal();
  void ZoomPlus();
  void Zoeken();
  void VorigScherm();
  void VolgendScherm();
  void ZetScrollen();
  void ZetSelecteren();
  void Kopieer();
  void Afdrukken();
  void TreeFont(int stap);
  void PaginaGewijzigd();
  void BoomKeuze(QTreeWidgetItem* item);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BouwBoom();
  void ZetTitel();
  void PasZoekveldAan();
  void GaNaarGeschiedenis(int index);

  TPdfViewer* viewer_ = nullptr;
  std::string code_;
  std::string titel_;
  std::string databestand_;
  std::string bestemming_;
  std::string geladen_;
  int zoom_ = 100;
  QString laatsteZoek_;
  bool zoekt_ = false;
  bool bouwt_ = false;
  std::vector<int> geschiedenis_;
  int geschiedenisIndex_ = -1;
  bool navigeert_ = false;
  QStringList titels_;
  TColor titelKleur_ = 0xC0C0C0;  // silver
};

}  // namespace vyn
