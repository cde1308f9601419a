#include "platform/file_io.h"
#include "platform/file_basics.h"
#include "platform/shared_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
      {"group may read", 02770, 0640, groep, 0644},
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

// A shared file in a folder that refuses a new file beside it (the file may
// be written, the folder not) is rewritten in place. Any other refusal, from
// what fills the new file or from flushing the folder once the new file
// stands at the name, fails the save as it is: the file is never emptied,
// nor reported saved when its name may not have reached the disk.
TEST(SchrijfVeilig, ASharedFileIsRewrittenInPlaceOnlyWhenItsFolderRefusesTheNewFile) {
  struct Geval {
    const char* naam;
    mode_t mapModus;
    int vulFout;    // what filling the new file gives
    int spoelFout;  // what flushing the folder gives
    int uitkomst;
    bool inPlaats;  // the file at the name is the one that stood there
    const char* bytes;
  };
  const Geval gevallen[] = {
      {"the folder refuses the new file", 0555, 0, 0, 0, true, "nieuw"},
      {"filling refuses", 0777, EACCES, 0, EACCES, true, "oud"},
      {"filling is refused by a read-only medium", 0777, EROFS, 0, EROFS, true, "oud"},
      {"the flush after the rename refuses", 0777, 0, EACCES, EACCES, false, "nieuw"},
  };
  vyn::test::TempDir d;
  // As root the save runs as another account, whom the folder's mode binds.
  const bool root = ::geteuid() == 0;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file(std::string("kantoor-") + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    const std::string bestand = map + "/KorvalisNetwerk.ini";
    vyn::test::WriteFileBytes(bestand, "oud");
    ASSERT_EQ(::chmod(bestand.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    struct stat voor {};
    ASSERT_EQ(::lstat(bestand.c_str(), &voor), 0);
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (root && !vyn::test::WordAnderAccount()) return "geen ander account";
      TPlek plek;
      if (const int fout = TGedeeldeMap::Bereik(bestand, plek)) return "niet bereikt: " + std::to_string(fout);
      if (g.spoelFout && !vyn::test::FaalFsyncVan(plek.map.Fd(), g.spoelFout)) ::_exit(100);
      return std::to_string(WijzigGedeeldBestand(plek, 1 << 20, [&](const std::string*, std::optional<std::string>& nieuw) {
        if (g.vulFout) return g.vulFout;
        nieuw = "nieuw";
        return 0;
      }));
    });
    if (kind.exitcode == 100) continue;  // no seccomp filter here
    EXPECT_EQ(kind.uit, std::to_string(g.uitkomst));
    ::chmod(map.c_str(), 0700);
    EXPECT_EQ(vyn::test::ReadFileBytes(bestand), g.bytes);
    struct stat na {};
    ASSERT_EQ(::lstat(bestand.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino == voor.st_ino, g.inPlaats);
  }
}

namespace {

// Contents of a settings file of the given length, of lines that tell the
// versions apart.
std::string Regels(char teken, std::size_t lengte) {
  std::string s;
  while (s.size() < lengte) s += std::string("Sleutel") + teken + "=" + std::string(40, teken) + "\r\n";
  s.resize(lengte);
  return s;
}

// Saves the shared file at pad as the settings save it; with
// nietTeruggezet, the error of putting the old bytes back after a failure.
int SchrijfGedeeld(const std::string& pad, const std::string& bytes, int* nietTeruggezet = nullptr) {
  TPlek plek;
  if (const int fout = TGedeeldeMap::Bereik(pad, plek)) return fout;
  return WijzigGedeeldBestand(
      plek, 1 << 20,
      [&](const std::string*, std::optional<std::string>& nieuw) {
        nieuw = bytes;
        return 0;
      },
      nullptr, nietTeruggezet);
}

// The office's settings file, of its old contents, rewritten in place in a
// child: the folder map refuses the save a new file (root saves as another
// account, anyone else in a folder of mode 0555). ruimte sets up the room
// there first (as the account the test runs as) and says whether it could;
// beperk limits the saving account's room. The outcome as "error|what the
// file holds|whether it is the same file", read in the child (a file system
// mounted there is gone after it), and when the old bytes were said not to
// be put back, "|not put back".
std::string HerschrijfInPlaats(const std::string& map, const std::string& oud, const std::string& nieuw,
                               bool fallocate, const std::function<bool()>& ruimte,
                               const std::function<void()>& beperk) {
  const bool root = ::geteuid() == 0;
  const std::string bestand = map + "/KorvalisNetwerk.ini";
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
    if (!ruimte()) ::_exit(100);
    vyn::test::WriteFileBytes(bestand, oud);
    if (::chmod(bestand.c_str(), 0666) != 0) return "chmod";
    struct stat voor {};
    if (::stat(bestand.c_str(), &voor) != 0) return "stat";
    if (root ? !vyn::test::WordAnderAccount() : ::chmod(map.c_str(), 0555) != 0) return "no refusing folder";
    // As the program: a write past the limit fails instead of ending the process.
    VangBestandsgrootteSignaal();
    beperk();
    ZetHerschrijvenZonderFallocate(!fallocate);
    int nietTeruggezet = 0;
    const int fout = SchrijfGedeeld(bestand, nieuw, &nietTeruggezet);
    std::string bytes;
    LeesGewoonBestand(bestand, 1 << 20, bytes);
    struct stat na {};
    ::stat(bestand.c_str(), &na);
    const std::string wat = bytes == oud     ? "old"
                            : bytes == nieuw ? "new"
                                             : "torn: " + std::to_string(bytes.size()) + " bytes";
    return std::to_string(fout) + "|" + wat + "|" + (ZelfdeBestand(voor, na) ? "same file" : "another file") +
           (nietTeruggezet ? "|not put back" : "");
  });
  ::chmod(map.c_str(), 0755);
  if (kind.exitcode == 100) return "no room set up";
  return kind.exitcode == 0 ? kind.uit : "the child failed";
}

std::string Verwacht(int fout) { return std::to_string(fout) + "|" + (fout == 0 ? "new" : "old") + "|same file"; }

// The settings the bytes hold: their lines without line ends, blank lines left out.
std::vector<std::string> Instellingen(const std::string& bytes) {
  std::vector<std::string> regels;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t eind = bytes.find('\n', pos);
    if (eind == std::string::npos) eind = bytes.size();
    std::string regel = bytes.substr(pos, eind - pos);
    while (!regel.empty() && regel.back() == '\r') regel.pop_back();
    if (!regel.empty()) regels.push_back(std::move(regel));
    pos = eind + 1;
  }
  return regels;
}

}  // namespace

// A shared file rewritten in place that runs past the file-size limit on the
// way, with the room reserved first or, where the file system cannot, the
// part beyond the old length written first: the save fails with the reason
// and the file keeps its bytes (6,000 old ones, never a cut-off 8,192 of the
// new value). A limit below the file's own size refuses every byte: the
// file is left as it was, and nothing is said to be not put back. The limit
// is the child's.
TEST(SchrijfVeilig, ARewriteInPlacePastTheFileSizeLimitKeepsTheOldBytes) {
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const rlim_t grens : {rlim_t{8192}, rlim_t{4096}}) {
    for (const bool fallocate : {true, false}) {
      SCOPED_TRACE(std::to_string(grens) + (fallocate ? " with fallocate" : " without fallocate"));
      const std::string map = d.file(std::to_string(grens) + (fallocate ? "met" : "zonder"));
      ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
      const std::string uit = HerschrijfInPlaats(
          map, Regels('o', 6000), Regels('n', 20000), fallocate, [] { return true; },
          [grens] {
            const struct rlimit r {grens, grens};
            ::setrlimit(RLIMIT_FSIZE, &r);
          });
      EXPECT_EQ(uit, Verwacht(EFBIG));
    }
  }
}

// The same on a full file system (a small one mounted in the child, needs
// root): a longer value fails with the reason and leaves the old bytes; a
// shorter one needs no room beyond the file's own and is written.
TEST(SchrijfVeilig, ARewriteInPlaceOnAFullFileSystemKeepsTheOldBytes) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  struct Geval {
    const char* naam;
    bool fallocate;
    std::size_t lengte;  // of the new contents
    int uitkomst;
  };
  const Geval gevallen[] = {
      {"a longer value", true, 20000, ENOSPC},
      {"a longer value, without fallocate", false, 20000, ENOSPC},
      {"a shorter value", true, 3000, 0},
      {"a shorter value, without fallocate", false, 3000, 0},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("vol-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const auto vol = [&] {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("vol", map.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        return false;
      // The old file first, then the rest of the room taken.
      vyn::test::WriteFileBytes(map + "/KorvalisNetwerk.ini", Regels('o', 6000));
      const int fd = ::open((map + "/vulsel").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      const std::string blok(4096, 'v');
      while (fd >= 0 && ::write(fd, blok.data(), blok.size()) > 0) {
      }
      if (fd >= 0) ::close(fd);
      return fd >= 0;
    };
    const std::string uit =
        HerschrijfInPlaats(map, Regels('o', 6000), Regels('n', g.lengte), g.fallocate, vol, [] {});
    if (uit == "no room set up") GTEST_SKIP() << "a small file system cannot be mounted here";
    EXPECT_EQ(uit, Verwacht(g.uitkomst));
  }
}

// A rewrite in place killed before any one of its steps that change the file
// (reserving room, each write, the cut, the flush), for a longer and for a
// shorter text: the file holds the whole old or the whole new settings,
// blank lines aside, and never a NUL byte.
TEST(SchrijfVeilig, ARewriteInPlaceKilledAtAnyStepLeavesTheWholeOldOrNewSettings) {
  struct Geval {
    const char* naam;
    std::size_t lengte;  // of the new contents
  };
  const Geval gevallen[] = {{"a longer text", 9001}, {"a shorter text", 3000}};
  const std::string oud = Regels('o', 6000);
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const std::string nieuw = Regels('n', g.lengte);
    bool oudGezien = false, nieuwGezien = false;
    for (int stap = 1;; ++stap) {
      ASSERT_LT(stap, 20) << "never done";
      const std::string uit = HerschrijfInPlaats(
          map, oud, nieuw, true, [] { return true; },
          [stap] {
            ZetHerschrijfStap([stap, keer = 0](std::string_view) mutable {
              if (++keer == stap) ::_exit(9);
            });
          });
      if (uit == Verwacht(0)) break;  // past the last step
      SCOPED_TRACE("killed before step " + std::to_string(stap));
      ASSERT_EQ(uit, "the child failed");
      const std::string bytes = vyn::test::ReadFileBytes(map + "/KorvalisNetwerk.ini");
      EXPECT_EQ(bytes.find('\0'), std::string::npos);
      const bool alsOud = Instellingen(bytes) == Instellingen(oud), alsNieuw = Instellingen(bytes) == Instellingen(nieuw);
      EXPECT_TRUE(alsOud || alsNieuw) << bytes.size() << " bytes, ending " << ::testing::PrintToString(bytes.substr(bytes.size() - 60));
      oudGezien |= alsOud;
      nieuwGezien |= alsNieuw;
    }
    // Killed before the new text went in, and after.
    EXPECT_TRUE(oudGezien);
    EXPECT_TRUE(nieuwGezien);
  }
}

// Two accounts rewrite one shared file in place at once, in a folder neither
// may make a file in, 200 times each, while a reader reads it all the time:
// every read sees one whole version, the one from before or one writer's
// (blank lines aside), never an empty or mixed file, and every save succeeds. Root writes without
// its powers, so that the folder binds it too. Needs root.
TEST(SchrijfVeilig, RewritesInPlaceByTwoAccountsNeverShowAReaderAMixedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  const std::string map = d.file("kantoor");
  ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
  const std::string bestand = map + "/KorvalisNetwerk.ini";
  // One longer and one shorter than the first contents: the file grows and shrinks.
  const std::string eerst = Regels('o', 6000), a = Regels('a', 9000), b = Regels('b', 3000);
  vyn::test::WriteFileBytes(bestand, eerst);
  ASSERT_EQ(::chmod(bestand.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(map.c_str(), 0555), 0);

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> schrijvers;
  for (const bool ander : {false, true}) {
    const std::string& inhoud = ander ? a : b;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(start[1]);
      if (ander ? !vyn::test::WordAnderAccount() : !vyn::test::ZonderRootRechten()) ::_exit(2);
      char c;
      if (::read(start[0], &c, 1) < 0) ::_exit(3);
      for (int i = 0; i < 200; ++i)
        if (const int fout = SchrijfGedeeld(bestand, inhoud)) {
          std::fprintf(stderr, "save %d: %s\n", i, SysteemFoutTekst(fout).c_str());
          ::_exit(4);
        }
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    schrijvers.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);  // both go

  int gelezen = 0, fout = 0;
  std::vector<std::string> verkeerd;
  std::vector<int> status(schrijvers.size(), -1);
  const auto klaar = [&] {
    for (std::size_t i = 0; i < schrijvers.size(); ++i)
      if (status[i] == -1) {
        int s = 0;
        if (::waitpid(schrijvers[i], &s, WNOHANG) == schrijvers[i]) status[i] = s;
      }
    return std::all_of(status.begin(), status.end(), [](int s) { return s != -1; });
  };
  while (!klaar()) {
    TPlek plek;
    std::string bytes;
    int f = TGedeeldeMap::Bereik(bestand, plek);
    if (f == 0) f = LeesGedeeldBestand(plek, 1 << 20, bytes);
    ++gelezen;
    if (f != 0) {
      ++fout;
    } else if (const auto gelezen = Instellingen(bytes);
               (bytes.find('\0') != std::string::npos ||
                (gelezen != Instellingen(eerst) && gelezen != Instellingen(a) && gelezen != Instellingen(b))) &&
               verkeerd.size() < 5) {
      verkeerd.push_back(std::to_string(bytes.size()) + " bytes, beginning " + bytes.substr(0, 10));
    }
  }
  for (int s : status) EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "a writer failed: " << s;
  EXPECT_GT(gelezen, 0);
  EXPECT_EQ(fout, 0) << "of " << gelezen << " reads";
  EXPECT_TRUE(verkeerd.empty()) << gelezen << " reads, the first wrong ones: " << ::testing::PrintToString(verkeerd);
  const std::string eind = vyn::test::ReadFileBytes(bestand);
  EXPECT_TRUE(eind == a || eind == b) << eind.size() << " bytes";
  ::chmod(map.c_str(), 0755);
}

// A rewrite in place waits for a read that holds the file; one that goes on
// holding it past the wait fails the save as "in use", the file untouched.
TEST(SchrijfVeilig, ARewriteInPlaceWaitsForAReadAndSaysWhenTheFileStaysInUse) {
  struct Geval {
    const char* naam;
    int losNaMs;  // the read lets go after this long
    int uitkomst;
  };
  const Geval gevallen[] = {
      {"the read ends within the wait", 100, 0},
      {"the read goes on", 2000, FoutInGebruik},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const std::string uit = HerschrijfInPlaats(
        map, Regels('o', 6000), Regels('n', 7000), true,
        [&] {
          // A reader of the file, in a child of its own, holds it for a while.
          vyn::test::WriteFileBytes(map + "/KorvalisNetwerk.ini", "");
          int vast[2];
          if (::pipe(vast) != 0) return false;
          if (::fork() == 0) {
            const int fd = ::open((map + "/KorvalisNetwerk.ini").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || NeemHerschrijfSlot(fd, F_RDLCK) != 0) ::_exit(1);
            (void)!::write(vast[1], "v", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(g.losNaMs));
            ::_exit(0);
          }
          char c;
          return ::read(vast[0], &c, 1) == 1;
        },
        [] { ZetHerschrijfWachttijd(std::chrono::milliseconds(1000)); });
    EXPECT_EQ(uit, Verwacht(g.uitkomst));
  }
}
