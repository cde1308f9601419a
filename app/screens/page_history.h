#pragma once
// The main window's page history behind "Terug" and "Verder": the tree nodes
// visited, a position in them, and a flag while a step of its own navigates.
#include <functional>
#include <string>
#include <vector>

namespace vyn {

class TPaginaHistorie {
 public:
  struct TIngang {
    const void* Knoop;  // the navigation tree's node
    std::string Pad;    // its page path
  };

  static constexpr std::size_t MaxIngangen = 500;
  static constexpr std::size_t TeSchrappen = 50;

  // A node was selected: remembered unless the history itself navigates.
  void OnthoudPagina(const void* knoop, const std::string& pad);
  // One step back or forward; `ga` goes to the page path (its selection comes
  // back through OnthoudPagina while the flag is set).
  void Terug(const std::function<void(const std::string&)>& ga);
  void Verder(const std::function<void(const std::string&)>& ga);

  bool TerugAan() const { return terugAan_; }
  bool VerderAan() const { return verderAan_; }
  const std::vector<TIngang>& Ingangen() const { return lijst_; }
  int Positie() const { return positie_; }
  bool Navigeert() const { return navigeert_; }

 private:
  void Stap(int richting, const std::function<void(const std::string&)>& ga);
  void ZetKnoppen();

  std::vector<TIngang> lijst_;
  int positie_ = 0;
  bool navigeert_ = false;
  bool terugAan_ = false;
  bool verderAan_ = false;
};

// The help topic of a screen's page (F1 on the main window).
std::string HelpOnderwerpVoorPagina(const std::string& formNaam, int pagina);

// The recent-files items of the "Bestand" menu: the separator and items 1 to 9.
struct TRecentMenu {
  bool ScheidingZichtbaar = false;
  std::vector<std::string> Items;  // captions of the visible items, in order (Tag = index + 1)
};
TRecentMenu MaakRecentMenu(const std::vector<std::string>& recent, int aantal = 9);

}  // namespace vyn
