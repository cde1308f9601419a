#include "app/filing/gift_writer.h"

#include "app/filing/gift_taxonomy.h"
#include "app/return/return_data.h"
#include "app/return/return_helpers.h"
#include "app/return/valuation.h"
#include "tools/settings/settings.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn::filing {

namespace {

std::string T(int k) { return AangifteTeksten.Tekst(k); }
std::string A(int k) { return AangifteAntwoorden.Antwoord(k); }
int32_t B(int n) { return AangifteBedragen.Bedrag(n); }
int32_t Bod(int n) { return BedrijfsopvolgingData.Bedrag(n); }
int32_t Bow(int n) { return BedrijfsopvolgingWerk.Bedrag(n); }
std::string G(int g, int r) { return VermogensGroepen.Regel(g, r); }
std::string R(int k) { return AangifteRegels.Regel(k); }
bool Gevuld(const std::string& s) { return !Trim(s).empty(); }

}  // namespace

void TXBRL_SchenkenCust::DefineTaxData() {
  if (cube_ != '6')
    throw EVynFouten(std::string("TXBRL_SchenkenCust.DefineTaxData: Cube is onbekend =[") + cube_ + "].");
  taxData_ = std::make_unique<TSchenken_Custom>();
}

void TSchenken2021::Create() {
  TXBRL_SchenkenCust::Create();
  taxData_->Prefix = "sOntvanger";
}

std::unique_ptr<TSchenken2021> TSchenken2021::Maak() { return TXBRL_Custom::Maak<TSchenken2021>(); }

bool TSchenken2021::jaNee(const std::string& antwoord, uint16_t id) {
  return WriteJN(BoolToJN(antwoord == "j"), true, id, false);
}

bool TSchenken2021::SchrijfAangifte(uint16_t groep) {
  if (!Push(groep)) return false;
  if (!(WriteString("QVN40917", true, 15035, false) && WriteString("Brevito Schenkaangifte 2021", true, 15033, false) &&
        WriteString(HaalBestandsVersie(""), true, 15034, false)))
    return false;

  bool ok;
  if (Gevuld(T(23))) {
    ok = WriteString(T(63), true, 15025, false) && WriteString(T(64), true, 15027, false) &&
         WriteString(T(65), true, 15028, false) && WriteDate(T(23), true, 15024);
  } else {
    ok = WriteString(T(65), true, 15026, false);
  }
  if (!ok || !WriteString(T(1), EmailOk(T(1)), 15004, false) || !WriteString(T(59), true, 15009, false)) return false;

  if (A(1) != "j") {
    ok = IsNederlandCode(T(5)) ? SchrijfAdresNL(ZonderPerAdres(T(54)), T(55), T(56), T(57), T(58), 15036)
                               : SchrijfAdresBuitenland(T(54), T(55), T(56), T(57), T(58), T(5), 15036);
    if (!ok) return false;
    if (!Gevuld(T(116))) {
      ok = WriteString(T(50), true, 15001, false) && WriteString(T(51), true, 15002, false) &&
           WriteString(T(52), true, 15003, false);
    } else {
      ok = WriteString(T(116), true, 15006, false);
    }
    if (!ok) return false;
    const std::string n = HoudCijfers(T(53)).substr(0, 9);
    if (n.size() == 5) ok = WriteString("0" + n, true, 15007, false);
    if (n.size() == 6) ok = WriteString(n, true, 15008, false);
    if (n.size() == 9) ok = WriteString(n, true, 15005, false);
    if (!ok) return false;
  }

  ok = WriteDate(T(3), true, 15017);
  if (ok && Gevuld(T(3))) {
    ok = WriteString(T(71), true, 15019, false) && WriteString(T(72), true, 15021, false) &&
         WriteString(T(73), true, 15022, false);
  } else if (ok) {
    ok = WriteString(T(73), true, 15020, false);
  }
  if (!ok || !WriteString(FiNummerNormaal(T(2)), true, 15018, false)) return false;

  const struct {
    int soort;
    bool aanwezig;
  } schenkingen[] = {
      {0, B(40) != 0},
      {1, B(288) != 0 || B(284) != 0 || VermogensGroepen.Waarde(1) != 0},
      {2, VermogensGroepen.Waarde(2) != 0},
      {12, VermogensGroepen.Waarde(5) != 0},
      {3, A(17) == "j" || A(20) == "j" || Bod(0) > 0},
      {6, B(312) != 0},
      {7, B(296) != 0},
      {8, B(292) != 0},
      {9, B(388) != 0},
      {4, B(392) != 0},
      {10, VermogensGroepen.Waarde(3) != 0},
  };
  for (const auto& s : schenkingen)
    if (s.aanwezig && !SchrijfSchenking(s.soort, 15039)) return false;

  const struct {
    uint16_t id;
    int antwoord;
  } bijzonder[] = {{15023, 23}, {15029, 24}, {15032, 25}, {15031, 26}};
  for (const auto& b : bijzonder)
    if (!WriteJN("j", A(b.antwoord) == "j", b.id, false)) return false;

  if (Gevuld(T(115))) {
    ok = WriteString(T(115), true, 15012, false);
  } else {
    ok = WriteString(T(110), true, 15011, false) && WriteString(T(111), true, 15014, false) &&
         WriteString(T(112), true, 15015, false);
  }
  if (!ok) return false;
  const std::string nummer = T(99);
  if (nummer.size() == 5) ok = WriteString("0" + nummer, true, 15013, false);
  if (nummer.size() == 6) ok = WriteString(nummer, true, 15016, false);
  if (nummer.size() == 9) ok = WriteString(nummer, true, 15010, false);
  return ok && WriteDate(Vandaag(), true, 15030) && Pull(groep);
}

bool TSchenken2021::SchrijfSchenking(int soort, uint16_t tuple) {
  if (!Push(tuple) || !WriteString(RelatieCode(T(30)), true, 15130, false)) return false;
  // The trust's facts belong to every gift; a failed write stops the message like any other.
  if (Gevuld(G(4, 9)) && !SchrijfAPV()) return false;
  return WriteDate(T(4), true, 15135) && WriteJN(A(4), true, 15134, true) && jaNee(A(13) == "s" ? "j" : "n", 15133) &&
         jaNee(OntvangerIsOverig() && A(3) == "j" ? "j" : "n", 15131) && schrijfSoort(soort) &&
         schrijfVrijstelling(soort) && Pull(tuple);
}

bool TSchenken2021::SchrijfAPV() {
  return WriteString(G(4, 10), true, 15141, false) && WriteString(G(4, 9), true, 15132, false) &&
         WriteString(G(4, 7), true, 15136, false) && WriteString(G(4, 8), true, 15140, false);
}

bool TSchenken2021::schrijfSoort(int soort) {
  switch (soort) {
    case 0: return WriteAmount(true, 15169, B(40), false);
    case 1: return schrijfOnroerend();
    case 2:
    case 12: {
      const int groep = soort == 2 ? 2 : 5;
      return WriteAmount(true, 15167, VermogensGroepen.Waarde(groep), true) &&
             WriteString(EffectenSoortCode(G(groep, 6)), true, 15166, false);
    }
    case 3: return schrijfOnderneming();
    case 4:
      return WriteAmount(true, 15041, B(392), true) && WriteString(SoortZaakAfkorting(G(3, 10)), true, 15040, false);
    case 6: return schrijfPeriodiek();
    case 7: {
      const std::string rente = A(30);
      return WriteAmount(true, 15162, B(296), false) &&
             WriteDecimal(4, true, AangifteFactoren.Factor(10), 15143, true) &&
             WriteString(RenteSoortCode(rente), !rente.empty(), 15161, false) && WriteDate(T(121), true, 15163) &&
             WriteDate(T(122), true, 15158);
    }
    case 8: return WriteAmount(true, 15159, B(292), false);
    case 9:
      return WriteAmount(true, 15160, B(388), false) && WriteAmount(true, 15164, B(456), false) &&
             WriteString(T(120), true, 15168, false);
    case 10:
      return WriteString(G(3, 1).substr(0, 50), true, 15165, false) &&
             WriteAmount(true, 15170, VermogensGroepen.Waarde(3), true);
    default: return true;
  }
}

bool TSchenken2021::schrijfOnroerend() {
  if (!(WriteJN(BoolToJN(A(21) == "w"), true, 15151, false) && WriteAmount(true, 15155, B(288), false) &&
        WriteAmount(true, 15150, B(284), false)))
    return false;
  const int32_t teller = B(68), noemer = B(72);
  bool ok;
  if (teller != 0 && noemer != 0)
    ok = WriteAmount(true, 15060, teller, false) && WriteAmount(true, 15153, noemer, false);
  else if (teller == 0 && noemer == 0)
    ok = WriteAmount(true, 15060, 1, false) && WriteAmount(true, 15153, 1, false);
  else
    ok = WriteAmount(true, 15060, 0, true) && WriteAmount(true, 15153, 1, false);
  if (!ok || !WriteAmount(true, 15146, B(316), false) || !WriteAmount(true, 15157, B(320), false)) return false;

  if (A(6) == "j" && !(WriteAmount(true, 15056, B(360), false) && WriteDate(T(141), Gevuld(T(141)), 15156)))
    return false;
  if (A(5) == "j") {
    const int32_t huur = B(364);
    ok = WriteAmount(true, 15061, huur == -1 ? 1 : huur, false) && WriteAmount(true, 15149, B(400), huur > 0) &&
         WriteAmount(true, 15145, B(404), huur > 0);
    if (ok && huur > 0)
      ok = WriteJN("j", true, 15148, false) && jaNee(A(35), 15147);
    else if (ok)
      ok = WriteJN("n", true, 15148, false);
    if (!ok || !WriteJN(BoolToJN(A(34) == "j"), !A(34).empty(), 15059, false)) return false;
  }
  if (A(8) == "j" && !WriteAmount(true, 15154, B(60), false)) return false;

  const std::string land = NaarHoofdletters(G(1, 8));
  if (IsNederlandCode(land)) {
    ok = SchrijfAdresNL(G(1, 1), G(1, 2), G(1, 3), G(1, 4), G(1, 5), 15152) &&
         WriteString(G(1, 7), true, 15144, false);
  } else {
    ok = SchrijfAdresBuitenland(G(1, 1), G(1, 2), G(1, 3), G(1, 4), G(1, 5), land, 15152);
  }
  if (!ok) return false;

  if (B(444) != 0) {
    ok = WriteString(T(117), true, 15103, false) && WriteAmount(true, 15051, B(420), true) &&
         WriteAmount(true, 15050, B(424), true) && WriteAmount(true, 15069, B(428), true) &&
         WriteAmount(true, 15109, B(432), true) && jaNee(A(28), 15106) && jaNee(A(29), 15104) &&
         WriteJN(BoolToJN(Gevuld(T(118))), true, 15107, false);
    if (!ok) return false;
    if (Gevuld(T(118))) return WriteString(T(118), true, 15108, false);
    if (Gevuld(T(119))) return WriteDate(T(119), true, 15105);
  }
  return true;
}

bool TSchenken2021::schrijfOnderneming() {
  const bool doorschuif = A(31) == "j";
  if (!(WriteString(RechtsvormCode(T(62)), true, 15067, false) && WriteString(T(60), true, 15063, false) &&
        WriteString(FiNummerNormaal(T(61)), true, 15058, false) && WriteAmount(true, 15057, Bod(0), true) &&
        WriteAmount(true, 15066, Bod(4), false) && WriteJN(A(31), !A(31).empty(), 15068, false) &&
        WriteAmount(true, 15062, Bod(24), doorschuif)))
    return false;
  if (!BorRentedragend) return true;
  return jaNee(A(32), 15070) && jaNee(A(33), 15091) && WriteAmount(true, 15114, Bow(76), true) &&
         WriteAmount(true, 15095, Bow(80), false) && WriteAmount(true, 15099, Bod(8), true) &&
         WriteAmount(true, 15094, Bod(132), false) && WriteAmount(true, 15102, Bow(60), false) &&
         WriteAmount(true, 15093, Bow(64), false) && WriteAmount(true, 15111, Bow(4), false) &&
         WriteAmount(true, 15100, Bod(68), false) && WriteAmount(true, 15101, Bod(72), false) &&
         WriteAmount(true, 15092, Bod(164), false) && WriteAmount(true, 15112, Bod(44), false) &&
         WriteAmount(true, 15113, Bow(28), doorschuif) && jaNee(A(19), 15110) &&
         WriteAmount(true, 15115, Bod(152), false) && (Bod(32) == 0 || SchrijfOpstal(15071));
}

bool TSchenken2021::schrijfPeriodiek() {
  if (!(WriteAmount(true, 15055, B(308), true) && WriteDate(T(79), true, 15064) &&
        WriteDate(T(80), Gevuld(T(80)), 15046)))
    return false;
  auto persoon = [&](int bsn, int geboren) {
    return !Gevuld(T(bsn)) || (Push(15043) && WriteString(T(bsn), true, 15045, false) &&
                               WriteDate(T(geboren), true, 15044) && Pull(15043));
  };
  if (!persoon(100, 101) || !persoon(102, 103)) return false;
  if (Gevuld(T(100)) && Gevuld(T(102)) && !WriteJN(BoolToJN(A(9) == "j"), !A(9).empty(), 15047, false)) return false;
  return WriteJN(A(36), !A(36).empty(), 15065, false);
}

bool TSchenken2021::schrijfVrijstelling(int soort) {
  const std::string code = A(12);
  if (!(jaNee(BoolToJN(code == "f"), 15117) && jaNee(BoolToJN(code == "b"), 15120) &&
        jaNee(BoolToJN(code == "c"), 15124)))
    return false;
  if (code == "c") {
    if (A(15) == "j" && !SchrijfAkte(0)) return false;
    if (!(WriteAmount(true, 15122, B(408), true) && WriteAmount(true, 15119, B(268), true))) return false;
  }
  bool ok;
  if (code == "h" || code == "i" || code == "j")
    ok = WriteJN("j", true, 15129, false) && WriteAmount(true, 15139, B(408), true) &&
         WriteAmount(true, 15125, B(268), true);
  else
    ok = WriteJN("n", true, 15129, false);
  if (!ok) return false;
  const struct {
    uint16_t id;
    const char* code;
  } codes[] = {{15128, "l"}, {15126, "k"}, {15116, "o"}, {15118, "q"}, {15121, "m"}, {15123, "n"}};
  for (const auto& c : codes)
    if (!jaNee(BoolToJN(code == c.code), c.id)) return false;
  if (code == "r") {
    std::string tekst = (R(1) + R(2)).substr(0, 158);
    tekst = (tekst + R(3)).substr(0, 237);
    tekst += "Gevraagde vrijstelling: EUR " + SpatiesWeg(IntMetPunten(B(20), 9));
    if (!WriteString(tekst, true, 15127, false)) return false;
  }
  if (B(184) != 0 && !(WriteAmount(true, 15138, B(184), false) && WriteString(T(140), true, 15142, false)))
    return false;
  if (soort == 1 && !WriteAmount(true, 15137, B(228), false)) return false;
  if (Gevuld(T(29)) && Gevuld(T(28)))
    return WriteDate(T(29), true, 15048) && WriteString(FiNummerNormaal(T(28)), true, 15042, false);
  return true;
}

bool TSchenken2021::SchrijfAkte(uint16_t groep) {
  if (!(Push(groep) && WriteDate(T(45), true, 15049) && WriteString(T(46), true, 15052, false))) return false;
  if (T(90).size() < 5) AangifteTeksten.Tekst(90) = VulLinks(T(90), '0', 5);
  return WriteString("0" + T(90), true, 15053, false) && WriteString(T(82), true, 15098, false) &&
         WriteString(T(83), true, 15097, false) && WriteString(T(84), true, 15096, false) &&
         WriteString(T(89), true, 15054, false) && Pull(groep);
}

bool TSchenken2021::SchrijfAdresNL(const std::string& straat, const std::string& nummer, const std::string& toevoeging,
                                   const std::string& postcode, const std::string& plaats, uint16_t groep) {
  const std::string pc = NaarHoofdletters(postcode);
  const std::string pcTekst =
      PostcodeOk(pc) ? HoudTekens(pc, TekenBereik('0', '9') | TekenBereik('A', 'Z')).substr(0, 6) : std::string();
  return Push(groep) && Push(15084) && WriteString(TrimEnKap(straat, 24), true, 15085, false) &&
         WriteAmount(true, 15086, static_cast<long double>(TekstNaarInt64(nummer)), false) &&
         WriteString(TrimEnKap(toevoeging, 4), true, 15090, false) && WriteString(pcTekst, true, 15088, false) &&
         WriteString(TrimEnKap(plaats, 24), true, 15089, false) && Pull(15084) && Pull(groep);
}

bool TSchenken2021::SchrijfAdresBuitenland(const std::string& straat, const std::string& nummer,
                                           const std::string& toevoeging, const std::string& postcode,
                                           const std::string& plaats, const std::string& land, uint16_t groep) {
  return Push(groep) && Push(15078) && WriteString(TrimEnKap(straat, 24), true, 15081, false) &&
         WriteString(TrimEnKap(nummer + toevoeging, 9), true, 15080, false) &&
         WriteString(TrimEnKap(postcode, 9), true, 15082, false) &&
         WriteString(TrimEnKap(plaats, 24), true, 15083, false) && WriteString(land, true, 15079, false) &&
         Pull(15078) && Pull(groep);
}

bool TSchenken2021::SchrijfOpstal(uint16_t tuple) {
  if (!(Push(tuple) && WriteAmount(true, 15076, Bod(32), false) && WriteDate(T(139), true, 15074) &&
        WriteAmount(true, 15075, Bod(36), false) && WriteAmount(true, 15072, Bod(40), false)))
    return false;
  bool ok;
  if (IsNederlandCode(T(136))) {
    ok = true;
    if (Gevuld(T(132)) && PostcodeOk(NaarHoofdletters(T(134))))
      ok = SchrijfAdresNL(T(131), T(132), T(133), T(134), T(135), 15077);
    ok = ok && WriteString(T(138), true, 15073, false);
  } else {
    ok = SchrijfAdresBuitenland(T(131), T(132), T(133), T(134), T(135), T(136), 15077);
  }
  return ok && Pull(tuple);
}

std::string ZonderPerAdres(std::string_view tekst) {
  if (tekst.substr(0, 3) == "p/a") return SpatiesWeg(tekst.substr(3));
  return std::string(tekst);
}

std::string RelatieCode(std::string_view tekst) {
  const std::string t = NaarHoofdletters(tekst);
  const struct {
    const char* naam;
    const char* code;
  } codes[] = {{"PARTNER", "100"},   {"SAMENWONEND", "101"}, {"EX-PARTNER", "102"}, {"KIND", "110"},
               {"STIEFKIND", "111"}, {"PLEEGKIND", "122"},   {"KLEINKIND", "125"},  {"OVERIG", "199"}};
  for (const auto& c : codes)
    if (t == c.naam) return c.code;
  return "199";
}

std::string RechtsvormCode(std::string_view tekst) {
  const std::string t = NaarHoofdletters(SpatiesWeg(tekst));
  for (const char* c : {"BV", "NV", "CV", "VOF", "MAATSCHAP", "EENMANSZ", "OVERIG"})
    if (t == c) return NaarKleineLetters(t);
  return {};
}

std::string RenteSoortCode(std::string_view antwoord) {
  return !antwoord.empty() && (antwoord[0] == 's' || antwoord[0] == 'S') ? "SR" : "ER";
}

xbrl::TXParams SchenkenParams() {
  xbrl::TXParams p(20);
  p.Finum1 = FiNummerNormaal(T(22));
  p.HuidigBegin = p.VorigBegin = xbrl::MakeXBRLDate("01012021");
  p.HuidigEind = p.VorigEind = xbrl::MakeXBRLDate("31122021");
  p.DitJaar = p.VolgJaar = "2021";
  return p;
}

bool BouwSchenkenBericht(std::string& tekst, std::vector<std::string>& meldingen) {
  TSchenkenXBuilder builder;
  std::vector<std::string> regels;
  xbrl::TXParams params = SchenkenParams();
  auto geefMeldingen = [&] {
    for (const auto& m : builder.Meldingen) meldingen.push_back(m.Tekst);
  };
  try {
    bool ok = builder.Start(regels, params) && builder.AddHolder(TSchenken2021::Maak(), "", -1) && builder.Bouw();
    geefMeldingen();
    if (!ok) return false;
  } catch (...) {
    geefMeldingen();
    throw;
  }
  std::string t;
  for (size_t i = 0; i < regels.size(); ++i) t += (i ? "\r\n" : "") + regels[i];
  tekst = Trim(t);
  // A value that breaks its element's type makes a message the receiving side refuses.
  for (const auto& m : builder.Meldingen)
    if (m.Ernst == 0) return false;
  return !tekst.empty();
}

}  // namespace vyn::filing
