#include "tools/print/print_engine.h"

#include <algorithm>
#include <cstdio>

#include "tools/print/print_job.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

bool IsOpener(char c) {
  switch (c) {
    case '\x01': case '\x06': case '\x10': case '\x12': case '\x14': case '\x16': case '\x18': case '\x1D':
    case '\x1E': case '\x1F':
      return true;
    default:
      return false;
  }
}

bool IsSluiter(char c) {
  switch (c) {
    case '\x11': case '\x13': case '\x15': case '\x17': case '\x19': case '\x1C':
      return true;
    default:
      return false;
  }
}

int ZichtbareLengte(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), IsZichtbaar));
}

bool HeeftTekenBovenSpatie(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

const std::string kLinksVeldBegin{kLinks, kVeldBegin};


// Passes 1 and 2 of NormaliseerRegel: visible text outside fields becomes left fields.
std::string VeldenRondTekst(std::string s) {
  const bool hadBegin = s.find(kVeldBegin) != std::string::npos;
  if (!hadBegin) s.insert(0, kLinksVeldBegin);
  const std::size_t laatsteEinde = s.rfind(kVeldEinde);
  if (laatsteEinde == std::string::npos) {
    s += kVeldEinde;
  } else {
    std::size_t i = laatsteEinde + 1;
    while (i < s.size() && !IsZichtbaar(s[i])) ++i;
    if (i < s.size()) {
      s.insert(i, kLinksVeldBegin);
      s += kVeldEinde;
    }
  }
  if (hadBegin) {
    const std::size_t eerste = s.find(kVeldBegin);
    std::size_t i = eerste;
    while (i > 0 && !IsZichtbaar(s[i - 1])) --i;
    if (i > 0) {
      s.insert(i, 1, kVeldEinde);
      s.insert(0, kLinksVeldBegin);
    }
  }
  // Between fields, from the end to the start.
  std::size_t pos = s.size();
  while (pos > 0) {
    const std::size_t begin = s.rfind(kVeldBegin, pos - 1);
    if (begin == std::string::npos || begin == 0) break;
    // The nearest field border before this field start.
    std::size_t j = begin;
    while (j > 0 && s[j - 1] != kVeldEinde && s[j - 1] != kVeldBegin) --j;
    if (j > 0 && s[j - 1] == kVeldEinde) {
      std::size_t eersteZ = std::string::npos, laatsteZ = std::string::npos;
      for (std::size_t k = j; k < begin; ++k) {
        if (IsZichtbaar(s[k])) {
          if (eersteZ == std::string::npos) eersteZ = k;
          laatsteZ = k;
        }
      }
      if (eersteZ != std::string::npos) {
        s.insert(laatsteZ + 1, 1, kVeldEinde);
        s.insert(eersteZ, kLinksVeldBegin);
      }
    }
    pos = j;
  }
  return s;
}

}  // namespace

// --- NormaliseerRegel ---

std::string NormaliseerRegel(const std::string& regel) {
  std::string s = VeldenRondTekst(regel);
  // Field breaks.
  std::string r;
  r.reserve(s.size() + 8);
  for (char c : s) {
    if (c == '_') {
      r += ' ';
      r += kVeldEinde;
      r += kLinksVeldBegin;
    } else {
      r += c;
    }
  }
  // Style bytes to the field borders, from the last field to the first.
  std::size_t zoek = r.size();
  while (zoek > 0) {
    const std::size_t begin = r.rfind(kVeldBegin, zoek - 1);
    if (begin == std::string::npos) break;
    std::size_t einde = r.find(kVeldEinde, begin + 1);
    const std::size_t binnenEinde = einde == std::string::npos ? r.size() : einde;
    std::string openers, sluiters;
    for (std::size_t k = begin + 1; k < binnenEinde; ++k) {
      if (IsOpener(r[k])) openers += r[k];
      if (IsSluiter(r[k])) sluiters += r[k];
    }
    if (!sluiters.empty()) {
      if (einde == std::string::npos) {
        r += sluiters;
      } else {
        r.insert(einde + 1, sluiters);
      }
    }
    if (!openers.empty()) r.insert(begin, openers);
    zoek = begin;
  }
  return r;
}

// --- Field builders ---

std::string LinksVeld(const std::string& tekst, int breedte) {
  const std::string vul = Spaties(std::max(0, breedte - ZichtbareLengte(tekst)));
  if (tekst.find(kVeldBegin) != std::string::npos) return tekst + vul;
  return kLinksVeldBegin + tekst + vul + kVeldEinde;
}

std::string RechtsVeld(const std::string& tekst, int breedte) {
  const std::string vul = Spaties(std::max(0, breedte - ZichtbareLengte(tekst)));
  if (tekst.find(kVeldBegin) != std::string::npos) return vul + tekst;
  return std::string{kRechts, kVeldBegin} + vul + tekst + kVeldEinde;
}

std::string RechtsVeldAfgekapt(const std::string& tekst, int breedte) {
  std::string t = tekst.substr(0, static_cast<std::size_t>(std::max(0, breedte)));
  return std::string{kRechts, kVeldBegin} + RechtsUitlijnen(t, breedte) + kVeldEinde;
}

std::string TAfdrukTaak::LabelWaardeTekst(const std::string& label, const std::string& waarde, int kolom) const {
  // Shading and other control bytes take no column: only what shows is measured.
  const int zichtbaar = ZichtbareLengte(waarde);
  const int w = std::max(zichtbaar, BedragLengte);
  return LinksVeld(label, kolom - 1 - (w - BedragLengte)) + std::string{kRechts, kVeldBegin} +
         Spaties(w - zichtbaar) + waarde + kVeldEinde;
}

std::string TAfdrukTaak::BedragVeld(int breedte, Int64 bedrag) const {
  const std::string tekst = Int64MetPunten(breedte, bedrag);
  if (!ValutaTekenTonen || tekst.size() < 2 || tekst[0] != ' ' || tekst[1] != ' ')
    return std::string{kRechts, kVeldBegin} + tekst + kVeldEinde;
  return std::string{kLinks, kVeldBegin, ValutaTeken, kVeldEinde, kRechts, kVeldBegin} + tekst.substr(1) + kVeldEinde;
}

std::string TAfdrukTaak::BedragKolomVeld(Int64 bedrag) const {
  if (bedrag == 0 && NulBlanco) return std::string{kRechts, kVeldBegin} + Spaties(BedragLengte) + kVeldEinde;
  return BedragVeld(BedragLengte, bedrag);
}

std::string GearceerdTekst(const std::string& tekst) { return kArceringAan + tekst + kArceringUit; }

std::string TAfdrukTaak::GearceerdBedragVeld(Int64 bedrag) const { return GearceerdTekst(BedragKolomVeld(bedrag)); }

std::string GearceerdLinksVeld(const std::string& tekst, int breedte) {
  return GearceerdTekst(LinksVeld(tekst, breedte));
}

std::string GearceerdLabel(const std::string& label, int kolom) {
  // The label is cut, not the field, so that the field stays closed.
  return GearceerdTekst(LinksVeld(label.substr(0, 70), kolom));
}

std::string TAfdrukTaak::JaNeeVeld(bool vlag) const { return GearceerdTekst(LinksVeld(vlag ? JaTekst : NeeTekst, BedragLengte)); }

std::string TAfdrukTaak::JaOfLeegVeld(bool vlag) const {
  if (vlag) return JaNeeVeld(true);
  return GearceerdTekst(LinksVeld("", BedragLengte));
}

std::string RekenStreepTekst(char bewerking, int breedte) {
  return kLinksVeldBegin + bewerking + ' ' + kVeldEinde + StreepVeld('-', breedte - 2);
}

std::string StreepVeld(char teken, int breedte) {
  return std::string{kVulVeld, kVeldBegin} + std::string(static_cast<std::size_t>(std::max(0, breedte)), teken) +
         kVeldEinde;
}

std::string TAfdrukTaak::StreepRegelTekst() const { return StreepVeld(StreepTeken, RegelLengte); }

std::string KopRegelTekst(const std::string& tekst, int niveau) {
  char font;
  switch (niveau) {
    case 1: font = kKop1Font; break;
    case 2: font = kKop2Font; break;
    case 3: font = kSubKopFont; break;
    case 4: font = kPaginaKopFont; break;
    case 5: font = kNadrukFont; break;
    default: font = kStandaardFont; break;
  }
  return std::string{font, kLinks, kVeldBegin} + tekst + kVeldEinde + kStandaardFont;
}

void VulPaginaNummer(std::string& tekst, int pagina) {
  const std::size_t p = tekst.find("###");
  if (p == std::string::npos) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", pagina);
  tekst.replace(p, 3, std::string(buf).substr(0, 3));
}

// --- Buffer ---

void TAfdrukTaak::VerstuurRegel(const std::string& regel) {
  if (AfdrukAfgebroken) return;
  StuurNaarOutput(regel);
}

void TAfdrukTaak::VoegToe(std::string regel) {
  if (RegelTeller >= HeapGrootte) LeegBuffer();
  HeapArray[static_cast<std::size_t>(RegelTeller++)] = std::move(regel);
}

// Writes the first n pending lines.
void TAfdrukTaak::SchrijfRegels(int n) {
  if (AfdrukAfgebroken) return;
  if (n > 0) PaginaHeeftInhoud = true;
  for (int i = 0; i < n && i < RegelTeller; ++i) VerstuurRegel(HeapArray[static_cast<std::size_t>(i)]);
  RegelsOpPagina += n;
  if (!ZonderOpmaak) RegelsOpPagina -= KleineWitregels * 2 / 3;
  KleineWitregels = 0;
}

// Drops the first n pending lines.
void TAfdrukTaak::VerwijderRegels(int n) {
  n = std::clamp(n, 0, RegelTeller);
  if (n == 0) return;
  std::move(HeapArray.begin() + n, HeapArray.begin() + RegelTeller, HeapArray.begin());
  for (int i = RegelTeller - n; i < RegelTeller; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  RegelTeller -= n;
}

bool TAfdrukTaak::NogNietLeeg() const {
  for (int i = 0; i < RegelTeller; ++i)
    if (!HeapArray[static_cast<std::size_t>(i)].empty()) return true;
  return false;
}

// --- Headings ---

void TAfdrukTaak::WisKoppen() {
  for (auto& k : KopArray) k.clear();
  KopTeller = 0;
  PaginaNummer = 0;
  KopOpEerstePagina = true;
  PaginaBovenaan = true;
}

void TAfdrukTaak::VoegKopToe(const std::string& tekst) {
  if (KopTeller >= KopGrootte) throw EVynFouten("VoegKopToe: meer dan 7 koppen");
  KopArray[static_cast<std::size_t>(KopTeller++)] = MargeTekst + NormaliseerRegel(tekst);
}

// --- Lines ---

void TAfdrukTaak::PrintRegel(const std::string& tekst) {
  if (tekst.empty()) {
    VoegToe(std::string());
  } else {
    VoegToe(MargeTekst + NormaliseerRegel(tekst));
  }
}

void TAfdrukTaak::PrintWitregel() { VoegToe(std::string()); }

void TAfdrukTaak::PrintKleineWitregel() {
  if (ZonderOpmaak) return;
  VoegToe(KleineWitregelTekst);
  ++KleineWitregels;
}

void TAfdrukTaak::PrintRegelAls(const std::string& tekst, bool voorwaarde) {
  if (voorwaarde) PrintRegel(tekst);
}

void TAfdrukTaak::PrintIngesprongen(int inspringing, const std::string& tekst) {
  PrintRegel(Spaties(inspringing - 1) + NormaliseerRegel(tekst));
}

void TAfdrukTaak::PrintLabelTekst(const std::string& label, const std::string& tekst, int kolom) {
  std::string l = label;
  if (static_cast<int>(l.size()) < kolom - 1) l += Spaties(kolom - 1 - static_cast<int>(l.size()));
  PrintRegel(l + tekst);
}

void TAfdrukTaak::PrintLabelVeld(const std::string& label, const std::string& waarde, int kolom) {
  PrintRegel(LabelWaardeTekst(label, waarde, kolom));
}

void TAfdrukTaak::PrintBedrag(const std::string& label, int kolom, Int64 bedrag) {
  PrintRegel(LinksVeld(label, kolom - 1) + BedragKolomVeld(bedrag));
}

void TAfdrukTaak::PrintBedragAlsNietNul(const std::string& label, int kolom, Int64 bedrag) {
  if (bedrag != 0) PrintBedrag(label, kolom, bedrag);
}

void TAfdrukTaak::PrintBedragOfNihil(const std::string& label, int kolom, Int64 bedrag) {
  if (bedrag != 0) {
    PrintBedrag(label, kolom, bedrag);
  } else {
    PrintRegel(LinksVeld(label, kolom - 1) + RechtsVeld(NihilTekst, BedragLengte));
  }
}

void TAfdrukTaak::PrintGearceerdBedrag(const std::string& label, int kolom, Int64 bedrag) {
  PrintRegel(LinksVeld(label, kolom - 1) + GearceerdBedragVeld(bedrag));
}

void TAfdrukTaak::PrintTweeBedragen(const std::string& label, int kolom, Int64 bedrag1, Int64 bedrag2) {
  PrintRegel(LinksVeld(label, kolom - 1) + BedragKolomVeld(bedrag1) + " " + BedragKolomVeld(bedrag2));
}

void TAfdrukTaak::PrintTweeBedragenAlsNietNul(const std::string& label, int kolom, Int64 bedrag1, Int64 bedrag2) {
  if (bedrag1 != 0 || bedrag2 != 0) PrintTweeBedragen(label, kolom, bedrag1, bedrag2);
}

void TAfdrukTaak::PrintRekenStreep(int inspringing, char bewerking) {
  PrintRegel(Spaties(inspringing - 1) + RekenStreepTekst(bewerking, BedragLengte));
}

void TAfdrukTaak::PrintMaalStreep(int inspringing) { PrintRekenStreep(inspringing, 'x'); }
void TAfdrukTaak::PrintPlusStreep(int inspringing) { PrintRekenStreep(inspringing, '+'); }
void TAfdrukTaak::PrintMinStreep(int inspringing) { PrintRekenStreep(inspringing, '-'); }

void TAfdrukTaak::PrintOnderGetalStreep(int inspringing) {
  PrintRegel(Spaties(inspringing - 1) + StreepVeld(OnderGetalTeken, BedragLengte));
}

void TAfdrukTaak::KopBlok(const std::string& tekst, int niveau) {
  PrintWitregel();
  if (!ZonderOpmaak) {
    if (tekst.empty()) {
      PrintWitregel();
      return;
    }
    PrintKleineWitregel();
    PrintKleineWitregel();
    PrintRegel(KopRegelTekst(tekst, niveau));
    PrintKleineWitregel();
    return;
  }
  if (tekst.empty()) {
    PrintWitregel();
  } else if (niveau == 1) {
    PrintRegel(LinksVeld(tekst, 0));
  } else {
    PrintRegel(std::string{kCursiefAan, kLinks, kVeldBegin} + tekst + kVeldEinde + kCursiefUit);
  }
  if (niveau == 1) {
    PrintRegel(StreepVeld('-', static_cast<int>(tekst.size())));
  } else {
    PrintRegel(StreepVeld(StreepTeken, RegelLengte));
  }
}

void TAfdrukTaak::PrintKop(const std::string& tekst) { KopBlok(tekst, 1); }
void TAfdrukTaak::PrintSectieKop(const std::string& tekst) { KopBlok(tekst, 2); }

// --- Reading a line ---

void DrukOpgemaakteRegel(const std::string& regel, IOpgemaakteRegelUitvoer& uitvoer) {
  uitvoer.BeginRegel(regel);
  if (regel == KleineWitregelTekst) {
    uitvoer.KleineWitregel();
    return;
  }
  int kolom = 1;
  TVeldUitlijning uitlijning = TVeldUitlijning::Links;
  bool gearceerd = false;
  std::size_t i = 0;
  while (i < regel.size()) {
    const char c = regel[i];
    switch (c) {
      case kLinks: uitlijning = TVeldUitlijning::Links; ++i; continue;
      case kMidden: uitlijning = TVeldUitlijning::Midden; ++i; continue;
      case kRechts: uitlijning = TVeldUitlijning::Rechts; ++i; continue;
      case kVulVeld: uitlijning = TVeldUitlijning::Vul; ++i; continue;
      case kArceringAan: gearceerd = true; ++i; continue;
      case kArceringUit: gearceerd = false; ++i; continue;
      default: break;
    }
    if (c == kVeldBegin) {
      std::string tekst;
      std::size_t j = i + 1;
      for (; j < regel.size() && regel[j] != kVeldEinde; ++j)
        if (IsZichtbaar(regel[j])) tekst += regel[j];
      const int eind = kolom + static_cast<int>(tekst.size()) - 1;
      uitvoer.Veld(tekst, regel, gearceerd, uitlijning, eind, kolom);
      kolom = eind + 1;
      i = j + 1;
      continue;
    }
    if (IsZichtbaar(c)) {
      ++kolom;
    } else if (c != kVeldEinde) {
      uitvoer.StuurCode(static_cast<unsigned char>(c));
    }
    ++i;
  }
  uitvoer.EindeRegel();
}

// --- Paging ---

int TAfdrukTaak::RuimteOpPagina() { return std::max(0, MaxopPagina() - RegelsOpPagina + KleineWitregels * 2 / 3); }

int TAfdrukTaak::BepaalAfbreekpunt() {
  const int r = RuimteOpPagina();
  if (r < 15 && PaginaHeeftInhoud) return 0;
  // Lines beyond the pending ones are not looked at: the break is at most the pending count.
  int k = std::min(r, RegelTeller);
  while (k > r / 2 + 1 && !HeapArray[static_cast<std::size_t>(k - 1)].empty()) --k;
  int resultaat;
  if (k >= 1 && HeapArray[static_cast<std::size_t>(k - 1)].empty()) {
    resultaat = k - 1;
  } else {
    resultaat = RuimteOpPagina();
  }
  // On an empty page at least one line goes out, so a flush always ends.
  if (resultaat <= 0 && !PaginaHeeftInhoud) resultaat = std::max(1, MaxopPagina() - KopTeller);
  return std::clamp(resultaat, 0, RegelTeller);
}

bool TAfdrukTaak::PastNiet() {
  RegelTeller = std::min(RegelTeller, HeapGrootte);
  const int ruimte = RuimteOpPagina();
  if (RegelTeller <= ruimte) return false;
  for (int i = ruimte; i < RegelTeller; ++i)
    if (HeeftTekenBovenSpatie(HeapArray[static_cast<std::size_t>(i)])) return true;
  for (int i = ruimte; i < RegelTeller; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  RegelTeller = ruimte;
  return false;
}

int TAfdrukTaak::BovenRegelsOpPagina() {
  // The page keeps room for its headings and at least one line of text.
  const int ruimte = Outputopen ? MaxopPagina() - KopTeller - 1 : RegelsPerPagina;
  return std::clamp(BovenRegels, 0, std::max(0, ruimte));
}

void TAfdrukTaak::PrintKoppen() {
  if (AfdrukAfgebroken || !PaginaBovenaan) return;
  PaginaBovenaan = false;
  const int boven = BovenRegelsOpPagina();
  if (UitvoerSoort == SoortRtf) {
    RegelsOpPagina = boven + KopTeller;
    return;
  }
  ++PaginaNummer;
  ++PaginasGeprint;
  for (int i = 0; i < boven; ++i) VerstuurRegel(std::string());
  RegelsOpPagina = boven;
  if (PaginaNummer == 1 && !KopOpEerstePagina) return;
  for (int i = 0; i < KopTeller; ++i) {
    std::string kop = KopArray[static_cast<std::size_t>(i)];
    VulPaginaNummer(kop, PaginaNummer);
    if (i == 0) kop.insert(0, 1, kPaginaKopFont);
    if (i == KopTeller - 1) kop += kStandaardFont;
    VerstuurRegel(kop);
    ++RegelsOpPagina;
  }
}

void TAfdrukTaak::PaginaEinde() {
  if (!AfdrukAfgebroken) {
    switch (UitvoerSoort) {
      case SoortTekstbestand:
      case SoortEditorTekst:
        while (RegelsOpPagina < RegelsPerPagina && !AfdrukAfgebroken) {
          VerstuurRegel(std::string());
          ++RegelsOpPagina;
        }
        if (UitvoerSoort == SoortTekstbestand) VerstuurRegel(std::string(1, kPaginaInvoer));
        break;
      default:
        if (auto route = Route()) route->NieuwePagina(*this);
        break;
    }
  }
  RegelsOpPagina = 0;
  KleineWitregels = 0;
  PaginaHeeftInhoud = false;
  PaginaBovenaan = true;
}

void TAfdrukTaak::LeegBuffer() {
  if (AfdrukAfgebroken) {
    WisRegels();
    return;
  }
  if (PaginaBovenaan) {
    if (NogNietLeeg()) {
      PrintKoppen();
    } else {
      WisRegels();
    }
  }
  while (RegelTeller > 0 && MaxopPagina() < RegelTeller + KopTeller) {
    const int k = BepaalAfbreekpunt();
    SchrijfRegels(k);
    VerwijderRegels(k);
    PaginaEinde();
    if (!NogNietLeeg()) {
      WisRegels();
      break;
    }
    PrintKoppen();
  }
  if (PastNiet() && PaginaHeeftInhoud) {
    PaginaEinde();
    if (NogNietLeeg()) {
      PrintKoppen();
    } else {
      WisRegels();
    }
  }
  SchrijfRegels(RegelTeller);
  WisRegels();
}

void TAfdrukTaak::LeegBufferEnPagina() {
  LeegBuffer();
  if (PaginaHeeftInhoud) PaginaEinde();
}

void TAfdrukTaak::WisRegels() {
  for (int i = 0; i < RegelTeller; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  RegelTeller = 0;
  KleineWitregels = 0;
}

// --- Job ---

bool TAfdrukTaak::BeginAfdruk() {
  if (AfdrukBezig) return false;
  if (!OpenOutput()) return false;
  if (UitvoerSoort == SoortRtf) {
    try {
      Rtf.BeginDocument(&rtfRegels_);
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout in BeginAfdruk:\r\n") + e.what());
      TekstBestand.Verwerp();
      SluitOutput();
      return false;
    }
  }
  WisRegels();
  PaginaNummer = 0;
  PaginasGeprint = 0;
  PaginaBovenaan = true;
  PaginaHeeftInhoud = false;
  RegelsOpPagina = 0;
  KleineWitregels = 0;
  AfdrukBezig = true;
  return true;
}

void TAfdrukTaak::SluitAfdruk() {
  struct Afsluiter {
    TAfdrukTaak& taak;
    ~Afsluiter() {
      taak.SluitOutput();
      taak.AfdrukBezig = false;
    }
  } afsluiter{*this};
  if (UitvoerSoort == SoortRtf && !AfdrukAfgebroken) {
    try {
      Rtf.SchrijfKoptekst(KopArray, KopTeller, KopOpEerstePagina, BovenRegelsOpPagina());
      Rtf.EindDocument();
    } catch (const std::exception& e) {
      // The file is not put in place; the job ends as a failed one.
      AfbrekenAfdruk();
      ToonFout(std::string("Fout in SluitAfdruk:\r\n") + e.what());
    }
  }
}

void TAfdrukTaak::DrukAf(const std::function<void()>& generator) {
  try {
    if (!BeginAfdruk()) return;
    try {
      generator();
    } catch (...) {
      SluitAfdruk();
      throw;
    }
    SluitAfdruk();
  } catch (const EPrinter& e) {
    if (auto route = Route()) route->Afbreken(*this);
    ToonMelding(e.what(), TMsgDlgType::mtError, mbOK, e.HelpContext);
    AfdrukBezig = false;
    throw;
  }
}

namespace {

// A font of the user's settings, in the typeface they chose.
TAfdrukFont Font(int grootte, int vet, int cursief, int onderstreept) {
  return TAfdrukFont{AfdrukInstellingen.HetFont, grootte, vet != 0, cursief != 0, onderstreept != 0};
}

}  // namespace

void WinPrinterCalc(TAfdrukTaak& taak) {
  try {
    TAfdrukInstellingen& a = AfdrukInstellingen;
    if (a.HetFont.empty()) {
      if (const TUitkomst gelezen = WinPrinterLees(); !gelezen)
        ToonMelding(gelezen.Reden(), TMsgDlgType::mtError, mbOK);
    }
    switch (a.ValSymAfdruk) {
      case 0:
        taak.ValutaTekenTonen = false;
        taak.ValutaTabel.fill(' ');
        break;
      case 1:
        taak.ValutaTekenTonen = true;
        taak.ValutaTabel = {'E', 'f', '$', 'L', 'Y', 'o'};
        break;
      case 2:
        taak.ValutaTekenTonen = true;
        taak.ValutaTabel = {'\x80', '\x83', '$', '\xA3', '\xA5', '\xA4'};
        break;
      default:
        break;
    }
    taak.ValutaTeken = taak.ValutaTabel[0];
    taak.MargeTekst = Spaties(std::clamp(a.LinkerM, 0, 15));
    taak.BovenRegels = taak.MargesUitInstellingen ? std::clamp(a.BovenM, 0, 10) : 2;
    taak.OnderRegels = taak.MargesUitInstellingen ? std::clamp(a.OnderM, 0, 10) : 0;
    taak.Wysiwyg = a.Wysiwyg == 1;
    taak.Rtf.ZetInstellingen(a);
    taak.NulBlanco = a.NulAfdruk == 0;
    taak.NihilTekst = a.Nihilprint != 0 ? "NIHIL" : "0";
    if (taak.ZonderOpmaak) {
      // The text-file outputs: a fixed font and plain rules.
      taak.OnderGetalTeken = '=';
      taak.StreepTeken = '=';
      taak.OnderGetalLijn = 1;
      taak.RasterGrijs = 255;
      taak.MargeTekst = Spaties(9);
      const TAfdrukFont vast{"Courier New", 10, false, false, false};
      taak.StandaardFont = taak.NadrukFont = taak.Kop1Font = taak.Kop2Font = taak.SubKopFont = taak.PaginaKopFont = vast;
      return;
    }
    taak.OnderGetalTeken = '~';
    switch (a.RasterZ) {
      case 0: taak.RasterGrijs = 255; break;
      case 1: taak.RasterGrijs = 240; break;
      case 2: taak.RasterGrijs = 224; break;
      case 3: taak.RasterGrijs = 192; break;
      default: break;
    }
    switch (a.LijnSoort) {
      case -1:
      case 0: taak.StreepTeken = ' '; break;
      case 1: taak.StreepTeken = '-'; break;
      case 2: taak.StreepTeken = '='; break;
      default: break;
    }
    taak.OnderGetalLijn = a.LijnOnderGetal;
    taak.StandaardFont = Font(a.StandaardGr, 0, 0, 0);
    taak.NadrukFont = Font(a.SubKopGr + 2, 1, 0, 0);
    taak.Kop1Font = Font(a.Kop1Gr, a.Kop1Vet, a.Kop1Cursief, a.Kop1Onderstreept);
    taak.Kop2Font = Font(a.Kop2Gr, a.Kop2Vet, a.Kop2Cursief, a.Kop2Onderstreept);
    taak.SubKopFont = Font(a.SubKopGr, a.SubKopVet, a.SubKopCursief, a.SubKopOnderstreept);
    taak.PaginaKopFont = Font(a.PaginaKopGr, a.PaginaKopVet, a.PaginaKopCursief, a.PaginaKopOnderstreept);
  } catch (const std::exception& e) {
    ToonMelding(std::string("Fout in WinPrinterCalc\n\r") + e.what(), TMsgDlgType::mtError, mbOK);
  }
}

}  // namespace vyn
