#pragma once
// The settings folder, the settings files and the layered settings object.
//
// The settings folder is "Korvalis/" below a special folder (by default the
// user's local application data); its subfolder "Instellingen/" holds the
// local settings file and the log. A common settings file for all users and a
// legacy file in the Windows folder stand-in lie below it; a network settings
// file may be named in any of them. Texts and paths are Windows-1252.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/core/outcome.h"
#include "tools/files/ini_file.h"

namespace vyn {

// --- Folders and file names ---

std::string HaalInstellingenMap();     // ends in '/'
std::string HaalInstellingenSubmap();  // settings folder + "Instellingen/"
std::string HaalHelpMap();             // settings folder + "Help/"
// What the program itself keeps in the settings folder: the settings
// folder, the help copies, the registry keys, the deletion notes and the
// notes of messages placed. Only these are judged and swept as the
// personal settings: with the settings folder in the documents folder, the
// returns and the sending module's areas lie beside them.
inline constexpr const char* InstellingenSubmapNaam = "Instellingen";
inline constexpr const char* HelpMapNaam = "Help";
inline constexpr const char* RegisterBestandNaam = "Register.ini";
inline constexpr const char* VerwijdernotitieMapNaam = "Te verwijderen";
inline constexpr const char* PlaatsingenMapNaam = "Geplaatst";
// The settings folder is judged before anything in it is used: only when
// no other account can change it or a folder above it is it used; then
// nobody else may write in it, its own entries (above) are closed to
// others, and what another account left among them is put aside unread.
// Otherwise nothing of its own entries is read or written, and the settings
// files in it are kept in memory only: the program runs on its defaults,
// and the first setting changed says once that it will not be kept.
// The settings folder and its "Instellingen" folder, made when missing:
// this account's alone (0700), whatever the umask and a group's share they
// lie in, and so is every file made in them. 0 or an error number.
int ZorgVoorInstellingenMap();
// The settings folder is not used (see above).
bool InstellingenMapGeweigerd();
// What the user is to be told of the settings folder, once (Windows-1252):
// why it is not used, or what of another account was moved aside in it.
// Empty when there is nothing (or it was given before).
std::string InstellingenMapMelding();
// Copies the file into the folder (the help folder when empty, created when
// missing) unless a copy as new is there; doelNaam is the copy's name, empty
// when the source is empty or absent. A failed copy gives the reason.
TUitkomst KopieerIndienNieuwer(const std::string& bron, const std::string& doelMap, std::string& doelNaam);
std::string HaalLokaleIniNaam();
std::string HaalAlgemeneIniNaam();  // empty when the common folder is unknown
std::string HaalWindowsIniNaam();   // the legacy settings file
std::string HaalProgrammaIniNaam();
// The network settings file; the first call runs the search. Empty: none.
std::string HaalNetwerkIniNaam();
// Makes another file the network settings file (errors are reported).
void SetKorvalisNetwerkIniNaam(const std::string& naam);

// The special folder of the settings folder (-1 until the search ran) and the
// fallback root when that folder cannot be read.
std::int32_t InstellingenCSIDL();
std::string StandaardStation();
// The toolkit's start-up state: network name not yet searched, special folder
// not yet known, fallback root determined again.
void InitInstellingenStaat();

// --- The running program ---

// The program file's name without folder and extension.
std::string HaalProgrammaNaam();
// The version of a program file ("1.6.1", or "1.6" when the release is 0);
// an empty name means the running program, whose version is compiled in.
std::string HaalBestandsVersie(const std::string& bestandsNaam);
// Removes the leading "9" that the sending module puts before its version.
std::string NormaliseerVersie(const std::string& tekst);

// --- Settings objects ---

// An INI file that carries the program's settings identity.
class TVynIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;
  std::string Extensie;
  std::string KorteTitel;
  std::string ProgrammaSectie;
  std::string LangeTitel;
  std::string VorigJaarSectie;
  std::string pc_Versienummer;  // at most 20 characters
};

// The user's local settings file layered over the common and the legacy file.
// Reads fall through empty values; writes go to the local file only, and a
// value equal to the common one is removed locally so the common value shows.
class TKorvalisINI : public TVynIniFile {
 public:
  // Creates the "Instellingen" folder when missing and attaches the layers.
  TKorvalisINI();
  ~TKorvalisINI() override;

  std::string ReadString(const std::string& sectie, const std::string& sleutel, const std::string& standaard) override;
  // Raises EVynFouten ("roDov32 - WriteString() ...") when the value cannot be written.
  void WriteString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) override;
  void ReadSection(const std::string& sectie, std::vector<std::string>& lijst) override;
  void ReadSections(std::vector<std::string>& lijst) override;

  // A folder value that is usable now, with a trailing slash; else empty.
  void ReadDirectory(const std::string& sectie, const std::string& sleutel, std::string& map);
  // A failure gives the reason, naming the file and the folder.
  TUitkomst WriteDirectory(const std::string& sectie, const std::string& sleutel, const std::string& map);

  TIniFile* WindowsBestand() const { return windows_.get(); }
  TIniFile* AlgemeenBestand() const { return algemeen_.get(); }

 private:
  std::unique_ptr<TIniFile> windows_;
  std::unique_ptr<TIniFile> algemeen_;
};

// The INI write test: writes a test key and removes it again; the file ends
// as it was (and a file that did not exist is deleted again). No message.
bool CanWriteToIniFile(const std::string& bestandsNaam);
// Writes one value straight into the common settings file when it is writable: true
// when written, false when there is no such file or it cannot be written; the reason
// (naming the file) when writing failed.
TUitkomstMet<bool> ZetInIniAdmin(const std::string& sectie, const std::string& sleutel, const std::string& waarde);

// A program of the same maker named in section `sectie` of the settings files.
bool ZoekZusterProgramma(const std::string& sectie, std::string& programmaNaam, std::string& versie);
bool ZoekMivola(std::string& programmaNaam, std::string& versie);
std::string HaalMivolaIniNaam();

// --- What the main form offers ---

// The main form registers itself here while it exists; the toolkit then uses
// its settings object instead of a fresh one.
class IHoofdFormInstellingen {
 public:
  virtual ~IHoofdFormInstellingen() = default;
  // The main form's settings object; null while it is not yet created.
  virtual TKorvalisINI* Inibestand() = 0;
};
// A main form registers itself; of those registered, the last one's settings
// are the toolkit's. Null takes every registration away.
void ZetHoofdFormInstellingen(IHoofdFormInstellingen* hoofdForm);
// A main form that goes takes only its own registration away.
void LaatHoofdFormInstellingenLos(IHoofdFormInstellingen* hoofdForm);

// The version text for the log: the main form's, else the program file's.
// Throws EVynFouten while the main form has no settings object yet.
std::string HaalProgrammaVersie();
// The main form's settings object, or a new one the caller hands back to
// VrijInibestand. Throws EVynFouten while the main form has none yet.
TKorvalisINI* HaalInibestand();
// Frees an object made by HaalInibestand; the main form's own stays.
void VrijInibestand(TKorvalisINI*& ini);
// For a scope: the settings object of the window that asks (eigen), else the
// toolkit's from HaalInibestand, which goes back to VrijInibestand at the end.
class TInstellingenVanVenster {
 public:
  explicit TInstellingenVanVenster(TKorvalisINI* eigen = nullptr)
      : eigen_(eigen), ini_(eigen ? eigen : HaalInibestand()) {}
  ~TInstellingenVanVenster() {
    if (!eigen_) VrijInibestand(ini_);
  }
  TInstellingenVanVenster(const TInstellingenVanVenster&) = delete;
  TInstellingenVanVenster& operator=(const TInstellingenVanVenster&) = delete;
  TKorvalisINI* operator->() const { return ini_; }

 private:
  TKorvalisINI* eigen_;
  TKorvalisINI* ini_;
};
// Fills the version of the settings identity.
void InitIniConst(TVynIniFile& ini);

}  // namespace vyn
