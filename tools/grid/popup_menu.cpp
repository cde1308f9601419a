/*
 * Holds the context menu's item table and the rules behind it. A key is matched against the table
 * to find an action. A snapshot of the grid and cell becomes the visible and enabled flags. The
 * currency and date items get their decimals or cell text per column kind, and the multi-cell
 * dialog gets its block text and size.
 */
#include "tools/grid/popup_menu.h"

#include <algorithm>

#include "tools/text/dates.h"

namespace vyn {

namespace {

using enum TvalType;

constexpr std::uint16_t Letter(char c) { return static_cast<std::uint16_t>(c); }

bool IsTekst(TvalType s) { return s == valTekst || s == valTekstMetAcc; }

}  // namespace

// Order must follow TPopupItem because the index is the menu position; the piScheiding2 row keeps
// Ctrl+G for piEuroNaarGulden, so Ctrl+G and Ctrl+F both run that action.
const std::array<TPopupItemDef, PopupAantal> PopupItems = {{
    {"&Ongedaan maken", Letter('Z'), ssCtrl, piOngedaanMaken},
    {"&Kopieer", Letter('C'), ssCtrl, piKopieer},
    {"&Plak", Letter('V'), ssCtrl, piPlak},
    {"K&nip", Letter('X'), ssCtrl, piKnip},
    {"-", 0, 0, piScheiding1},
    {"&Invoegen blanco regel", VK_INSERT, ssCtrl, piInvoegenRegel},
    {"&Leegmaken regel", VK_DELETE, ssCtrl, piLeegmakenRegel},
    {"-", Letter('G'), ssCtrl, piEuroNaarGulden},
    {"&Euro naar gulden", Letter('F'), ssCtrl, piEuroNaarGulden},
    {"&Gulden naar euro", Letter('E'), ssCtrl, piGuldenNaarEuro},
    {"&Rekenmachine", VK_F5, 0, piRekenmachine},
    {"&Datum vandaag", Letter('D'), ssCtrl, piDatumVandaag},
    {"Land&code", Letter('L'), ssCtrl, piLandcode},
    {"Omzetten naar IBAN", Letter('I'), ssCtrl, piIBAN},
    {"&Kalender", Letter('K'), ssCtrl, piKalender},
    {"-", 0, 0, piScheiding3},
    {"Kopieer/wis &meerdere cellen...", Letter('A'), ssCtrl, piMeerdereCellen},
    {"&Doorkopieren", 0, 0, piDoorkopieren},
}};

// Returns the first row in menu order with that key and shift; Ctrl+G reaches the piScheiding2 row
// and yields piEuroNaarGulden.
int PopupItemVoorToets(std::uint16_t toets, TShiftState shift) {
  // Key 0 would match every separator row, so it never yields an action.
  if (toets == 0) return -1;
  for (const TPopupItemDef& d : PopupItems)
    if (d.Toets == toets && d.Shift == shift) return d.Actie;
  return -1;
}

TPopupStand BepaalPopupStand(const TPopupSituatie& s) {
  TPopupStand st;
  // A read-only column leaves every item hidden and every Enabled unset.
  if (s.KolomAlleenLezen) return st;  // everything hidden
  // Indexes 0-7 and 10: edit and row items, the first two separators and the calculator.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) st.Zichtbaar[static_cast<std::size_t>(i)] = true;
  auto zet = [&](TPopupItem i, bool aan) { st.Enabled[i] = aan; };
  zet(piOngedaanMaken, s.UndoMogelijk);
  zet(piKopieer, s.EditorSelectie);
  zet(piPlak, s.Bewerkbaar && s.KlembordTekst);
  zet(piKnip, s.Bewerkbaar && s.EditorSelectie);
  zet(piInvoegenRegel, s.RijCount > 1);
  // Clearing needs at least one non-fixed column and one non-fixed row.
  zet(piLeegmakenRegel, s.FixedCols < s.KolomCount && s.FixedRows < s.RowCount);

  const int soort = static_cast<int>(s.Soort);
  // Relies on the enum order: every kind from valPosInt through valInt64 counts as a number.
  const bool getal = soort >= static_cast<int>(valPosInt) && soort <= static_cast<int>(valInt64);
  st.Zichtbaar[piEuroNaarGulden] = st.Zichtbaar[piGuldenNaarEuro] = s.Bewerkbaar && getal;
  st.Zichtbaar[piKalender] = s.Bewerkbaar && (IsTekst(s.Soort) || s.Soort == valDatumEE);
  st.Zichtbaar[piDatumVandaag] = s.Bewerkbaar && (IsTekst(s.Soort) || s.Soort == valDatum || s.Soort == valDatumEE);
  st.Zichtbaar[piLandcode] = s.Bewerkbaar && IsTekst(s.Soort) && s.MaxKars == 3;
  st.Zichtbaar[piIBAN] = false;
  st.Zichtbaar[piScheiding3] = st.Zichtbaar[piMeerdereCellen] = s.RijCount > 1 || s.KolomCount > 1;
  // Hidden on the last row: with RowCount 5 and Row 4, 4 < 4 is false.
  st.Zichtbaar[piDoorkopieren] = s.Bewerkbaar && s.RijCount > 1 && s.Row < s.RowCount - 1;
  return st;
}

// Text kinds get 2 decimals, integer kinds 0, extended kinds the column's own decs; date and other
// kinds give none.
std::optional<Integer> EuroGuldenDecimalen(TvalType soort, std::uint8_t decs) {
  switch (soort) {
    case valTekst:
    case valTekstMetAcc:
      return 2;
    case valPosInt:
    case valInt:
    case valPosInt64:
    case valInt64:
      return 0;
    case valPosExt:
    case valExt:
      return decs;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> VandaagVoorSoort(TvalType soort, const std::string& vandaag,
                                            const std::string& vandaagKort) {
  // Text cells get the date written out by DatumVoluit; date cells get the digits in their own
  // length.
  if (IsTekst(soort)) return DatumVoluit(vandaag);
  if (soort == valDatum) return vandaagKort;
  if (soort == valDatumEE) return vandaag;
  return std::nullopt;
}

std::optional<std::string> KalenderVoorSoort(TvalType soort, const std::string& datum) {
  if (IsTekst(soort)) return DatumVoluit(datum);
  if (soort == valDatumEE) return datum;
  return std::nullopt;
}

std::string SelectieAlsBlokTekst(const std::vector<std::vector<std::string>>& teksten, const TGridRect& selectie) {
  std::string blok;
  // A negative Top starts at row 0, and rows past the end of teksten are skipped; an empty
  // rectangle gives an empty string.
  for (Integer r = std::max(0, selectie.Top); r <= selectie.Bottom && r < static_cast<Integer>(teksten.size()); ++r) {
    const auto& rij = teksten[static_cast<std::size_t>(r)];
    for (Integer k = std::max(0, selectie.Left); k <= selectie.Right; ++k) {
      if (k > std::max(0, selectie.Left)) blok += '\t';
      // A cell missing from a short row stays empty but keeps its Tab: Left 1 and Right 3 over a
      // row {"a","b"} give b, Tab, Tab, CR LF.
      if (k < static_cast<Integer>(rij.size())) blok += rij[static_cast<std::size_t>(k)];
    }
    blok += "\r\n";
  }
  return blok;
}

TKopieDlgMaat BerekenKopieDlgMaat(Integer gridBreedte, Integer gridHoogte) {
  // The copy stands one pixel wider and higher than the grid, to show its frame.
  const Integer b = gridBreedte + 1;
  const Integer h = gridHoogte + 1;
  // A 300x200 grid gives width max(309, 460) = 460 and height 201 + 41 + 8 = 250.
  return {std::max(b + 8, KopieDlgMinBreedte), h + KopieDlgPaneelHoogte + 8};
}

}  // namespace vyn
