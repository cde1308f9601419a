#pragma once
// The storage areas of the sending module (data, programs, received files,
// send area, web-service send area, reports), read from the settings files,
// and the folders and file names derived from them. Folders end in "/".
#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/core/outcome.h"

namespace vyn {

// The process-wide record of the module's areas.
struct TZendaalStaat {
  std::string DataMap, ProgrammaMap, OntvangstMap, UitDir, WebDir, VerslagMap, TempMap;
  bool LocalSettingsZoruDir = false;
  bool StartZendaal = true;
  std::string ZendaalMode = "Niet_gevonden";
  bool DatabaseModus = false;
  std::string VersieTekst;
  int32_t VersieGetal = 0;
  bool NetData = false, NetProgramma = false, NetOntvangst = false, NetUit = false, NetWeb = false,
       NetVerslag = false, NetwerkIniAanwezig = false;
  bool Gelezen = false;
};
TZendaalStaat& Zendaal();

// What the window that asks offers the reading of the storage areas; it gives
// it with the call. A member left empty is not used.
class TKorvalisINI;

struct TZendaalHost {
  // The start-up timing of the main window.
  std::function<void(const std::string& tekst)> LogTijd;
  // The main window's settings (its network settings file first).
  std::function<bool(const std::string& sectie, const std::string& sleutel)> IniWaardeBestaat;
  std::function<std::string(const std::string& sectie, const std::string& sleutel)> LeesMapInstelling;
  // The window's own settings object (KorvalisLokaal.ini); unset: the toolkit's.
  std::function<TKorvalisINI*()> Inibestand;
};

// The module's program names (no ".exe": the module installs them so here).
inline constexpr const char* ZendaalDbExe = "ZendaalDb";
inline constexpr const char* ZendaalClassicExe = "ZendaalClassic";
// The maker's product-news page named when the module is missing.
inline constexpr const char* ProductNieuwsAdres = "https://www.brevito.nl/productservice/productnieuws";

bool HaalZendaaldirsUitINI(std::string& melding, const TZendaalHost& host = {});

std::string HaalZendaalDataMap();
std::string HaalZendaalProgrammaMap();
std::string HaalOntvangstMap();
bool HeeftUitDir();
bool HeeftWebDir();
std::string HaalUitDir();
std::string StandaardVerzendMap();
std::string HaalVerzendMap();
std::string HaalWebVerzendMap();
std::string HaalVerzendverslagMap();
// Where the module keeps the messages it has taken from the send area: the
// data area's "Verzonden/" (empty without a data area).
std::string VerzondenMap();
std::string WachtlijstNaam();
std::string VerwerklijstNaam();
std::string StandaardWachtlijstNaam();
std::string ZendaalIniNaam();
std::string ZendaalExeNaam();
std::string HaalNetwerkIniMap();

// An id that can name a file in the send area: no "/", no control character, not "." or "..".
bool IsVeiligBerichtID(const std::string& id);

// The extensions a message and a sending report of an id can have.
inline constexpr std::array<const char*, 3> BerichtExtensies{".xbrl", ".xml", ".edi"};
inline constexpr std::array<const char*, 6> VerslagExtensies{".pdf", ".rtf", ".txt", ".htm", ".xml", ".xbrl"};
// The folders in which ZoekVerzendbestand looks for a message, in its order.
std::vector<std::string> BerichtMappen();

int32_t VersieNaarGetal(const std::string& tekst);
// What a lookup of an id's file found. Only "no such file or folder" counts
// as not there: a look that failed otherwise (an I/O error, a full descriptor
// table, a network share gone stale, a link refused on the way) tells
// nothing of what stands there.
struct TGezocht {
  int fout = ENOENT;  // 0: found; ENOENT: not there; else the failed look's error number
  std::string waar;   // the file or folder the failed look concerns (system path)
  bool Gevonden() const { return fout == 0; }
  bool Afwezig() const { return fout == ENOENT; }
  // Why nothing is known, in Dutch, naming the file or folder.
  std::string Reden() const;
};
// Without the bare id (ookZonderExtensie false) only a message file is found:
// what may be deleted for a replaced record, never a list or lock of the same
// folder that a foreign id happens to name. The first name, in order, at
// which a plain file stands; a look that fails before it is found ends the
// lookup with its error.
TGezocht ZoekVerzendbestand(const std::string& id, std::string& pad, bool ookZonderExtensie = true);
TGezocht ZoekVerzendverslag(const std::string& id, std::string& pad);
// Whether anything stands at a name a message of id can have in VerzondenMap:
// the module has taken a message of that id.
TGezocht ZoekVerzonden(const std::string& id, std::string& pad);
// Whether anything (a file, a link, a folder) stands at a name a message or a
// report of id can have: in a send folder (also the bare id), in
// VerzondenMap or in the reports folder. Found at the first such name (pad:
// where); a look that fails before tells nothing.
TGezocht ZoekKenmerkInGebruik(const std::string& id, std::string& pad);
// Writes the data area into the module's settings file iniNaam ([Zoru]
// Zoru_DIR) when it holds another one. The file lies in the module's program
// area, by default in the data area that every account of the area writes:
// it is written under its own name through its folder, never through a link
// put at its name. Fails with the reason (a read-only file, for one).
TUitkomst SchrijfDataMapInModuleIni(const std::string& iniNaam, const std::string& dataMap);
std::string InstantieSleutel(int index);
// Adds the registered instances of the database module to lijst, as the host's
// settings hold them (none without them). A failure ends the reading: what was
// read stays in lijst, the reason comes back.
TUitkomst IniReadZendaalinstanties(std::vector<std::string>& lijst, const TZendaalHost& host);
// Outside database mode every folder is; in it, a folder among the instances (or any,
// when there are none).
bool IsZendaalInstantie(const std::string& map, const std::vector<std::string>& instanties);

// What writing a storage area may ask or tell. It belongs to the layer that may talk to
// the user; one left unset is not asked or told.
struct TOpslagVragen {
  // The module's program is not in the chosen program area (the question): true
  // (ignore) writes the folder all the same, false stops. Unset: stops.
  std::function<bool(const std::string& vraag)> ProgrammaNietGevondenNegeren;
  // A warning; the writing goes on (older software's settings file) or has stopped
  // (no rights on the shared settings file).
  std::function<void(const std::string& tekst)> Waarschuwing;
  // A failure the writing goes past (the shared settings file could not be written).
  std::function<void(const std::string& reden)> Fout;
};

// Stores a folder under [Zoru] sleutel. The reason names the folder.
TUitkomst SchrijfOpslaggebied(const std::string& map, const std::string& sleutel, bool voorIedereen,
                              const TOpslagVragen& vragen = {});
// True when the folder was written; false when the question or the missing rights
// stopped it (the user has been told). A failure of the writing itself still sets the
// folder in memory and gives the reason.
TUitkomstMet<bool> ZetZendaalProgrammaMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen = {});
TUitkomstMet<bool> ZetZendaalDataMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen = {});
// These set the folder in memory first, then write it.
TUitkomst ZetUitDir(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen = {});
TUitkomst ZetWebDir(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen = {});
TUitkomst ZetOntvangstMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen = {});
TUitkomst ZetVerzendverslagMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen = {});

}  // namespace vyn
