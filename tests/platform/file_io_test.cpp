#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "support/child_process.h"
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
      {ENAMETOOLONG, "De bestandsnaam is te lang."},
      {ENOTEMPTY, "De map is niet leeg."},
      {12345, "Systeemfout 12345."},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(SysteemFoutTekst(g.fout), g.tekst) << g.fout;
  for (int fout = 1; fout < 134; ++fout) EXPECT_NE(SysteemFoutTekst(fout), std::strerror(fout)) << fout;
}


// A folder is ready to be searched when it can be listed and entered; a link
// another account could have put leads nowhere, the user's own one does.
TEST(MagLezen, AFolderThatCanBeListedAndEnteredAndNoLinkOfAnother) {
  vyn::test::TempDir d;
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
