/*
 * Tests files and folders through the platform layer, each path first turned into its system form
 * by SysteemPad. IsAlleenLezen looks only at the owner's write bit; IsVerborgenMap resolves "."
 * and ".." in the text, checks that the folder exists, then looks for a dotted name among its
 * parts; DocumentOpSchijf scans the folder for the document whose extension differs only in case.
 */
#include "tools/files/file_attributes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/text/strings.h"

namespace vyn {

std::int32_t IsAlleenLezen(const std::string& bestand) {
  struct stat st {};
  // A missing or unreadable name counts as not read-only, and so does a folder.
  if (bestand.empty() || platform::Status(platform::SysteemPad(bestand), st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 0;
  return (st.st_mode & S_IWUSR) ? 0 : 1;
}

bool IsVerborgenMap(const std::string& map) {
  if (map.empty()) return false;
  const std::string pad = platform::SysteemPad(map);
  if (pad.front() != '/') return false;
  // "." and ".." worked out by the text, as the name is read.
  const std::vector<std::string> delen = platform::UitgewerktePadDelen(pad);
  std::string genormaliseerd;
  for (const std::string& d : delen) genormaliseerd += "/" + d;
  // All parts resolved away leave the root.
  if (!platform::IsMap(genormaliseerd.empty() ? "/" : genormaliseerd)) return false;
  return std::any_of(delen.begin(), delen.end(), [](const std::string& d) { return d.size() > 1 && d[0] == '.'; });
}

std::string DocumentOpSchijf(const std::string& naam, const std::string& extensie) {
  const std::string precies = naam + "." + extensie;
  if (naam.empty() || extensie.empty()) return precies;
  const std::string pad = platform::SysteemPad(precies);
  if (platform::Bestaat(pad)) return precies;
  const std::string gezocht = GeefBestandsnaam(pad);
  const std::string map = GeefMap(pad);  // ends in '/'; empty: the working folder
  // A name no longer than the extension has no stem to compare.
  if (gezocht.size() <= extensie.size()) return precies;
  // For "jan.D21I" and "D21I": size 8, stam 4, so "jan." must match exactly and "D21I" in any
  // case.
  const std::size_t stam = gezocht.size() - extensie.size();
  const auto zelfdeExtensie = [&](const std::string& n) {
    return n.size() == gezocht.size() && n.compare(0, stam, gezocht, 0, stam) == 0 &&
           std::equal(n.begin() + static_cast<std::ptrdiff_t>(stam), n.end(),
                      gezocht.begin() + static_cast<std::ptrdiff_t>(stam), [](unsigned char a, unsigned char b) {
                        return std::tolower(a) == std::tolower(b);
                      });
  };
  // The first in name order, so two such files always give the same one.
  std::string gevonden;
  std::vector<platform::TMapItem> items;
  if (platform::LeesMap(map, items) != 0) return precies;
  for (const platform::TMapItem& item : items) {
    const std::string& n = item.naam;
    // Only a matching name that sorts before the one found so far can replace it.
    if (!zelfdeExtensie(n) || (!gevonden.empty() && n >= gevonden)) continue;
    // A link counts by what it leads to, where it may be followed.
    const bool gewoon = item.soort == S_IFREG ||
                        (item.soort == S_IFLNK && platform::IsGewoonBestand(map + n));
    if (gewoon) gevonden = n;
  }
  // substr(stam - 1) takes the dot and the extension as found, "jan.d21i" giving naam + ".d21i",
  // so the folder part of naam stays as given.
  return gevonden.empty() ? precies : naam + gevonden.substr(stam - 1);
}

std::string KorteNaarLangeNaam(const std::string& pad) { return pad; }

}  // namespace vyn
