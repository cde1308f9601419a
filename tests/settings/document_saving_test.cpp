#include "tools/settings/document_saving.h"

#include <QBuffer>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/report_recorder.h"
#include "support/test_env.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

class SaveDocument : public ::testing::Test {
 protected:
  static bool Bewaar(const std::string& inhoud, const std::string& map, const std::string& naam) {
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
  const Geval gevallen[] = {
      {xbrl, "SchBel2021_11122233301", "SchBel2021_11122233301.xbrl"},
      {xbrl, "x.pdf", "x.pdf.xbrl"},
      {xbrl, "bericht.XBRL", "bericht.XBRL"},
      {pdf, "verslag.PDF", "verslag.PDF"},
      {"a\x01\x02 binair", "ruw.bin", "ruw.bin"},  // type 11 adds nothing
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    EXPECT_TRUE(Bewaar(g.inhoud, dir.path().string(), g.naam));
    EXPECT_EQ(test::ReadFileBytes(dir.path() / g.bestand), g.inhoud);
  }
  EXPECT_TRUE(fake->rapporten.empty());
  // Replaced as a whole, and the folder is made when missing.
  EXPECT_TRUE(Bewaar("k\x01rt", dir.path().string(), "ruw.bin"));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "ruw.bin"), "k\x01rt");
  const std::string dieper = (dir.path() / "a" / "b").string();
  EXPECT_TRUE(Bewaar(xbrl, dieper, "m"));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "a" / "b" / "m.xbrl"), xbrl);
}

TEST_F(SaveDocument, NothingToSaveOrNoName) {
  EXPECT_FALSE(SaveDocumentnaarBestand(nullptr, dir.path().string(), "x"));
  EXPECT_FALSE(Bewaar("", dir.path().string(), "x"));
  EXPECT_TRUE(fake->rapporten.empty());
  EXPECT_FALSE(Bewaar("tekst", dir.path().string(), ""));
  ASSERT_EQ(fake->rapporten.size(), 1u);
  EXPECT_EQ(fake->rapporten[0].Tekst, "SaveDocumentnaarBestand: documentnaam niet opgegeven");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SaveDocument, UnusableFolderIsReported) {
  // A file where the folder should be.
  test::WriteFileBytes(dir.path() / "bezet", "");
  const std::string map = (dir.path() / "bezet" / "sub").string();
  EXPECT_FALSE(Bewaar("tekst", map, "x"));
  ASSERT_EQ(fake->rapporten.size(), 1u);
  const std::string& t = fake->rapporten[0].Tekst;
  EXPECT_EQ(t.rfind("Fout bij opslaan document:\r\nKon opslaggebied niet maken:\r\n", 0), 0u) << t;
  EXPECT_EQ(t.substr(t.size() - 6), "/x.txt") << t;
}

TEST_F(SaveDocument, WriteFailureThrowsAndKeepsWhatWasThere) {
  std::filesystem::create_directory(dir.path() / "x.txt");
  test::WriteFileBytes(dir.path() / "x.txt" / "binnen", "oud");
  EXPECT_THROW(Bewaar("tekst", dir.path().string(), "x"), EVynFouten);
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "x.txt" / "binnen"), "oud");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SaveDocument, TextListGetsCrLfLines) {
  EXPECT_TRUE(SaveTekstnaarBestand({"<?xml?>", "<xbrl/>"}, dir.path().string(), "lijst"));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "lijst.xbrl"), "<?xml?>\r\n<xbrl/>\r\n");
  EXPECT_FALSE(SaveTekstnaarBestand({}, dir.path().string(), "leeg"));
}

}  // namespace
