#pragma once
// An access ACL on a file or folder, as setfacl sets it, written as the
// kernel keeps it (the attribute system.posix_acl_access): the entries for
// the owner, the owning group and others come from the mode, then the named
// entries and the mask. No tool needed.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace vyn::test {

struct TAclRegel {
  bool groep = false;  // a named group, else a named user
  std::uint32_t id = 0;
  unsigned rechten = 07;  // rwx as 4, 2, 1
};

// Sets the ACL: what the mode gives the owner, its group and others, the
// named entries, and the mask (the group bits of the mode become the mask).
// 0 or the error number (ENOTSUP: the file system keeps no ACLs).
inline int ZetAcl(const std::string& pad, mode_t modus, std::vector<TAclRegel> genoemd, unsigned masker) {
  std::string b;
  auto getal = [&b](std::uint32_t w, int breed) {
    for (int i = 0; i < breed; ++i) b += static_cast<char>((w >> (8 * i)) & 0xff);
  };
  auto regel = [&](std::uint16_t soort, unsigned rechten, std::uint32_t id) {
    getal(soort, 2);
    getal(rechten & 07, 2);
    getal(id, 4);
  };
  constexpr std::uint32_t geenId = 0xffffffffu;
  // The kernel takes the entries by kind, and each kind by id.
  std::sort(genoemd.begin(), genoemd.end(), [](const TAclRegel& a, const TAclRegel& c) { return a.id < c.id; });
  getal(2, 4);
  regel(0x01, (modus >> 6) & 07, geenId);
  for (const TAclRegel& r : genoemd)
    if (!r.groep) regel(0x02, r.rechten, r.id);
  regel(0x04, (modus >> 3) & 07, geenId);
  for (const TAclRegel& r : genoemd)
    if (r.groep) regel(0x08, r.rechten, r.id);
  regel(0x10, masker, geenId);
  regel(0x20, modus & 07, geenId);
  return ::setxattr(pad.c_str(), "system.posix_acl_access", b.data(), b.size(), 0) == 0 ? 0 : errno;
}

}  // namespace vyn::test
