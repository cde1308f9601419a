/*
 * Builds and queries the text-search index. VoegTocToe walks the tree depth first, and
 * VoegLabelToe adds page label lines; both keep each lower-cased caption only once, so whichever
 * entry is added first keeps a caption. Sorteer then orders the entries. Filter marks the entries
 * that match through LijstIndex, and IngangVanRegel reads those marks back, so its answers hold
 * only since the last Filter. Free helpers split search words, compare screen names, find records,
 * keep the history and count the blinking of TKnipper.
 */
#include "tools/forms/text_search.h"

#include <algorithm>

#include "tools/text/strings.h"

namespace vyn {

namespace {

// Each word must occur as a substring. An empty word list, or the single empty word that Filter
// makes from a blank search, matches every entry.
bool BevatAlleWoorden(const std::string& klein, const std::vector<std::string>& woorden) {
  return std::all_of(woorden.begin(), woorden.end(),
                     [&](const std::string& w) { return klein.find(w) != std::string::npos; });
}

// In Windows-1252: the accented letters lie from 0xC0 on, but for × and ÷.
bool IsLetterOfCijfer(char c) {
  // Compared as unsigned, so bytes from 0x80 up are not negative: 0xE9 passes, while 0xD7 and 0xF7
  // do not.
  const auto b = static_cast<unsigned char>(c);
  return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
         (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

}  // namespace

void TZoekIndex::VoegTocToe(const TVynTree& boom) {
  // Depth first: a node, its children, then its following siblings.
  std::vector<const TVynTreeNode*> stapel;
  // The roots are the root and its siblings. Reversing them puts the first root on top of the
  // stack, so it is popped first.
  for (const TVynTreeNode* k = boom.Root(); k; k = k->NextSibling) stapel.push_back(k);
  std::reverse(stapel.begin(), stapel.end());
  while (!stapel.empty()) {
    const TVynTreeNode* k = stapel.back();
    stapel.pop_back();
    // Only nodes with non-blank path text are indexed, but their children are pushed either way.
    if (!Trim(k->Text2).empty()) {
      TZoekIngang ingang;
      ingang.Tekst = k->Name;
      ingang.Info.Knoop = k;
      // Example: Text2 "\A\B" and Name " Omzet " give the key "[\A\B]omzet".
      ingang.Info.Sleutel = "[" + k->Text2 + "]" + NaarKleineLetters(Trim(k->Name));
      // Each caption once: the first node that carries it.
      if (!HeeftTekst(NaarKleineLetters(Trim(k->Name)))) Ingangen.push_back(std::move(ingang));
    }
    std::vector<const TVynTreeNode*> kinderen;
    for (const TVynTreeNode* c = k->FirstChild; c; c = c->NextSibling) kinderen.push_back(c);
    // Children are pushed in reverse, so the first child is popped next, before the node's later
    // siblings.
    for (auto it = kinderen.rbegin(); it != kinderen.rend(); ++it) stapel.push_back(*it);
  }
}

bool TZoekIndex::SlaOver(const std::string& klein) {
  static const char* const kCodes[] = {"l_voorjaar",          "l_ditjaar",          "k_voorjaar",
                                       "k_ditjaar",           "ebd_directorynaam",  "ebd_v_directorynaam",
                                       "bas_directorynaam",   "bas_v_directorynaam", "ev_directorynaam",
                                       "ev_v_directorynaam",  "ec_directorynaam",   "ec_v_directorynaam",
                                       "us_directorynaam",    "us_v_directorynaam"};
  // Three characters or fewer are skipped: "abc" is skipped, "abcd" goes on.
  if (klein.size() <= 3) return true;
  for (const char* deel : {"___", "xxx", "###"})
    if (klein.find(deel) != std::string::npos) return true;
  if (klein == "2019" || klein == "2020" || klein == "2021") return true;
  // Marks such as "<<<<<<<" say nothing to search for.
  if (std::none_of(klein.begin(), klein.end(), [](char c) { return IsLetterOfCijfer(c); })) return true;
  // Any code found anywhere in the line skips it, for example "k_ditjaar 2".
  for (const char* code : kCodes)
    if (klein.find(code) != std::string::npos) return true;
  return false;
}

bool TZoekIndex::VoegLabelToe(const std::string& regel, const std::string& subFormNaam, int subFormNr, int paginaNr,
                              const void* label, const TTocRecRef& rec) {
  const std::string tekst = Trim(regel);
  const std::string klein = NaarKleineLetters(tekst);
  // Without a page record nothing is indexed, whatever the text.
  if (!rec || SlaOver(klein)) return false;
  // Each caption once: a node of the table of contents, or the first page, keeps it.
  const std::string sleutel = "[" + rec->Pad + "]" + klein;
  // The check compares captions only, not the key, so the same text on a second page is dropped.
  if (HeeftTekst(klein)) return false;
  TZoekIngang ingang;
  ingang.Tekst = tekst;
  ingang.Info.TocRecord = rec;
  ingang.Info.SubFormNaam = subFormNaam;
  ingang.Info.SubFormNr = subFormNr;
  ingang.Info.PaginaNr = paginaNr;
  ingang.Info.Label = label;
  ingang.Info.Sleutel = sleutel;
  Ingangen.push_back(std::move(ingang));
  return true;
}

bool TZoekIndex::HeeftTekst(const std::string& klein) const {
  return std::any_of(Ingangen.begin(), Ingangen.end(),
                     [&](const TZoekIngang& i) { return NaarKleineLetters(Trim(i.Tekst)) == klein; });
}

// stable_sort keeps the index order of captions that are equal once lowered, so a tree node stays
// before a label with the same text.
void TZoekIndex::Sorteer() {
  std::stable_sort(Ingangen.begin(), Ingangen.end(), [](const TZoekIngang& a, const TZoekIngang& b) {
    return NaarKleineLetters(a.Tekst) < NaarKleineLetters(b.Tekst);
  });
}

std::vector<int> TZoekIndex::Filter(const std::string& zoekTekst) {
  const std::string s = NaarKleineLetters(Trim(zoekTekst));
  // Only a blank switches to word splitting; otherwise the whole lowered text is one substring to
  // find.
  const bool metWoorden = s.find(' ') != std::string::npos;
  const std::vector<std::string> woorden = metWoorden ? ZoekWoorden(s) : std::vector<std::string>{s};
  std::vector<int> treffers;
  // All entries are reset first, so entries that fail this time carry -1 and not a line from an
  // earlier filter.
  for (auto& i : Ingangen) i.Info.LijstIndex = -1;
  for (std::size_t n = 0; n < Ingangen.size(); ++n) {
    if (!BevatAlleWoorden(NaarKleineLetters(Ingangen[n].Tekst), woorden)) continue;
    Ingangen[n].Info.LijstIndex = static_cast<int>(treffers.size());
    treffers.push_back(static_cast<int>(n));
  }
  return treffers;
}

// A linear search over the LijstIndex values that the last Filter set.
int TZoekIndex::IngangVanRegel(int regel) const {
  if (regel < 0) return -1;
  for (std::size_t n = 0; n < Ingangen.size(); ++n)
    if (Ingangen[n].Info.LijstIndex == regel) return static_cast<int>(n);
  return -1;
}

std::string TZoekIndex::Locatie(const TZoekInfo& info) {
  // A tree entry shows its node path, a label entry shows its page's Pad, and anything else shows
  // empty text.
  if (info.Knoop) return info.Knoop->Text2;
  if (info.TocRecord) return info.TocRecord->Pad;
  return {};
}

std::string ZoekWeergave(const std::string& tekst) {
  // A 60-character text becomes its first 50 characters plus "..."; a text of exactly 50
  // characters stays as it is.
  return tekst.size() > MaxWeergave ? tekst.substr(0, MaxWeergave) + "..." : tekst;
}

std::vector<std::string> ZoekWoorden(const std::string& tekst) {
  std::vector<std::string> woorden;
  const std::string s = NaarKleineLetters(Trim(tekst));
  std::size_t begin = 0;
  while (begin <= s.size()) {
    const std::size_t eind = s.find(' ', begin);
    // "a  b" yields "a", an empty piece and "b"; the empty piece between the double blank is
    // dropped.
    const std::string woord = s.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
    if (!woord.empty()) woorden.push_back(woord);
    if (eind == std::string::npos) break;
    begin = eind + 1;
  }
  return woorden;
}

std::string VergelijkNaam(const std::string& naam) {
  std::string uit;
  for (char c : NaarKleineLetters(Trim(naam)))
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) uit += c;
  return uit;
}

// The first registered name that compares equal wins.
int SubFormNummer(const std::vector<std::string>& registratie, const std::string& naam) {
  const std::string gezocht = VergelijkNaam(naam);
  for (std::size_t i = 0; i < registratie.size(); ++i)
    if (VergelijkNaam(registratie[i]) == gezocht) return static_cast<int>(i);
  return -1;
}

TTocRecRef TocRecordVan(const TTocList& lijst, int subFormNr, int pagina) {
  for (const auto& rec : lijst)
    if (rec && rec->SubFormNr == subFormNr && rec->Pagina == pagina) return rec;
  return nullptr;
}

void VoegToeAanHistorie(std::vector<std::string>& historie, const std::string& tekst) {
  // Only a repeat of the newest text is dropped. An older duplicate stays, and the text is added
  // again at the front.
  if (historie.empty() || historie.front() != tekst) historie.insert(historie.begin(), tekst);
}

TColor TKnipper::Tik(TColor huidig, TColor achtergrond) {
  if (!actief_) return huidig;
  ++teller_;
  // After Start, ticks 1 to 11 alternate the colour; tick 12 pushes the counter past Ticks, ends
  // the blinking and returns the saved colour.
  if (teller_ > Ticks) {
    teller_ = 0;
    actief_ = false;
    return opgeslagen_;
  }
  // Alternates between the saved colour and the background, so the label flashes.
  return huidig == achtergrond ? opgeslagen_ : achtergrond;
}

TTocList ZoekTocRecords(const TTocList& lijst, const std::string& tekst) {
  TTocList gevonden;
  const std::vector<std::string> woorden = ZoekWoorden(tekst);
  // An empty or blank text gives no words, and so no hits.
  if (woorden.empty()) return gevonden;
  for (const auto& rec : lijst) {
    if (!rec) continue;
    const std::string velden[] = {NaarKleineLetters(rec->Omschrijving), NaarKleineLetters(rec->ZoekTekst),
                                  NaarKleineLetters(rec->PaginaTekst)};
    // Each word must be found in at least one of the three fields, not necessarily the same one:
    // "omzet 2" matches the description "Omzet" together with the page text "pagina 2".
    const bool past = std::all_of(woorden.begin(), woorden.end(), [&](const std::string& w) {
      return std::any_of(std::begin(velden), std::end(velden),
                         [&](const std::string& v) { return v.find(w) != std::string::npos; });
    });
    if (past) gevonden.push_back(rec);
  }
  return gevonden;
}

std::string TocWeergave(const TTocRec& rec) { return rec.ZoekTekst.empty() ? rec.Omschrijving : rec.ZoekTekst; }

}  // namespace vyn
