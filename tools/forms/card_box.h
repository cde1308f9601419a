#pragma once
// The card box ("kaartenbak"): a panel with a data-entry grid in which every
// row is one card, with a total label and a line under each column. The cards
// live in a store of at most 1600 that the form placing the box supplies,
// together with what a card shows (its layout) and how its fields bind to
// the cells of its row.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFrame>

#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/total_line.h"

namespace vyn {

inline constexpr int MaxKaart = 1600;
inline constexpr int DoosKolommen = 19;

// A card: a state word (0 free, 2 taken by a new card) and a body of 311 bytes.
struct TKaart {
  std::uint16_t Status = 0;
  std::array<std::uint8_t, 311> Body{};
  void LeegKaart() { Body.fill(0); }
};

// A broken card store is a programming error, never a user message.
class EKaartenbakFout : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TDoos;

// The card store of the form that places the box.
class IKaartenbak {
 public:
  virtual ~IKaartenbak() = default;
  // The store's table of card references (locations 1 to 1600).
  virtual TKaart* KaartOp(int locatie) = 0;
  // The counter of the last card location.
  virtual int LaatsteKaartLoc() const = 0;
  virtual void ZetLaatsteKaartLoc(int locatie) = 0;
  // A new card gets the code fields of the layout record.
  virtual void KopieerCodes(TKaart& /*kaart*/) {}
  // The card's fields bound to the cells of its row of the box's grid.
  virtual void KoppelKaart(TDoos& /*doos*/, TKaart& /*kaart*/, int /*rij*/) {}
};

// A new card from the store: nil with the warning "De kaartenbak is vol. ..."
// when the last location is 1600; otherwise the card at the last location
// (which must be free), the location advanced, a zero body, state 2, the codes.
TKaart* NieuweKaart(IKaartenbak& bak);
// More cards may follow when leaving the grid forward: fewer than
// maxRijen - 1 cards, or state 1 in one of the last maxRijen - 1.
bool MagKaartBijmaken(const std::vector<TKaart*>& kaarten, int maxRijen);

class TDsGrid : public TKolomGrid {
  Q_OBJECT
 public:
  explicit TDsGrid(TDoos* doos);
  void SetSizeGridGoed() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  bool VerlaatGrid(std::uint8_t richting) override;

 private:
  TDoos* doos_;
};

class TDsCalc : public TCalcLabel {
  Q_OBJECT
 public:
  using TCalcLabel::TCalcLabel;
};

class TDsLijn : public TVynLijn {
  Q_OBJECT
 public:
  using TVynLijn::TVynLijn;
};

class TDoos : public QFrame {
  Q_OBJECT
 public:
  explicit TDoos(QWidget* ouder = nullptr, bool kleinScherm = false);
  ~TDoos() override;

  // --- Properties ---
  TColor TekstKleur() const { return tekstKleur_; }
  void SetTekstKleur(TColor kleur);
  TColor AchtergrondKleur() const { return achtergrondKleur_; }
  void SetAchtergrondKleur(TColor kleur) { achtergrondKleur_ = kleur; }
  int TopMargin() const { return topMargin_; }
  void SetTopMargin(int m);
  int LeftMargin() const { return leftMargin_; }
  void SetLeftMargin(int m);
  int MaxRijCount() const { return maxRijCount_; }
  void SetMaxRijCount(int n);
  TDsGrid* Grid = nullptr;

  std::array<TDsCalc*, DoosKolommen> DsCalc{};
  std::array<TDsLijn*, DoosKolommen> DsLijn{};
  std::vector<TKaart*> Kaarten;  // the cards shown, in row order
  int HuidigeKaart = -1;
  IKaartenbak* Bak = nullptr;    // the store; the form sets it

  TKaart* NieuweKaart();
  void VoegKaartToe(TKaart* kaart);
  void Leegmaken();
  void ZetAlleenLezen(bool aan);
  // The grid at column 0 of the row after the current card, with the focus.
  void SetFocus();

  // After the grid's sizing: the panel around it, lines and labels under it.
  void NaGridGrootte();

 protected:
  void changeEvent(QEvent* e) override;

 private:
  TColor tekstKleur_ = 0;
  TColor achtergrondKleur_ = 0xFFFFFF;
  int topMargin_ = 24;
  int leftMargin_ = 10;
  int maxRijCount_ = 4;
};

}  // namespace vyn
