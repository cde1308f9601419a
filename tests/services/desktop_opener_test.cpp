// The desktop's opener runs the desktop's own opener program and tells, once
// that has ended, whether the desktop took the address.
#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>
#include <optional>

#include "services/services_fixture.h"
#include "support/test_env.h"
#include "tools/services/desktop_opener.h"

namespace vyn {
namespace {

// A folder of stand-in programs first on the search path, for as long as this lives.
class EigenZoekpad {
 public:
  explicit EigenZoekpad(const std::string& map) : oud_(qgetenv("PATH")) {
    qputenv("PATH", QByteArray::fromStdString(map) + ":" + oud_);
  }
  ~EigenZoekpad() { qputenv("PATH", oud_); }

 private:
  QByteArray oud_;
};

TEST(BureaubladOpener, TheOpenersEndDecidesWhetherTheAddressWasTaken) {
  test::TempDir map;
  const std::string ontvangen = map.file("ontvangen");
  EigenZoekpad pad(map.path());
  struct Geval {
    const char* naam;
    int afsluitcode;
    bool genomen;
  } gevallen[] = {
      {"a mail program opened it", 0, true},
      {"no mail program (xdg-open's 3)", 3, false},
      {"the opener broke off", 4, false},
  };
  const QUrl adres(QStringLiteral("mailto:servicedesk@brevito.nl?Subject=Donavo2021%201.6.1&Body=%0D%0Aa%20b;$(x)"));
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    test::MaakProgramma(map, "xdg-open",
                        "printf '%s|%s' \"$#\" \"$1\" > '" + ontvangen + "'\nexit " + std::to_string(g.afsluitcode));
    TBureaubladOpener opener;
    std::optional<bool> genomen;
    int keer = 0;
    ASSERT_TRUE(opener.openMetAfloop(adres, [&](bool ja) {
      genomen = ja;
      ++keer;
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return genomen.has_value(); }, test::kProcesGrensMs))
        << "the opener's end was not told";
    EXPECT_EQ(*genomen, g.genomen);
    QCoreApplication::processEvents();
    EXPECT_EQ(keer, 1);
    // One argument, as given: no shell in between.
    EXPECT_EQ(test::ReadFileBytes(ontvangen), "1|" + adres.toString(QUrl::FullyEncoded).toStdString());
  }
}

// Without xdg-open the platform's services decide, as for a plain open: on
// this platform nothing opens, and nothing is told later.
TEST(BureaubladOpener, WithoutTheOpenerProgramNothingStarts) {
  test::TempDir leeg;
  const QByteArray oud = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(leeg.path()));
  TBureaubladOpener opener;
  bool verteld = false;
  const bool gestart = opener.openMetAfloop(QUrl(QStringLiteral("mailto:servicedesk@brevito.nl")),
                                           [&](bool) { verteld = true; });
  qputenv("PATH", oud);
  QCoreApplication::processEvents();
  EXPECT_FALSE(gestart);
  EXPECT_FALSE(verteld);
}

}  // namespace
}  // namespace vyn
