#pragma once
// The bookmark tree without widgets: folders and bookmarks of pages below the
// root folder "Bladwijzers", their order, unique names, where a dragged node
// lands, the menu they make, and the two files "_1.blz" (the tree, one line
// per node with a tab per level) and "_2.blz" (per node "F" or "B" + path).
#include <memory>
#include <string>
#include <vector>

namespace vyn {

struct TBookData {
  bool Map = false;   // folder flag
  std::string Pad;    // page path of a bookmark; empty for a folder
};

class TBladwijzerKnoop {
 public:
  const std::string& Tekst() const { return tekst_; }
  TBookData* Data() const { return data_.get(); }
  TBladwijzerKnoop* Ouder() const { return ouder_; }
  const std::vector<std::unique_ptr<TBladwijzerKnoop>>& Kinderen() const { return kinderen_; }
  bool HeeftKinderen() const { return !kinderen_.empty(); }
  bool IsMap() const { return data_ && data_->Map; }
  bool IsBladwijzer() const { return data_ && !data_->Map; }
  int Niveau() const;

 private:
  friend class TBladwijzerBoom;
  std::string tekst_;
  std::unique_ptr<TBookData> data_;
  TBladwijzerKnoop* ouder_ = nullptr;
  std::vector<std::unique_ptr<TBladwijzerKnoop>> kinderen_;
};

// Where a dragged node is dropped, relative to the node under the mouse.
enum class TDropPlek {
  Nergens,    // no node under the mouse
  OpItem,     // over the item or its icon
  Inspringing,  // over the indent
  Elders,     // anywhere else on the row
};

// One item of the bookmark menu.
struct TMenuTak {
  std::string Tekst;
  bool Enabled = true;
  bool Bladwijzer = false;  // clicking it goes to its page
  int Tag = -1;             // a bookmark's absolute index in the tree
  std::vector<TMenuTak> Kinderen;
};

inline constexpr int MaxNaamLengte = 64;

class TBladwijzerBoom {
 public:
  static constexpr const char* HoofdmapNaam = "Bladwijzers";

  // The nodes in tree order (each node followed by its subtree).
  std::vector<TBladwijzerKnoop*> Knopen() const;
  int Aantal() const;
  TBladwijzerKnoop* Knoop(int index) const;  // null outside the tree
  int Index(const TBladwijzerKnoop* knoop) const;  // -1 when not in the tree
  const std::vector<std::unique_ptr<TBladwijzerKnoop>>& Top() const { return top_; }
  bool Leeg() const { return top_.empty(); }
  void Wis() { top_.clear(); }

  // When the tree is empty the root folder is added; node 0.
  TBladwijzerKnoop* HaalHoofdmap();
  // The root: a node of level 0 (it can be neither renamed nor deleted).
  static bool IsHoofdmap(const TBladwijzerKnoop* knoop) { return knoop && !knoop->Ouder(); }

  // The last child of ouder (the top level when null). Tab, CR and LF in the
  // name become blanks.
  TBladwijzerKnoop* VoegKindToe(TBladwijzerKnoop* ouder, const std::string& tekst, const TBookData* data);
  // A sibling after the last sibling of naast.
  TBladwijzerKnoop* VoegBroerToe(TBladwijzerKnoop* naast, const std::string& tekst, const TBookData* data);
  void ZetData(TBladwijzerKnoop* knoop, const TBookData* data);
  // Deletes the node with its subtree.
  void Verwijder(TBladwijzerKnoop* knoop);
  // A node's new name; tab, CR and LF become blanks (they would break the file's levels).
  void ZetNaam(TBladwijzerKnoop* knoop, const std::string& tekst);
  static std::string SchoneNaam(const std::string& tekst);

  // Folders before bookmarks, then by lower-cased text; <0, 0, >0.
  static int Vergelijk(const TBladwijzerKnoop& a, const TBladwijzerKnoop& b);
  // Every level sorted (stable).
  void Sorteer();

  // name, name(1) .. name(99): the first that no node of the same kind
  // contains (lower case). n is the number used (0: none).
  std::string MaakUniekeNaam(const std::string& naam, int& n, bool map) const;

  // Moves the node as a drop on doel (null: nothing under the mouse) would.
  // False when nothing moves (the node itself, or one of its own descendants).
  bool Verplaats(TBladwijzerKnoop* knoop, TBladwijzerKnoop* doel, TDropPlek plek);

  // The items of the bookmark menu: one per child of the root.
  std::vector<TMenuTak> MenuTakken() const;

  // --- Files ---
  // "_1.blz": one line per node, a tab per level, CR LF.
  std::string BoomTekst() const;
  // "_2.blz": per node with data "F" or "B" + path, CR LF.
  std::string DataTekst() const;
  // Loads from the files' contents (null: the file is absent). A failed load
  // (a file absent, a line more than one level deeper than the one before,
  // the counts differ) leaves only the root. True when the files loaded.
  bool Laad(const std::string* boom, const std::string* data);

 private:
  TBladwijzerKnoop* Plaats(TBladwijzerKnoop* ouder, std::size_t positie, std::unique_ptr<TBladwijzerKnoop> knoop);
  std::unique_ptr<TBladwijzerKnoop> Neem(TBladwijzerKnoop* knoop);
  std::vector<std::unique_ptr<TBladwijzerKnoop>>& LijstVan(TBladwijzerKnoop* ouder) {
    return ouder ? ouder->kinderen_ : top_;
  }
  std::vector<std::unique_ptr<TBladwijzerKnoop>> top_;
};

// Splits a text into lines at CR LF, CR or LF; a last line without an end counts.
std::vector<std::string> SplitsRegels(const std::string& tekst);

// The two files: the settings folder's "Instellingen/" + the program file's
// name without extension + "_1.blz" / "_2.blz".
std::string BladwijzerBestand(int nummer);
// Reads both files into the tree (a missing or inconsistent pair gives only the root).
bool LeesBladwijzerBestanden(TBladwijzerBoom& boom);
// Saves both files, each through the safe writer (links kept, read-only files,
// pipes and devices refused); when the second fails the first is put back, so
// the old pair stays, and the fault is reported ("Fout bij opslaan bladwijzers:").
bool BewaarBladwijzerBestanden(const TBladwijzerBoom& boom);
bool BewaarBladwijzerBestanden(const TBladwijzerBoom& boom, const std::string& bestand1, const std::string& bestand2,
                               std::string& fout);

}  // namespace vyn
