#pragma once
// The gift-tax message of a return: the builder, the holder of cube "6" and the
// writer that turns the return's data blocks into facts.
#include <string>
#include <string_view>
#include <vector>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "tools/xbrl/builder.h"

namespace vyn::filing {

// The gift-tax message of the 2021 returns refers to the 2021 entry point,
// whatever year its parameters carry.
inline const std::string SchenkingEntryPoint =
    xbrl::TaxonomieUri("nt15", "bd", "20210217", "entrypoints", "bd-rpt-schenk-aangifte-2021.xsd");

// The builder of the gift-tax message.
class TSchenkenXBuilder : public xbrl::TXBuilder {
 protected:
  std::string GiftEntryPoint() const override { return SchenkingEntryPoint; }
};

class TXBRL_SchenkenCust : public xbrl::TXBRL_Custom {
 public:
  using TXBRL_Custom::TXBRL_Custom;
  static std::string BoolToJN(bool b) { return b ? "j" : "n"; }

 protected:
  void DefineTaxData() override;
};

class TSchenken2021 : public TXBRL_SchenkenCust {
 public:
  // The writer pads the notary's number of the return in place, so the return is not const.
  explicit TSchenken2021(TAangifte& aangifte) : TXBRL_SchenkenCust('6'), aangifte_(aangifte) {}
  // The holder of the return with its prefix, ready to attach.
  static std::unique_ptr<TSchenken2021> Maak(TAangifte& aangifte);

  bool WriteData() override { return SchrijfAangifte(0); }
  bool SchrijfAangifte(uint16_t groep);
  bool SchrijfSchenking(int soort, uint16_t tuple);
  bool SchrijfAdresNL(const std::string& straat, const std::string& nummer, const std::string& toevoeging,
                      const std::string& postcode, const std::string& plaats, uint16_t groep);
  bool SchrijfAdresBuitenland(const std::string& straat, const std::string& nummer, const std::string& toevoeging,
                              const std::string& postcode, const std::string& plaats, const std::string& land,
                              uint16_t groep);
  bool SchrijfOpstal(uint16_t tuple);
  bool SchrijfAPV();
  bool SchrijfAkte(uint16_t groep);

 protected:
  void Create() override;

 private:
  bool schrijfSoort(int soort);
  bool schrijfOnroerend();
  bool schrijfOnderneming();
  bool schrijfPeriodiek();
  bool schrijfVrijstelling(int soort);
  // A boolean written "true" for "j" and "false" otherwise.
  bool jaNee(const std::string& antwoord, uint16_t id);

  // Readers of the return's fields by their names (app/return/return_fields.h).
  std::string Tekst(int tekst) const { return aangifte_.AangifteTeksten.Tekst(tekst); }
  std::string Antwoord(int antwoord) const { return aangifte_.AangifteAntwoorden.Antwoord(antwoord); }
  int32_t Bedrag(int bedrag) const { return aangifte_.AangifteBedragen.Bedrag(bedrag); }
  long double Factor(int factor) const { return aangifte_.AangifteFactoren.Factor(factor); }
  int32_t Opvolging(int bedrag) const { return aangifte_.BedrijfsopvolgingData.Bedrag(bedrag); }
  int32_t OpvolgingWerk(int bedrag) const { return aangifte_.BedrijfsopvolgingWerk.Bedrag(bedrag); }
  std::string Regel(Groepen::TRegel r) const { return aangifte_.VermogensGroepen.Regel(r.Groep, r.Regel); }
  int32_t GroepWaarde(int groep) const { return aangifte_.VermogensGroepen.Waarde(groep); }
  // Lines 1 to 3 explain an exemption of code "r".
  std::string ToelichtingRegel(int regel) const { return aangifte_.AangifteRegels.Regel(regel); }

  TAangifte& aangifte_;
};

// Codes of the message.
std::string ZonderPerAdres(std::string_view tekst);
std::string RelatieCode(std::string_view tekst);
std::string RechtsvormCode(std::string_view tekst);
std::string RenteSoortCode(std::string_view antwoord);

// The parameters of the gift-tax message of the return.
xbrl::TXParams SchenkenParams(const TAangifte& aangifte);

// Builds the message of the return into tekst (trimmed, lines joined by CR LF);
// the builder's messages are appended to meldingen. False when the build failed, the
// message is empty or an error was listed (a value that breaks its type): such a
// message is not to be handed over. Exceptions of the writer pass through.
bool BouwSchenkenBericht(TAangifte& aangifte, std::string& tekst, std::vector<std::string>& meldingen);

}  // namespace vyn::filing
