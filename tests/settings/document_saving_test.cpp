/*
 * Tests how SaveDocumentnaarBestand and SaveTekstnaarBestand write a document into a folder. They
 * cover the extension added from the content type, refusals of empty input, failures to make the
 * folder or write the file, and links at the target name. Bewaar turns a string into a read-only
 * QBuffer, so each case passes a real stream. The fixture's recorder checks that failures come
 * back as reasons in the result and are never reported from here.
 */
#include "tools/settings/document_saving.h"

#include <QBuffer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/report_recorder.h"
#include "support/test_env.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

class SaveDocument : public ::testing::Test {
 protected:
  // The buffer wraps the local byte array and is opened before the call; both live only for this
  // call.
  static TUitkomstMet<std::string> Bewaar(const std::string& inhoud, const std::string& map, const std::string& naam) {
    QByteArray data = QByteArray::fromStdString(inhoud);
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    return SaveDocumentnaarBestand(&buf, map, naam);
  }
  test::TempDir dir;
  test::ScopedReportRecorder fake;
};

TEST_F(SaveDocument, ExtensionOfTheTypeIsAdded) {
  const std::string xbrl = "<?xml version=\"1.0\"?>\r\n<xbrli:xbrl/>\r\n";
  const std::string pdf = "%PDF-1.4\r\n";
  struct Geval {
    std::string inhoud, naam, bestand;
  };
  // XML content gets .xbrl and PDF content gets .pdf, unless the name already ends in it in any
  // letter case. An existing other extension stays, so x.pdf becomes x.pdf.xbrl.
  const Geval gevallen[] = {
      {xbrl, "SchBel2021_11122233301", "SchBel2021_11122233301.xbrl"},
      {xbrl, "x.pdf", "x.pdf.xbrl"},
      {xbrl, "bericht.XBRL", "bericht.XBRL"},
      {pdf, "verslag.PDF", "verslag.PDF"},
      {"a\x01\x02 binair", "ruw.bin", "ruw.bin"},  // type 11 adds nothing
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const auto bewaard = Bewaar(g.inhoud, dir.path().string(), g.naam);
    ASSERT_TRUE(bewaard) << bewaard.Reden();
    EXPECT_EQ(bewaard.Waarde(), (dir.path() / g.bestand).string());
    EXPECT_EQ(test::ReadFileBytes(dir.path() / g.bestand), g.inhoud);
  }
  EXPECT_TRUE(fake->rapporten.empty());
  // Replaced as a whole, and the folder is made when missing.
  EXPECT_TRUE(Bewaar("k\x01rt", dir.path().string(), "ruw.bin"));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "ruw.bin"), "k\x01rt");
  const std::string dieper = (dir.path() / "a" / "b").string();
  // Both missing folder levels a and b are created, and the name m gets .xbrl from the XML
  // content.
  EXPECT_TRUE(Bewaar(xbrl, dieper, "m"));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "a" / "b" / "m.xbrl"), xbrl);
}

// Each refusal names what is wrong; nothing is shown from here.
TEST_F(SaveDocument, NothingToSaveOrNoName) {
  const std::string map = dir.path().string();
  const std::string leeg = "Leeg document niet opgeslagen als " + map + "/x";
  struct Geval {
    const char* naam;
    TUitkomstMet<std::string> uitkomst;
    std::string reden;
  };
  // A null stream and an empty stream fail with the same reason, which names the intended path.
  const Geval gevallen[] = {
      {"no stream", SaveDocumentnaarBestand(nullptr, map, "x"), leeg},
      {"empty stream", Bewaar("", map, "x"), leeg},
      {"no name", Bewaar("tekst", map, ""), "SaveDocumentnaarBestand: documentnaam niet opgegeven"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    EXPECT_FALSE(g.uitkomst);
    EXPECT_EQ(g.uitkomst.Reden(), g.reden);
  }
  EXPECT_TRUE(fake->rapporten.empty());
  // No refusal creates a file or a folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SaveDocument, UnusableFolderIsReported) {
  // A file where the folder should be.
  test::WriteFileBytes(dir.path() / "bezet", "");
  // Creating the folder fails because bezet is a file.
  const std::string map = (dir.path() / "bezet" / "sub").string();
  const auto bewaard = Bewaar("tekst", map, "x");
  EXPECT_FALSE(bewaard);
  EXPECT_TRUE(fake->rapporten.empty());
  const std::string& t = bewaard.Reden();
  EXPECT_EQ(t.rfind("Fout bij opslaan document:\r\nKon opslaggebied niet maken:\r\n", 0), 0u) << t;
  // The reason still names the target: "tekst" counts as text, so x becomes x.txt.
  EXPECT_EQ(t.substr(t.size() - 6), "/x.txt") << t;
}

TEST_F(SaveDocument, WriteFailureIsToldAndKeepsWhatWasThere) {
  // A directory named x.txt makes the write fail at the final name.
  std::filesystem::create_directory(dir.path() / "x.txt");
  test::WriteFileBytes(dir.path() / "x.txt" / "binnen", "oud");
  const auto bewaard = Bewaar("tekst", dir.path().string(), "x");
  EXPECT_FALSE(bewaard);
  EXPECT_EQ(bewaard.Reden().rfind("Fout bij schrijven van " + (dir.path() / "x.txt").string() + ": ", 0), 0u)
      << bewaard.Reden();
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "x.txt" / "binnen"), "oud");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SaveDocument, TextListGetsCrLfLines) {
  ASSERT_TRUE(SaveTekstnaarBestand({"<?xml?>", "<xbrl/>"}, dir.path().string(), "lijst"));
  // Every line, the last included, ends in CR LF, and the list gets .xbrl from its XML content.
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "lijst.xbrl"), "<?xml?>\r\n<xbrl/>\r\n");
  // An empty list saves nothing and fails.
  EXPECT_FALSE(SaveTekstnaarBestand({}, dir.path().string(), "leeg"));
}

}  // namespace

// A document goes into a folder others may share (the sending reports): a
// symbolic link at its name is refused with a reason naming the document,
// never written through, and nothing is made where a dangling one leads; a
// hard link keeps its file, the document gets its own.
TEST_F(SaveDocument, ALinkAtTheDocumentsNameIsNotWrittenThrough) {
  // doelwit stands for another user's file; nergens is a dangling link's target and must never be
  // created.
  const std::string map = dir.file("verslagen"), doelwit = dir.file("doelwit"), nergens = dir.file("nergens");
  std::filesystem::create_directories(map);
  const std::string bestand = map + "/verslag.bin";
  enum Soort { Symbolisch, Los, Hard };
  for (const Soort soort : {Symbolisch, Los, Hard}) {
    SCOPED_TRACE(soort == Symbolisch ? "symbolic" : soort == Los ? "dangling" : "hard");
    // Each kind starts from a fresh target and a fresh link, so no earlier round affects it.
    std::filesystem::remove(bestand);
    std::filesystem::remove(doelwit);
    test::WriteFileBytes(doelwit, "van een ander");
    ::chmod(doelwit.c_str(), 0644);
    if (soort == Hard)
      std::filesystem::create_hard_link(doelwit, bestand);
    else
      std::filesystem::create_symlink(soort == Los ? nergens : doelwit, bestand);
    const auto bewaard = Bewaar("k\x01rt", map, "verslag.bin");
    if (soort == Hard) {
      ASSERT_TRUE(bewaard) << bewaard.Reden();
      // The hard-linked name gets the new bytes while doelwit keeps its own, so the document
      // replaces the name instead of writing into the shared file.
      EXPECT_EQ(test::ReadFileBytes(bestand), "k\x01rt");
    } else {
      ASSERT_FALSE(bewaard);
      EXPECT_EQ(bewaard.Reden(), "Fout bij schrijven van " + bestand +
                                     ": Het opgegeven bestand is een symbolische koppeling.");
      // A refused link is left in place, not replaced.
      EXPECT_TRUE(std::filesystem::is_symlink(bestand));
    }
    EXPECT_EQ(test::ReadFileBytes(doelwit), "van een ander");
    EXPECT_FALSE(std::filesystem::exists(nergens));
  }
}
