/*
 * Runs a print job. The caller adds lines and headings to TAfdrukTaak, which buffers up to
 * HeapGrootte lines, cuts them into pages with headings and margins, and sends each finished line
 * to the IUitvoerRoute of its output kind. Routes sit in a registry with one lazily filled slot
 * per kind byte, and the job keeps the route it opened with. DrukAf fixes the call order:
 * BeginAfdruk opens the output and resets the page state, the generator prints, and SluitAfdruk
 * closes. Failures are kept in the job's result through MeldFout, and a failed line write stops
 * all further output.
 */
#include "tools/print/print_job.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// There is one slot for each possible kind byte, so any uint8_t indexes it. UitvoerRoute fills
// empty slots on first use.
std::array<std::shared_ptr<IUitvoerRoute>, 256>& Routes() {
  static std::array<std::shared_ptr<IUitvoerRoute>, 256> routes;
  return routes;
}

TRouteMaker& ApparaatRouteMaker() {
  static TRouteMaker maker = nullptr;
  return maker;
}

bool BestaatBestand(const std::string& naam) {
  struct stat st {};
  // An empty name or a directory does not count as an existing file. The name is converted with
  // cp::naarUtf8 before the status call.
  return !naam.empty() && platform::Status(cp::naarUtf8(naam), st) == 0 && !S_ISDIR(st.st_mode);
}

// With metStijl (kind 6), the italic and bold on/off bytes survive; every other control byte goes.
// Trailing spaces are trimmed, so padded fields leave no blanks at the end of a line.
std::string AlleenZichtbaar(const std::string& regel, bool metStijl) {
  std::string r;
  for (char c : regel) {
    if (IsZichtbaar(c) || (metStijl && (c == kCursiefAan || c == kCursiefUit || c == kVetAan || c == kVetUit))) r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// Kind 0: there is no preview window in this program.
class TSchermRoute : public IUitvoerRoute {
 public:
  bool Open(TAfdrukTaak& taak) override {
    taak.MeldFout("SchermAf niet aanwezig!");
    return false;
  }
  void Sluit(TAfdrukTaak&) override {}
  void StuurRegel(TAfdrukTaak&, const std::string&) override {}
  void NieuwePagina(TAfdrukTaak&) override {}
};

// Kinds 3 and 6: the visible characters as lines of a text file.
class TTekstRoute : public IUitvoerRoute {
 public:
  explicit TTekstRoute(bool metStijl) : metStijl_(metStijl) {}
  // The layout is set before the file opens, and OpenOutput then uses this RegelsPerPagina of 60
  // for the page limit. If the user refuses to overwrite the file, Open returns false without
  // recording a failure.
  bool Open(TAfdrukTaak& taak) override {
    taak.ZonderOpmaak = true;
    taak.MargeTekst.clear();
    taak.RegelsPerPagina = 60;
    taak.OnderGetalTeken = '=';
    return taak.OpenTekstOutput("tekstbestand");
  }
  void Sluit(TAfdrukTaak& taak) override { SluitTekstBestand(taak); }
  void StuurRegel(TAfdrukTaak& taak, const std::string& regel) override {
    // The page-feed line is written as it is, because AlleenZichtbaar would drop its only byte.
    if (regel == std::string(1, kPaginaInvoer)) {
      taak.TekstBestand.SchrijfRegel(regel);
    } else {
      taak.TekstBestand.SchrijfRegel(AlleenZichtbaar(regel, metStijl_));
    }
  }
  void NieuwePagina(TAfdrukTaak&) override {}

  static void SluitTekstBestand(TAfdrukTaak& taak) {
    // An aborted job drops its file, so the target keeps its old contents; otherwise Sluit puts
    // the file in place. The RTF route shares this.
    if (taak.AfdrukAfgebroken) {
      taak.TekstBestand.Verwerp();
    } else {
      taak.TekstBestand.Sluit();
    }
  }

 private:
  bool metStijl_;
};

// Kind 4: the RTF file of the RTF writer.
class TRtfRoute : public IUitvoerRoute {
 public:
  bool Open(TAfdrukTaak& taak) override {
    taak.ZonderOpmaak = false;
    taak.OnderGetalTeken = '~';
    // InitUitvoerMaten needs Outputopen, which OpenOutput sets before calling Open. OpenOutput
    // then uses the RegelsPerPagina measured here for the page limit.
    if (!taak.OpenTekstOutput("editor bestand")) return false;
    taak.InitUitvoerMaten();
    return true;
  }
  void Sluit(TAfdrukTaak& taak) override { TTekstRoute::SluitTekstBestand(taak); }
  void StuurRegel(TAfdrukTaak& taak, const std::string& regel) override {
    TRtfRegelUitvoer uitvoer(taak.Rtf);
    DrukOpgemaakteRegel(regel, uitvoer);
  }
  void NieuwePagina(TAfdrukTaak& taak) override { taak.Rtf.NieuwePagina(); }
};

// Qt's event loop, when there is one, runs once after every line.
void LaatQtLopen() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Counts bytes above the space, including those from 128 up because of the unsigned cast. PastNiet
// uses this to tell printable overflow from lines that are blank or hold only control bytes.
bool HeeftTekenBovenSpatie(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

// A font of the user's settings, in the typeface they chose.
TAfdrukFont Font(int grootte, int vet, int cursief, int onderstreept) {
  return TAfdrukFont{AfdrukInstellingen.HetFont, grootte, vet != 0, cursief != 0, onderstreept != 0};
}

}  // namespace

// --- The routes of the jobs ---

std::shared_ptr<IUitvoerRoute> MaakSchermRoute() { return std::make_shared<TSchermRoute>(); }
std::shared_ptr<IUitvoerRoute> MaakTekstRoute(bool metStijl) { return std::make_shared<TTekstRoute>(metStijl); }
std::shared_ptr<IUitvoerRoute> MaakRtfRoute() { return std::make_shared<TRtfRoute>(); }

std::shared_ptr<IUitvoerRoute> ZetUitvoerRoute(std::uint8_t soort, std::shared_ptr<IUitvoerRoute> route) {
  // Returns the route it replaces so that a caller can put it back. Passing nullptr makes
  // UitvoerRoute build the default again.
  auto oud = Routes()[soort];
  Routes()[soort] = std::move(route);
  return oud;
}

void ZetApparaatRouteMaker(TRouteMaker maker) { ApparaatRouteMaker() = maker; }

std::shared_ptr<IUitvoerRoute> MaakStandaardRoute(std::uint8_t soort) {
  switch (soort) {
    case SoortScherm: return MaakSchermRoute();
    case SoortPrinter:
    // Without an installed device maker, the printer and PDF kinds have no route; unlisted kinds
    // have none either. OpenOutput then returns false with no failure recorded.
    case SoortPdf: return ApparaatRouteMaker() ? ApparaatRouteMaker()(soort) : nullptr;
    case SoortTekstbestand: return MaakTekstRoute(false);
    case SoortEditorTekst: return MaakTekstRoute(true);
    case SoortRtf: return MaakRtfRoute();
    default: return nullptr;
  }
}

std::shared_ptr<IUitvoerRoute> UitvoerRoute(std::uint8_t soort) {
  auto& r = Routes()[soort];
  // A null default is not cached, so a maker installed later is still picked up on the next call.
  if (!r) r = MaakStandaardRoute(soort);
  return r;
}

// --- Lines and fields ---

std::string TAfdrukTaak::LabelWaardeTekst(const std::string& label, const std::string& waarde, int kolom) const {
  // Shading and other control bytes take no column: only what shows is measured.
  const int zichtbaar = ZichtbareLengte(waarde);
  // When the value is longer than BedragLengte, w widens its field and the label field shrinks by
  // the same amount, so the value ends where a normal amount would. Example: with BedragLengte 12
  // and kolom 40, a 15-column value gets a 36-wide label field and ends at column 51, as a
  // 12-column value does.
  const int w = std::max(zichtbaar, BedragLengte);
  return LinksVeld(label, kolom - 1 - (w - BedragLengte)) + std::string{kRechts, kVeldBegin} +
         Spaties(w - zichtbaar) + waarde + kVeldEinde;
}

std::string TAfdrukTaak::BedragVeld(int breedte, Int64 bedrag) const {
  const std::string tekst = Int64MetPunten(breedte, bedrag);
  // The currency sign takes the first of two leading blanks as a separate left field, so the
  // amount keeps its total width.
  if (!ValutaTekenTonen || tekst.size() < 2 || tekst[0] != ' ' || tekst[1] != ' ')
    return std::string{kRechts, kVeldBegin} + tekst + kVeldEinde;
  return std::string{kLinks, kVeldBegin, ValutaTeken, kVeldEinde, kRechts, kVeldBegin} + tekst.substr(1) + kVeldEinde;
}

std::string TAfdrukTaak::BedragKolomVeld(Int64 bedrag) const {
  if (bedrag == 0 && NulBlanco) return std::string{kRechts, kVeldBegin} + Spaties(BedragLengte) + kVeldEinde;
  return BedragVeld(BedragLengte, bedrag);
}

std::string TAfdrukTaak::GearceerdBedragVeld(Int64 bedrag) const { return GearceerdTekst(BedragKolomVeld(bedrag)); }

std::string TAfdrukTaak::JaNeeVeld(bool vlag) const { return GearceerdTekst(LinksVeld(vlag ? JaTekst : NeeTekst, BedragLengte)); }

std::string TAfdrukTaak::JaOfLeegVeld(bool vlag) const {
  if (vlag) return JaNeeVeld(true);
  return GearceerdTekst(LinksVeld("", BedragLengte));
}

std::string TAfdrukTaak::StreepRegelTekst() const { return StreepVeld(StreepTeken, RegelLengte); }

void TAfdrukTaak::VerstuurRegel(const std::string& regel) {
  if (AfdrukAfgebroken) return;
  StuurNaarOutput(regel);
}

void TAfdrukTaak::VoegToe(std::string regel) {
  // A full buffer is flushed first, and that flush may also cut pages.
  if (RegelTeller >= HeapGrootte) LeegBuffer();
  HeapArray[static_cast<std::size_t>(RegelTeller++)] = std::move(regel);
}

// Writes the first n pending lines.
void TAfdrukTaak::SchrijfRegels(int n) {
  if (AfdrukAfgebroken) return;
  // Each sent line counts in full. In formatted output, each pending small empty line, a third of
  // a line high, gives back two thirds: 9 lines that include 3 small ones add 9 - 2 = 7.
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
  // Only an empty string counts as blank. The small empty line has bytes, so it keeps the buffer
  // non-empty.
  for (int i = 0; i < RegelTeller; ++i)
    if (!HeapArray[static_cast<std::size_t>(i)].empty()) return true;
  return false;
}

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

void TAfdrukTaak::PrintRegel(const std::string& tekst) {
  // An empty line stays empty, without margin or field, because BepaalAfbreekpunt looks for such
  // lines as places to break a page.
  if (tekst.empty()) {
    VoegToe(std::string());
  } else {
    VoegToe(MargeTekst + NormaliseerRegel(tekst));
  }
}

void TAfdrukTaak::PrintWitregel() { VoegToe(std::string()); }

void TAfdrukTaak::PrintKleineWitregel() {
  // Text outputs have no small lines at all. In formatted output each one is counted so that its
  // page space can be given back.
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
  // The label is padded to kolom - 1 bytes, control bytes included; a longer label is not cut.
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
  // In formatted output, a heading gets a blank line and two small ones above and one small one
  // below, in its level's font. An empty heading leaves just two blank lines.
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
  // Text output marks a heading with text alone. Level 1 is plain and underlined with dashes, one
  // per byte of the heading. Other levels are wrapped in italic bytes and followed by a
  // StreepTeken rule across the line. A rule is printed even for an empty heading.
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

// Pending small empty lines are credited two thirds each, matching what SchrijfRegels gives back.
// The result is never below zero.
int TAfdrukTaak::RuimteOpPagina() { return std::max(0, MaxopPagina() - RegelsOpPagina + KleineWitregels * 2 / 3); }

int TAfdrukTaak::BepaalAfbreekpunt() {
  const int r = RuimteOpPagina();
  // With under 15 lines left on a page that already has text, nothing more goes on it and the
  // whole buffer starts the next page.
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
  // Pending lines that fit in the room leave the buffer as it is. Beyond the room, any line with a
  // printable byte means a new page is needed. Otherwise the overflow holds only blank, space-only
  // or small empty lines and is dropped.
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
  // RTF pages carry their headings in the document, which SluitAfdruk writes. Here only their
  // lines are counted, and no page number is taken.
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
    // The first heading switches to the page-heading font and the last returns to the standard
    // one; a single heading does both.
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
        // Text outputs reach a fixed page length with blank lines. Only kind 3 adds a form feed;
        // kind 6 does not. The counters below are reset even for an aborted job.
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
  // At the top of a page, headings are printed only when something non-blank is pending. A buffer
  // of empty strings alone is dropped, so no page starts with nothing but blank lines.
  if (PaginaBovenaan) {
    if (NogNietLeeg()) {
      PrintKoppen();
    } else {
      WisRegels();
    }
  }
  // While the pending lines plus headings exceed a page's limit, pages are cut at
  // BepaalAfbreekpunt. The loop stops once only empty lines remain, and those are dropped instead
  // of opening a new page.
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
  // The remainder may still overflow what is left of the current page. Printable overflow ends a
  // page that has text; blank overflow was already cut off by PastNiet.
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

bool TAfdrukTaak::BeginAfdruk() {
  // A job that is already running refuses a second start. A refused or failed open returns false,
  // with any failure already in the job's result.
  if (AfdrukBezig) return false;
  if (!OpenOutput()) return false;
  if (UitvoerSoort == SoortRtf) {
    try {
      // If the RTF document fails to start, the half-begun file is dropped and the output closed.
      Rtf.BeginDocument(&rtfRegels_);
    } catch (const std::exception& e) {
      MeldFout(std::string("Fout in BeginAfdruk:\r\n") + e.what());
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
  // The closer runs on every exit, with or without an exception, so the output is closed and the
  // busy flag cleared each time. SluitOutput catches close errors, which matters because it runs
  // here from a destructor.
  struct Afsluiter {
    TAfdrukTaak& taak;
    ~Afsluiter() {
      taak.SluitOutput();
      taak.AfdrukBezig = false;
    }
  } afsluiter{*this};
  // The RTF headings are written only at the end, as KopArray stands when the job closes; an
  // aborted job skips this.
  if (UitvoerSoort == SoortRtf && !AfdrukAfgebroken) {
    try {
      Rtf.SchrijfKoptekst(KopArray, KopTeller, KopOpEerstePagina, BovenRegelsOpPagina());
      Rtf.EindDocument();
    } catch (const std::exception& e) {
      // The file is not put in place; the job ends as a failed one.
      AfbrekenAfdruk();
      MeldFout(std::string("Fout in SluitAfdruk:\r\n") + e.what());
    }
  }
}

void TAfdrukTaak::DrukAf(const std::function<void()>& generator) {
  try {
    // A refused start returns quietly, with any reason already in the result. An exception from
    // the generator is passed on only after the job is closed.
    if (!BeginAfdruk()) return;
    try {
      generator();
    } catch (...) {
      SluitAfdruk();
      throw;
    }
    SluitAfdruk();
  } catch (const EPrinter& e) {
    // A printer failure also stops the device job through the route and clears the busy flag
    // before it reaches the caller.
    if (auto route = Route()) route->Afbreken(*this);
    AfdrukBezig = false;
    throw;
  }
}

void WinPrinterCalc(TAfdrukTaak& taak) {
  try {
    TAfdrukInstellingen& a = AfdrukInstellingen;
    // The settings file is read only while no typeface is known. A read failure is recorded, but
    // the job goes on.
    if (a.HetFont.empty()) {
      if (const TUitkomst gelezen = WinPrinterLees(taak.InstellingenBestand); !gelezen) taak.MeldFout(gelezen.Reden());
    }
    // Settings 1 and 2 fill ValutaTabel with different sign sets and turn the sign on, and 0
    // blanks the table. Any other value keeps the table and the flag as they were. The first entry
    // becomes ValutaTeken.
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
    // When ZonderOpmaak is set, as the text routes do, this block overrides the margin, the rules
    // and all six fonts. None of the settings after it apply.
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
    // Shading settings 0 to 3 give RasterGrijs 255, 240, 224 or 192. An unknown setting keeps the
    // previous value, as unknown line kinds do below.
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
    taak.MeldFout(std::string("Fout in WinPrinterCalc\n\r") + e.what());
  }
}

// --- Output side ---

TAfdrukTaak::TAfdrukTaak(std::uint8_t soort, std::string bestand)
    : UitvoerSoort(soort), UitvoerBestand(std::move(bestand)), LaatWachtrijLopen(&LaatQtLopen) {
  // The RTF writer reads its measures through this lambda, so it sees the job's current twips
  // values and heading lines. The destructor removes the lambda, because it holds this.
  Rtf.ZetMaten([this] {
    return TRtfPaginaMaten{KolomWijdteTwips, XMargeTwips, YMargeTwips, RegelHoogteTwips,
                           KopTeller + BovenRegelsOpPagina()};
  });
}

TAfdrukTaak::~TAfdrukTaak() { Rtf.ZetMaten(nullptr); }

void TAfdrukTaak::MeldFout(const std::string& reden) {
  // Only the first failure is kept; once the result is a failure, later reasons are ignored.
  if (uitkomst_) uitkomst_ = TUitkomst::Fout(reden);
}

// The route opened with stays in route_, so replacing the registry slot during a job does not
// change where its lines go.
std::shared_ptr<IUitvoerRoute> TAfdrukTaak::Route() const { return route_ ? route_ : UitvoerRoute(UitvoerSoort); }

bool TAfdrukTaak::OpenOutput() {
  AfdrukAfgebroken = false;
  // Outputopen is set before the route opens, because the RTF route's Open measures the page
  // through calls that need it.
  Outputopen = true;
  bool ok = false;
  route_ = UitvoerRoute(UitvoerSoort);
  if (route_) ok = route_->Open(*this);
  // This is computed after Open, which may change RegelsPerPagina. Example: 60 lines with
  // OnderRegels 0 give 57, or 52 for RTF. However large the bottom margin, the headings plus one
  // line still fit.
  const int reserve = UitvoerSoort == SoortRtf ? 8 : 3;
  maxopPagina_ = std::max(RegelsPerPagina - std::max(OnderRegels, reserve), KopTeller + 1);
  if (!ok) Outputopen = false;
  return ok;
}

void TAfdrukTaak::SluitOutput() {
  // Closing twice does nothing. An error while closing, such as a failed rename, becomes the job's
  // failure.
  if (!Outputopen) return;
  Outputopen = false;
  try {
    if (auto route = Route()) route->Sluit(*this);
  } catch (const std::exception& e) {
    MeldFout(std::string("Fout bij het sluiten van ") + UitvoerBestand + ":\r\n" + e.what());
  }
}

int TAfdrukTaak::MaxopPagina() {
  if (!Outputopen) throw EVynFouten("MaxopPagina aangeroepen terwijl Outputopen false is");
  return maxopPagina_;
}

void TAfdrukTaak::AfbrekenAfdruk() {
  AfdrukAfgebroken = true;
  if (auto route = Route()) route->Afbreken(*this);
}

void TAfdrukTaak::StuurNaarOutput(const std::string& regel) {
  // A write error aborts the job, and VerstuurRegel then drops every later line. One failure ends
  // the output without further exceptions reaching the caller.
  try {
    if (auto route = Route()) route->StuurRegel(*this, regel);
    if (LaatWachtrijLopen) LaatWachtrijLopen();
  } catch (const std::exception& e) {
    AfbrekenAfdruk();
    MeldFout(std::string("Fout in StuurNaarOutput: ") + e.what());
  }
}

void TAfdrukTaak::BerekenGlobalePrintervariabelen() {
  // Only the device kinds copy their printer measures into the layout; RTF uses the twips values
  // instead. Any other kind is recorded as a failure.
  switch (UitvoerSoort) {
    case SoortRtf:
      return;
    case SoortScherm:
    case SoortPrinter:
    case SoortPdf:
      break;
    default:
      MeldFout("Foute aanroep van BerekenGlobalePrintervariabelen");
      return;
  }
  KolomWijdte = PrinterKolomWijdte;
  RegelHoogte = PrinterRegelHoogte;
  ExtraRegelruimte = PrinterExtraRegelruimte;
}

void TAfdrukTaak::InitUitvoerMaten(const std::shared_ptr<IPrinterMeting>& meting) {
  if (!Outputopen) return;
  LeesPrinterGegevens(meting);
  if (UitvoerSoort != SoortRtf) BerekenGlobalePrintervariabelen();
}

void TAfdrukTaak::LeesPrinterGegevens(const std::shared_ptr<IPrinterMeting>& apparaat) {
  const std::shared_ptr<IPrinterMeting> meting = apparaat ? apparaat : HuidigePrinterMeting();
  TPrinterGegevens vast;
  try {
    // An orientation that cannot be read counts as portrait. Landscape swaps the fixed page's
    // width and height.
    vast.Liggend = meting && meting->Liggend();
  } catch (...) {
    vast.Liggend = false;
  }
  if (vast.Liggend) std::swap(vast.Breedte, vast.Hoogte);
  TPrinterGegevens g = vast;
  // With Wysiwyg, the printer's own values replace the fixed ones only when both resolutions are
  // between 72 and 10000 and the offsets are not negative.
  if (Wysiwyg && meting) {
    try {
      const TPrinterGegevens p = meting->LeesPrinter();
      if (p.ResolutieY < 72 || p.ResolutieY > 10000) throw EVynFouten("PrinterYResolutie: " + std::to_string(p.ResolutieY));
      if (p.ResolutieX < 72 || p.ResolutieX > 10000) throw EVynFouten("PrinterXResolutie: " + std::to_string(p.ResolutieX));
      if (p.MargeX < 0) throw EVynFouten("PrinterXmarge: " + std::to_string(p.MargeX));
      if (p.MargeY < 0) throw EVynFouten("PrinterYmarge: " + std::to_string(p.MargeY));
      g = p;
    } catch (const std::exception& e) {
      // The job goes on with the fixed values; the caller shows what to change.
      MeldFout(std::string("Fout bij ophalen gegevens printer:\r\n") + e.what() +
               "\r\n\r\nGa naar in menu Bestand naar Afdrukinstellingen, \r\nen verwijder het vinkje bij \r\n"
               "\"De papierafmetingen van de printer gebruiken\"");
      g = vast;
    }
  }
  TFontMeting f;
  if (meting) f = meting->MeetFont(StandaardFont, g.ResolutieY);
  // A font that measures nothing would divide by zero below.
  if (f.RegelHoogte <= 0) f.RegelHoogte = 16;
  if (f.SchermDpiY <= 0) f.SchermDpiY = 96;
  if (f.KolomBreedte <= 0) f.KolomBreedte = 50.0 * g.ResolutieX / 600;
  // Twips are 1440 per inch. With the fixed values and the fallback font: a 100-dot margin at 600
  // dpi gives 240 twips, and 16 * 1440 / 96 gives a 240-twip line. A 50-dot column gives 120
  // twips. (6831 * 96 / 600) / 16 gives 68 lines per page, or 46 in landscape.
  XMargeTwips = g.MargeX * 1440 / g.ResolutieX;
  YMargeTwips = g.MargeY * 1440 / g.ResolutieY;
  KolomWijdteTwips = static_cast<int>(std::lround(f.KolomBreedte * 1440.0 / g.ResolutieX));
  RegelHoogteTwips = f.RegelHoogte * 1440 / f.SchermDpiY;
  RegelsPerPagina = (g.Hoogte * f.SchermDpiY / g.ResolutieY) / f.RegelHoogte;
  PrinterRegelHoogte = f.RegelHoogte * g.ResolutieY / f.SchermDpiY;
  PrinterExtraRegelruimte = f.ExtraRuimte * g.ResolutieY / f.SchermDpiY;
  PrinterKolomWijdte = f.KolomBreedte;
}

bool TAfdrukTaak::OpenTekstOutput(const std::string& soortTekst) {
  if (BestaatBestand(UitvoerBestand)) {
    const std::string vraag = "Het " + soortTekst + " is al aanwezig: \r\n" + GeefBestandsnaam(UitvoerBestand) +
                              "\r\nWilt u dit bestand overschrijven? ";
    // An existing file is overwritten when no question callback is set or when it answers yes. A
    // no returns false and records nothing.
    if (Vragen.Overschrijven && !Vragen.Overschrijven(vraag)) return false;
  }
  try {
    TekstBestand.Open(UitvoerBestand);
    return true;
  } catch (const std::exception& e) {
    MeldFout("Fout bij openen " + soortTekst + "\r\n" + UitvoerBestand + "\r\n" + e.what());
    return false;
  }
}

}  // namespace vyn
