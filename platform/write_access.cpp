#include "platform/write_access.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/accounts.h"
#include "platform/file_basics.h"
#include "platform/path_text.h"

namespace vyn::platform {

namespace {

TAclLezer& AclLezer() {
  static TAclLezer f;
  return f;
}

// An entry of an access ACL as the kernel keeps it (system.posix_acl_access).
constexpr std::uint16_t AclEigenaar = 0x01, AclGebruiker = 0x02, AclGroepEigenaar = 0x04, AclGroep = 0x08,
                        AclMasker = 0x10, AclAnderen = 0x20;
constexpr std::uint16_t AclSchrijven = 0x02;
struct TAclRegel {
  std::uint16_t soort = 0;
  std::uint16_t rechten = 0;
  std::uint32_t id = 0;
};

// The access ACL of the file or folder open at fd (an O_PATH descriptor
// too). 0 with no entries where it has none (or its file system keeps none),
// or an error number: EINVAL for a layout or an entry this reader does not
// know, which may give anyone anything.
int LeesAcl(int fd, std::vector<TAclRegel>& regels) {
  regels.clear();
  constexpr const char* naam = "system.posix_acl_access";
  const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
  std::vector<unsigned char> bytes(4 + 8 * 32);
  for (int poging = 0; poging < 4; ++poging) {
    ssize_t n = AclLezer() ? AclLezer()(fd, bytes.data(), bytes.size())
                           : ::fgetxattr(fd, naam, bytes.data(), bytes.size());
    // A descriptor that only names the file: its ACL through the name the kernel gives it.
    if (n < 0 && errno == EBADF && !AclLezer()) n = ::getxattr(viaProc.c_str(), naam, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == ENODATA || errno == ENOTSUP) return 0;
      if (errno != ERANGE) return errno;
      bytes.resize(bytes.size() * 4);
      continue;
    }
    if (n < 4 || (n - 4) % 8 != 0) return EINVAL;
    auto getal = [&](std::size_t p, int breed) {
      std::uint32_t w = 0;
      for (int i = breed - 1; i >= 0; --i) w = (w << 8) | bytes[p + static_cast<std::size_t>(i)];
      return w;
    };
    if (getal(0, 4) != 2) return EINVAL;  // a version this layout is not
    for (std::size_t p = 4; p + 8 <= static_cast<std::size_t>(n); p += 8) {
      const TAclRegel r{static_cast<std::uint16_t>(getal(p, 2)), static_cast<std::uint16_t>(getal(p + 2, 2)),
                        getal(p + 4, 4)};
      switch (r.soort) {
        case AclEigenaar:
        case AclGebruiker:
        case AclGroepEigenaar:
        case AclGroep:
        case AclMasker:
        case AclAnderen:
          regels.push_back(r);
          break;
        default:
          return EINVAL;
      }
    }
    return 0;
  }
  return ERANGE;
}

// The folder open at fd lies on a file system mounted read-only: no command
// changes its rights from here.
bool OpAlleenLezen(int fd) {
  struct statvfs sv {};
  return fd >= 0 && ::fstatvfs(fd, &sv) == 0 && (sv.f_flag & ST_RDONLY) != 0;
}

THerstel AlleenLezen(const std::string& pad) {
  return {"Het bestandssysteem van de map " + pad +
              " is alleen-lezen, zodat de rechten van de map hier niet kunnen worden gewijzigd",
          ""};
}

}  // namespace

THerstel HerstelEigenaar(int fd, const std::string& pad) {
  if (OpAlleenLezen(fd)) return AlleenLezen(pad);
  return {"Laat de beheerder de map " + pad + " aan u geven",
          "chown " + AlsShellArgument(GebruikerNaam(::geteuid())) + " " + AlsShellArgument(pad)};
}

THerstel HerstelVervangbaar(int bovenFd, const struct stat& boven, const std::string& bovenPad, int kindFd,
                            const std::string& kindPad) {
  const uid_t ik = ::geteuid();
  if (boven.st_uid != ik && boven.st_uid != 0) return HerstelEigenaar(bovenFd, bovenPad);
  // One yet to be made would lie on the folder's file system.
  if ((boven.st_mode & S_ISVTX) != 0) return HerstelEigenaar(kindFd >= 0 ? kindFd : bovenFd, kindPad);
  if (OpAlleenLezen(bovenFd)) return AlleenLezen(bovenPad);
  // Root's is an administrator's share: it stays shared, nobody renames another's folder in it.
  if (boven.st_uid == 0)
    return {"Laat de beheerder de map " + bovenPad +
                " het sticky-bit geven, zodat niemand er de map van een ander kan hernoemen",
            "chmod +t " + AlsShellArgument(bovenPad)};
  return {"Maak de map " + bovenPad + " alleen voor u schrijfbaar", "chmod g-w,o-w " + AlsShellArgument(bovenPad)};
}

THerstel HerstelSchrijfbaar(int fd, const std::string& pad, int fout) {
  // What we could not do, a command could not do either.
  if (fout == EROFS || OpAlleenLezen(fd)) return AlleenLezen(pad);
  if (fout == EPERM) {
    int vlaggen = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &vlaggen) == 0 && (vlaggen & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0)
      return {"De map " + pad +
                  " is tegen elke wijziging beveiligd (het kenmerk onveranderlijk of alleen-toevoegen), zodat de "
                  "rechten van de map niet kunnen worden gewijzigd",
              ""};
    return {"Het bestandssysteem van de map " + pad + " staat niet toe dat de rechten van de map worden gewijzigd", ""};
  }
  if (fout == FoutVervangbareMap)
    return {"De schrijfrechten van anderen op de map " + pad +
                " blijven staan nadat ze zijn weggehaald: het bestandssysteem houdt ze niet bij",
            ""};
  return {"Maak de map " + pad + " alleen voor u schrijfbaar", "chmod g-w,o-w " + AlsShellArgument(pad)};
}

std::string WieKanWijzigen(int fd, const struct stat& st) {
  const uid_t ik = ::geteuid();
  if (st.st_uid != ik && st.st_uid != 0) return GebruikerTekst(st.st_uid);
  if (st.st_mode & S_IWOTH) return "iedere gebruiker";
  if (!(st.st_mode & S_IWGRP)) return {};
  std::vector<TAclRegel> acl;
  // What cannot be read may hold anyone: the group counts as another's.
  if (LeesAcl(fd, acl) != 0) return "de groep " + GroepNaam(st.st_gid);
  // With an ACL the group bits are its mask, which every named entry and the
  // owning group's entry are limited by: without write there, nobody gets it.
  for (const TAclRegel& r : acl) {
    if (!(r.rechten & AclSchrijven)) continue;
    if (r.soort == AclGebruiker && r.id != ik && r.id != 0) return GebruikerTekst(r.id);
    if (r.soort == AclGroep && !IsPriveGroep(r.id)) return "de groep " + GroepNaam(r.id);
  }
  // The owning group: its own ACL entry where there is one, else the group bits.
  const auto eigenaar =
      std::find_if(acl.begin(), acl.end(), [](const TAclRegel& r) { return r.soort == AclGroepEigenaar; });
  const bool groepSchrijft = eigenaar == acl.end() || (eigenaar->rechten & AclSchrijven) != 0;
  if (groepSchrijft && !IsPriveGroep(st.st_gid)) return "de groep " + GroepNaam(st.st_gid);
  return {};
}

TAclLezer ZetAclLezer(TAclLezer f) { return std::exchange(AclLezer(), std::move(f)); }

bool NiemandAndersKanVervangen(int mapFd, const struct stat& map, const struct stat& st) {
  const uid_t ik = ::geteuid();
  if (map.st_uid != ik && map.st_uid != 0) return false;
  if (WieKanWijzigen(mapFd, map).empty()) return true;
  return (map.st_mode & S_ISVTX) != 0 && (st.st_uid == ik || st.st_uid == 0);
}

std::string WieKanVervangen(int mapFd, const struct stat& map, const struct stat& st) {
  if (NiemandAndersKanVervangen(mapFd, map, st)) return {};
  return WieKanWijzigen(mapFd, map);
}

int NiemandAndersErboven(int fd, const std::string& padIn, TVervangbaar* uit) {
  std::string pad = padIn;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  struct stat kind {};
  if (::fstat(fd, &kind) != 0) return errno;
  TFd huidig(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (huidig.fd < 0) return errno;
  for (int diepte = 0; diepte < 4096; ++diepte) {
    TFd ouder(::openat(huidig.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat boven {};
    if (ouder.fd < 0 || ::fstat(ouder.fd, &boven) != 0) return errno;
    if (boven.st_dev == kind.st_dev && boven.st_ino == kind.st_ino) return 0;  // the root
    const std::size_t slash = pad.rfind('/');
    const std::string bovenPad = slash == std::string::npos || slash == 0 ? "/" : pad.substr(0, slash);
    if (!NiemandAndersKanVervangen(ouder.fd, boven, kind)) {
      if (uit) {
        uit->waar = pad;
        uit->boven = bovenPad;
        uit->wie = WieKanVervangen(ouder.fd, boven, kind);
        uit->herstel = HerstelVervangbaar(ouder.fd, boven, bovenPad, huidig.fd, pad);
      }
      return FoutVervangbareMap;
    }
    kind = boven;
    std::swap(huidig.fd, ouder.fd);
    pad = bovenPad;
  }
  return ELOOP;
}

}  // namespace vyn::platform
