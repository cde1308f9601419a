/*
 * Tests a history of visited pages, the help topic chosen per form and page, and the recent-files
 * menu. The history stores one entry per node with its page path, keeps a current position, and
 * moves it with Terug and Verder, which pass the path of the entry stepped to into a callback. The
 * first test's callback records that path again, as a real node selection would, to check that
 * stepping does not grow or cut the list. The other tests check trimming of a long list and that
 * the navigating flag is cleared when the callback throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/screens/page_history.h"

using namespace vyn;

namespace {
// Nodes are only compared by address.
const char knopen[600] = {};
// Each index gives its own address in the 600-byte array; the highest index used is 501, so every
// node stays inside it.
const void* K(int i) { return &knopen[i]; }
std::string P(int i) { return "\\Pagina" + std::to_string(i); }
}  // namespace

TEST(PaginaHistorie, TerugVerderEnNieuwePagina) {
  TPaginaHistorie h;
  EXPECT_FALSE(h.TerugAan());
  EXPECT_FALSE(h.VerderAan());
  // The history's own step selects the node again: that must not change the list.
  auto ga = [&](const std::string& pad) { h.OnthoudPagina(K(pad.back() - '0'), pad); };
  // Three distinct pages are recorded, so the position ends on the last index, 2.
  for (int i : {1, 2, 3}) h.OnthoudPagina(K(i), P(i));
  EXPECT_EQ(h.Positie(), 2);
  EXPECT_TRUE(h.TerugAan());
  EXPECT_FALSE(h.VerderAan());
  h.Terug(ga);
  EXPECT_EQ(h.Positie(), 1);
  EXPECT_EQ(h.Ingangen().size(), 3u);
  EXPECT_TRUE(h.VerderAan());
  EXPECT_FALSE(h.Navigeert());
  // A new page drops the forward part.
  h.OnthoudPagina(K(4), P(4));
  // The position was 1, so P(3) in front of it is dropped and P(4) takes slot 2; the count stays
  // 3.
  ASSERT_EQ(h.Ingangen().size(), 3u);
  EXPECT_EQ(h.Ingangen()[2].Pad, P(4));
  EXPECT_EQ(h.Positie(), 2);
  EXPECT_FALSE(h.VerderAan());
  // The same node again, or a node without a page, adds nothing.
  h.OnthoudPagina(K(4), P(4));
  h.OnthoudPagina(K(5), "");
  EXPECT_EQ(h.Ingangen().size(), 3u);
  // Back stops at the first entry; forward at the last.
  h.Terug(ga);
  h.Terug(ga);
  h.Terug(ga);
  EXPECT_EQ(h.Positie(), 0);
  EXPECT_FALSE(h.TerugAan());
  h.Verder(ga);
  h.Verder(ga);
  h.Verder(ga);
  EXPECT_EQ(h.Positie(), 2);
}

TEST(PaginaHistorie, LangeLijstWordtIngekort) {
  TPaginaHistorie h;
  for (int i = 0; i < 501; ++i) h.OnthoudPagina(K(i), P(i));
  // 501 entries are kept as they are; the 502nd makes the list shrink to 452. The first entry
  // stays, the next 50 (P(1)…P(50)) go, and the position stays on the newest entry, 451.
  h.OnthoudPagina(K(501), P(501));
  ASSERT_EQ(h.Ingangen().size(), 452u);
  EXPECT_EQ(h.Positie(), 451);
  EXPECT_EQ(h.Ingangen()[0].Pad, P(0));   // the first visit stays
  EXPECT_EQ(h.Ingangen()[1].Pad, P(51));  // the 50 after it went
  EXPECT_EQ(h.Ingangen().back().Pad, P(501));
}

TEST(PaginaHistorie, VlagOokNaEenFout) {
  TPaginaHistorie h;
  h.OnthoudPagina(K(1), P(1));
  h.OnthoudPagina(K(2), P(2));
  // The position has already moved to 0 when the callback throws, and Navigeert must still read
  // false afterwards.
  EXPECT_THROW(h.Terug([](const std::string&) { throw std::runtime_error("weg"); }), std::runtime_error);
  EXPECT_FALSE(h.Navigeert());
  EXPECT_EQ(h.Positie(), 0);
}

TEST(HoofdVensterHelp, OnderwerpPerPagina) {
  struct Geval {
    const char* form;
    int pagina;
    const char* onderwerp;
  } gevallen[] = {{"Schenking", 2, "Ondernemingsvermogen"},  {"Schenking", 0, "Overzicht"},
                  {"Schenking", 10, "Belasting"},            {"Schenking", 11, "Schenking"},
                  {"Personalia", 3, "Notaris"},              {"Personalia", 6, "Personalia"},
                  {"Personalia", -1, "Personalia"},          {"Historie", 7, "Schenkingsaangifte__Historie"},
                  {"Iets", 0, "Contents"}};
  // An unknown form falls back to "Contents"; page -1 of Personalia gives the form's own topic.
  for (const Geval& g : gevallen) EXPECT_EQ(HelpOnderwerpVoorPagina(g.form, g.pagina), g.onderwerp) << g.form << g.pagina;
}

TEST(HoofdVensterMenu, RecenteBestanden) {
  // The first path is the file that is open now and is never listed, so a single path gives no
  // items and no separator.
  EXPECT_FALSE(MaakRecentMenu({"/a/Huidig"}).ScheidingZichtbaar);
  EXPECT_TRUE(MaakRecentMenu({"/a/Huidig"}).Items.empty());
  const TRecentMenu m = MaakRecentMenu({"/a/Huidig", "/a/Jansen", "/b/Pietersen"});
  EXPECT_TRUE(m.ScheidingZichtbaar);
  EXPECT_EQ(m.Items, (std::vector<std::string>{"&1. /a/Jansen", "&2. /b/Pietersen"}));
  std::vector<std::string> veel(14, "x");
  // 14 paths minus the current one leave 13, and only 9 are listed.
  EXPECT_EQ(MaakRecentMenu(veel).Items.size(), 9u);
}
