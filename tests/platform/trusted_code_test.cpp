#include "platform/trusted_code.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_basics.h"
#include "platform/shared_folder.h"
#include "support/access_acl.h"
#include "support/child_process.h"
#include "support/group_members.h"
#include "support/layer_steps.h"
#include "support/test_env.h"
#include "platform/write_access.h"
#include "platform/accounts.h"

using namespace vyn::platform;
namespace fs = std::filesystem;

namespace {

// A folder with a library that has ExecuteAlmanak and no CreateZendaal.
struct TCodeMap {
  vyn::test::TempDir d;
  std::string map = d.file("code"), bibliotheek = map + "/almanak.so", merk = d.file("merk");
  TCodeMap() {
    fs::create_directories(map);
    fs::copy_file(VYN_ALMANAK_DLL, bibliotheek);
    setenv("VYN_VREEMDE_CODE", merk.c_str(), 1);
  }
  ~TCodeMap() { unsetenv("VYN_VREEMDE_CODE"); }
};

// The name of this account's group, as a reason names it.
std::string GroepNaam() {
  const struct group* g = ::getgrgid(::getegid());
  return g ? g->gr_name : std::to_string(::getegid());
}

// QProcess wants an application object.
void ZorgVoorApplicatie() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char naam[] = "test_platform";
    static char* argv[] = {naam, nullptr};
    new QCoreApplication(argc, argv);
  }
}

}  // namespace

// The library loaded is the very file judged: another file renamed over its
// name after the judging, while the layer still looks at the folders above
// it, is not what is loaded, and none of its code runs.
TEST(Bibliotheek, TheFileJudgedIsTheFileLoaded) {
  TCodeMap c;
  fs::copy_file(VYN_VREEMDE_BIBLIOTHEEK, c.d.file("vreemd.so"));
  bool geopend = false, gewisseld = false;
  const vyn::test::TStappen stappen([&](std::string_view stap, const std::string&, std::string_view naam) {
    if (stap == "open" && naam == "almanak.so") geopend = true;
    if (!geopend || gewisseld || stap != "map") return;
    gewisseld = true;
    fs::rename(c.d.file("vreemd.so"), c.bibliotheek);
  });
  TBibliotheek lib;
  std::string reden;
  ASSERT_EQ(lib.Laad(c.bibliotheek, reden), 0) << reden;
  EXPECT_TRUE(gewisseld);
  EXPECT_NE(lib.Functie("ExecuteAlmanak"), nullptr);
  EXPECT_EQ(lib.Functie("CreateZendaal"), nullptr) << "the file put there after the judging was loaded";
  EXPECT_FALSE(fs::exists(c.merk));
  lib.Sluit();
  EXPECT_FALSE(lib.IsGeladen());
}

// Who could change the library, or a folder it lies in, keeps it from being
// loaded; the reason names the file or folder and who.
TEST(Bibliotheek, CodeAnotherAccountCouldChangeIsRefusedWithWhoAndWhat) {
  TCodeMap c;
  const vyn::test::TGroepenMetEenAnder groepen;  // a folder's group has another account in it
  struct Geval {
    const char* naam;
    std::string pad;
    mode_t modus;
    std::string reden;
  };
  const std::string groep = "de groep " + GroepNaam();
  const Geval gevallen[] = {
      {"the file its group may write", c.bibliotheek, 0664, groep + " kan het bestand wijzigen"},
      {"the file everybody may write", c.bibliotheek, 0646, "iedere gebruiker kan het bestand wijzigen"},
      {"its folder its group may write", c.map, 0775, groep + " kan het bestand vervangen"},
      {"a folder above it everybody may write", c.d.path().string(), 0777,
       "iedere gebruiker kan de map " + c.map + " vervangen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    struct stat voor {};
    ASSERT_EQ(::stat(g.pad.c_str(), &voor), 0);
    ASSERT_EQ(::chmod(g.pad.c_str(), g.modus), 0);
    TBibliotheek lib;
    std::string reden;
    EXPECT_EQ(lib.Laad(c.bibliotheek, reden), FoutVervangbareMap);
    EXPECT_EQ(reden, "Het bestand " + c.bibliotheek + " wordt niet geladen: " + g.reden + ".");
    EXPECT_FALSE(lib.IsGeladen());
    ::chmod(g.pad.c_str(), voor.st_mode & 07777);
  }
  TBibliotheek lib;
  std::string reden;
  EXPECT_EQ(lib.Laad(c.map + "/weg.so", reden), ENOENT);
  EXPECT_EQ(reden, "Het bestand " + c.map + "/weg.so wordt niet geladen: Het systeem kan het opgegeven bestand niet "
                   "vinden: " + c.map + "/weg.so.");
  EXPECT_EQ(lib.Laad(c.bibliotheek, reden), 0) << reden;
}

// An ACL entry that lets another account write counts as that account's
// right to change the library or its folder, whatever the group bits say
// (with an ACL they are only its mask).
TEST(Bibliotheek, AnAclEntryForAnotherAccountKeepsTheLibraryFromLoading) {
  TCodeMap c;
  const std::string ander = std::to_string(vyn::test::AnderAccount);
  struct Geval {
    const char* naam;
    std::string pad;
    mode_t modus;
    std::string reden;
  };
  const Geval gevallen[] = {
      {"the library", c.bibliotheek, 0755, "de gebruiker " + ander + " kan het bestand wijzigen"},
      {"its folder", c.map, 0755, "de gebruiker " + ander + " kan het bestand vervangen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const int fout = vyn::test::ZetAcl(g.pad, g.modus, {{false, vyn::test::AnderAccount, 07}}, 07);
    if (fout == ENOTSUP) GTEST_SKIP() << "no ACLs on this file system";
    ASSERT_EQ(fout, 0);
    TBibliotheek lib;
    std::string reden;
    EXPECT_EQ(lib.Laad(c.bibliotheek, reden), FoutVervangbareMap);
    EXPECT_EQ(reden, "Het bestand " + c.bibliotheek + " wordt niet geladen: " + g.reden + ".");
    EXPECT_FALSE(lib.IsGeladen());
    EXPECT_FALSE(fs::exists(c.merk));
    // Within a mask without write the entry gives nothing.
    ASSERT_EQ(vyn::test::ZetAcl(g.pad, g.modus, {{false, vyn::test::AnderAccount, 07}}, 05), 0);
    EXPECT_EQ(lib.Laad(c.bibliotheek, reden), 0) << reden;
    lib.Sluit();
    ::chmod(g.pad.c_str(), g.modus);
  }
}

// A program is started from a folder no other account can change, by the
// path those folders make up, also when found in PATH; one another account
// could change is not started and the reason says why.
TEST(Programma, OnlyAProgramNoOtherAccountCanChangeIsStarted) {
  ZorgVoorApplicatie();
  vyn::test::TempDir d;
  const std::string map = d.file("bin"), programma = map + "/groet";
  fs::create_directories(map);
  vyn::test::WriteFileBytes(programma, "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$(pwd)\"\n");
  ::chmod(programma.c_str(), 0755);
  const std::string oudPad = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (map + ":" + oudPad).c_str(), 1);
  for (const char* naam : {"groet", programma.c_str()}) {
    SCOPED_TRACE(naam);
    TProgramma p;
    p.programma = naam;
    p.argumenten = {QStringLiteral("a b;$(x)")};
    p.werkmap = d.path().string();
    QProcess proces;
    std::string reden;
    ASSERT_EQ(StartProgramma(proces, p, reden), 0) << reden;
    ASSERT_TRUE(proces.waitForFinished(vyn::test::kProcesGrensMs));
    EXPECT_EQ(proces.readAllStandardOutput().toStdString(), "a b;$(x)|" + d.path().string());
    EXPECT_EQ(proces.program().toStdString(), programma);
  }
  {
    const vyn::test::TGroepenMetEenAnder groepen;
    ::chmod(map.c_str(), 0775);
    TProgramma p;
    p.programma = "groet";
    int code = 0;
    std::string reden;
    EXPECT_EQ(VoerUit(p, code, reden), FoutVervangbareMap);
    EXPECT_EQ(reden, "Het programma " + programma + " wordt niet gestart: de groep " + GroepNaam() +
                         " kan het bestand vervangen.");
    EXPECT_EQ(BeoordeelProgramma(programma, reden), FoutVervangbareMap);
    ::chmod(map.c_str(), 0755);
  }
  setenv("PATH", oudPad.c_str(), 1);
}

// After the program's set-up a write past the file-size limit fails with
// EFBIG and the process goes on; a program it starts gets the signal at its
// default, as if the program had never touched it: an ignored signal would
// stay ignored there, and in all that it starts in turn.
TEST(Programma, AProgramStartedGetsTheFileSizeSignalAtItsDefault) {
  ZorgVoorApplicatie();
  vyn::test::TempDir d;
  const std::string bestand = d.file("groot");
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
    VangBestandsgrootteSignaal();
    const struct rlimit grens {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &grens) != 0) return "no limit";
    TFd f(::open(bestand.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const std::string blok(8192, 'x');
    const ssize_t eerst = ::write(f.fd, blok.data(), blok.size());
    const ssize_t daarna = ::write(f.fd, blok.data(), blok.size());
    return std::to_string(eerst) + " " + std::to_string(daarna < 0 ? errno : 0);
  });
  EXPECT_EQ(kind.exitcode, 0) << "the signal ended the process";
  EXPECT_EQ(kind.uit, "4096 " + std::to_string(EFBIG));

  struct sigaction vorige {};
  ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &vorige), 0);
  VangBestandsgrootteSignaal();
  TProgramma p;
  p.programma = "cat";
  p.argumenten = {QStringLiteral("/proc/self/status")};
  QProcess proces;
  std::string reden;
  const int gestart = StartProgramma(proces, p, reden);
  const bool klaar = gestart == 0 && proces.waitForFinished(vyn::test::kProcesGrensMs);
  ::sigaction(SIGXFSZ, &vorige, nullptr);
  ASSERT_EQ(gestart, 0) << reden;
  ASSERT_TRUE(klaar);
  const std::string status = proces.readAllStandardOutput().toStdString();
  for (const char* veld : {"\nSigIgn:", "\nSigCgt:"}) {
    const std::size_t plaats = status.find(veld);
    ASSERT_NE(plaats, std::string::npos) << status;
    const unsigned long long signalen = std::strtoull(status.c_str() + plaats + std::strlen(veld), nullptr, 16);
    EXPECT_EQ(signalen & (1ULL << (SIGXFSZ - 1)), 0u) << veld + 1;
  }
}
