#pragma once
// The one return being worked on: its data blocks, what the computation found
// and what the screens keep beside them, and who wants to hear that it
// changed. The window that shows a return owns it and hands it, or the block
// needed, to whoever works on it.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"

namespace vyn {

// What the computation finds that is not stored in the blocks.
struct TBerekeningWaarden {
  // The parameters of the tax year of the last computation, the year of the gift date.
  TJaarParameters Parameters;
  // The scan of the earlier gifts; 0 when nothing was found. Records are numbered 1..20.
  int32_t AantalMetDatum = 0;     // records with a gift date, later ones included
  int32_t LaatsteEenmalig = 0;    // last record before the gift with a one-time exemption ("e")
  int32_t LaatsteAanvullend = 0;  // the same for the supplementary exemption ("a")
  int32_t LaatsteWoning = 0;      // the same for the own-home exemption ("w")
  int32_t WoningEerste = 0;       // of the first two own-home records before the gift: the earlier year
  int32_t WoningTweede = 0;       // ... and the other one
  // The two deferral taxes of the last tariff application: on the deferral base and on that
  // base less the conserved value; 0 when no deferral was asked.
  int32_t UitstelBelasting1 = 0;
  int32_t UitstelBelasting2 = 0;
  // Business succession: the holding requirement is met; an interest-bearing deferral or
  // forgiveness applies.
  bool BorBezitseis = false;
  bool BorRentedragend = false;
};

// What the screens keep of a return beside its blocks: never stored, and gone
// with the return (Wis), so another return starts without them.
struct TSchermWaarden {
  // Which of the two exclusive questions (business assets #17,
  // substantial-interest shares #20) was answered "j" last.
  bool OVGekozen = false;
  bool ABGekozen = false;
  // The capitalised values of the periodic benefit: dependent on the
  // recipient's life, on the donor's life, and on nobody's.
  int32_t KapLevenOntvanger = 0;
  int32_t KapLevenSchenker = 0;
  int32_t KapOnafhankelijk = 0;
  // The capitalisation record of the gift screen and the capitalisation calculator.
  TKapitalisatieGegevens KapitalisatieGegevens;
  // The earlier gift shown and edited, 1..20.
  int32_t HistorieNummer = 1;
};

// The blocks of a return, as a change names them.
enum class TAangifteBlok : uint8_t {
  Geen,
  AangifteTeksten,
  AangifteRegels,
  VermogensGroepen,
  EerdereSchenkingen,
  AangifteBedragen,
  AangifteAntwoorden,
  AangifteFactoren,
  BedrijfsopvolgingData,
  BedrijfsopvolgingWerk,
  BedrijfsopvolgingVorigJaar,
};

// One change of a return: the field that changed (its block and byte offset
// there) and the binding through which the user changed it. A change made by
// code names no field (Geen) and binding 0.
struct TAangifteWijziging {
  TAangifteBlok Blok = TAangifteBlok::Geen;
  int32_t Positie = 0;
  int32_t Koppeling = 0;
  bool operator==(const TAangifteWijziging&) const = default;
};

class TAangifte {
 public:
  using TLuisteraar = std::function<void(const TAangifteWijziging& wijziging)>;

  constexpr TAangifte() = default;
  TAangifte(const TAangifte&) = delete;
  TAangifte& operator=(const TAangifte&) = delete;

  TAangifteTeksten AangifteTeksten;
  TAangifteRegels AangifteRegels;
  TVermogensGroepen VermogensGroepen;
  TEerdereSchenkingen EerdereSchenkingen;
  TAangifteBedragen AangifteBedragen;
  TAangifteAntwoorden AangifteAntwoorden;
  TAangifteFactoren AangifteFactoren;
  TBedrijfsopvolgingData BedrijfsopvolgingData;
  TBedrijfsopvolgingWerk BedrijfsopvolgingWerk;
  TBedrijfsopvolgingVorigJaar BedrijfsopvolgingVorigJaar;
  // Set by the conversion dialog: carry last year's gift into this year's history.
  bool OvernemenVorigeSchenking = false;
  TBerekeningWaarden Berekening;
  TSchermWaarden Scherm;

  // Empties the return and sets its defaults, the screens' values with it;
  // listeners are kept.
  void Wis();

  // Called once for every change announced with Gewijzigd; returns a number for StopLuisteren.
  int Luister(TLuisteraar luisteraar);
  void StopLuisteren(int nummer);
  // Announces a change of the return's values to every listener, in the order they came.
  void Gewijzigd(const TAangifteWijziging& wijziging = {}) const;
  // The change of the field at `adres` (inside one of the blocks, else Geen)
  // made through binding `koppeling`.
  TAangifteWijziging WijzigingVan(const void* adres, int32_t koppeling) const;

 private:
  struct TInschrijving {
    int nummer;
    TLuisteraar luisteraar;
  };
  std::vector<TInschrijving> luisteraars_;
  int volgende_ = 1;
};

}  // namespace vyn
