/*
 * Keeps the bookmark tree as nodes owned through vectors of unique_ptr, each with a raw pointer
 * back to its parent. Every index lookup flattens the whole tree in pre-order through Doorloop, so
 * an index is a position in that order and shifts whenever the tree changes. Laad rebuilds the
 * tree from the tab-indented tree text and then gives each node, in the same order, the matching
 * line of the data text. Saving writes both texts, and puts the old tree file back when the data
 * file fails. Verplaats detaches a node, re-inserts it and re-sorts every level.
 */
#include "app/screens/bookmark_tree.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "platform/program_file.h"
#include "tools/files/files.h"
#include "tools/settings/error_report.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Deeper trees are refused on reading: every walk over the tree recurses.
constexpr int kMaxNiveau = 100;
// Bookmark files are small; anything larger is not one.
constexpr std::size_t kMaxBestand = 1 << 20;

// Pre-order: each node is visited before its children. The recursion goes as deep as the tree,
// which is why Laad caps the level.
void Doorloop(const std::vector<std::unique_ptr<TBladwijzerKnoop>>& lijst,
              const std::function<void(TBladwijzerKnoop*)>& doe) {
  for (const auto& k : lijst) {
    doe(k.get());
    Doorloop(k->Kinderen(), doe);
  }
}

// Starts at knoop itself, so a node counts as its own ancestor; a null knoop gives false.
bool IsVoorouder(const TBladwijzerKnoop* voorouder, const TBladwijzerKnoop* knoop) {
  for (const TBladwijzerKnoop* k = knoop; k; k = k->Ouder())
    if (k == voorouder) return true;
  return false;
}

// Tag is the bookmark's pre-order index in the whole tree, with the root as 0. An empty folder
// gets a disabled "Leeg" child so its submenu is never empty. A node without data is neither
// folder nor bookmark and gets no Tag.
TMenuTak MenuTak(const TBladwijzerBoom& boom, const TBladwijzerKnoop& knoop) {
  TMenuTak tak;
  tak.Tekst = knoop.Tekst();
  if (knoop.IsBladwijzer()) {
    tak.Bladwijzer = true;
    tak.Tag = boom.Index(&knoop);
  }
  for (const auto& kind : knoop.Kinderen()) tak.Kinderen.push_back(MenuTak(boom, *kind));
  if (knoop.IsMap() && tak.Kinderen.empty()) {
    TMenuTak leeg;
    leeg.Tekst = "Leeg";
    leeg.Enabled = false;
    tak.Kinderen.push_back(leeg);
  }
  return tak;
}

}  // namespace

int TBladwijzerKnoop::Niveau() const {
  int n = 0;
  // Counts the ancestors: a top-level node is 0 and its children are 1.
  for (const TBladwijzerKnoop* k = ouder_; k; k = k->ouder_) ++n;
  return n;
}

std::vector<TBladwijzerKnoop*> TBladwijzerBoom::Knopen() const {
  std::vector<TBladwijzerKnoop*> lijst;
  Doorloop(top_, [&](TBladwijzerKnoop* k) { lijst.push_back(k); });
  return lijst;
}

// Builds the full node list on every call.
int TBladwijzerBoom::Aantal() const { return static_cast<int>(Knopen().size()); }

TBladwijzerKnoop* TBladwijzerBoom::Knoop(int index) const {
  const auto lijst = Knopen();
  return index >= 0 && index < static_cast<int>(lijst.size()) ? lijst[static_cast<std::size_t>(index)] : nullptr;
}

int TBladwijzerBoom::Index(const TBladwijzerKnoop* knoop) const {
  const auto lijst = Knopen();
  const auto it = std::find(lijst.begin(), lijst.end(), knoop);
  return it == lijst.end() ? -1 : static_cast<int>(it - lijst.begin());
}

// The root is simply the first top-level node. When the tree is empty, a folder with an empty path
// is created under HoofdmapNaam.
TBladwijzerKnoop* TBladwijzerBoom::HaalHoofdmap() {
  if (top_.empty()) {
    TBookData map{true, {}};
    VoegKindToe(nullptr, HoofdmapNaam, &map);
  }
  return top_.front().get();
}

std::string TBladwijzerBoom::SchoneNaam(const std::string& tekst) {
  std::string s = tekst;
  // Each character is replaced one for one, so the length stays the same: "a\tb" becomes "a b".
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

TBladwijzerKnoop* TBladwijzerBoom::Plaats(TBladwijzerKnoop* ouder, std::size_t positie,
                                         std::unique_ptr<TBladwijzerKnoop> knoop) {
  auto& lijst = LijstVan(ouder);
  knoop->ouder_ = ouder;
  // A position past the end appends, so callers can pass any size.
  positie = std::min(positie, lijst.size());
  return lijst.insert(lijst.begin() + static_cast<std::ptrdiff_t>(positie), std::move(knoop))->get();
}

std::unique_ptr<TBladwijzerKnoop> TBladwijzerBoom::Neem(TBladwijzerKnoop* knoop) {
  auto& lijst = LijstVan(knoop->ouder_);
  const auto it = std::find_if(lijst.begin(), lijst.end(), [&](const auto& k) { return k.get() == knoop; });
  // Null when the node is not in its parent's list. Otherwise the node leaves with its whole
  // subtree, because it owns its children.
  if (it == lijst.end()) return nullptr;
  auto weg = std::move(*it);
  lijst.erase(it);
  weg->ouder_ = nullptr;
  return weg;
}

TBladwijzerKnoop* TBladwijzerBoom::VoegKindToe(TBladwijzerKnoop* ouder, const std::string& tekst,
                                              const TBookData* data) {
  auto k = std::make_unique<TBladwijzerKnoop>();
  k->tekst_ = SchoneNaam(tekst);
  // Always appends as the last child; the data is copied by ZetData.
  TBladwijzerKnoop* nieuw = Plaats(ouder, LijstVan(ouder).size(), std::move(k));
  ZetData(nieuw, data);
  return nieuw;
}

TBladwijzerKnoop* TBladwijzerBoom::VoegBroerToe(TBladwijzerKnoop* naast, const std::string& tekst,
                                               const TBookData* data) {
  // A null naast adds the node at the top level.
  return VoegKindToe(naast ? naast->ouder_ : nullptr, tekst, data);
}

void TBladwijzerBoom::ZetData(TBladwijzerKnoop* knoop, const TBookData* data) {
  // Null data clears the node's data; otherwise the node gets its own copy.
  if (!data) {
    knoop->data_.reset();
    return;
  }
  knoop->data_ = std::make_unique<TBookData>(*data);
  // A line break in a path would break the line count of "_2.blz".
  knoop->data_->Pad = SchoneNaam(knoop->data_->Pad);
}

void TBladwijzerBoom::Verwijder(TBladwijzerKnoop* knoop) {
  // The detached unique_ptr is discarded here, so the subtree is destroyed and any pointer into it
  // dangles.
  if (knoop) Neem(knoop);
}

void TBladwijzerBoom::ZetNaam(TBladwijzerKnoop* knoop, const std::string& tekst) {
  if (knoop) knoop->tekst_ = SchoneNaam(tekst);
}

int TBladwijzerBoom::Vergelijk(const TBladwijzerKnoop& a, const TBladwijzerKnoop& b) {
  // A node without data has IsMap false, so it sorts among the bookmarks. A folder always comes
  // first: folder "zee" before bookmark "Appel".
  if (a.IsMap() != b.IsMap()) return a.IsMap() ? -1 : 1;
  const std::string la = NaarKleineLetters(a.Tekst());
  const std::string lb = NaarKleineLetters(b.Tekst());
  const int c = la.compare(lb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TBladwijzerBoom::Sorteer() {
  // A std::function lets the lambda call itself for each child list. stable_sort keeps equal names
  // in their current order.
  std::function<void(std::vector<std::unique_ptr<TBladwijzerKnoop>>&)> sorteer =
      [&](std::vector<std::unique_ptr<TBladwijzerKnoop>>& lijst) {
        std::stable_sort(lijst.begin(), lijst.end(),
                         [](const auto& a, const auto& b) { return Vergelijk(*a, *b) < 0; });
        for (auto& k : lijst) sorteer(k->kinderen_);
      };
  sorteer(top_);
}

std::string TBladwijzerBoom::MaakUniekeNaam(const std::string& naam, int& n, bool map) const {
  // n is reset first, so a caller's value has no effect.
  n = 0;
  const auto knopen = Knopen();
  const std::string klein = NaarKleineLetters(naam);
  for (;;) {
    const std::string kandidaat = n > 0 ? klein + "(" + std::to_string(n) + ")" : klein;
    const bool bezet = std::any_of(knopen.begin(), knopen.end(), [&](const TBladwijzerKnoop* k) {
      // Matches substrings, not equal names: an existing folder "mijn huis" makes "huis" taken.
      // Only nodes with data and of the same kind count.
      return k->Data() && k->IsMap() == map && NaarKleineLetters(k->Tekst()).find(kandidaat) != std::string::npos;
    });
    if (!bezet) break;
    ++n;
    // Stops at 99 even when "(99)" is taken too.
    if (n >= 99) break;
  }
  // Example: naam "Huis" with a folder "huis" present; "huis" is taken, "huis(1)" is free, so n =
  // 1 and the result is "Huis(1)", in the original case.
  return n == 0 ? naam : naam + "(" + std::to_string(n) + ")";
}

bool TBladwijzerBoom::Verplaats(TBladwijzerKnoop* knoop, TBladwijzerKnoop* doel, TDropPlek plek) {
  // Index flattens the tree, which rejects a node from another tree or one already deleted.
  if (!knoop || knoop == doel || Index(knoop) < 0) return false;
  TBladwijzerKnoop* hoofdmap = HaalHoofdmap();
  // Into its own subtree it cannot go.
  if (IsVoorouder(knoop, doel ? doel : hoofdmap)) return false;

  auto weg = Neem(knoop);
  if (!weg) return false;
  TBladwijzerKnoop* ouder = nullptr;
  std::size_t positie = 0;
  // With nothing under the mouse, or a drop on the root, the node becomes the root's last child.
  if (!doel || doel == hoofdmap) {
    ouder = hoofdmap;
    positie = hoofdmap->kinderen_.size();
  } else if (plek == TDropPlek::OpItem && doel->IsMap()) {
    ouder = doel;
    positie = doel->kinderen_.size();
  } else if (plek == TDropPlek::Inspringing) {
    ouder = doel->ouder_;
    const auto& lijst = LijstVan(ouder);
    positie = static_cast<std::size_t>(
        std::find_if(lijst.begin(), lijst.end(), [&](const auto& k) { return k.get() == doel; }) - lijst.begin());
  } else {
    // Dropped anywhere else, including on a bookmark item, the node becomes the last child of
    // doel's parent.
    ouder = doel->ouder_;
    positie = LijstVan(ouder).size();
  }
  Plaats(ouder, positie, std::move(weg));
  // The sort overrides the chosen position except among equal keys, so in effect only the new
  // parent matters.
  Sorteer();
  return true;
}

std::vector<TMenuTak> TBladwijzerBoom::MenuTakken() const {
  std::vector<TMenuTak> takken;
  if (top_.empty()) return takken;
  // The root itself makes no item: each of its children becomes one top item, with Tags still
  // counted from the root.
  for (const auto& kind : top_.front()->Kinderen()) takken.push_back(MenuTak(*this, *kind));
  return takken;
}

std::string TBladwijzerBoom::BoomTekst() const {
  std::string s;
  Doorloop(top_, [&](TBladwijzerKnoop* k) {
    // Example: root "Bladwijzers" with folder "Werk" gives "Bladwijzers\r\n\tWerk\r\n".
    s.append(static_cast<std::size_t>(k->Niveau()), '\t');
    s += k->Tekst();
    s += "\r\n";
  });
  return s;
}

std::string TBladwijzerBoom::DataTekst() const {
  std::string s;
  Doorloop(top_, [&](TBladwijzerKnoop* k) {
    // A node without data gets no line. Laad only accepts the pair when the line count equals the
    // node count.
    if (!k->Data()) return;
    s += k->IsMap() ? "F" : "B";
    s += k->Data()->Pad;
    s += "\r\n";
  });
  return s;
}

bool TBladwijzerBoom::Laad(const std::string* boom, const std::string* data) {
  top_.clear();
  // Both texts are needed; if either is missing, the load fails.
  bool gelukt = boom && data;
  std::vector<std::string> dataRegels;
  if (gelukt) {
    TBladwijzerKnoop* vorige = nullptr;
    for (const std::string& regel : SplitsRegels(*boom)) {
      std::size_t niveau = 0;
      while (niveau < regel.size() && regel[niveau] == '\t') ++niveau;
      const std::string tekst = regel.substr(niveau);
      // The first line becomes the first top-level node, whatever its tabs.
      if (!vorige) {
        vorige = VoegKindToe(nullptr, tekst, nullptr);
        continue;
      }
      const auto vorigNiveau = static_cast<std::size_t>(vorige->Niveau());
      // A line may go at most one level deeper than the previous node, and never beyond
      // kMaxNiveau.
      if (niveau > vorigNiveau + 1 || niveau > static_cast<std::size_t>(kMaxNiveau)) {
        gelukt = false;
        break;
      }
      if (niveau == vorigNiveau + 1) {
        vorige = VoegKindToe(vorige, tekst, nullptr);
      } else {
        // Climbs to the first ancestor below the new level. Example: after a level-2 node, a line
        // with one tab goes up to the level-0 node and becomes its child. With no tabs, the climb
        // ends at null, which gives a new top-level node.
        TBladwijzerKnoop* ouder = vorige->ouder_;
        while (ouder && static_cast<std::size_t>(ouder->Niveau()) >= niveau) ouder = ouder->ouder_;
        vorige = VoegKindToe(ouder, tekst, nullptr);
      }
    }
  }
  if (gelukt) {
    dataRegels = SplitsRegels(*data);
    // Each data line belongs to the node at the same pre-order index.
    if (dataRegels.size() != static_cast<std::size_t>(Aantal())) gelukt = false;
  }
  // On failure the tree is dropped and no data lines are applied, so only the new root is left.
  if (!gelukt) {
    top_.clear();
    dataRegels.clear();
  }
  HaalHoofdmap();
  const auto knopen = Knopen();
  for (std::size_t i = 0; i < knopen.size() && i < dataRegels.size(); ++i) {
    const std::string& regel = dataRegels[i];
    // A line starting with 'F' is a folder; any other first character means a bookmark. The first
    // character is dropped from the path, and an empty line gives a bookmark with an empty path.
    TBookData d{!regel.empty() && regel[0] == 'F', regel.empty() ? std::string() : regel.substr(1)};
    ZetData(knopen[i], &d);
  }
  // Goes from the end so that descendants are removed before their ancestors, whose removal would
  // destroy nodes still in the list.
  for (auto it = knopen.rbegin(); it != knopen.rend(); ++it)
    if (!(*it)->Data()) Verwijder(*it);
  return gelukt;
}

std::vector<std::string> SplitsRegels(const std::string& tekst) {
  std::vector<std::string> regels;
  std::size_t begin = 0;
  std::size_t i = 0;
  while (i < tekst.size()) {
    const char c = tekst[i];
    if (c == '\r' || c == '\n') {
      regels.push_back(tekst.substr(begin, i - begin));
      // CR LF counts as one line end: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\n" gives "a" and
      // "".
      i += (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ? 2 : 1;
      begin = i;
    } else {
      ++i;
    }
  }
  if (begin < tekst.size()) regels.push_back(tekst.substr(begin));
  return regels;
}

// --- Files ---

std::string BladwijzerBestand(int nummer) {
  // The settings subfolder, the program file's name without extension, "_", the number and ".blz".
  return HaalInstellingenSubmap() + ZonderExtensie(GeefBestandsnaam(platform::ProgrammaBestand())) + "_" +
         std::to_string(nummer) + ".blz";
}

bool LeesBladwijzerBestanden(TBladwijzerBoom& boom) {
  std::string inhoud[2];
  bool aanwezig[2] = {false, false};
  for (int i = 0; i < 2; ++i)
    aanwezig[i] = platform::LeesGewoonBestand(platform::SysteemPad(BladwijzerBestand(i + 1)), kMaxBestand,
                                              inhoud[i]) == 0;
  return boom.Laad(aanwezig[0] ? &inhoud[0] : nullptr, aanwezig[1] ? &inhoud[1] : nullptr);
}

bool BewaarBladwijzerBestanden(const TBladwijzerBoom& boom, const std::string& bestand1, const std::string& bestand2,
                               std::string& fout) {
  fout.clear();
  const std::string map = GeefMap(platform::SysteemPad(bestand1));
  // Creates the folder of the first file before that file is reached.
  if (!map.empty()) platform::MaakMappen(map);
  // The tree file is reached once: the old one is kept in memory until both
  // files are saved, so a failed second save can put the old pair back there.
  platform::TPlek boomPlek;
  if (const int f = platform::TGedeeldeMap::Bereik(platform::SysteemPad(bestand1), boomPlek)) {
    fout = platform::SysteemFoutTekst(f);
    return false;
  }
  std::string oudeBoom;
  const bool hadBoom = platform::LeesGewoonBestand(boomPlek, kMaxBestand, oudeBoom) == 0;
  // If the tree file cannot be written, nothing else is touched.
  if (!SchrijfBestandVeilig(boomPlek, boom.BoomTekst(), fout)) return false;
  if (SchrijfBestandVeilig(bestand2, boom.DataTekst(), fout)) return true;
  if (hadBoom) {
    std::string negeer;
    // The restore's own error is ignored, so fout keeps the data file's message.
    SchrijfBestandVeilig(boomPlek, oudeBoom, negeer);
  } else {
    // No old tree: the new one goes, so the pair does not disagree.
    struct stat st {};
    // Removes the new tree file only if it exists.
    if (boomPlek.map.Kijk(boomPlek.naam, st) == 0) boomPlek.map.Verwijder(boomPlek.naam, st);
  }
  return false;
}

bool BewaarBladwijzerBestanden(const TBladwijzerBoom& boom) {
  std::string fout;
  if (BewaarBladwijzerBestanden(boom, BladwijzerBestand(1), BladwijzerBestand(2), fout)) return true;
  // The shared error text is shown before false is returned.
  ToonFout("Fout bij opslaan bladwijzers:\r\n" + fout);
  return false;
}

}  // namespace vyn
