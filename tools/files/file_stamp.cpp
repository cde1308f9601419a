#include "tools/files/file_stamp.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>

#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"

namespace vyn {
namespace {

// The files this program keeps are a few kB up to 1 MB; one far larger is
// another version whatever it holds, and is not read to tell.
constexpr std::size_t MaxVergeleken = std::size_t{16} << 20;

// What stands at a name that is not read: which file it is and its size,
// with no bytes, so it never equals a version read or written.
TBestandsStempel StempelZonderInhoud(const struct stat& st) {
  TBestandsStempel stempel;
  stempel.apparaat = static_cast<std::uint64_t>(st.st_dev);
  stempel.inode = static_cast<std::uint64_t>(st.st_ino);
  stempel.grootte = static_cast<std::int64_t>(st.st_size);
  return stempel;
}

}  // namespace

TBestandsStempel StempelVan(const struct stat& st, std::string_view bytes) {
  TBestandsStempel stempel;
  stempel.apparaat = static_cast<std::uint64_t>(st.st_dev);
  stempel.inode = static_cast<std::uint64_t>(st.st_ino);
  stempel.grootte = static_cast<std::int64_t>(bytes.size());
  const QByteArray hash = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                   QCryptographicHash::Sha256);
  std::copy_n(hash.constData(), std::min<std::size_t>(static_cast<std::size_t>(hash.size()), stempel.inhoud.size()),
              stempel.inhoud.begin());
  return stempel;
}

TBestandsStempel StempelVan(const platform::TPlek& plek) {
  std::string bytes;
  struct stat st {};
  const int fout = platform::LeesGewoonBestand(plek, MaxVergeleken, bytes, &st);
  if (fout == 0) return StempelVan(st, bytes);
  if (plek.map.Kijk(plek.naam, st) != 0) return {};
  return StempelZonderInhoud(st);
}

TBestandsStempel StempelVan(const std::string& bestand) {
  if (bestand.empty()) return {};
  platform::TPlek plek;
  struct stat st {};
  if (const int fout = platform::TGedeeldeMap::Bereik(platform::SysteemPad(bestand), plek)) {
    // Something stands there that may not be read (a link another account
    // put): another version than any this program read or wrote.
    if (fout == ENOENT || platform::StatusVanNaam(platform::SysteemPad(bestand), st) != 0) return {};
    return StempelZonderInhoud(st);
  }
  return StempelVan(plek);
}

namespace {

std::optional<TBestandsStempel> Anders(const TBestandsStempel& bekend, const TBestandsStempel& nu) {
  if (!nu.Bestaat() || nu == bekend) return std::nullopt;
  return nu;
}

}  // namespace

std::optional<TBestandsStempel> TBekendeVersie::EldersGewijzigd(const std::string& bestand) const {
  return bekend_ ? Anders(*bekend_, StempelVan(bestand)) : std::nullopt;
}

std::optional<TBestandsStempel> TBekendeVersie::EldersGewijzigd(const platform::TPlek& plek) const {
  return bekend_ ? Anders(*bekend_, StempelVan(plek)) : std::nullopt;
}

}  // namespace vyn
