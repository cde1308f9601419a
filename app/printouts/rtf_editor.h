#pragma once
// The editor window of the printouts: each RTF document on its own tab, read
// (read-only by default), edited, saved as .rtf, previewed and printed; other
// .rtf files can be opened. The print dialog fills it with documents and
// either shows it or prints all documents without showing it.
//
//   TRTFEdit* editor = new TRTFEdit(hoofdVenster);
//   TRtfFileInfo* doc = editor->NieuwDocument();
//   doc->DocumentTitel = "Aangiftebiljet";
//   doc->RtfTekst = ...;               // the lines of the RTF file
//   editor->ToonEditor();              // or editor->PrintAlles()
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QTextEdit>

#include "tools/print/rtf_document.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTextCharFormat;
class QTimer;
class QToolButton;

namespace vyn {

class TVynSpeedButton;

// One document of the window.
class TRtfFileInfo {
 public:
  TRtfFileInfo();
  ~TRtfFileInfo();
  TRtfFileInfo(const TRtfFileInfo&) = delete;
  TRtfFileInfo& operator=(const TRtfFileInfo&) = delete;

  QPointer<QTextEdit> RtfEditor;
  std::string NaamVoorvoegsel;  // always empty in this program
  std::string DocumentTitel;
  bool AlleenLezen = false;
  std::vector<std::string> RtfTekst;
  bool KopOpAllePaginas = false;
  std::string DocumentBestand;
  std::string PaginaLijst;

  // What the editor does not hold: paper, margins, header, fonts and colours.
  TRtfDocument Omslag;
  // The folder the open and save dialogs start in.
  std::string StandaardMap;

  // Title "Vrije Tekst", header not on page 1, no file, no page list.
  void Herstel();
};

// The ruler above the text, in centimetres, with the tab stops of the current paragraph.
class TRtfLiniaal : public QWidget {
  Q_OBJECT
 public:
  explicit TRtfLiniaal(QWidget* parent = nullptr);
  void ZetTabs(std::vector<int> twips, int linkerMargeTwips);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::vector<int> tabs_;
  int marge_ = 0;
};

// Translates the English captions and hints of the editing components.
void VertaalOpschriften(QObject* control);

class TRTFEdit : public QDialog {
  Q_OBJECT
 public:
  // The largest file the editor opens: what it can show in reasonable time (a
  // printout is some hundreds of kilobytes).
  static constexpr std::size_t MaxBestandGrootte = std::size_t{4} << 20;
  explicit TRTFEdit(QWidget* eigenaar);
  ~TRTFEdit() override;

  // --- Used by the print dialog ---
  void SluitAlles();
  TRtfFileInfo* NieuwDocument();
  void LaadDocumenten();
  int ToonEditor();
  void PrintAlles();

  // --- Operations ---
  void MaakEditor(TRtfFileInfo& document);
  // Prints one document; the pause unit for the next one.
  int PrintDocument(TRtfFileInfo& document);
  void ZetLeesModus(int tab);
  bool OpslaanDocument();
  // No printer here has the TrueType option.
  void ZetPrinterA4() {}
  int ZetTrueTypeOptie(int /*waarde*/) { return -1; }
  // The document's text as RTF lines, from its editor.
  std::vector<std::string> RtfVanEditor(TRtfFileInfo& document);

  // --- State ---
  const std::vector<std::unique_ptr<TRtfFileInfo>>& Documenten() const { return documenten_; }
  TRtfFileInfo* HuidigDocument();
  QTextEdit* HuidigeEditor() const { return huidigeEditor_; }
  bool DocumentenGeladen() const { return documentenGeladen_; }
  bool BezigMetPrinten() const { return bezigMetPrinten_; }
  // The current page (1-based) of the cursor.
  int HuidigePagina() const { return huidigePagina_; }
  // The index of the next document of the print timer.
  int PrintTag = 0;

  // --- Components ---
  QToolButton* NewDoc1 = nullptr;
  QToolButton* OpenDoc1 = nullptr;
  QToolButton* SaveDoc1 = nullptr;
  QToolButton* CloseDoc1 = nullptr;
  QToolButton* PrinterSetup1 = nullptr;
  QToolButton* EditHeader1 = nullptr;
  TVynSpeedButton* HiddenChar = nullptr;
  QToolButton* sbSymbol1 = nullptr;
  QWidget* WPToolBar2 = nullptr;
  QComboBox* FontSelection = nullptr;
  QComboBox* FontSizeSelection = nullptr;
  QToolButton* FontBKColorSelection = nullptr;
  QToolButton* ParColorSelection = nullptr;
  QToolButton* BoldKnop = nullptr;
  QToolButton* ItalicKnop = nullptr;
  QToolButton* UnderKnop = nullptr;
  QToolButton* LeftKnop = nullptr;
  QToolButton* CenterKnop = nullptr;
  QToolButton* RightKnop = nullptr;
  QToolButton* JustifiedKnop = nullptr;
  QWidget* WPToolBar3 = nullptr;
  QToolButton* ZoomInKnop = nullptr;
  QToolButton* ZoomOutKnop = nullptr;
  QToolButton* CopyKnop = nullptr;
  QToolButton* CutKnop = nullptr;
  QToolButton* PasteKnop = nullptr;
  QToolButton* FindKnop = nullptr;
  QPushButton* StartPrint1 = nullptr;
  QPushButton* Afdrukvoorbeld1 = nullptr;
  QCheckBox* cbAleenLezen = nullptr;
  TRtfLiniaal* WPRuler1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* Paneel[4] = {};
  QTabBar* TabSet1 = nullptr;
  QTextEdit* Header1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* Undo1 = nullptr;
  QTimer* MultyDocPrint1 = nullptr;

  // --- Handlers ---
  void TabSet1Change(int nieuw, bool& toestaan);
  void RTFXYPosChanged();
  void NewDoc1Click();
  void OpenDoc1Click();
  void SaveDoc1Click() { OpslaanDocument(); }
  void CloseDoc1Click();
  void PrinterSetup1Click();
  void Print1Click();
  void Afdrukvoorbeld1Click();
  void HiddenCharClick();
  void sbSymbol1Click();
  void cbAleenLezenClick() { ZetLeesModus(TabIndex()); }
  void EditHeader1Click();
  void PopupMenu1Popup();
  void MultyDocPrint1Timer();
  bool FormCloseQuery();
  // The active editor: Header1 while the header is edited.
  QTextEdit* ActieveEditor() const;

  // The folder the open and save dialogs offer (empty).
  std::string DialoogMap;

  void done(int uitslag) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int TabIndex() const;
  void ToonDocument(int tab);
  void VulEditor(TRtfFileInfo& document);
  void ZetOpmaak(const std::function<void(QTextCharFormat&)>& wijzig);
  void ZetUitlijning(Qt::Alignment a);
  void KiesAchtergrond(bool paragraaf);
  void Zoek();
  void WerkKnoppenBij();
  std::vector<int>& PaginaBegins(TRtfFileInfo& document);

  std::vector<std::unique_ptr<TRtfFileInfo>> documenten_;
  QPointer<QTextEdit> huidigeEditor_;
  QStackedWidget* werkvlak_ = nullptr;
  bool documentenGeladen_ = false;
  bool bezigMetPrinten_ = false;
  bool sluitGevraagd_ = false;
  bool tabWissel_ = false;
  int huidigePagina_ = 1;
  std::string zoekTekst_;
  // Page starts of each document's text, made when asked and dropped on a change.
  std::vector<std::pair<const QTextEdit*, std::vector<int>>> paginas_;
};

// The print dialog's editor: each produced part becomes a document of a
// TRTFEdit (owner: the given window), which lives as long as the returned object.
class IAfdrukEditor;
std::unique_ptr<IAfdrukEditor> MaakAfdrukEditor(QWidget* eigenaar);

}  // namespace vyn
