/*
 * Parses a subset of RTF into a TRtfDocument and writes such a document back out as RTF. LeesRtf
 * checks the size and then hands the bytes to TRtfLezer. That reader works in a single pass and
 * keeps a stack of TGroep states, one per open brace. Each new state is copied from its parent, so
 * formatting is inherited inside a group and dropped again at its closing brace. Characters go, by
 * the current group's destination, into font names, colour entries, a field instruction or text
 * runs. Runs collect in one pending paragraph per target (body or page header) until \par, \page
 * or the end of the document stores it. After a successful read, BegrensBladspiegel clamps the
 * paper and margins, and SchrijfRtf with its helpers emits the model as RTF again.
 */
#include "tools/print/rtf_document.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Larger files are no printouts of this program and are refused.
constexpr std::size_t MaxRtfBytes = 64u << 20;

// Where characters go in the current group: body or header text, the font table, the colour table,
// nowhere, or the field instruction buffer.
enum class Bestemming : std::uint8_t { Tekst, Lettertypen, Kleuren, Overslaan, VeldInstructie };

// Per-group state. Opening a brace pushes a copy of the parent's TGroep, so any setting changed
// inside a group vanishes at its closing brace.
struct TGroep {
  TRtfRun opmaak;  // character formatting (its text stays empty)
  std::vector<TRtfTab> tabs;
  TRtfTab::Soort volgendeTab = TRtfTab::Soort::Links;
  TRtfParagraaf::Soort uitlijning = TRtfParagraaf::Soort::Links;
  Bestemming bestemming = Bestemming::Tekst;
  int doel = 0;  // 0 body, 1 page header
  int uc = 1;
  bool ster = false;  // "\*" seen: an unknown destination is skipped
  // Set by \fldrslt when the enclosing field's instruction started with PAGE. Text read while it
  // is set becomes a page-number run.
  bool paginaVeld = false;
};

// Destination words whose whole group is ignored. Woord switches the group to Overslaan on any of
// them, and nested groups inherit that.
const std::unordered_set<std::string_view>& OverslaanBestemmingen() {
  static const std::unordered_set<std::string_view> s = {
      "stylesheet", "info",      "pict",       "object",      "footnote",  "footer",       "footerl",
      "footerr",    "footerf",   "headerl",    "headerr",     "headerf",   "listtable",    "listoverridetable",
      "rsidtbl",    "xmlnstbl",  "generator",  "themedata",   "colorschememapping",        "datastore",
      "latentstyles", "pgdsctbl", "filetbl",   "revtbl",      "author",    "operator",     "title",
      "subject",    "doccomm",   "keywords",   "comment",     "company",   "nonshppict",   "shp",
      "shpinst",    "shprslt",   "bkmkstart",  "bkmkend",     "txe",       "xe",           "tc",
      "private",    "template",  "buptim",     "creatim",     "printim",   "revtim",       "pn",
      "pntext",     "pntxta",    "pntxtb",     "atnid",       "atnauthor", "annotation",   "objdata",
      "sp",         "sn",        "sv",         "fchars",      "lchars",    "hlinkbase",    "userprops",
      "docvar",     "listtext",  "falt",       "panose",      "fontemb",   "fontfile",     "mmathPr"};
  return s;
}

// Maps named special-character words to one byte each, with the three space words giving a plain
// blank.
const std::unordered_map<std::string_view, char>& SpecialeTekens() {
  static const std::unordered_map<std::string_view, char> m = {
      {"endash", '\x96'}, {"emdash", '\x97'},    {"bullet", '\x95'},    {"lquote", '\x91'}, {"rquote", '\x92'},
      {"ldblquote", '\x93'}, {"rdblquote", '\x94'}, {"emspace", ' '}, {"enspace", ' '},     {"qmspace", ' '}};
  return m;
}

// The value of one hex digit, or -1; a -1 makes \' leave both characters unread.
int HexWaarde(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reader for one call of LeesRtf. b_ must outlive it, and Lees moves the collected doc_ out on
// success.
class TRtfLezer {
 public:
  explicit TRtfLezer(std::string_view b) : b_(b) {}

  // Returns false, leaving uit as it was, when the header is missing, braces do not balance,
  // nesting is too deep or the text ends in a backslash. uit is assigned only on success.
  bool Lees(TRtfDocument& uit) {
    std::size_t i = 0;
    while (i < b_.size() && (b_[i] == ' ' || b_[i] == '\r' || b_[i] == '\n' || b_[i] == '\t')) ++i;
    // Only whitespace may come before the header. The header's own brace is then read by the loop
    // as the first group.
    if (b_.substr(i, 5) != "{\\rtf") return false;
    bool klaar = false;
    while (i < b_.size() && !klaar) {
      const char c = b_[i];
      if (c == '{') {
        // The nesting limit keeps the stack, and so the number of copied TGroep states, bounded.
        if (static_cast<int>(stapel_.size()) >= MaxRtfGroepen) return false;
        TGroep g = stapel_.empty() ? TGroep{} : stapel_.back();
        // \* applies only to the group it appears in, so it is not inherited.
        g.ster = false;
        stapel_.push_back(std::move(g));
        overslaanTekens_ = 0;
        ++i;
      } else if (c == '}') {
        if (stapel_.empty()) return false;
        SluitGroep();
        ++i;
        // The brace that closes the outermost group ends the read. Anything after it is only
        // checked for braces.
        if (stapel_.empty()) klaar = true;
      } else if (c == '\\') {
        if (!BesturingsWoord(i)) return false;
      } else {
        // Raw line breaks are not text in RTF; only control words end paragraphs.
        if (c != '\r' && c != '\n') Teken(c);
        ++i;
      }
    }
    if (!klaar || !stapel_.empty()) return false;
    // A brace after the document's end does not balance either.
    if (b_.find_first_of("{}", i) != std::string_view::npos) return false;
    // Flushes the last body paragraph with no tabs and left alignment, because no group state
    // remains. An empty pending paragraph is dropped here.
    SluitParagraaf(0, false, TGroep{});
    doc_.Paragrafen.shrink_to_fit();
    // Clamping here means every document the reader returns already meets the page limits.
    BegrensBladspiegel(doc_);
    uit = std::move(doc_);
    return true;
  }

 private:
  TGroep& G() { return stapel_.back(); }

  // doel 1 selects the page header list; any other value selects the body.
  std::vector<TRtfParagraaf>& Lijst(int doel) { return doel == 1 ? doc_.Koptekst : doc_.Paragrafen; }

  // Pops a group and finishes what it held: a pending font name that had no ';', the last header
  // paragraph, and the field instruction.
  void SluitGroep() {
    TGroep oud = std::move(stapel_.back());
    stapel_.pop_back();
    if (oud.bestemming == Bestemming::Lettertypen && !fontNaam_.empty()) BewaarFont();
    // Leaving the page header ends its last paragraph.
    if (oud.doel == 1 && (stapel_.empty() || stapel_.back().doel != 1)) SluitParagraaf(1, false, oud);
    // Only the outermost instruction group decides. Groups nested inside \fldinst keep appending
    // to the same buffer.
    if (oud.bestemming == Bestemming::VeldInstructie && (stapel_.empty() || stapel_.back().bestemming != Bestemming::VeldInstructie)) {
      // The instruction belongs to the field group around it.
      if (!stapel_.empty()) {
        std::string instr = NaarHoofdletters(Trim(veldInstructie_));
        // Example: the instruction " page " trims and upper-cases to "PAGE". The following
        // \fldrslt text therefore becomes a page-number run.
        veldIsPagina_ = instr.rfind("PAGE", 0) == 0;
      }
      veldInstructie_.clear();
    }
    overslaanTekens_ = 0;
  }

  // Stores the collected name at fontIndex_, growing the table with empty names for any skipped
  // index. An index outside 0..4095 drops the name.
  void BewaarFont() {
    std::string naam = Trim(fontNaam_);
    if (fontIndex_ >= 0 && fontIndex_ < 4096) {
      if (doc_.Lettertypen.size() <= static_cast<std::size_t>(fontIndex_))
        doc_.Lettertypen.resize(static_cast<std::size_t>(fontIndex_) + 1);
      doc_.Lettertypen[static_cast<std::size_t>(fontIndex_)] = naam;
    }
    fontNaam_.clear();
  }

  // Moves the pending paragraph of doel into its list, with the tabs and alignment of the given
  // group. An empty paragraph is kept only when it carries a page break.
  void SluitParagraaf(int doel, bool pagina, const TGroep& staat) {
    TRtfParagraaf& p = lopend_[doel];
    if (p.Runs.empty() && !pagina) return;
    p.Tabs = staat.tabs;
    p.Uitlijning = staat.uitlijning;
    p.PaginaNa = pagina;
    Lijst(doel).push_back(std::move(p));
    // Resets the moved-from slot so the next paragraph starts empty.
    p = TRtfParagraaf{};
  }

  // Handles \par, \line and an escaped line break by storing the current target's paragraph, even
  // an empty one. It does nothing outside text destinations.
  void Par() {
    if (stapel_.empty()) return;
    const TGroep& g = G();
    if (g.bestemming != Bestemming::Tekst) return;
    TRtfParagraaf& p = lopend_[g.doel];
    // An empty paragraph is a paragraph too: it keeps its place.
    p.Tabs = g.tabs;
    p.Uitlijning = g.uitlijning;
    Lijst(g.doel).push_back(std::move(p));
    p = TRtfParagraaf{};
  }

  // For \page: marks a break after the pending paragraph; otherwise after the last stored one;
  // otherwise stores an empty paragraph just to carry the break.
  void Pagina() {
    const TGroep& g = G();
    if (g.bestemming != Bestemming::Tekst) return;
    if (!lopend_[g.doel].Runs.empty()) {
      SluitParagraaf(g.doel, true, g);
    } else if (!Lijst(g.doel).empty()) {
      Lijst(g.doel).back().PaginaNa = true;
    } else {
      SluitParagraaf(g.doel, true, g);
    }
  }

  void Teken(char c) {
    if (stapel_.empty()) return;
    TGroep& g = G();
    switch (g.bestemming) {
      case Bestemming::Overslaan:
        return;
      case Bestemming::VeldInstructie:
        if (veldInstructie_.size() < 256) veldInstructie_ += c;
        return;
      case Bestemming::Lettertypen:
        // A ';' ends a font entry. Control bytes, and name bytes beyond 256, are dropped.
        if (c == ';') {
          BewaarFont();
        } else if (fontNaam_.size() < 256 && static_cast<unsigned char>(c) >= 32) {
          fontNaam_ += c;
        }
        return;
      case Bestemming::Kleuren:
        if (c == ';') {
          // An entry with no \red, \green or \blue, such as the leading ';', is stored as the
          // automatic colour.
          kleur_.Automatisch = !kleurGezet_;
          doc_.Kleuren.push_back(kleur_);
          kleur_ = TRtfKleur{};
          kleurGezet_ = false;
        }
        return;
      case Bestemming::Tekst:
        break;
    }
    if (overslaanTekens_ > 0) {
      --overslaanTekens_;
      return;
    }
    if (static_cast<unsigned char>(c) < 32 && c != '\t') return;
    TRtfRun opmaak = g.opmaak;
    opmaak.PaginaNummer = g.paginaVeld;
    auto& runs = lopend_[g.doel].Runs;
    // Adjacent characters with equal formatting share a run. A change of formatting starts a new
    // run, copied from the group's formatting with its text cleared.
    if (runs.empty() || !runs.back().ZelfdeOpmaak(opmaak)) {
      runs.push_back(opmaak);
      runs.back().Tekst.clear();
    }
    runs.back().Tekst += c;
  }

  // Reads a control word or symbol at b_[i] == '\\'; false when the file must be refused.
  bool BesturingsWoord(std::size_t& i) {
    ++i;
    if (i >= b_.size()) return false;
    const char c = b_[i];
    // A control symbol is a single non-letter after the backslash.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      ++i;
      switch (c) {
        case '\\': case '{': case '}': Teken(c); break;
        case '~': Teken('\xA0'); break;
        case '_': Teken('-'); break;
        case '\t': Teken('\t'); break;
        // A backslash before a raw line break ends the paragraph.
        case '\r': case '\n': Par(); break;
        case '*':
          if (!stapel_.empty()) G().ster = true;
          break;
        case '\'': {
          // \'hh inserts one byte. With a bad or missing digit, i is not advanced, so those
          // characters are read as ordinary text afterwards.
          if (i + 1 < b_.size() && HexWaarde(b_[i]) >= 0 && HexWaarde(b_[i + 1]) >= 0) {
            Teken(static_cast<char>(HexWaarde(b_[i]) * 16 + HexWaarde(b_[i + 1])));
            i += 2;
          }
          break;
        }
        default: break;  // \- \| \: and the unknown symbols
      }
      return true;
    }
    const std::size_t begin = i;
    while (i < b_.size() && i - begin < 32 && ((b_[i] >= 'a' && b_[i] <= 'z') || (b_[i] >= 'A' && b_[i] <= 'Z'))) ++i;
    const std::string_view woord = b_.substr(begin, i - begin);
    // A word longer than 32 letters is no RTF; its remaining letters are text then.
    bool heeftParam = false;
    bool negatief = false;
    long long param = 0;
    // A minus sign counts only when a digit follows it; otherwise it stays as text.
    if (i < b_.size() && b_[i] == '-' && i + 1 < b_.size() && b_[i + 1] >= '0' && b_[i + 1] <= '9') {
      negatief = true;
      ++i;
    }
    std::size_t cijfers = 0;
    while (i < b_.size() && b_[i] >= '0' && b_[i] <= '9') {
      // Only the first ten digits are accumulated, which fits in long long. The remaining digits
      // are still consumed, and the clamp below limits the value to int. Example: \fs99999999999
      // accumulates 9999999999 and is clamped to INT_MAX.
      if (cijfers++ < 10) param = param * 10 + (b_[i] - '0');
      heeftParam = true;
      ++i;
    }
    // One space after a control word is its delimiter and is not text.
    if (i < b_.size() && b_[i] == ' ') ++i;
    param = std::clamp(negatief ? -param : param, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX));
    // \bin skips exactly param bytes, clamped to what is left of the input, and works in any
    // destination.
    if (woord == "bin") {
      // Binary data: skipped whole.
      i += static_cast<std::size_t>(std::clamp<long long>(param, 0, static_cast<long long>(b_.size() - i)));
      return true;
    }
    if (stapel_.empty()) return true;
    Woord(woord, heeftParam, static_cast<int>(param));
    return true;
  }

  // Acts on one control word in the current group. n is the clamped parameter, and 0 when
  // heeftParam is false.
  void Woord(std::string_view w, bool heeftParam, int n) {
    TGroep& g = G();
    if (g.bestemming == Bestemming::Overslaan) return;
    const bool ster = g.ster;
    g.ster = false;
    // Toggle words such as \b are on without a parameter and off with 0.
    const auto aan = [&] { return !heeftParam || n != 0; };

    // Destinations.
    if (w == "fonttbl") {
      g.bestemming = Bestemming::Lettertypen;
      return;
    }
    if (w == "colortbl") {
      g.bestemming = Bestemming::Kleuren;
      kleur_ = TRtfKleur{};
      kleurGezet_ = false;
      return;
    }
    // Switches this group to the page header. It first stores the old target's pending paragraph
    // so that body and header text do not mix.
    if (w == "header") {
      SluitParagraaf(g.doel, false, g);
      g.bestemming = Bestemming::Tekst;
      g.doel = 1;
      return;
    }
    // A new field forgets the previous field's PAGE decision.
    if (w == "field") {
      veldIsPagina_ = false;
      return;
    }
    if (w == "fldinst") {
      g.bestemming = Bestemming::VeldInstructie;
      veldInstructie_.clear();
      return;
    }
    if (w == "fldrslt") {
      g.paginaVeld = veldIsPagina_;
      return;
    }
    // After \*, any destination not handled above is skipped, as is every listed one. Nested
    // groups inherit the skip, and it ends at this group's closing brace.
    if (ster || OverslaanBestemmingen().count(w)) {
      g.bestemming = Bestemming::Overslaan;
      return;
    }

    // Inside the font and colour tables only their own words count; every other word is ignored
    // there.
    switch (g.bestemming) {
      case Bestemming::Lettertypen:
        if (w == "f") {
          if (!fontNaam_.empty()) BewaarFont();
          fontIndex_ = n;
        }
        return;
      case Bestemming::Kleuren:
        if (w == "red") kleur_.Rood = std::clamp(n, 0, 255), kleurGezet_ = true;
        if (w == "green") kleur_.Groen = std::clamp(n, 0, 255), kleurGezet_ = true;
        if (w == "blue") kleur_.Blauw = std::clamp(n, 0, 255), kleurGezet_ = true;
        return;
      case Bestemming::VeldInstructie:
        return;
      default:
        break;
    }

    // Document.
    if (w == "paperw") doc_.PapierBreedte = n;
    else if (w == "paperh") doc_.PapierHoogte = n;
    else if (w == "margl") doc_.MargeLinks = n;
    else if (w == "margr") doc_.MargeRechts = n;
    else if (w == "margt") doc_.MargeBoven = n;
    else if (w == "margb") doc_.MargeOnder = n;
    else if (w == "landscape") doc_.Liggend = true;
    else if (w == "titlepg") doc_.TitelPagina = true;
    // Paragraphs.
    else if (w == "par" || w == "line") Par();
    else if (w == "page") Pagina();
    else if (w == "pard") {
      // \pard resets tab stops and alignment to their defaults for the paragraphs that follow.
      g.tabs.clear();
      g.volgendeTab = TRtfTab::Soort::Links;
      g.uitlijning = TRtfParagraaf::Soort::Links;
    } else if (w == "tx") {
      // Allows at most 64 tab stops per paragraph. The kind set by \tqr, \tqdec or \tqc applies to
      // the next \tx only.
      if (g.tabs.size() < 64) g.tabs.push_back({n, g.volgendeTab});
      g.volgendeTab = TRtfTab::Soort::Links;
    } else if (w == "tqr" || w == "tqdec") g.volgendeTab = TRtfTab::Soort::Rechts;
    else if (w == "tqc") g.volgendeTab = TRtfTab::Soort::Midden;
    else if (w == "ql") g.uitlijning = TRtfParagraaf::Soort::Links;
    else if (w == "qr") g.uitlijning = TRtfParagraaf::Soort::Rechts;
    else if (w == "qc") g.uitlijning = TRtfParagraaf::Soort::Midden;
    else if (w == "qj") g.uitlijning = TRtfParagraaf::Soort::Uitgevuld;
    // Characters.
    else if (w == "plain") {
      // \plain resets all character formatting, including the size back to 24 half points.
      g.opmaak = TRtfRun{};
    } else if (w == "fs") g.opmaak.Grootte = heeftParam ? std::clamp(n, 1, 3276) : 24;
    else if (w == "b") g.opmaak.Vet = aan();
    else if (w == "i") g.opmaak.Cursief = aan();
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" || w == "ulw" || w == "uldb")
      g.opmaak.Onderstreept = aan();
    else if (w == "ulnone") g.opmaak.Onderstreept = false;
    else if (w == "strike") g.opmaak.Doorgestreept = aan();
    else if (w == "striked") g.opmaak.DubbelDoorgestreept = aan();
    else if (w == "highlight" || w == "cb") g.opmaak.Achtergrond = std::clamp(n, 0, 255);
    else if (w == "tab") Teken('\t');
    else if (w == "uc") g.uc = std::clamp(n, 0, 16);
    else if (w == "u") {
      const int code = n < 0 ? n + 65536 : n;
      const int b = cp::vanUnicode(static_cast<char32_t>(std::clamp(code, 0, 0x10FFFF)));
      Teken(b < 0 ? '?' : static_cast<char>(b));
      overslaanTekens_ = g.uc;
    } else {
      // Any other word is either a named special character or ignored.
      const auto& s = SpecialeTekens();
      if (auto it = s.find(w); it != s.end()) Teken(it->second);
    }
  }

  std::string_view b_;
  std::vector<TGroep> stapel_;
  TRtfDocument doc_;
  // The pending paragraph per target: [0] is the body, [1] the page header.
  TRtfParagraaf lopend_[2];
  std::string fontNaam_;
  // The index from the last \f in the font table. A name that ends without a new \f reuses it.
  int fontIndex_ = 0;
  // The colour entry being built until its ';'.
  TRtfKleur kleur_;
  bool kleurGezet_ = false;
  std::string veldInstructie_;
  bool veldIsPagina_ = false;
  int overslaanTekens_ = 0;
};

std::string Getal(int n) { return std::to_string(n); }

// Escapes text for RTF: braces and backslashes are prefixed, tabs become \tab, bytes from 0x80
// become \'hh, and other control bytes are dropped.
std::string TekstNaarRtf(const std::string& t) {
  static const char hex[] = "0123456789abcdef";
  std::string r;
  r.reserve(t.size());
  for (char c : t) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      r += '\\';
      r += c;
    } else if (c == '\t') {
      r += "\\tab ";
    } else if (u >= 0x80) {
      r += "\\'";
      r += hex[u >> 4];
      r += hex[u & 15];
    } else if (u >= 32) {
      r += c;
    }
  }
  return r;
}

// Emits each run as its own group so that its formatting cannot leak into the next run. A
// page-number run becomes a PAGE field whose result is the stored text, which the reader turns
// back into a page-number run.
std::string RunNaarRtf(const TRtfRun& run) {
  std::string s = "{\\fs" + Getal(run.Grootte);
  if (run.Vet) s += "\\b";
  if (run.Cursief) s += "\\i";
  if (run.Onderstreept) s += "\\ul";
  if (run.Doorgestreept) s += "\\strike";
  if (run.DubbelDoorgestreept) s += "\\striked1";
  if (run.Achtergrond > 0) s += "\\highlight" + Getal(run.Achtergrond);
  s += ' ';
  if (run.PaginaNummer) {
    s += "{\\field{\\*\\fldinst {PAGE }}{\\fldrslt {" + TekstNaarRtf(run.Tekst) + "}}}";
  } else {
    s += TekstNaarRtf(run.Tekst);
  }
  return s + "}";
}

// Writes each paragraph as a self-contained group with alignment and tab stops first. Left
// alignment and left tabs need no word, since \pard defaults to them. A page break is written
// after the group.
void ParagrafenNaarRtf(const std::vector<TRtfParagraaf>& lijst, std::string& uit) {
  for (const auto& p : lijst) {
    uit += "{\\pard";
    switch (p.Uitlijning) {
      case TRtfParagraaf::Soort::Rechts: uit += "\\qr"; break;
      case TRtfParagraaf::Soort::Midden: uit += "\\qc"; break;
      case TRtfParagraaf::Soort::Uitgevuld: uit += "\\qj"; break;
      default: break;
    }
    for (const auto& t : p.Tabs) {
      if (t.Uitlijning == TRtfTab::Soort::Rechts) uit += "\\tqr";
      if (t.Uitlijning == TRtfTab::Soort::Midden) uit += "\\tqc";
      uit += "\\tx" + Getal(t.Positie);
    }
    uit += ' ';
    for (const auto& r : p.Runs) uit += RunNaarRtf(r);
    uit += "\\par}";
    if (p.PaginaNa) uit += "\\page";
    uit += "\r\n";
  }
}

}  // namespace

// Clamps the paper size to RtfMinPapier..RtfMaxPapier first, so that each margin pair is then
// fitted to the final paper size.
void BegrensBladspiegel(TRtfDocument& d) {
  const auto begrens = [](int papier, int& eerste, int& tweede) {
    // Each margin within the paper, then both together leaving room for a line:
    // what is too much is taken from both in proportion.
    const std::int64_t ruimte = papier - RtfMinTekstMaat;
    std::int64_t a = std::clamp<std::int64_t>(eerste, 0, papier), b = std::clamp<std::int64_t>(tweede, 0, papier);
    // Example: paper 1440 with margins 1000 and 1000 leaves room 720. a becomes 1000*720/2000 =
    // 360, and b the remaining 360.
    if (a + b > ruimte) {
      const std::int64_t som = a + b;
      a = a * ruimte / som;
      // b takes the remainder, so rounding never leaves the sum above the room.
      b = ruimte - a;
    }
    eerste = static_cast<int>(a);
    tweede = static_cast<int>(b);
  };
  d.PapierBreedte = std::clamp(d.PapierBreedte, RtfMinPapier, RtfMaxPapier);
  d.PapierHoogte = std::clamp(d.PapierHoogte, RtfMinPapier, RtfMaxPapier);
  begrens(d.PapierBreedte, d.MargeLinks, d.MargeRechts);
  begrens(d.PapierHoogte, d.MargeBoven, d.MargeOnder);
}

bool LeesRtf(std::string_view bytes, TRtfDocument& document) {
  // The size limit is checked before any parsing.
  if (bytes.size() > MaxRtfBytes) return false;
  TRtfLezer lezer(bytes);
  return lezer.Lees(document);
}

std::string RtfLeesFout(const std::string& bestandsNaam) {
  return "Bestand " + bestandsNaam + " is geen leesbaar RTF-bestand.";
}

std::string RtfGeenGewoonBestand(const std::string& bestandsNaam) {
  return "Bestand " + bestandsNaam + " is geen gewoon bestand.";
}

std::string RtfTeGroot(const std::string& bestandsNaam, std::size_t max) {
  return "Bestand " + bestandsNaam + " is te groot voor de editor (meer dan " + std::to_string(max >> 20) + " MB).";
}

TUitkomstMet<TRtfDocument> LeesRtfBestand(const std::string& bestandsNaam, std::string* bytes, std::size_t max) {
  // Opened without waiting: a pipe or device by that name cannot stall the program.
  std::string inhoud;
  // Reads at most the smaller of max and the reader's own limit. fout carries the reason when the
  // read does not succeed.
  const int fout = platform::LeesGewoonBestand(cp::naarUtf8(bestandsNaam), std::min(max, MaxRtfBytes), inhoud);
  // Folders and other non-regular names get their own message. EFBIG is reported as too large,
  // naming the limit in whole MB.
  if (fout == platform::FoutGeenGewoonBestand || fout == EISDIR) return TUitkomst::Fout(RtfGeenGewoonBestand(bestandsNaam));
  if (fout == EFBIG) return TUitkomst::Fout(RtfTeGroot(bestandsNaam, std::min(max, MaxRtfBytes)));
  TRtfDocument document;
  // Any other read error, and any parse failure, share the generic message.
  if (fout != 0 || !LeesRtf(inhoud, document)) return TUitkomst::Fout(RtfLeesFout(bestandsNaam));
  // The raw bytes are handed out only on success.
  if (bytes) *bytes = std::move(inhoud);
  return document;
}

// Writes the header, tables and page setup, then the page header group and the body. Font names
// are written as \fnil entries numbered by position, and an automatic colour as a bare ';'.
std::string SchrijfRtf(const TRtfDocument& d) {
  std::string uit = "{\\rtf1\\ansi\\deff0";
  if (!d.Lettertypen.empty()) {
    uit += "{\\fonttbl";
    for (std::size_t i = 0; i < d.Lettertypen.size(); ++i)
      uit += "{\\f" + Getal(static_cast<int>(i)) + "\\fnil " + TekstNaarRtf(d.Lettertypen[i]) + ";}";
    uit += "}";
  }
  if (!d.Kleuren.empty()) {
    uit += "{\\colortbl";
    for (const auto& k : d.Kleuren) {
      if (!k.Automatisch) uit += "\\red" + Getal(k.Rood) + "\\green" + Getal(k.Groen) + "\\blue" + Getal(k.Blauw);
      uit += ";";
    }
    uit += "}";
  }
  uit += "\r\n\\paperw" + Getal(d.PapierBreedte) + "\\paperh" + Getal(d.PapierHoogte) + "\\margl" +
         Getal(d.MargeLinks) + "\\margr" + Getal(d.MargeRechts) + "\\margt" + Getal(d.MargeBoven) + "\\margb" +
         Getal(d.MargeOnder);
  if (d.Liggend) uit += "\\landscape";
  if (d.TitelPagina) uit += "\\titlepg";
  uit += "\r\n";
  // An empty header list writes no \header group.
  if (!d.Koptekst.empty()) {
    uit += "{\\header\r\n";
    ParagrafenNaarRtf(d.Koptekst, uit);
    uit += "}\r\n";
  }
  ParagrafenNaarRtf(d.Paragrafen, uit);
  uit += "}\r\n";
  return uit;
}

}  // namespace vyn
