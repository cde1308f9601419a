#pragma once
// The radio group of every yes/no question: a borderless row, column or small
// table of radio buttons, each known by a one-letter code, bound to a letter
// or an index. Its rules live in TRadioGroepKern; this widget shows them and
// turns keys, clicks and focus into them.
#include <functional>
#include <string>
#include <vector>

#include <QRadioButton>
#include <QWidget>

#include "tools/binding/data_control.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/radio_group_core.h"
#include "tools/paint/colours.h"
#include "tools/controls/theming.h"

namespace vyn {

class TVynCustomRadioGroup;

// The radio button the group makes for each item; the group checks it.
class TGroupButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TGroupButton(TVynCustomRadioGroup* groep);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void nextCheckState() override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  TVynCustomRadioGroup* groep_;
  bool inKlik_ = false;
};

class TVynCustomRadioGroup : public QWidget, public IDataControl, public IVynOpmaak {
  Q_OBJECT
 public:
  using TNotify = std::function<void(QObject* sender)>;
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

  explicit TVynCustomRadioGroup(QWidget* parent = nullptr);
  ~TVynCustomRadioGroup() override;

  TRadioGroepKern& Kern() { return kern_; }
  const TRadioGroepKern& Kern() const { return kern_; }

  // Items (captions, "&" marks the code); laid out and fitted.
  std::vector<std::string> Items() const { return kern_.Items(); }
  void SetItems(const std::vector<std::string>& items);
  TSoortGroep Soortgroep() const { return kern_.Soortgroep(); }
  void SetSoortgroep(TSoortGroep soort);
  Integer ItemIndex() const { return kern_.ItemIndex(); }
  void SetItemIndex(Integer index);
  void ZetItemIndexStil(Integer index);
  std::string SelectedCh() const { return kern_.SelectedCh(); }
  void SetSelectedCh(std::string_view tekst);
  Integer IndexVanCode(char code) const { return kern_.IndexVanCode(code); }
  std::string EnabledChars() const { return kern_.EnabledChars(); }
  void SetEnabledChars(std::string_view tekens);
  std::string ReturnedChars() const { return kern_.ReturnedChars(); }
  void SetReturnedChars(std::string_view tekens) { kern_.SetReturnedChars(tekens); }
  bool MustBeSelected() const { return kern_.MustBeSelected(); }
  void SetMustBeSelected(bool aan) { kern_.SetMustBeSelected(aan); }
  Integer ZerobasedOffset() const { return kern_.ZerobasedOffset(); }
  void SetZerobasedOffset(Integer offset) { kern_.SetZerobasedOffset(offset); }
  Integer ItemNr() const { return kern_.ItemNr(); }
  void SetItemNr(Integer nummer) { kern_.SetItemNr(nummer); }
  virtual void KoppelTekst(TTekstVar tekst);
  virtual void OntkoppelTekst() { kern_.OntkoppelTekst(); }

  TArrangement Arrangement() const { return kern_.Arrangement(); }
  void SetArrangement(TArrangement a);
  Integer GapHorz() const { return kern_.GapHorz(); }
  void SetGapHorz(Integer gap);
  Integer GapVert() const { return kern_.GapVert(); }
  void SetGapVert(Integer gap);
  bool OldHorzSizingMethod() const { return kern_.OldHorzSizingMethod(); }
  void SetOldHorzSizingMethod(bool aan);
  bool WithShiftKey() const { return kern_.WithShiftKey(); }
  void SetWithShiftKey(bool aan) { kern_.SetWithShiftKey(aan); }
  // Never kept: writing refits the group.
  bool BestFit() const { return false; }
  void SetBestFit(bool);
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor kleur);
  bool StaatOpVynVlak() const { return staatOpVynVlak_; }
  void SetStaatOpVynVlak(bool aan);

  void ZetAlleenLezen(bool aan);
  bool AlleenLezenActief() const { return kern_.AlleenLezenActief(); }
  bool NegeerAlleenLezen() const { return kern_.NegeerAlleenLezen(); }
  void SetNegeerAlleenLezen(bool aan);

  TNotify OnClick;
  TNotify OnDataModify;

  // IDataControl
  TControlSoort ControlSoort() const override { return TControlSoort::csRadioGroep; }
  void SetWaarde(const TWaardeRec& waarde) override;
  void GetWaarde(TWaardeRec& waarde) override { kern_.GetWaarde(waarde); }
  bool IsEnabled() const override { return isEnabled(); }
  void ZetEnabled(bool aan) override { setEnabled(aan); }
  bool KanFocusKrijgen() const override;
  void ZetFocus() override;
  void ZetTabOrder(Integer volgorde) override { tabOrder_ = volgorde; }
  void ZetKoppelNummer(Integer nummer) override { kern_.SetItemNr(nummer); }
  TInvoerStaat* InvoerStaat() const override { return InvoerStaatVan(this); }
  Integer TabOrder() const { return tabOrder_; }

  int KnopAantal() const { return static_cast<int>(knoppen_.size()); }
  TGroupButton* Knop(int i) const { return knoppen_.at(static_cast<std::size_t>(i)); }
  // Leaves the group forward (1) or backward (2) through the next-control message.
  void VerlaatGroep(std::uint8_t richting);
  // The size the group fitted itself to.
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

  void Indelen(bool resize);

 private:
  friend class TGroupButton;
  // The buttons follow the core's states.
  void Toon();
  void KnopGekozen(TGroupButton* knop);
  // The group's key down and key press (the buttons pass theirs on).
  bool Toets(QKeyEvent* e);
  bool Teken(QKeyEvent* e);
  void FocusOpKnop();
  void FocusIn(QFocusEvent* e);
  void FocusUit(QFocusEvent* e);
  int KnopMetFocus() const;

  TRadioGroepKern kern_{this};
  std::vector<TGroupButton*> knoppen_;
  TColor borderColor_ = clBlack;
  bool staatOpVynVlak_ = false;
  bool focusKader_ = false;
  bool focusBinnen_ = false;
  bool inSelect_ = false;
  bool indelen_ = false;
  Integer tabOrder_ = -1;
  QSize gepasteMaat_;
  int knopRuimte_ = -1;
};

class TVynRadioGroup : public TVynCustomRadioGroup {
  Q_OBJECT
 public:
  using TVynCustomRadioGroup::TVynCustomRadioGroup;
};

class TVynRadioGroupExt : public TVynRadioGroup {
  Q_OBJECT
 public:
  using TVynRadioGroup::TVynRadioGroup;
  bool ItemTabbed() const { return Kern().ItemTabbed(); }
  void SetItemTabbed(bool aan);
  std::vector<std::string> ItemTabs() const { return Kern().ItemTabs(); }
  void SetItemTabs(const std::vector<std::string>& tabs);
};

}  // namespace vyn
