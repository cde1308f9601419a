#pragma once
// What the storage-area dialog of the sending module decides, without
// widgets: the six folders being edited with their label texts and styles,
// the defaults that follow the data area, which rows and boxes are enabled,
// the checks and the saving on OK (of the rows changed since they were read),
// and the question on Cancel.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "tools/controls/label_core.h"

namespace vyn {

class TVynHoofdForm;

enum class TZendaalGebied { Data, Programma, Verzend, Web, Ontvangst, Verslag };
inline constexpr int kZendaalGebieden = 6;

// The caption of the start box; the main window quotes it in a message.
inline constexpr const char* kZendaalOpstartenTekst = "Zendaalmodule kan worden gestart vanuit het huidige programma ";

// One row of the dialog as it is shown.
struct TGebiedRij {
  std::string Map;     // with "/" at the end, or empty
  std::string Tekst;   // the folder label: the folder, or why it cannot be used
  TLabelOpmaak Opmaak = TLabelOpmaak::loInfo;
  bool VoorIedereen = false;  // "Instellen voor alle gebruikers"
  bool Waarschuwing = false;  // "Dit opslaggebied is niet toegankelijk voor andere gebruikers"
  bool VanNetwerk = false;    // the area came from the network settings file
  bool RijAan = true;         // heading, folder label, button and box
  bool KnopAan = true;
  bool VakjeAan = true;
};

class TZendaalGebiedenKern {
 public:
  // The folder chooser (VraagDir): caption, folder in/out, default folder.
  std::function<bool(const std::string& titel, std::string& map, const std::string& standaard)> KiesMap;
  // The main form the dialog works for: its network settings file has a known state.
  TVynHoofdForm* Hoofd = nullptr;

  std::array<TGebiedRij, kZendaalGebieden> Rijen{};
  TGebiedRij& Rij(TZendaalGebied g) { return Rijen[static_cast<int>(g)]; }
  const TGebiedRij& Rij(TZendaalGebied g) const { return Rijen[static_cast<int>(g)]; }

  // The check boxes.
  bool Opstarten = false;  // cbxOpstarten
  bool UitDir = false;     // cbxUitDir
  bool WebDir = false;     // cbxWebDir
  bool ECMlocal = false;   // cbxECMlocal
  bool ECMlocalZichtbaar = true;
  // Refresh results beyond the rows.
  bool UitDirAan = true, WebDirAan = true, VakjesZichtbaar = false, GeenRechten = false, ZoekDataZichtbaar = true;

  bool NetIniBestaat = false;
  bool NetIniSchrijfbaar = false;
  bool Geinitialiseerd = false;
  bool Gewijzigd = false;

  // FormShow: the areas as the settings give them.
  void Toon();
  // A folder into a row (UNC form, "/" at the end, or the reason in the label).
  void ZetMap(TZendaalGebied g, const std::string& map);
  void ToonGegevensMap(const std::string& map);
  void ToonVerzendMap(const std::string& map);
  // The warning label of a row.
  void ToonWaarschuwing(TZendaalGebied g);
  // Enabling and visibility; nothing before Toon ran.
  void ToonStatus();

  // The shared handler of cbxUitDir, cbxOpstarten and cbxECMlocal; cbxWebDir's.
  void VakjeClick();
  void WebDirClick();

  // The chooser; the chosen folder when usable (and Gewijzigd), else `huidig`.
  std::string ChangeDir(const std::string& titel, const std::string& huidig, const std::string& start);
  // The change button of a row (the data row outside database mode).
  void Wijzig(TZendaalGebied g);
  // A folder found by the search of the program row / the data row.
  void ZetGevondenProgrammaMap(const std::string& map);
  void ZetGevondenDataMap(const std::string& gevonden);

  // True: close with OK. Writes only the rows that differ from what Toon read,
  // so a colleague's change of another row in the shared file stands. Messages
  // are shown here; false keeps the dialog open.
  bool Ok();
  // True: close with Cancel.
  bool Annuleer();

 private:
  bool wijzigRoot(TZendaalGebied g, const std::string& titel, const std::string& start);

  // A row as OK stores it: the folder its writer keeps (empty where the
  // area follows the data area or is not used) and its box.
  struct TBewaardeRij {
    std::string Map;
    bool VoorIedereen = false;
  };
  TBewaardeRij bewaard(TZendaalGebied g) const;
  // The row differs from what Toon read.
  bool gewijzigd(TZendaalGebied g) const;
  // The rows and cbxECMlocal as Toon read them; none when Toon did not finish.
  std::optional<std::array<TBewaardeRij, kZendaalGebieden>> gelezen_;
  bool gelezenECMlocal_ = false;
};

// The folder is a drive root: "/", a mount point or a share ("//server/share").
bool IsStationsRoot(const std::string& map);

}  // namespace vyn
