/*
 * Turns the program's formatted print lines into RTF text. TRtfRegelUitvoer forwards each line's
 * events to TWinRtf: BeginRegel clears the field buffer, Veld and StuurCode fill it, and
 * EindeRegel has SchrijfVelden lay the fields out with tab stops measured in column widths and
 * write one RTF line. BeginDocument writes the font table, colour table and page setup,
 * SchrijfKoptekst writes a header group, and EindDocument writes the closing brace, so that order
 * gives a complete document. Each line goes to the open IRtfRegels output in BestandModus, and
 * otherwise into the current TRTFDocInfo's line list.
 */
#include "tools/print/rtf_writer.h"

#include <algorithm>
#include <cstdlib>

#include "tools/print/output_routes.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Bottom-border rule paragraphs written in place of long runs of dashes or equals signs.
// SchrijfVelden recognises these fields by comparing with these exact strings.
const std::string kDunneStreep = "{\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}";
const std::string kDikkeStreep = "{\\pard\\brdrb\\brdrth\\brdrw30\\brsp20\\par}";

std::string Getal(int n) { return std::to_string(n); }

// Also true for an empty string.
bool AlleenSpaties(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Blanks only, as the engine pads its fields.
std::string TrimSpaties(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Escapes a field text, leaving the page-number field the writer put in itself.
std::string EscapeVeldTekst(const std::string& t) {
  // Recurses on each occurrence of RtfPaginaVeld and escapes only the text around it. Example:
  // "{x}" followed by the field escapes the braces but leaves the field's markup intact.
  const std::size_t p = t.find(RtfPaginaVeld);
  if (p == std::string::npos) return RtfEscape(t);
  return RtfEscape(t.substr(0, p)) + RtfPaginaVeld + EscapeVeldTekst(t.substr(p + RtfPaginaVeld.size()));
}

// A process-wide slot for the beep callback, empty until ZetRtfPieper sets it.
void (*&Pieper())() {
  static void (*pieper)() = nullptr;
  return pieper;
}

// The writer cannot place what it is given: the toolkit's beep, where there is one.
void PiepBijOnbekendeCode() {
  if (auto p = Pieper()) p();
}

}  // namespace

// Passing nullptr silences the writer again.
void ZetRtfPieper(void (*pieper)()) { Pieper() = pieper; }

void TRtfRegelUitvoer::BeginRegel(const std::string& regel) { rtf_.BeginRegel(regel); }
void TRtfRegelUitvoer::KleineWitregel() { rtf_.LegeRegel(); }
void TRtfRegelUitvoer::StuurCode(unsigned char code) { rtf_.StuurCode(code); }
void TRtfRegelUitvoer::Veld(const std::string& tekst, const std::string& regel, bool gearceerd,
                            TVeldUitlijning uitlijning, int eindKolom, int beginKolom) {
  if (tekst.find(RtfPaginaVeld) != std::string::npos) {
    // The field's 68 characters stand for three columns.
    uitlijning = TVeldUitlijning::Rechts;
    // 68 minus 3: the end column moves back by the number of characters that are markup rather
    // than visible text.
    eindKolom -= 65;
  }
  rtf_.VoegVeldToe(tekst, regel, gearceerd, uitlijning, eindKolom, beginKolom);
}
void TRtfRegelUitvoer::EindeRegel() { rtf_.SchrijfVelden(); }

// Escapes only the backslash and braces. Every other byte, including bytes from 0x80, passes
// through unchanged.
std::string RtfEscape(const std::string& tekst) {
  std::string r;
  r.reserve(tekst.size());
  for (char c : tekst) {
    if (c == '\\' || c == '{' || c == '}') r += '\\';
    r += c;
  }
  return r;
}

TWinRtf::TWinRtf() = default;
// Releases every collected document.
TWinRtf::~TWinRtf() { WisDocumenten(); }

// A null measurement, or any exception while querying the printer, counts as portrait.
bool PrinterLiggend() {
  try {
    auto meting = HuidigePrinterMeting();
    return meting && meting->Liggend();
  } catch (...) {
    return false;
  }
}

void TWinRtf::ZetInstellingen(const TAfdrukInstellingen& instellingen) { instellingen_ = instellingen; }

// In file mode a missing output throws. Otherwise the line goes to the current document, which is
// created on first use.
void TWinRtf::SchrijfRegel(const std::string& tekst) {
  if (BestandModus) {
    if (!bestand_) throw EVynFouten("TWinRtf: geen bestand geopend");
    bestand_->SchrijfRegel(tekst);
  } else {
    HuidigDocument().Regels.push_back(tekst);
  }
}

// Opens the document, the font table and the colour table; the outer brace stays open until
// EindDocument. Colour indices 1..4 defined here are the ones SchrijfVelden picks for shading.
bool TWinRtf::BeginDocument(IRtfRegels* bestand) {
  bestand_ = bestand;
  ParagraafSluiten = true;
  SchrijfRegel("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ " + RtfEscape(instellingen_.HetFont) +
               ";}{\\f1\\fswiss MS Sans Serif;}");
  SchrijfRegel("{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}");
  SchrijfRegel(
      "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;\\red192\\green192"
      "\\blue192;}");
  SchrijfPaginaInstelling();
  return true;
}

// The paper size follows the printer's orientation. Example: LinkerM 3 with column width 120 and x
// margin 500 gives margl 860, and margr = min(860, 1800) = 860.
void TWinRtf::SchrijfPaginaInstelling() {
  std::string s = PrinterLiggend() ? "\\paperw16834\\paperh11909\\landscape" : "\\paperw11909\\paperh16834";
  const TRtfPaginaMaten m = maten_ ? maten_() : TRtfPaginaMaten{};
  const int l = std::clamp(instellingen_.LinkerM, 0, 15) * m.KolomWijdteTwips + m.XMargeTwips;
  const int r = std::min(l, 1800);
  // The top margin reserves KopRegels lines above the y margin for the page header.
  const int t = m.KopRegels * m.RegelHoogteTwips + m.YMargeTwips;
  const int b = m.YMargeTwips;
  s += "\\margl" + Getal(l) + "\\margr" + Getal(r) + "\\margt" + Getal(t) + "\\margb" + Getal(b) +
       "\\deflang1033\\pard\\plain\\f0" + FontGrootteCode(0);
  SchrijfRegel(s);
}

// Clears the field buffer for a new line. The fields stay in velden_ until SchrijfVelden writes
// them.
void TWinRtf::BeginRegel(const std::string& regel) {
  for (auto& v : velden_) v = TTabInfo{};
  aantal_ = 0;
  regel_ = regel;
}

void TWinRtf::VoegVeldToe(const std::string& tekst, const std::string& /*regel*/, bool gearceerd,
                          TVeldUitlijning uitlijning, int eindKolom, int beginKolom) {
  if (aantal_ >= MaxVelden) throw EVynFouten("TWinRtf.VoegVeldToe: meer dan 65 velden in een regel");
  // Makes columns relative to the left-margin setting. A field starting in column LinkerM + 1 gets
  // start 0, the line's first column.
  const int start = beginKolom - instellingen_.LinkerM - 1;
  int eind = eindKolom - instellingen_.LinkerM - 1;
  // Without a shading setting, no field is shaded.
  if (instellingen_.RasterZ == 0) gearceerd = false;
  const bool vul = uitlijning == TVeldUitlijning::Vul;

  std::string t = TrimSpaties(tekst);
  bool leeg = t.empty();
  bool eigenTekst = false;  // the writer's own markup: not escaped
  if (!leeg) {
    const int lengte = static_cast<int>(t.size());
    // A field holding a run of 43 dashes becomes a rule. Its line is then written without its own
    // \par, since the rule paragraph ends itself.
    if (t.find(std::string(43, '-')) != std::string::npos) {
      t = kDunneStreep;
      ParagraafSluiten = false;
      eigenTekst = true;
    } else if (vul) {
      if (t.find("---") != std::string::npos) {
        t = StreepTekst(lengte - 1, false);
        eigenTekst = true;
      } else if (t.find("~~") != std::string::npos) {
        switch (instellingen_.LijnOnderGetal) {
          case 0: t.clear(); break;
          case 1: t = StreepTekst(lengte - 1, true); break;
          case 2: t = StreepTekst(lengte - 1, false); break;
          default: break;
        }
        eigenTekst = true;
        leeg = t.empty();
      } else if (t.find(std::string(25, '=')) != std::string::npos) {
        t = kDikkeStreep;
        ParagraafSluiten = false;
        eigenTekst = true;
      }
    }
  }
  if (leeg && gearceerd && tekst.size() > 8) {
    // An empty shaded field keeps its blanks, so that its shading shows.
    t = tekst;
    leeg = false;
  }

  // Codes: 0 is left, 1 is right (also used for fill), 2 is centred, and 3 is left at the line's
  // start needing no tab. Any other value leaves 0xFF, which beeps below and is skipped when
  // written.
  std::uint8_t u;
  switch (uitlijning) {
    case TVeldUitlijning::Links: u = 0; break;
    case TVeldUitlijning::Rechts: u = 1; break;
    case TVeldUitlijning::Midden: u = 2; break;
    case TVeldUitlijning::Vul: u = 1; break;
    default: u = 0xFF; break;
  }
  if (u == 0 && start == 0) u = 3;

  TTabInfo& v = velden_[static_cast<std::size_t>(aantal_)];
  v = TTabInfo{};
  v.Leeg = leeg;
  v.Tekst = t;
  v.RtfTekst = eigenTekst ? t : EscapeVeldTekst(t);
  v.Uitlijning = u;
  v.Gearceerd = gearceerd;
  v.BeginKolom = start;
  // Tab positions use the requested end; only EindKolom grows to fit the text. Example: start 5,
  // end 8 and text "abcdef" give EindKolom 11 but a right tab at 8.
  const int origEind = eind;
  // The writer's own markup starts with '{', so only the text before it counts as width.
  const std::size_t accolade = t.find('{');
  const int voorAccolade = static_cast<int>(accolade == std::string::npos ? t.size() : accolade);
  if (voorAccolade > eind - start) eind = start + voorAccolade;
  v.EindKolom = eind;
  switch (u) {
    case 0:
    case 3: v.TabPositie = start; break;
    case 1: v.TabPositie = origEind; break;
    case 2: v.TabPositie = (start + origEind) / 2; break;
    default:
      PiepBijOnbekendeCode();
      break;
  }
  ++aantal_;
}

// Converts the size in points to half points for \fs; each set flag adds its toggle word.
std::string TWinRtf::stijlTekst(int grootte, int vet, int cursief, int onderstreept) const {
  std::string s = "\\fs" + Getal(2 * grootte);
  if (vet) s += "\\b";
  if (cursief) s += "\\i";
  if (onderstreept) s += "\\ul";
  return s + " ";
}

// A style code takes a field slot too, and its markup is prefixed to the next non-empty field
// written. An unknown code beeps and stores empty markup.
void TWinRtf::StuurCode(unsigned char code) {
  if (aantal_ >= MaxVelden) throw EVynFouten("TWinRtf.StuurCode: meer dan 65 velden in een regel");
  const auto& i = instellingen_;
  std::string s;
  switch (code) {
    case 0x01: s = "\\fs" + Getal(2 * i.SubKopGr + 4) + "\\b "; break;
    case 0x06: s = stijlTekst(i.Kop2Gr, i.Kop2Vet, i.Kop2Cursief, i.Kop2Onderstreept); break;
    case 0x14: s = "\\i "; break;
    case 0x15: s = "\\i0 "; break;
    case 0x18: s = "\\b "; break;
    case 0x19: s = "\\b0 "; break;
    case 0x1C: s = "\\fs" + Getal(2 * i.StandaardGr) + " "; break;
    case 0x1D: s = stijlTekst(i.Kop1Gr, i.Kop1Vet, i.Kop1Cursief, i.Kop1Onderstreept); break;
    case 0x1E: s = stijlTekst(i.SubKopGr, i.SubKopVet, i.SubKopCursief, i.SubKopOnderstreept); break;
    case 0x1F: s = stijlTekst(i.PaginaKopGr, i.PaginaKopVet, i.PaginaKopCursief, i.PaginaKopOnderstreept); break;
    default:
      PiepBijOnbekendeCode();
      break;
  }
  TTabInfo& v = velden_[static_cast<std::size_t>(aantal_)];
  v = TTabInfo{};
  v.StijlCode = true;
  v.Leeg = false;
  v.RtfTekst = s;
  ++aantal_;
}

void TWinRtf::SchrijfVelden() {
  // The column width converts columns to twips for \tx.
  const int w = maten_ ? maten_().KolomWijdteTwips : TRtfPaginaMaten{}.KolomWijdteTwips;
  // Picks shading colour index 1..4 from RasterZ. Example: RasterZ -2 gives 3.
  const int n = std::min(std::abs(instellingen_.RasterZ), 3) + 1;
  const std::string open = "{\\highlight" + Getal(n) + "\\cb" + Getal(n) + " ";
  const std::string sluit = "\\cb0}";
  std::string wachtend, tabs, teksten;
  // p is the column just after the last written field; a left field starting exactly there needs
  // no tab.
  int p = 0;
  auto stop = [&](const std::string& s) { tabs += s; };
  for (int k = 0; k < aantal_; ++k) {
    const TTabInfo& v = velden_[static_cast<std::size_t>(k)];
    if (v.StijlCode) {
      wachtend = v.RtfTekst;
      continue;
    }
    if (v.Leeg) continue;
    const std::string& t = v.RtfTekst;
    const int lengte = static_cast<int>(v.Tekst.size());
    const int tab = v.TabPositie;
    // A rule paragraph is drawn as a struck-through right tab up to its column, using \striked1
    // for the wider rule.
    if (t == kDunneStreep || t == kDikkeStreep) {
      stop("\\tqr\\tx" + Getal(tab * w));
      teksten += t == kDunneStreep ? "\\strike \\tab \\strike0 \\par" : "\\striked1 \\tab \\striked0 \\par";
      continue;
    }
    std::uint8_t u = v.Uitlijning;
    if (u == 0 && tab == p) u = 3;
    int eind = v.EindKolom;
    // A shaded field is stretched to its end column when there is room after its text. Text that
    // exactly fills the field counts only when it is all blanks, and the field then ends one
    // column earlier.
    auto uitgerekt = [&]() {
      if (eind - tab > lengte) return true;
      if (eind - tab == lengte && AlleenSpaties(v.Tekst)) {
        --eind;
        return true;
      }
      return false;
    };
    switch (u) {
      case 0:
        if (!v.Gearceerd) {
          stop("\\tx" + Getal(tab * w));
          teksten += "\\tab " + wachtend + t;
        } else if (uitgerekt()) {
          stop("\\tx" + Getal(tab * w) + "\\tqr\\tx" + Getal(eind * w));
          teksten += "\\tab " + wachtend + open + t + "\\tab" + sluit;
        } else {
          stop("\\tx" + Getal(tab * w));
          teksten += "\\tab " + wachtend + open + t + sluit;
        }
        break;
      case 1:
        // A shaded right field with a gap before it: a left tab at its begin column starts the
        // shading, and a right tab ends the text.
        if (v.Gearceerd && p < v.BeginKolom) {
          stop("\\tx" + Getal(v.BeginKolom * w) + "\\tqr\\tx" + Getal(tab * w));
          teksten += "\\tab " + wachtend + open + "\\tab " + t + sluit;
        } else if (v.Gearceerd) {
          stop("\\tqr\\tx" + Getal(tab * w));
          teksten += open + "\\tab " + wachtend + t + sluit;
        } else if (tab <= 1) {
          teksten += t;
        } else if (t.find("\\endash\\endash") != std::string::npos) {
          stop("\\tx" + Getal(v.BeginKolom * w) + "\\tqr\\tx" + Getal(tab * w));
          teksten += t.find("\\ul") != std::string::npos ? "\\tab \\striked1 \\tab \\striked0"
                                                           : "\\tab \\strike \\tab \\strike0";
        } else {
          stop("\\tqr\\tx" + Getal(tab * w));
          teksten += "\\tab " + wachtend + t;
        }
        break;
      case 2:
        stop("\\tqc\\tx" + Getal(tab * w));
        teksten += "\\tab " + wachtend + t;
        break;
      case 3:
        if (!v.Gearceerd) {
          teksten += wachtend + t;
        } else if (lengte > 2 && uitgerekt()) {
          stop("\\tqr\\tx" + Getal(eind * w));
          teksten += wachtend + open + t + "\\tab" + sluit;
        } else {
          teksten += wachtend + open + t + sluit;
        }
        break;
      default:
        break;
    }
    // Pending style markup is used once, by the field just written. A skipped empty field leaves
    // it for the next field.
    wachtend.clear();
    p = v.BeginKolom + lengte;
  }
  if (!tabs.empty()) tabs += " ";
  // A rule cleared ParagraafSluiten, so this line is written without \par and the flag is restored
  // for the next line.
  if (ParagraafSluiten) {
    SchrijfRegel("{" + FontGrootteCode(0) + " " + tabs + teksten + "\\par}");
  } else {
    SchrijfRegel("{" + tabs + teksten + "}");
    ParagraafSluiten = true;
  }
}

void TWinRtf::LegeRegel() {
  // Example: StandaardGr 12 gives \fs8 for the blank paragraph and then \fs24 again. A computed
  // size of 0 falls back to the normal size.
  SchrijfRegel(FontGrootteCode(2 * instellingen_.StandaardGr / 3) + "  \\par" + FontGrootteCode(0));
}

void TWinRtf::NieuwePagina() { SchrijfRegel("\\page"); }

// \titlepg keeps the header off page 1. The header group gets at least one blank line before the
// heading lines, and the first "###" in each heading becomes the page-number field.
void TWinRtf::SchrijfKoptekst(const std::array<std::string, KopGrootte>& koppen, int aantal, bool opEerstePagina,
                              int bovenRegels) {
  HuidigDocument().KopOpEerstePagina = opEerstePagina;
  if (!opEerstePagina) SchrijfRegel("\\titlepg");
  SchrijfRegel("{\\header\\f0" + stijlTekst(instellingen_.PaginaKopGr, instellingen_.PaginaKopVet,
                                             instellingen_.PaginaKopCursief, instellingen_.PaginaKopOnderstreept));
  TRtfRegelUitvoer uitvoer(*this);
  for (int i = 0; i < std::max(bovenRegels, 1); ++i) DrukOpgemaakteRegel(std::string(), uitvoer);
  for (int i = 0; i < std::min(aantal, KopGrootte); ++i) {
    std::string kop = koppen[static_cast<std::size_t>(i)];
    const std::size_t p = kop.find("###");
    if (p != std::string::npos) kop.replace(p, 3, RtfPaginaVeld);
    DrukOpgemaakteRegel(kop, uitvoer);
  }
  SchrijfRegel("}");
}

void TWinRtf::EindDocument() { SchrijfRegel("}"); }

std::string TWinRtf::FontGrootteCode(int n) const {
  // A size of 0 means the standard size, in half points.
  return "\\fs" + Getal(n == 0 ? 2 * instellingen_.StandaardGr : n);
}

// Writes aantal + 1 \endash words. The underlined form switches underlining off again inside its
// group.
std::string TWinRtf::StreepTekst(int aantal, bool onderstreept) const {
  std::string streepjes;
  for (int i = 0; i < aantal + 1; ++i) streepjes += "\\endash";
  if (onderstreept) return "{\\ul\\f3" + FontGrootteCode(0) + " " + streepjes + "  \\f3\\ulnone}";
  return "{\\f3" + FontGrootteCode(0) + " " + streepjes + "}";
}

TRTFDocInfo& TWinRtf::HuidigDocument() {
  // Creates the first document on demand.
  if (documenten_.empty()) documenten_.push_back(std::make_unique<TRTFDocInfo>());
  return *documenten_.back();
}

TRTFDocInfo& TWinRtf::NieuwDocument(const std::string& naam) {
  documenten_.push_back(std::make_unique<TRTFDocInfo>());
  documenten_.back()->Naam = naam;
  return *documenten_.back();
}

void TWinRtf::WisDocumenten() { documenten_.clear(); }

}  // namespace vyn
