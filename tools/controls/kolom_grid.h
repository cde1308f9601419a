#pragma once
// The typed data-entry grid: one column definition per column, cell texts in a
// sparse store, keys filtered by the column's kind, a cell checked and read
// back into its bound variable when the user leaves it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/binding/data_control.h"
#include "tools/binding/undo_list.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/grid.h"
#include "tools/grid/cell_check.h"
#include "tools/grid/columns.h"
#include "tools/grid/grid_sizing.h"
#include "tools/grid/sparse_cells.h"
#include "tools/controls/theming.h"

namespace vyn {

// A pushed value of a kind the column cannot show.
class EGridFout : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

class TKolomPopUp;

enum class TNummerStyle : std::uint8_t { nsHorz, nsVert };

class TKolomGrid : public TVynDrawGrid,
                   public IKolomGridControl,
                   public IKolomEigenaar,
                   public IVynGridSchakelaar,
                   public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TKolomGrid(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;
  ~TKolomGrid() override;

  // --- Columns and cells ---
  TColData& ColData() { return colData_; }
  TColObject& Kolom(Integer k) { return colData_[k]; }
  // After building the grid in code: columns, read-only evaluation, moving off a read-only column.
  void Loaded();
  std::string HaalCelTekst(Integer kolom, Integer rij) const;
  void ZetCelTekst(Integer kolom, Integer rij, const std::string& tekst);
  bool IsCelInvoer(Integer kolom, Integer rij);
  bool IsCelLeeg(Integer kolom, Integer rij);
  bool IsRijLeeg(Integer rij);
  void ZetAlleenLezen(bool aan) override;
  bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
  void SetNegeerAlleenLezen(bool aan);
  void EvalueerAlleenLezen();

  Integer ItemOffset() const { return itemOffset_; }
  TNummerStyle NummerStyle() const { return nummerStyle_; }
  void SetNummerStyle(TNummerStyle s) { nummerStyle_ = s; }
  Integer TextMarge() const { return textMarge_; }
  void SetTextMarge(Integer m) { textMarge_ = m; }
  std::uint8_t Decimalen() const { return decimalen_; }
  // Obsolete: decimals belong to the column. Throws std::logic_error: a form that
  // sets it is wrong.
  void SetDecimalen(std::uint8_t d);
  const std::string& MeldingTekst() const { return meldingTekst_; }

  // Asked before a checked cell is accepted; may refuse or accept.
  std::function<void(TKolomGrid& grid, const std::string& tekst, bool& magVerlaten)> OnExitField;

  // --- IKolomGridControl ---
  void ZetWaarde(Integer kolom, Integer rij, const TWaardeRec& waarde) override;
  void HaalWaarde(Integer kolom, Integer rij, TWaardeRec& waarde) override;
  Integer VeldNummer(Integer kolom, Integer rij) const override;
  TvalType KolomType(Integer kolom) const override;
  void ZetItemOffset(Integer offset) override { itemOffset_ = offset; }
  bool KanInvoer() const override { return TGridKern::KanInvoer(); }
  void PostBericht(const TBericht& b) override { TVynCustomGrid::PostBericht(b); }
  TInvoerStaat* InvoerStaat() const override { return TVynCustomGrid::InvoerStaat(); }
  bool IsEnabled() const override { return isEnabled(); }
  void ZetEnabled(bool aan) override { setEnabled(aan); }
  void ZetFocus() override { SetFocus(); }
  void ZetTabOrder(Integer) override {}
  void ZetInteger(Integer kolom, Integer rij, Integer waarde);
  void ZetKar(Integer kolom, Integer rij, const std::string& waarde);
  void ZetTekst(Integer kolom, Integer rij, const std::string& waarde);

  // --- Validation and read-back ---
  // 0: accepted or nothing to check; else the code of the failure.
  std::uint8_t ValideerCelCode(Integer volgendeKolom, Integer volgendeRij);
  bool ValideerCel(Integer volgendeKolom, Integer volgendeRij) override {
    return ValideerCelCode(volgendeKolom, volgendeRij) != 0;
  }
  std::uint8_t RondCelAfCode();
  void RondCelAf() override { RondCelAfCode(); }
  // The form's commit before saving, printing or a function key: the current cell is left as checked.
  void RondEditAf() override;

  // --- Clipboard, block paste and row editing ---
  // At the current cell; with undo the block's present contents are stored first.
  void PlakTekst(const std::string& tekst, bool metUndo);
  // Every cell checked and read back, one recomputation at the end. False: nothing to paste.
  bool PlakBlok(Integer kolom, Integer rij, const std::string& tekst);
  // One value into the editor at its caret; taken out again when the cell refuses it.
  void PlakInEditor(const std::string& tekst);
  // The present contents of the block the text will cover, as one undo entry.
  void BewaarBlokUndo(Integer kolom, Integer rij, const std::string& tekst);
  bool EditorKopieren() override;
  bool EditorKnippen() override;
  bool EditorPlakken() override;
  // Row and block actions: true when they acted.
  bool RijInvoegen() override;
  virtual bool LeegmakenRegel();
  virtual bool Doorkopieren();
  virtual bool WisBlok(Integer links, Integer boven, Integer onder, Integer rechts);

  // --- IVynGridSchakelaar (the control walkers) ---
  void SetOverwriteMode(bool aan) override { TGridKern::SetOverwriteMode(aan); }
  void SetBorderStyle(TBorderStyle stijl) override { TGridKern::SetBorderStyle(stijl); }
  void SetActief(bool aan) override { TGridKern::SetActief(aan); }
  void VervangKopCodes(const TCodeVervanger& vervang) override;

  // --- Undo ---
  // The pending snapshot of a cell (full row), unless one is pending for it or its column is read-only.
  void OnthoudUndo(Integer kolom, Integer rij);
  // The program wrote the current cell (a value pushed, an undo): the snapshot
  // taken when the cell was entered no longer holds what the cell holds.
  void OnthoudUndoOpnieuw();
  void BewaarUndo() override;

  // --- Overrides of the base grid ---
  void KolommenAangepast() override;
  // Sizes the columns from their kinds and the grid to the cells it shows.
  void SetSizeGridGoed() override;
  // The column headers into the first fixed row.
  void ZetKopRegels();
  // The value labels and total lines of the parent that stand under a column.
  void AlignCalcLabels(Integer kolom, Integer links, Integer breedte);
  void SizeChanged(Integer oudeKolommen, Integer oudeRijen) override;
  bool IsKolomAlleenLezen(Integer kolom) override;
  bool IsNumeriekeKolom(TvalType& soort) override;
  bool WeigerMuisKlik(Integer x, Integer y) override;
  void DrawCell(Integer kolom, Integer rij, const TRect& rect, TGridDrawState state) override;
  bool SelectCell(Integer kolom, Integer rij) override;
  std::string GetEditText(Integer kolom, Integer rij) override;
  void SetEditText(Integer kolom, Integer rij, const std::string& tekst) override;
  // Typing in a bound cell is a value the form's data do not hold yet.
  void EditorGetypt() override;
  void ColumnMoved(Integer van, Integer naar) override;
  void RowMoved(Integer van, Integer naar) override;
  void KeyPress(char& key) override;
  void DoEnter() override;
  void Bericht(TBericht& b) override;

  // --- Context menu (tools/controls/kolom_popup.cpp): one action per item ---
  // Made when first needed (the grid entered, a right click): a program has
  // some two hundred grids, most never entered, and each menu registers its keys.
  TKolomPopUp* KolomPopUp();
  virtual void ActieOngedaanMaken();
  virtual void ActieKopieer();
  virtual void ActiePlak();
  virtual void ActieKnip();
  virtual void ActieInvoegenRegel();
  virtual void ActieLeegmakenRegel();
  virtual void ActieEuroNaarGulden();
  virtual void ActieGuldenNaarEuro();
  virtual void ActieRekenmachine();
  virtual void ActieDatumVandaag();
  virtual void ActieLandcode();
  virtual void ActieIBAN() {}
  virtual void ActieKalender();
  virtual void ActieMeerdereCellen();
  virtual void ActieDoorkopieren();
  // The undo of the editor's Ctrl+Z: false when nothing was undone.
  bool EditorOngedaanMaken() override;
  void BewerkMeerdereCellen() override { ActieMeerdereCellen(); }
  void contextMenuEvent(QContextMenuEvent* e) override;

  // Slots for derived grids.
  virtual void NaBlokRegel() {}
  virtual bool HeeftKolomExtra(Integer, Integer) { return false; }
  virtual Integer KolomExtraPixels() { return 0; }

 private:
  // IKolomEigenaar
  Integer AantalKolomDefinities() const override { return colData_.Count(); }
  void ZetKolomTabStop(Integer kolom, bool aan) override;
  void HerzieAlleenLezen() override { EvalueerAlleenLezen(); }
  void Herteken() override { InvalidateGrid(); }

  void TerugNaarCel(Integer kolom, Integer rij);
  void LeesTerugBewaakt(Integer nummer);
  // Runs stap with the overflow handler in place of the application's exception event.
  void OnderOverloopBewaking(const std::function<void()>& stap);
  // Insert or clear a row: the empty row and the rows that move down under it.
  bool RijActie(bool invoegen);
  std::string WeergaveVan(Integer kolom, const std::string& tekst);
  // The menu actions that write the current cell: the text (none: only the
  // cell's check and leave), undone as typing is.
  bool CelWijzigbaar();
  void ZetHuidigeCelEnRondAf(const std::optional<std::string>& tekst);
  void ZetValuta(bool naarGulden);

  TColData colData_;
  std::unique_ptr<TCelOpslag> cellen_;
  std::uint8_t decimalen_ = 0;
  Integer editUpdate_ = 0;
  Integer itemOffset_ = 0;
  bool overflow_ = false;
  TNummerStyle nummerStyle_ = TNummerStyle::nsHorz;
  TUndoInfo undoSnapshot_;
  bool alleenLezen_ = false;
  Integer textMarge_ = 2;
  std::string meldingTekst_;
  bool snapshotPending_ = false;
  // The cell whose text its check refused (kolom, full row; -1: none): that
  // text is no value of the cell, so coming back to it takes no snapshot.
  Integer geweigerdeKolom_ = -1;
  Integer geweigerdeRij_ = -1;
  bool negeerAlleenLezen_ = false;
  bool sizing_ = false;
  TKolomPopUp* popUp_ = nullptr;
};

}  // namespace vyn
