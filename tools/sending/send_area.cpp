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

// The first of the names (id + each extension) at which a plain file stands
// in map (with alles: anything at all). A folder that is not there holds
// nothing; any other failure to open it or to look at a name ends the
// lookup: what stands there is not known.
TGezocht ZoekIn(const std::string& map, const std::string& id, std::initializer_list<const char*> extensies,
                std::string& pad, bool alles = false) {
  if (map.empty()) return {};
  platform::TGedeeldeMap open;
  std::string waar;
  if (const int fout = platform::TGedeeldeMap::Open(platform::SysteemPad(map), open, false, &waar)) {
    if (fout == ENOENT || fout == ENOTDIR) return {};
    return {fout, waar};
  }
  for (const char* ext : extensies) {
    const std::string naam = platform::SysteemPad(id + ext);
    struct stat st {};
    const int fout = open.Kijk(naam, st);
    if (fout == 0 && (alles || S_ISREG(st.st_mode))) {
      pad = map + id + ext;
      return {0, {}};
    }
    // A link, a folder or a pipe at the name is no message: looked at, not there.
    if (fout != 0 && fout != ENOENT) return {fout, open.PadVan(naam)};
  }
  return {};
}

}  // namespace

std::string TGezocht::Reden() const {
  return "kan niet nagaan wat er in het opslaggebied staat: " + platform::FoutBij(fout, cp::vanUtf8(waar));
}

TGezocht ZoekVerzendbestand(const std::string& id, std::string& pad, bool ookZonderExtensie) {
  pad.clear();
  if (!IsVeiligBerichtID(id)) return {};
  for (const auto& map : BerichtMappen()) {
    const TGezocht gezocht =
        ookZonderExtensie ? ZoekIn(map, id, {BerichtExtensies[0], BerichtExtensies[1], "", BerichtExtensies[2]}, pad)
                          : ZoekIn(map, id, {BerichtExtensies[0], BerichtExtensies[1], BerichtExtensies[2]}, pad);
    if (!gezocht.Afwezig()) return gezocht;
  }
  return {};
}

TGezocht ZoekVerzendverslag(const std::string& id, std::string& pad) {
  pad.clear();
  if (!IsVeiligBerichtID(id)) return {};
  return ZoekIn(HaalVerzendverslagMap(), id,
                {VerslagExtensies[0], VerslagExtensies[1], VerslagExtensies[2], VerslagExtensies[3],
                 VerslagExtensies[4], VerslagExtensies[5]},
                pad);
}

TGezocht ZoekVerzonden(const std::string& id, std::string& pad) {
  pad.clear();
  if (!IsVeiligBerichtID(id)) return {};
  return ZoekIn(VerzondenMap(), id, {BerichtExtensies[0], BerichtExtensies[1], "", BerichtExtensies[2]}, pad, true);
}

TGezocht ZoekKenmerkInGebruik(const std::string& id, std::string& pad) {
  pad.clear();
  if (!IsVeiligBerichtID(id)) return {};
  const auto [xbrl, xml, edi] = BerichtExtensies;
  // In database mode a status file beside the message stands for it.
  for (const auto& map : BerichtMappen())
    if (const TGezocht g = ZoekIn(map, id, {xbrl, xml, "", edi, ".sts"}, pad, true); !g.Afwezig()) return g;
  if (const TGezocht g = ZoekVerzonden(id, pad); !g.Afwezig()) return g;
  return ZoekIn(HaalVerzendverslagMap(), id,
                {VerslagExtensies[0], VerslagExtensies[1], VerslagExtensies[2], VerslagExtensies[3],
                 VerslagExtensies[4], VerslagExtensies[5]},
                pad, true);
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
