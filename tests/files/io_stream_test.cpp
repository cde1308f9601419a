#include <gtest/gtest.h>

#include <QBuffer>
#include <string>

#include "support/report_recorder.h"
#include "tools/files/io_stream.h"

using namespace vyn;

namespace {

template <typename F>
std::string FoutTekst(F&& f) {
  try {
    f();
  } catch (const EVynFouten& e) {
    return e.what();
  }
  return "geen fout";
}

std::string Int(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
  return s;
}

QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }

}  // namespace

TEST(IOStream, TextsAsTaggedRecords) {
  TVynIOStream w;
  ASSERT_TRUE(WriteString(w, "een"));
  EXPECT_EQ(w.Tag, 1);
  EXPECT_EQ(w.Lengte, 4);
  ASSERT_TRUE(WriteString(w, ""));
  ASSERT_TRUE(WriteString(w, std::string("\xE9t\xE9")));
  const std::string bytes = w.data().toStdString();
  EXPECT_EQ(bytes.substr(0, 12), Int(1) + Int(4) + std::string("een\0", 4));
  EXPECT_EQ(bytes.size(), 12u + 9u + 12u);

  TVynIOStream r(w.data());
  std::vector<std::string> gelezen;
  LeesRecordKop(r);
  while (r.Tag == IoTagTekst) {
    std::string t;
    ASSERT_TRUE(ReadString(r, t));
    gelezen.push_back(t);
  }
  EXPECT_EQ(gelezen, (std::vector<std::string>{"een", "", std::string("\xE9t\xE9")}));
  EXPECT_TRUE(r.Einde);
  EXPECT_FALSE(LeesRecordKop(r));
}

TEST(IOStream, DamagedRecordsEndTheReader) {
  {
    // A text record after another kind: ReadString refuses it.
    TVynIOStream r(Bytes(Int(2) + Int(1) + "x"));
    ASSERT_TRUE(LeesRecordKop(r));
    std::string t = "oud";
    EXPECT_EQ(FoutTekst([&] { ReadString(r, t); }), "Datatype in ReadString is geen string");
    EXPECT_EQ(t, "");
  }
  {
    // The length promises more than the stream holds: no buffer of that size, false.
    TVynIOStream r(Bytes(Int(1) + Int(2000000000) + "abc"));
    ASSERT_TRUE(LeesRecordKop(r));
    std::string t;
    EXPECT_FALSE(ReadString(r, t));
    EXPECT_TRUE(r.Einde);
    EXPECT_EQ(r.Tag, 0);
  }
  {
    // Characters after the byte 0 are not part of the text.
    TVynIOStream r(Bytes(Int(1) + Int(5) + std::string("ab\0cd", 5)));
    LeesRecordKop(r);
    std::string t;
    EXPECT_TRUE(ReadString(r, t));
    EXPECT_EQ(t, "ab");
  }
  {
    // A head cut off after its tag is no record.
    TVynIOStream r(Bytes(Int(1) + "\x02"));
    EXPECT_FALSE(LeesRecordKop(r));
    EXPECT_EQ(r.Tag, 0);
    EXPECT_TRUE(r.Einde);
  }
}

// A closed stream can be neither written nor read: the reason comes back (writing) or stays
// with the stream (reading); nothing is reported on the side.
TEST(IOStream, ADeviceErrorGivesTheReason) {
  test::ScopedReportRecorder fake;
  TVynIOStream w;
  w.close();
  const TUitkomst geschreven = WriteString(w, "x");
  ASSERT_FALSE(geschreven);
  EXPECT_EQ(geschreven.Reden(), "Stream write error");
  const char byte = 'x';
  EXPECT_EQ(SchrijfRecord(w, &byte, 1, 2).Reden(), "Stream write error");

  TVynIOStream r(Bytes(Int(1) + Int(2) + "a"));
  EXPECT_TRUE(r.Fout);
  r.close();
  EXPECT_FALSE(LeesRecordKop(r));
  EXPECT_TRUE(r.Einde);
  EXPECT_EQ(r.Fout.Reden(), "Stream read error");

  // The end of a whole stream is no failure.
  TVynIOStream heel(Bytes(Int(1) + Int(2) + std::string("a\0", 2)));
  ASSERT_TRUE(LeesRecordKop(heel));
  std::string t;
  EXPECT_TRUE(ReadString(heel, t));
  EXPECT_TRUE(heel.Einde);
  EXPECT_TRUE(heel.Fout);
  EXPECT_TRUE(fake->rapporten.empty());
}

TEST(StreamText, ReadUpToATerminator) {
  struct Geval {
    std::string invoer;
    char terminator;
    std::int32_t maximum;
    bool ok;
    std::string tekst;
    qint64 positie;
  };
  const std::vector<Geval> gevallen = {
      {std::string("abc\0de", 6), '\0', -1, true, "abc", 4},
      {"abc", '\0', -1, false, "", 3},  // ends before its byte 0: empty
      {std::string("\0", 1), '\0', -1, true, "", 1},
      {"ab;cd", ';', -1, true, "ab", 3},
      {"abcdef;", ';', 3, false, "abc", 3},
      {"abc;", ';', 3, false, "abc", 3},
      {"ab;", ';', 3, true, "ab", 3},
  };
  for (const auto& g : gevallen) {
    QByteArray data = Bytes(g.invoer);
    QBuffer b(&data);
    b.open(QIODevice::ReadOnly);
    std::string t = "oud";
    EXPECT_EQ(LeesTotTeken(b, t, g.terminator, g.maximum), g.ok) << g.invoer;
    EXPECT_EQ(t, g.tekst) << g.invoer;
    EXPECT_EQ(b.pos(), g.positie) << g.invoer;
  }

  QByteArray data;
  QBuffer b(&data);
  b.open(QIODevice::WriteOnly);
  EXPECT_TRUE(SchrijfNulTekst(b, "ab"));
  EXPECT_TRUE(SchrijfNulTekst(b, ""));
  EXPECT_TRUE(SchrijfTekst(b, "cd"));
  EXPECT_TRUE(SchrijfTekst(b, ""));
  EXPECT_EQ(data.toStdString(), std::string("ab\0\0cd", 6));
}
