// Looking up a record's files in the send area, which every account of it
// writes: a name counts only when a plain file stands at it, never what a
// link there leads to.
#include <sys/stat.h>

#include <cerrno>
#include <initializer_list>
#include <string>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/files/ini_file.h"
#include "tools/sending/storage_areas.h"

namespace vyn {

namespace {

// The first of namen (id + each extension) at which a plain file stands in map.
bool ZoekIn(const std::string& map, const std::string& id, std::initializer_list<const char*> extensies,
            std::string& pad) {
  platform::TGedeeldeMap open;
  if (map.empty() || platform::TGedeeldeMap::Open(platform::SysteemPad(map), open) != 0) return false;
  for (const char* ext : extensies) {
    struct stat st {};
    if (open.Kijk(platform::SysteemPad(id + ext), st) == 0 && S_ISREG(st.st_mode)) {
      pad = map + id + ext;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ZoekVerzendbestand(const std::string& id, std::string& pad, bool ookZonderExtensie) {
  pad.clear();
  if (!IsVeiligBerichtID(id)) return false;
  for (const auto& map : BerichtMappen()) {
    const bool gevonden = ookZonderExtensie
                              ? ZoekIn(map, id, {BerichtExtensies[0], BerichtExtensies[1], "", BerichtExtensies[2]}, pad)
                              : ZoekIn(map, id, {BerichtExtensies[0], BerichtExtensies[1], BerichtExtensies[2]}, pad);
    if (gevonden) return true;
  }
  return false;
}

bool ZoekVerzendverslag(const std::string& id, std::string& pad) {
  pad.clear();
  if (!IsVeiligBerichtID(id)) return false;
  return ZoekIn(HaalVerzendverslagMap(), id,
                {VerslagExtensies[0], VerslagExtensies[1], VerslagExtensies[2], VerslagExtensies[3],
                 VerslagExtensies[4], VerslagExtensies[5]},
                pad);
}

TUitkomst SchrijfDataMapInModuleIni(const std::string& iniNaam, const std::string& dataMap) {
  try {
    platform::TGedeeldeMap map;
    std::string naam, bytes, waar;
    int fout = platform::TGedeeldeMap::OpenVan(platform::SysteemPad(iniNaam), map, naam, false, &waar);
    if (fout == 0) fout = map.Lees(naam, std::size_t{1} << 20, platform::TEis{}, bytes);
    if (fout) return TUitkomst::Fout("Kan " + iniNaam + " niet lezen: " + platform::FoutBij(fout, cp::vanUtf8(waar)));
    TIniTekst tekst(bytes);
    if (tekst.IsUtf16()) return TUitkomst::Fout("Kan " + iniNaam + " niet schrijven: het bestand is in UTF-16 opgeslagen.");
    tekst.schrijf("Zoru", "Zoru_DIR", dataMap);
    const std::string nieuw = tekst.bytes();
    if (nieuw == bytes) return {};
    fout = map.SchrijfOver(naam, [&](int fd) { return platform::SchrijfAlles(fd, nieuw.data(), nieuw.size()) ? 0 : errno; });
    if (fout) return TUitkomst::Fout("Kan " + iniNaam + " niet schrijven: " + platform::SysteemFoutTekst(fout));
    return {};
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Kan " + iniNaam + " niet schrijven: " + e.what());
  }
}

}  // namespace vyn
