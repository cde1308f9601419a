// The lines of an INI file in memory (TIniTekst): what a read shows and what
// a write takes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_env.h"
#include "tools/core/errors.h"
#include "tools/files/ini_file.h"

using namespace vyn;

// Behind a UTF-16 byte-order mark no line is ours, not even one of plain
// single bytes that looks like a section and a key.
TEST(IniTekst, AUtf16TextShowsNoSectionOrKey) {
  for (const std::string& kop : {std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
    const std::string bytes = kop + "\r\n[Zoru]\r\nMap=/d\r\n";
    const TIniTekst tekst(bytes);
    EXPECT_TRUE(tekst.IsUtf16());
    EXPECT_TRUE(tekst.secties().empty());
    EXPECT_FALSE(tekst.heeftSectie("Zoru"));
    EXPECT_TRUE(tekst.sleutels("Zoru").empty());
    EXPECT_TRUE(tekst.sleutelWaarden("Zoru").empty());
    EXPECT_EQ(tekst.waarde("Zoru", "Map"), std::nullopt);
    EXPECT_EQ(tekst.bytes(), bytes);

    // Nor through the file, which reads as empty.
    test::TempDir d;
    const std::string naam = d.file("utf16.ini");
    test::WriteFileBytes(naam, bytes);
    TIniFile ini(naam);
    EXPECT_EQ(ini.ReadString("Zoru", "Map", "weg"), "weg");
    std::vector<std::string> secties{"oud"};
    ini.ReadSections(secties);
    EXPECT_TRUE(secties.empty());
  }
}

// A header "[ A ]" reads as section "A": a write under " A " would find no
// section, add one at every write and never read back, so it is refused and
// the text stays as it was. Other odd names read back as written.
TEST(IniTekst, ASectionNameIsTakenOnlyWhenItReadsBackAsItself) {
  const std::string bytes = "[A]\r\nx=1\r\n";
  for (const std::string slecht : {" A", "A ", " A ", " ", "  Nieuw"}) {
    TIniTekst tekst(bytes);
    EXPECT_THROW(tekst.schrijf(slecht, "x", "2"), EVynFouten) << "\"" << slecht << "\"";
    EXPECT_EQ(tekst.bytes(), bytes) << "\"" << slecht << "\"";
  }
  for (const std::string goed : {"A]", "[B", "a b", "]", "", "A]x]"}) {
    TIniTekst tekst(bytes);
    tekst.schrijf(goed, "k", "v");
    tekst.schrijf(goed, "k", "w");
    EXPECT_EQ(tekst.waarde(goed, "k"), std::optional<std::string>("w")) << "\"" << goed << "\"";
    EXPECT_EQ(TIniTekst(tekst.bytes()).waarde(goed, "k"), std::optional<std::string>("w")) << "\"" << goed << "\"";
    EXPECT_EQ(tekst.waarde("A", "x"), std::optional<std::string>("1")) << "\"" << goed << "\"";
  }
}

// NUL bytes after the last line are dropped; the other lines, control
// characters in them included, do not keep a write of other names from
// being taken.
TEST(IniTekst, NulBytesAtTheEndAndOddLinesLeaveAWriteOfOtherNamesAlone) {
  const std::string gelezen = "[A]\r\nx=1\r\n[A]\x05\xEDx\r\n[a]\r\n\x12Sl=3\r\nZ=";
  TIniTekst tekst(gelezen + std::string(4, '\0'));
  EXPECT_EQ(tekst.bytes(), gelezen);
  tekst.schrijf("A", "x", "nieuw");
  tekst.schrijf("a", "Z", "2");
  EXPECT_EQ(tekst.bytes(), "[A]\r\nx=nieuw\r\nZ=2\r\n[A]\x05\xEDx\r\n[a]\r\n\x12Sl=3\r\nZ=");
  EXPECT_EQ(tekst.waarde("A", "x"), std::optional<std::string>("nieuw"));
  EXPECT_EQ(tekst.waarde("A", "Z"), std::optional<std::string>("2"));
  // A name read from a file may hold what a write refuses.
  EXPECT_THROW(TIniTekst("[B]\r\n\x12Sl=3\r\n").schrijf("B", "\x12Sl", "4"), EVynFouten);
}
