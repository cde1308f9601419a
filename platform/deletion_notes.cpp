#include "platform/deletion_notes.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/file_io.h"

namespace vyn::platform {

namespace {

int OpenMap(const std::string& map) { return ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

void LeesEen(int map, TNotitie& n, std::size_t maxGrootte) {
  using S = TNotitie::Staat;
  if (!S_ISREG(n.st.st_mode)) {
    n.staat = S::GeenBestand;
    return;
  }
  n.staat = S::Onleesbaar;
  TFd f(::openat(map, n.naam.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (f.fd < 0 || ::fstat(f.fd, &st) != 0) return;
  // Replaced between the look and the open: judged at the next call.
  if (!ZelfdeBestand(st, n.st) || !S_ISREG(st.st_mode)) {
    n.staat = S::InDeMaak;
    return;
  }
  if (DoorMakerVastgehouden(f.fd, n.naam)) {
    n.staat = S::InDeMaak;
    return;
  }
  if (LeesTotHetEind(f.fd, maxGrootte, n.inhoud) == 0) n.staat = S::Gelezen;
}

}  // namespace

TBestandsStempel StempelVan(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

int MaakEigenMap(const std::string& map) {
  std::string pad = map;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(pad).parent_path(), ec);
  if (::mkdir(pad.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return FoutSymbolischeKoppeling;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (st.st_uid != ::geteuid()) return FoutVanEenAnder;
  // Nobody else may make or remove a note here.
  if ((st.st_mode & 077) != 0 && ::chmod(pad.c_str(), 0700) != 0) return errno;
  return 0;
}

int LeesNotities(const std::string& map, const std::function<bool(std::string_view naam)>& isNaam, std::size_t max,
                 std::size_t maxGrootte, std::vector<TNotitie>& notities) {
  notities.clear();
  TFd d(OpenMap(map));
  if (d.fd < 0) return errno;
  const int lezer = ::dup(d.fd);
  DIR* dir = lezer >= 0 ? ::fdopendir(lezer) : nullptr;
  if (!dir) {
    const int fout = errno;
    if (lezer >= 0) ::close(lezer);
    return fout;
  }
  // Another account's entries are not counted: however many it places, ours are reached.
  while (notities.size() < max) {
    const dirent* e = ::readdir(dir);
    if (!e) break;
    TNotitie n;
    n.naam = e->d_name;
    if (n.naam == "." || n.naam == ".." || !isNaam(n.naam)) continue;
    if (::fstatat(d.fd, n.naam.c_str(), &n.st, AT_SYMLINK_NOFOLLOW) != 0 || n.st.st_uid != ::geteuid()) continue;
    LeesEen(d.fd, n, maxGrootte);
    notities.push_back(std::move(n));
  }
  ::closedir(dir);
  return 0;
}

int VerwijderNotitie(const std::string& map, const TNotitie& notitie) {
  TFd d(OpenMap(map));
  if (d.fd < 0) return errno;
  struct stat st {};
  if (::fstatat(d.fd, notitie.naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!ZelfdeBestand(st, notitie.st)) return FoutAnderBestand;
  return ::unlinkat(d.fd, notitie.naam.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0 ? 0 : errno;
}

int VerwijderAlsZelfde(const std::string& pad, const TBestandsStempel& stempel) {
  const std::size_t slash = pad.rfind('/');
  if (slash == std::string::npos || slash + 1 == pad.size()) return EINVAL;
  const std::string naam = pad.substr(slash + 1);
  TFd d(OpenMap(slash == 0 ? "/" : pad.substr(0, slash)));
  if (d.fd < 0) return errno;
  struct stat st {};
  if (::fstatat(d.fd, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || StempelVan(st) != stempel) return FoutAnderBestand;
  return ::unlinkat(d.fd, naam.c_str(), 0) == 0 ? 0 : errno;
}

}  // namespace vyn::platform
