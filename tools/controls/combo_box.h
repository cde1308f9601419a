#pragma once
// The toolkit's validated combo box: a drop-down list for a code, yes/no, a
// text or an index, bound through the binding list, read-only by default and
// worked from the keyboard like the other data controls. Its rules live in
// combo_core.h.
#include <string>
#include <vector>

#include <QComboBox>

#include "tools/controls/data_control_mixin.h"
#include "tools/controls/combo_core.h"
#include "tools/controls/theming.h"

class QMenu;

namespace vyn {

class TVynCustomComboBox : public TDataControlMixin<QComboBox>, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynCustomComboBox(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

  // IDataControl
  TControlSoort ControlSoort() const override { return TControlSoort::csComboBox; }
  void SetWaarde(const TWaardeRec& waarde) override;
  void GetWaarde(TWaardeRec& waarde) override;
  void ZetEnabled(bool aan) override { SetEnabled(aan); }
  TvalType HetType() const override { return e_.HetType; }

  void SetHetType(TvalType soort);
  bool AlleenLezen() const { return e_.AlleenLezen; }
  void SetAlleenLezen(bool aan);
  bool MustBeSelected() const { return e_.MustBeSelected; }
  void SetMustBeSelected(bool aan) { e_.SetMustBeSelected(aan); }
  bool CaseSensitive() const { return e_.CaseSensitive; }
  void SetCaseSensitive(bool aan) { e_.SetCaseSensitive(aan); }
  bool GeschiedenisOpslaan() const { return geschiedenisOpslaan_; }
  void SetGeschiedenisOpslaan(bool aan) { geschiedenisOpslaan_ = aan; }
  bool IsGelijkeTekst(std::string_view a, std::string_view b) const { return vyn::IsGelijkeTekst(e_, a, b); }

  void SetEnabled(bool aan);
  bool GewenstEnabled() const { return gewenstEnabled_; }
  void ZetAlleenLezen(bool aan);
  bool AlleenLezenActief() const { return alleenLezenActief_; }
  bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
  void SetNegeerAlleenLezen(bool aan);

  // Items and text in Windows-1252.
  std::vector<std::string> ItemTeksten() const;
  void SetItemTeksten(const std::vector<std::string>& items);
  std::string Text() const;
  Integer ItemIndex() const { return currentIndex(); }
  void SetItemIndex(Integer index) { setCurrentIndex(index); }

  bool Gewijzigd() const { return gewijzigd_; }
  Integer IndexBijBinnenkomst() const { return indexBijBinnenkomst_; }
  Integer VorigeIndex() const { return vorigeIndex_; }
  Integer OpenIndex() const { return openIndex_; }
  const std::string& BewaardeTekst() const { return bewaardeTekst_; }

  // Keeps a typed text as the first item (GeschiedenisOpslaan).
  void BewaarGeschiedenis();
  // Type-ahead: chooses the item found for the typed text.
  void ZoekItem(std::string_view tekst);
  void KiesItem(Integer index);
  // Moves the mouse pointer onto the drop-down button when it lies where the list opens.
  void VerplaatsMuis();

  // The context menu, made when asked for; for tests.
  QMenu* MaakContextMenu();

  void showPopup() override;
  void hidePopup() override;
  // A read-only box's whole text is selected (Shift+Left or Shift+Right), so "Kopieer" takes it.
  bool TekstGeselecteerd() const { return tekstGeselecteerd_; }

 signals:
  // The box's change event (OnChange), after which Gewijzigd is set.
  void Changed();

 protected:
  // The platform's change, then Gewijzigd.
  virtual void Change();
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  // Keys typed while the list is down reach the box's own handling.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Tab(bool terug);
  void Ongedaan();
  // A shortcut of the context menu on the focused box; true when it is one.
  bool MenuSneltoets(QKeyEvent* e);
  static bool IsMenuSneltoets(const QKeyEvent* e);

  TComboEigenschappen e_;
  // What was typed for the type-ahead of this box.
  TZoekBuffer zoeken_;
  bool gewijzigd_ = false;
  bool geschiedenisOpslaan_ = false;
  bool heeftFocus_ = false;
  Integer indexBijBinnenkomst_ = -1;
  Integer vorigeIndex_ = -1;
  Integer openIndex_ = -2;
  std::string bewaardeTekst_;
  bool gewenstEnabled_ = true;
  bool alleenLezenActief_ = false;
  bool negeerAlleenLezen_ = false;
  bool stil_ = false;  // no change event while a value is pushed
  bool tekstGeselecteerd_ = false;
};

class TVynComboBox : public TVynCustomComboBox {
  Q_OBJECT
 public:
  using TVynCustomComboBox::TVynCustomComboBox;
};

}  // namespace vyn
