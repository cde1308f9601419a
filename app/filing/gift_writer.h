#pragma once
// The gift-tax message of the open return: the builder, the holder of cube "6"
// and the writer that turns the return's data blocks into facts.
#include <string>
#include <string_view>
#include <vector>

#include "tools/xbrl/builder.h"

namespace vyn::filing {

// The builder of the gift-tax message.
class TSchenkenXBuilder : public xbrl::TXBuilder {};

class TXBRL_SchenkenCust : public xbrl::TXBRL_Custom {
 public:
  using TXBRL_Custom::TXBRL_Custom;
  static std::string BoolToJN(bool b) { return b ? "j" : "n"; }

 protected:
  void DefineTaxData() override;
};

class TSchenken2021 : public TXBRL_SchenkenCust {
 public:
  TSchenken2021() : TXBRL_SchenkenCust('6') {}
  // The holder with its prefix, ready to attach.
  static std::unique_ptr<TSchenken2021> Maak();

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
};

// Codes of the message.
std::string ZonderPerAdres(std::string_view tekst);
std::string RelatieCode(std::string_view tekst);
std::string RechtsvormCode(std::string_view tekst);
std::string RenteSoortCode(std::string_view antwoord);

// The parameters of the gift-tax message of the open return.
xbrl::TXParams SchenkenParams();

// Builds the message of the open return into tekst (trimmed, lines joined by CR LF);
// the builder's messages are appended to meldingen. False when the build failed, the
// message is empty or an error was listed (a value that breaks its type): such a
// message is not to be handed over. Exceptions of the writer pass through.
bool BouwSchenkenBericht(std::string& tekst, std::vector<std::string>& meldingen);

}  // namespace vyn::filing
