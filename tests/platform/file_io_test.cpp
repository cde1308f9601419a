#include "platform/file_io.h"
#include "platform/file_basics.h"
#include "platform/shared_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>

#include "support/access_acl.h"
#include "support/child_process.h"
#include "support/failing_calls.h"
#include "support/foreign_holder.h"
#include "support/group_share.h"
#include "support/umask.h"
#include "support/group_members.h"
#include "support/test_env.h"

using namespace vyn::platform;

// Every reason is given in Dutch, inside Dutch messages: the ones a user
// meets often in words, any other by its number, never in the system's English.
TEST(SysteemFout, EveryReasonIsDutch) {
  struct Geval {
    int fout;
    const char* tekst;
  };
  const Geval gevallen[] = {
      {ENOSPC, "Er is onvoldoende ruimte op de schijf."},
      {EDQUOT, "Er is onvoldoende ruimte op de schijf."},
      {EACCES, "Toegang geweigerd."},
      {EPERM, "Toegang geweigerd."},
      {EROFS, "Het medium is beveiligd tegen schrijven."},
      {EEXIST, "Het bestand bestaat al."},
      {ENOTDIR, "Een deel van het pad is geen map."},
      {EMLINK, "Het bestand heeft te veel koppelingen."},
      {ELOOP, "Te veel symbolische koppelingen in het pad."},
      {EINVAL, "De parameter is onjuist."},
      {EXDEV, "Het bestand kan niet naar een ander station worden verplaatst."},
      {EBUSY, "Het bestand of de map is in gebruik."},
      {FoutInGebruik, "Het bestand is in gebruik door een ander proces."},
      {ENAMETOOLONG, "De bestandsnaam is te lang."},
      {ENOTEMPTY, "De map is niet leeg."},
      {12345, "Systeemfout 12345."},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(SysteemFoutTekst(g.fout), g.tekst) << g.fout;
  for (int fout = 1; fout < 134; ++fout) EXPECT_NE(SysteemFoutTekst(fout), std::strerror(fout)) << fout;
}


namespace {

std::string LeesBytes(const std::string& pad) {
  std::string bytes;
  EXPECT_EQ(LeesGewoonBestand(pad, 1 << 20, bytes), 0) << pad;
  return bytes;
}

int Schrijf(const std::string& pad, const std::string& bytes) {
  TVeiligOpslaan opslag;
  opslag.vul = [&](int fd) { return SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
  return SchrijfVeilig(pad, opslag);
}

}  // namespace

// A link is followed, at the last name as on the way, only where no other
// account can have put it: in a folder only this account or root can write,
// or, in a sticky folder, a link of this account's or root's. Elsewhere every
// way of reaching a file by its path refuses it (reading, writing, status),
// and what the link leads to keeps its bytes and mode. The cases with another
// account's folder or link need root.
TEST(BestandOpPad, ALinkIsFollowedOnlyWhereNoOtherAccountCanHavePutIt) {
  struct Geval {
    const char* naam;
    mode_t mapModus;
    bool mapVanAnder;
    bool linkVanAnder;
    bool onderweg;  // the link is a folder on the way, not the last name
    bool gevolgd;
  };
  const Geval gevallen[] = {
      {"our folder, closed to others", 0755, false, false, false, true},
      {"our folder, a folder on the way", 0700, false, false, true, true},
      {"our folder its group may write", 02770, false, false, false, false},
      {"our folder its group may write, on the way", 0770, false, false, true, false},
      {"a folder everybody may write", 0777, false, false, false, false},
      {"a sticky folder, our link", 01777, false, false, false, true},
      {"a sticky folder, another's link", 01777, false, true, false, false},
      {"a sticky folder, another's link on the way", 01777, false, true, true, false},
      {"another account's folder", 0755, true, false, false, false},
  };
  const bool root = ::geteuid() == 0;
  // A group our folder gets has another account in it.
  const vyn::test::TGroepenMetEenAnder groepen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    if ((g.mapVanAnder || g.linkVanAnder) && !root) continue;
    vyn::test::TempDir d;
    const std::string map = d.file("map"), doelMap = d.file("prive");
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(doelMap.c_str(), 0700), 0);
    const std::string doel = doelMap + "/geheim";
    vyn::test::WriteFileBytes(doel, "GEHEIM\n");
    ASSERT_EQ(::chmod(doel.c_str(), 0600), 0);
    const std::string link = map + "/" + (g.onderweg ? "sub" : "bestand");
    ASSERT_EQ(::symlink(g.onderweg ? doelMap.c_str() : doel.c_str(), link.c_str()), 0);
    if (g.linkVanAnder) ASSERT_EQ(::lchown(link.c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0);
    if (g.mapVanAnder) ASSERT_EQ(::chown(map.c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    const std::string pad = g.onderweg ? link + "/geheim" : link;

    std::string bytes;
    struct stat st {};
    if (g.gevolgd) {
      EXPECT_EQ(LeesBytes(pad), "GEHEIM\n");
      EXPECT_EQ(Status(pad, st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(Schrijf(pad, "nieuw\n"), 0);
      EXPECT_EQ(vyn::test::ReadFileBytes(doel), "nieuw\n");
    } else {
      const int verwacht = FoutSymbolischeKoppeling;
      EXPECT_EQ(LeesGewoonBestand(pad, 1 << 20, bytes), verwacht);
      EXPECT_TRUE(bytes.empty());
      EXPECT_EQ(Status(pad, st), verwacht);
      EXPECT_EQ(Schrijf(pad, "van een ander\n"), verwacht);
      TFd fd;
      EXPECT_EQ(OpenGewoonBestand(pad, fd), verwacht);
      EXPECT_EQ(fd.fd, -1);
      EXPECT_EQ(vyn::test::ReadFileBytes(doel), "GEHEIM\n");
    }
    struct stat ds {}, ls {};
    ASSERT_EQ(::stat(doel.c_str(), &ds), 0);
    EXPECT_EQ(ds.st_mode & 07777, 0600u);
    ASSERT_EQ(::lstat(link.c_str(), &ls), 0);
    EXPECT_TRUE(S_ISLNK(ls.st_mode)) << "the link stays a link";
    ::chmod(map.c_str(), 0700);
  }
}

namespace {

// The account's primary group, when no other account belongs to it (by
// membership or as its primary group): the private group a desktop gives
// each user, whose folders a umask of 002 makes group-writable.
bool EigenGroepIsPrive() {
  const gid_t gid = ::getegid();
  const struct group* gr = ::getgrgid(gid);
  const struct passwd* ik = ::getpwuid(::geteuid());
  if (!gr || !ik) return false;
  const std::string naam = ik->pw_name;
  // Named as the account and its primary group, as desktops make it.
  if (naam != gr->gr_name || ik->pw_gid != gid) return false;
  for (char** lid = gr->gr_mem; *lid; ++lid)
    if (naam != *lid) return false;
  ::setpwent();
  bool alleen = true;
  while (const struct passwd* pw = ::getpwent())
    if (pw->pw_gid == gid && pw->pw_uid != ::geteuid()) alleen = false;
  ::endpwent();
  return alleen;
}

}  // namespace

// With a umask of 002 a desktop makes the user's folders writable for the
// user's private group. Such a folder is the user's own: the user's link in
// it (~/docs/jan.D21I -> ../archief/jan.D21I) is read and saved through,
// whether the home is 0755 or 0775. A group with a second member is
// another's: a link that member put there is refused.
TEST(BestandOpPad, AFolderOfTheUsersPrivateGroupIsTheUsersOwn) {
  struct Geval {
    const char* naam;
    mode_t thuis;
    bool tweedeLid;
  };
  const Geval gevallen[] = {
      {"private group, home 0755", 0755, false},
      {"private group, home 0775", 0775, false},
      {"a group with a second member", 0775, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    if (!g.tweedeLid && !EigenGroepIsPrive()) continue;  // this account's group is shared
    if (g.tweedeLid && ::geteuid() != 0) continue;  // the second member is another account
    std::unique_ptr<vyn::test::TGroepenMetEenAnder> groepen;
    if (g.tweedeLid) groepen = std::make_unique<vyn::test::TGroepenMetEenAnder>();
    vyn::test::TempDir d;
    const vyn::test::TDoorgangVoorAnderen doorgang;
    ::chmod(d.path().c_str(), 0711);
    const std::string thuis = d.file("thuis"), docs = thuis + "/docs", archief = thuis + "/archief";
    for (const std::string& m : {thuis, docs, archief}) ASSERT_EQ(::mkdir(m.c_str(), 0700), 0);
    vyn::test::WriteFileBytes(archief + "/jan.D21I", "oud\n");
    const std::string link = docs + "/jan.D21I";
    if (g.tweedeLid) {
      // The member puts its link where ours would be.
      ASSERT_EQ(::chmod(thuis.c_str(), 0775), 0);
      ASSERT_EQ(::chmod(docs.c_str(), 0775), 0);
      const gid_t groep = ::getegid();
      const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
        if (::setgroups(1, &groep) != 0 || !vyn::test::WordAnderAccount()) return "geen ander account";
        return ::symlink("../archief/jan.D21I", link.c_str()) == 0 ? "" : "symlink failed";
      });
      ASSERT_EQ(kind.uit, "");
    } else {
      ASSERT_EQ(::symlink("../archief/jan.D21I", link.c_str()), 0);
    }
    ASSERT_EQ(::chmod(thuis.c_str(), g.thuis), 0);
    ASSERT_EQ(::chmod(docs.c_str(), 0775), 0);
    std::string bytes;
    if (!g.tweedeLid) {
      EXPECT_EQ(LeesBytes(link), "oud\n");
      EXPECT_EQ(Schrijf(link, "nieuw\n"), 0);
      EXPECT_EQ(vyn::test::ReadFileBytes(archief + "/jan.D21I"), "nieuw\n");
    } else {
      EXPECT_EQ(LeesGewoonBestand(link, 1 << 20, bytes), FoutSymbolischeKoppeling);
      EXPECT_EQ(Schrijf(link, "van een ander\n"), FoutSymbolischeKoppeling);
      EXPECT_EQ(vyn::test::ReadFileBytes(archief + "/jan.D21I"), "oud\n");
    }
    struct stat ls {};
    ASSERT_EQ(::lstat(link.c_str(), &ls), 0);
    EXPECT_TRUE(S_ISLNK(ls.st_mode)) << "the link stays a link";
  }
}

// Offices that share by ACL rather than by a group's share: the user's own
// folder, of the user's private group, with an entry that lets a colleague
// write. The colleague's link in it, put where our return was, leads to a
// private file of ours: it is not followed, and the private file stays as it
// was.
TEST(BestandOpPad, AColleaguesAclEntryMakesTheFolderTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  if (!EigenGroepIsPrive()) GTEST_SKIP() << "this account's group is shared";
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  const std::string docs = d.file("docs"), prive = d.file("prive"), aangifte = docs + "/jan.D21I";
  ASSERT_EQ(::mkdir(docs.c_str(), 0770), 0);
  ASSERT_EQ(::mkdir(prive.c_str(), 0700), 0);
  vyn::test::WriteFileBytes(prive + "/geheim", "geheim\n");
  ASSERT_EQ(::chmod((prive + "/geheim").c_str(), 0600), 0);
  vyn::test::WriteFileBytes(aangifte, "aangifte\n");
  const int acl = vyn::test::ZetAcl(docs, 0770, {{false, vyn::test::AnderAccount, 07}}, 07);
  if (acl == ENOTSUP) GTEST_SKIP() << "no ACLs on this file system";
  ASSERT_EQ(acl, 0);
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
    if (!vyn::test::WordAnderAccount()) return "geen ander account";
    if (::unlink(aangifte.c_str()) != 0) return "unlink failed";
    return ::symlink((prive + "/geheim").c_str(), aangifte.c_str()) == 0 ? "" : "symlink failed";
  });
  ASSERT_EQ(kind.uit, "");
  EXPECT_EQ(Schrijf(aangifte, "de hele aangifte\n"), FoutSymbolischeKoppeling);
  EXPECT_EQ(vyn::test::ReadFileBytes(prive + "/geheim"), "geheim\n");
}

// A save through a link of our own that leads nowhere yet makes the file it
// names, as a save of a new file does; a chain of our own links is followed
// to its end.
TEST(BestandOpPad, OurOwnLinksLeadWhereTheyLead) {
  vyn::test::TempDir d;
  const std::string doel = d.file("archief/jan.D21I"), link1 = d.file("jan.D21I"), link2 = d.file("ook.D21I");
  ASSERT_EQ(::mkdir(d.file("archief").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("archief/jan.D21I", link1.c_str()), 0);
  ASSERT_EQ(::symlink(link1.c_str(), link2.c_str()), 0);
  EXPECT_EQ(Schrijf(link2, "eerste\n"), 0);
  EXPECT_EQ(vyn::test::ReadFileBytes(doel), "eerste\n");
  EXPECT_EQ(LeesBytes(link1), "eerste\n");
  struct stat ls {};
  ASSERT_EQ(::lstat(link1.c_str(), &ls), 0);
  EXPECT_TRUE(S_ISLNK(ls.st_mode));
}

// A folder we may pass through but not read (a home folder of 0711) still
// leads to the files in it we may read and write.
TEST(BestandOpPad, AFolderWeMayOnlyPassThroughLeadsToItsFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  const std::string map = d.file("thuis");
  ASSERT_EQ(::mkdir(map.c_str(), 0711), 0);
  ASSERT_EQ(::mkdir((map + "/gedeeld").c_str(), 0777), 0);
  ASSERT_EQ(::chmod((map + "/gedeeld").c_str(), 0733), 0);
  vyn::test::WriteFileBytes(map + "/leesbaar", "open\n");
  ::chmod((map + "/leesbaar").c_str(), 0644);
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
    if (!vyn::test::WordAnderAccount()) return "geen ander account";
    std::string bytes, uit;
    uit += std::to_string(LeesGewoonBestand(map + "/leesbaar", 1 << 20, bytes)) + ":" + bytes;
    struct stat st {};
    uit += std::to_string(Status(map + "/leesbaar", st)) + ";";
    uit += std::to_string(Schrijf(map + "/gedeeld/nieuw", "van mij\n")) + ";";
    return uit;
  });
  EXPECT_EQ(kind.uit, "0:open\n0;0;");
  EXPECT_EQ(vyn::test::ReadFileBytes(map + "/gedeeld/nieuw"), "van mij\n");
}

// A folder is ready to be searched when it can be listed and entered; a link
// another account could have put leads nowhere, the user's own one does.
TEST(MagLezen, AFolderThatCanBeListedAndEnteredAndNoLinkOfAnother) {
  vyn::test::TempDir d;
  const vyn::test::TGroepenMetEenAnder groepen;  // the group of "groep" has another account in it
  namespace fs = std::filesystem;
  fs::create_directories(d.file("map"));
  vyn::test::WriteFileBytes(d.file("map/bestand"), "x");
  fs::create_directories(d.file("eigen"));
  fs::create_directory_symlink(d.file("map"), d.file("eigen/link"));
  fs::create_directories(d.file("groep"));
  fs::create_directory_symlink(d.file("map"), d.file("groep/link"));
  ::chmod(d.file("groep").c_str(), 0775);
  struct Geval {
    const char* pad;
    bool mag;
  };
  const Geval gevallen[] = {
      {"map", true},         {"map/", true},         {"map/bestand", true}, {"eigen/link", true},
      {"eigen/link/bestand", true}, {"groep/link", false}, {"groep/link/bestand", false}, {"weg", false},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(MagLezen(d.file(g.pad)), g.mag) << g.pad;
  if (::geteuid() == 0) return;  // root reads and enters any folder
  ::chmod(d.file("map").c_str(), 0600);
  EXPECT_FALSE(MagLezen(d.file("map")));
  ::chmod(d.file("map").c_str(), 0300);
  EXPECT_FALSE(MagLezen(d.file("map")));
  ::chmod(d.file("map").c_str(), 0700);
}

// A save over a colleague's file in a group share keeps what the group could
// do with it, whatever this account's umask, so the next colleague can still
// save; others get nothing more, and a group the new file does not have is
// given nothing.
TEST(SchrijfVeilig, AColleaguesFileKeepsItsGroupsRights) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  constexpr uid_t collega = vyn::test::AnderAccount + 1;
  constexpr gid_t groep = vyn::test::AnderAccount;
  struct Geval {
    const char* naam;
    mode_t mapModus;
    mode_t oud;
    gid_t oudeGroep;
    mode_t verwacht;
  };
  const Geval gevallen[] = {
      {"group may write", 02770, 0664, groep, 0664},
      {"group may read", 02770, 0640, groep, 0640},
      {"others may write", 02770, 0666, groep, 0664},
      {"another group", 0777, 0664, groep + 5, 0644},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file(std::string("kantoor-") + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    ASSERT_EQ(::chown(map.c_str(), 0, groep), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    const std::string bestand = map + "/KorvalisNetwerk.ini";
    vyn::test::WriteFileBytes(bestand, "[Zendaal]\n");
    ASSERT_EQ(::chown(bestand.c_str(), collega, g.oudeGroep), 0);
    ASSERT_EQ(::chmod(bestand.c_str(), g.oud), 0);
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (!vyn::test::WordAnderAccount()) return "geen ander account";
      ::umask(022);
      return std::to_string(Schrijf(bestand, "[Zendaal]\nVersie=913.2\n"));
    });
    EXPECT_EQ(kind.uit, "0");
    struct stat st {};
    ASSERT_EQ(::lstat(bestand.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, vyn::test::AnderAccount);
    EXPECT_EQ(st.st_mode & 07777, g.verwacht) << std::oct << (st.st_mode & 07777);
  }
}

// A save writes only into a file it has just made itself. Another account's
// files beside the target, made before us at the name an earlier version
// saved through (0666, held open and locked) or at one like ours, get none
// of our bytes and neither delay nor block the save, in an office's group
// share and in a sticky folder everybody writes in; the file saved is ours
// and only ours under a umask of 077, save after save.
TEST(SchrijfVeilig, AnotherAccountsFilesBesideTheTargetGetNothingAndHoldNothingUp) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  vyn::test::TempDir d;
  const vyn::test::TGroepsMap share(d.path());
  ASSERT_TRUE(share.Klaar()) << share.Reden();
  const std::string kleverig = d.file("kleverig");
  ASSERT_EQ(::mkdir(kleverig.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(kleverig.c_str(), 01777), 0);
  for (const std::string& doel : {share.Gedeeld("Klant.D21I"), kleverig + "/Klant.D21I"}) {
    SCOPED_TRACE(doel);
    const std::string map = doel.substr(0, doel.rfind('/') + 1);
    vyn::test::TVreemdeHouder ander(
        {map + ".Klant.D21I.opslaan", map + ".Klant.D21I.0123456789abcdef.opslaan", map + "Klant.D21I.bak"});
    ASSERT_TRUE(ander.Klaar());
    const vyn::test::TUmask masker(077);
    for (const char* inhoud : {"GEHEIM eerste\n", "GEHEIM tweede\n"}) {
      EXPECT_EQ(Schrijf(doel, inhoud), 0);
      EXPECT_EQ(vyn::test::ReadFileBytes(doel), inhoud);
      struct stat st {};
      ASSERT_EQ(::lstat(doel.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, 0u);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(ander.Inhoud(), ander.Leeg());
  }
}
