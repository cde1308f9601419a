#include "tools/files/file_stamp.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>

#include "platform/file_io.h"
#include "platform/mounts.h"

namespace vyn {
namespace {

// The files this program keeps are a few kB up to 1 MB; one far larger is
// another version whatever it holds, and is not read to tell.
constexpr std::size_t MaxVergeleken = std::size_t{16} << 20;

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

TBestandsStempel StempelVan(const std::string& bestand) {
  if (bestand.empty()) return {};
  const std::string pad = platform::SysteemPad(bestand);
  std::string bytes;
  struct stat st {};
  const int fout = platform::LeesGewoonBestand(pad, MaxVergeleken, bytes, &st);
  if (fout == 0) return StempelVan(st, bytes);
  if (::stat(pad.c_str(), &st) != 0) return {};
  TBestandsStempel onleesbaar;
  onleesbaar.apparaat = static_cast<std::uint64_t>(st.st_dev);
  onleesbaar.inode = static_cast<std::uint64_t>(st.st_ino);
  onleesbaar.grootte = static_cast<std::int64_t>(st.st_size);
  return onleesbaar;
}

std::optional<TBestandsStempel> TBekendeVersie::EldersGewijzigd(const std::string& bestand) const {
  if (!bekend_) return std::nullopt;
  const TBestandsStempel nu = StempelVan(bestand);
  if (!nu.Bestaat() || nu == *bekend_) return std::nullopt;
  return nu;
}

}  // namespace vyn
