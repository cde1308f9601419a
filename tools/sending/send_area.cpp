// Looking up a record's files in the send area, which every account of it
// writes: a name counts only when a plain file stands at it, never what a
// link there leads to.
#include <sys/stat.h>

#include <initializer_list>
#include <string>

#include "platform/mounts.h"
#include "platform/shared_folder.h"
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

}  // namespace vyn
