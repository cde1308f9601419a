// The grid's context menu without widgets: which items show for a cell, which
// are enabled, the keys, and what the currency and date items write.
#include "tools/grid/popup_menu.h"

#include <gtest/gtest.h>

#include <set>

namespace vyn {
namespace {

using enum TvalType;

std::set<int> Zichtbaar(const TPopupStand& st) {
  std::set<int> s;
  for (int i = 0; i < PopupAantal; ++i)
    if (st.Zichtbaar[static_cast<std::size_t>(i)]) s.insert(i);
  return s;
}

TPopupSituatie EenCel(TvalType soort) {
  TPopupSituatie s;
  s.Bewerkbaar = true;
  s.Soort = soort;
  return s;
}

TEST(PopupMenu, ItemsKeepTheirOrderCaptionsAndKeys) {
  EXPECT_STREQ(PopupItems[0].Caption, "&Ongedaan maken");
  EXPECT_STREQ(PopupItems[12].Caption, "Land&code");
  EXPECT_STREQ(PopupItems[16].Caption, "Kopieer/wis &meerdere cellen...");
  EXPECT_STREQ(PopupItems[17].Caption, "&Doorkopieren");
  for (int i : {4, 7, 15}) EXPECT_STREQ(PopupItems[static_cast<std::size_t>(i)].Caption, "-");

  struct Geval {
    std::uint16_t toets;
    TShiftState shift;
    int item;
  };
  const Geval gevallen[] = {
      {'Z', ssCtrl, piOngedaanMaken},   {'C', ssCtrl, piKopieer},         {'V', ssCtrl, piPlak},
      {'X', ssCtrl, piKnip},            {VK_INSERT, ssCtrl, piInvoegenRegel}, {VK_DELETE, ssCtrl, piLeegmakenRegel},
      // The second separator's Ctrl+G converts like Ctrl+F.
      {'G', ssCtrl, piEuroNaarGulden},  {'F', ssCtrl, piEuroNaarGulden},  {'E', ssCtrl, piGuldenNaarEuro},
      {VK_F5, 0, piRekenmachine},       {'D', ssCtrl, piDatumVandaag},    {'L', ssCtrl, piLandcode},
      {'I', ssCtrl, piIBAN},            {'K', ssCtrl, piKalender},        {'A', ssCtrl, piMeerdereCellen},
      // Not the menu's: plain letters, Shift+F5, Ctrl+Shift+Z, a bare Insert.
      {'Z', 0, -1},                     {VK_F5, ssShift, -1},             {'Z', ssCtrl | ssShift, -1},
      {VK_INSERT, 0, -1},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(PopupItemVoorToets(g.toets, g.shift), g.item) << g.toets << " " << int(g.shift);
}

TEST(PopupMenu, VisibleItemsFollowTheCell) {
  // A read-only column shows nothing.
  TPopupSituatie alleenLezen = EenCel(valPosInt);
  alleenLezen.KolomAlleenLezen = true;
  EXPECT_TRUE(Zichtbaar(BepaalPopupStand(alleenLezen)).empty());

  EXPECT_EQ(Zichtbaar(BepaalPopupStand(EenCel(valPosInt))), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  TPopupSituatie land = EenCel(valTekst);
  land.MaxKars = 3;
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(land)), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14}));
  land.Soort = valTekstMetAcc;
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(land)), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14}));
  land.MaxKars = 4;
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(land)).count(piLandcode), 0u);

  EXPECT_EQ(Zichtbaar(BepaalPopupStand(EenCel(valDatum))), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11}));
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(EenCel(valDatumEE))), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 14}));
  // Kinds 8 to 18 convert currency; the year number (7) does not.
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(EenCel(valInt64))).count(piEuroNaarGulden), 1u);
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(EenCel(valJaarInt))).count(piEuroNaarGulden), 0u);

  // A cell that may not change shows none of the cell items.
  TPopupSituatie vast = EenCel(valTekst);
  vast.MaxKars = 3;
  vast.Bewerkbaar = false;
  EXPECT_EQ(Zichtbaar(BepaalPopupStand(vast)), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10}));

  // Several rows: the multi-cell dialog, and copying down while a row lies below.
  TPopupSituatie rijen = EenCel(valPosInt);
  rijen.RijCount = 3;
  rijen.RowCount = 4;
  rijen.FixedRows = 1;
  rijen.Row = 2;
  auto z = Zichtbaar(BepaalPopupStand(rijen));
  EXPECT_TRUE(z.count(piScheiding3) && z.count(piMeerdereCellen) && z.count(piDoorkopieren));
  rijen.Row = 3;
  z = Zichtbaar(BepaalPopupStand(rijen));
  EXPECT_TRUE(z.count(piMeerdereCellen));
  EXPECT_FALSE(z.count(piDoorkopieren));
  TPopupSituatie kolommen = EenCel(valPosInt);
  kolommen.KolomCount = 2;
  z = Zichtbaar(BepaalPopupStand(kolommen));
  EXPECT_TRUE(z.count(piMeerdereCellen));
  EXPECT_FALSE(z.count(piDoorkopieren));
  EXPECT_FALSE(z.count(piIBAN));
}

TEST(PopupMenu, EnabledItems) {
  TPopupSituatie s = EenCel(valPosInt);
  TPopupStand st = BepaalPopupStand(s);
  for (int i : {piOngedaanMaken, piKopieer, piPlak, piKnip, piInvoegenRegel}) {
    ASSERT_TRUE(st.Enabled[static_cast<std::size_t>(i)].has_value()) << i;
    EXPECT_FALSE(*st.Enabled[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_TRUE(*st.Enabled[piLeegmakenRegel]);
  // Items the handler does not decide keep what they had.
  EXPECT_FALSE(st.Enabled[piEuroNaarGulden].has_value());

  s.UndoMogelijk = s.EditorSelectie = s.KlembordTekst = true;
  s.RijCount = 2;
  s.RowCount = 2;
  st = BepaalPopupStand(s);
  for (int i : {piOngedaanMaken, piKopieer, piPlak, piKnip, piInvoegenRegel})
    EXPECT_TRUE(*st.Enabled[static_cast<std::size_t>(i)]) << i;

  // Not editable: copy and undo still, paste and cut not.
  s.Bewerkbaar = false;
  st = BepaalPopupStand(s);
  EXPECT_TRUE(*st.Enabled[piKopieer]);
  EXPECT_TRUE(*st.Enabled[piOngedaanMaken]);
  EXPECT_FALSE(*st.Enabled[piPlak]);
  EXPECT_FALSE(*st.Enabled[piKnip]);

  // Clearing a row needs an editable column and a row beyond the fixed ones.
  TPopupSituatie vast = EenCel(valPosInt);
  vast.FixedCols = 1;
  EXPECT_FALSE(*BepaalPopupStand(vast).Enabled[piLeegmakenRegel]);
}

TEST(PopupMenu, CurrencyDecimalsByKind) {
  struct Geval {
    TvalType soort;
    std::optional<Integer> decs;
  };
  const Geval gevallen[] = {
      {valTekst, 2},          {valTekstMetAcc, 2},  {valPosInt, 0},         {valInt, 0},
      {valPosInt64, 0},       {valInt64, 0},        {valPosExt, 3},         {valExt, 3},
      {valPercExt, std::nullopt}, {valJaarInt, std::nullopt}, {valDatum, std::nullopt}, {valJN, std::nullopt},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(EuroGuldenDecimalen(g.soort, 3), g.decs) << int(g.soort);
}

TEST(PopupMenu, DatesByKind) {
  EXPECT_EQ(VandaagVoorSoort(valTekst, "15032021", "150321"), "15 maart 2021");
  EXPECT_EQ(VandaagVoorSoort(valTekstMetAcc, "15032021", "150321"), "15 maart 2021");
  EXPECT_EQ(VandaagVoorSoort(valDatum, "15032021", "150321"), "150321");
  EXPECT_EQ(VandaagVoorSoort(valDatumEE, "15032021", "150321"), "15032021");
  EXPECT_EQ(VandaagVoorSoort(valPosInt, "15032021", "150321"), std::nullopt);

  EXPECT_EQ(KalenderVoorSoort(valTekst, "01122021"), "1 december 2021");
  EXPECT_EQ(KalenderVoorSoort(valDatumEE, "01122021"), "01122021");
  // The calendar is offered for text and long dates only.
  EXPECT_EQ(KalenderVoorSoort(valDatum, "01122021"), std::nullopt);
}

TEST(PopupMenu, SelectionAsBlockText) {
  const std::vector<std::vector<std::string>> cellen = {
      {"Kop", "Bedrag", "Jaar"},
      {"a", "1000", "2021"},
      {"b", "2", ""},
  };
  EXPECT_EQ(SelectieAlsBlokTekst(cellen, {1, 1, 2, 1}), "1000\t2021\r\n");
  EXPECT_EQ(SelectieAlsBlokTekst(cellen, {1, 1, 2, 2}), "1000\t2021\r\n2\t\r\n");
  EXPECT_EQ(SelectieAlsBlokTekst(cellen, {0, 2, 0, 2}), "b\r\n");
}

TEST(PopupMenu, CopyDialogSize) {
  // Narrow grids get the buttons' width; the panel and a margin below.
  EXPECT_EQ(BerekenKopieDlgMaat(200, 19).ClientBreedte, 460);
  EXPECT_EQ(BerekenKopieDlgMaat(200, 19).ClientHoogte, 20 + 41 + 8);
  EXPECT_EQ(BerekenKopieDlgMaat(600, 100).ClientBreedte, 601 + 8);
}

}  // namespace
}  // namespace vyn
