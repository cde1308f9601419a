// The typed grid's clipboard, block paste and row actions. A block operation
// stores its undo entry first, checks and reads back every cell it writes with
// the form's recomputation held back, and lets the form recompute once.
#include <QGuiApplication>
#include <algorithm>

#include "platform/codepage.h"

#include "tools/binding/binding_list.h"
#include "tools/binding/input_state.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/grid/block_text.h"
#include "tools/paint/screen.h"
#include "tools/settings/message_box.h"
#include "tools/text/value_texts.h"

namespace vyn {

void TKolomGrid::PlakTekst(const std::string& tekst, bool metUndo) {
  if (metUndo) BewaarBlokUndo(Col(), Row(), tekst);
  PlakBlok(Col(), Row(), tekst);
}

bool TKolomGrid::PlakBlok(Integer kolom0, Integer rij0, const std::string& tekst) {
  const std::string blok = BereidBlokVoor(tekst);
  if (blok.empty()) return false;

  // The read-backs send no recomputation until the end; cursor and switch come back also on an exception.
  TInvoerStaat* staat = InvoerStaat();
  const bool melden = !staat || staat->WijzigingMelden;
  QGuiApplication::setOverrideCursor(WachtCursor());
  if (staat) staat->WijzigingMelden = false;
  struct Herstel {
    TInvoerStaat* staat;
    bool melden;
    ~Herstel() {
      if (staat) staat->WijzigingMelden = melden;
      QGuiApplication::restoreOverrideCursor();
    }
  } herstel{staat, melden};

  // The cell current when the paste began (the start cell, when it came through PlakTekst).
  const Integer startKolom = Col();
  const Integer startRij = Row();
  bool fout = false;
  std::string laatsteMelding;
  if (IsEnkeleWaarde(blok)) {
    PlakInEditor(blok);
  } else {
    Integer i = rij0;
    for (const auto& rij : SnijBlok(blok)) {
      // A derived grid may add a row for the block.
      if (i == RowCount()) NaBlokRegel();
      Integer j = kolom0;
      for (const std::string& stuk : rij) {
        if (j < 0 || j >= ColCount() || j >= colData_.Count() || i < 0 || i >= RowCount()) continue;
        if (IsCelInvoer(j, i)) {
          const TColObject& kolom = colData_[j];
          std::string t = MaakInvoerTekst(stuk, kolom.SpecStr(), kolom.Validatie(), kolom.Decs(), kolom.InvoerLengte());
          t = StripString(t, kolom);
          std::string melding;
          if (ControleerCel(t, kolom, melding) != 0) {
            fout = true;
            laatsteMelding = melding;
          } else {
            ZetCelTekst(j, i, WeergaveVan(j, t));
            LeesWaardeTerug(VeldNummer(j, i - FixedRows()), this);
          }
        }
        ++j;
      }
      ++i;
    }
  }

  if (Col() != startKolom) SetCol(startKolom);
  if (Row() != startRij) SetRow(startRij);
  if (fout) {
    meldingTekst_ = laatsteMelding;
    ToonMelding(meldingTekst_, TMsgDlgType::mtWarning, mbOK);
  }
  if (Col() >= 0 && Col() < colData_.Count()) {
    // Rewritten only when it differs, so the editor keeps what a paste into it selected.
    const std::string bewerk = StripString(HaalCelTekst(Col(), Row()), colData_[Col()]);
    if (bewerk != HaalCelTekst(Col(), Row())) ZetCelTekst(Col(), Row(), bewerk);
  }

  if (staat) staat->WijzigingMelden = melden;
  if (Row() >= FixedRows() && Col() >= 0) {
    overflow_ = false;
    const Integer nummer = VeldNummer(Col(), Row() - FixedRows());
    // One change for the whole block, told as a read-back is.
    if (TVarList* lijst = KoppelLijst())
      OnderOverloopBewaking([this, lijst, nummer] { lijst->MeldWijziging(TKoppelWijziging{nummer, nullptr}, this); });
    overflow_ = false;
  }
  return true;
}

void TKolomGrid::PlakInEditor(const std::string& tekst) {
  const Integer k = Col();
  const Integer r = Row();
  if (k < 0 || k >= colData_.Count() || r < 0 || r >= RowCount()) return;
  const TColObject& kolom = colData_[k];
  TVynInplaceEdit* editor = InplaceEditor();
  const bool metEditor = editor && editor->isVisible() && EditorKolom() == k && EditorRij() == r;

  // Without an editor on the cell the value replaces the cell's text.
  const std::string e = metEditor ? editor->Tekst() : HaalCelTekst(k, r);
  Integer s = 0;
  Integer l = static_cast<Integer>(e.size());
  if (metEditor) {
    s = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
    l = editor->hasSelectedText() ? static_cast<Integer>(editor->selectedText().size()) : 0;
  }
  s = std::clamp<Integer>(s, 0, static_cast<Integer>(e.size()));
  l = std::clamp<Integer>(l, 0, static_cast<Integer>(e.size()) - s);

  const Integer ruimte = std::max<Integer>(kolom.InvoerLengte() - static_cast<Integer>(e.size()) + l, 0);
  const std::string t = MaakInvoerTekst(tekst, kolom.SpecStr(), kolom.Validatie(), kolom.Decs(), ruimte);
  std::string nieuw = e;
  nieuw.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(l), t);
  if (metEditor) editor->ZetTekst(nieuw);
  SetEditText(k, r, nieuw);
  ZetValidatieCelOpHuidige();

  if (ValideerCelCode(k, r) != 0) {
    ZetCelTekst(k, r, e);
    if (metEditor) {
      editor->ZetTekst(e);
      if (l > 0)
        editor->setSelection(s, l);
      else
        editor->setCursorPosition(s);
    }
    return;
  }
  // What was inserted is selected (the edit form may be shorter than the text that came in).
  if (metEditor) {
    const Integer lengte = static_cast<Integer>(editor->text().size());
    const Integer begin = std::min(s, lengte);
    editor->setSelection(begin, std::min<Integer>(static_cast<Integer>(t.size()), lengte - begin));
  }
}

void TKolomGrid::BewaarBlokUndo(Integer kolom0, Integer rij0, const std::string& tekst) {
  // Measured as the paste cuts it: every row, the widest row.
  const TBlokMaat maat = MeetBlok(BereidBlokVoor(tekst));
  if (maat.Rijen == 0 || kolom0 < 0 || rij0 < 0) return;
  const Integer laatsteKolom = std::min(kolom0 + maat.Kolommen - 1, KolomCount() - 1);
  const Integer laatsteRij = std::min(rij0 + maat.Rijen - 1, RowCount() - 1);
  if (laatsteKolom < kolom0 || laatsteRij < rij0) return;
  TUndoInfo info;
  info.Grid = TZwakkeRef<IKolomGridControl>(this);
  info.Kolom = kolom0;
  info.Rij = rij0;
  for (Integer r = rij0; r <= laatsteRij; ++r) {
    std::vector<std::string> cellen;
    for (Integer k = kolom0; k <= laatsteKolom; ++k) cellen.push_back(HaalCelTekst(k, r));
    info.Tekst += BlokRij(cellen);
  }
  if (TVarList* lijst = KoppelLijst()) BewaarInUndo(lijst->UndoLijst(), info);
}

// --- The in-place editor's clipboard hooks ---

bool TKolomGrid::EditorKopieren() {
  if (TVynInplaceEdit* e = InplaceEditor(); e && e->hasSelectedText())
    KlembordDienst().Huidig()->ZetTekst(cp::vanQString(e->selectedText()));
  return true;
}

bool TKolomGrid::EditorKnippen() {
  BewaarUndo();
  TVynInplaceEdit* e = InplaceEditor();
  if (e && e->hasSelectedText()) {
    KlembordDienst().Huidig()->ZetTekst(cp::vanQString(e->selectedText()));
    e->del();
    SetEditText(Col(), Row(), e->Tekst());
  }
  return true;
}

bool TKolomGrid::EditorPlakken() {
  PlakTekst(KlembordDienst().Huidig()->Tekst(), true);
  return true;
}

// --- Row and block actions ---

bool TKolomGrid::RijActie(bool invoegen) {
  const Integer kolom = Col();
  const Integer rij = Row() - FixedRows();
  // The go-back message holds kolom and rij in one byte each.
  if (kolom < 0 || rij < 0 || kolom > 255 || rij > 255) return false;
  Integer eerste = -1;
  for (Integer k = FixedCols(); k < KolomCount(); ++k) {
    if (!IsKolomAlleenLezen(k)) {
      eerste = k;
      break;
    }
  }
  if (eerste < 0) return false;

  if (invoegen && !IsRijLeeg(RowCount() - 1)) NaBlokRegel();
  std::string tekst = LegeBlokRij(KolomCount() - eerste);
  if (invoegen) {
    for (Integer r = Row(); r < RowCount() - 1; ++r) {
      std::vector<std::string> cellen;
      for (Integer k = eerste; k < KolomCount(); ++k) cellen.push_back(HaalCelTekst(k, r));
      tekst += BlokRij(cellen);
    }
  }
  SetCol(eerste);
  PlakTekst(tekst, true);
  PostBericht(TBericht{VM_GANAARCEL, ComponentIndex(), CelLParam(kolom, rij, 0), 0});
  return true;
}

bool TKolomGrid::RijInvoegen() { return RijActie(true); }

bool TKolomGrid::LeegmakenRegel() { return RijActie(false); }

bool TKolomGrid::Doorkopieren() {
  if (!IsCelInvoer(Col(), Row())) return false;
  const std::string waarde = HaalCelTekst(Col(), Row());
  std::string tekst;
  for (Integer r = Row(); r < RowCount(); ++r) tekst += waarde + "\r\n";
  PlakTekst(tekst, true);
  return true;
}

bool TKolomGrid::WisBlok(Integer links, Integer boven, Integer onder, Integer rechts) {
  if (links < 0 || boven < 0 || rechts < links || onder < boven || links >= ColCount() || boven >= RowCount())
    return false;
  std::string tekst;
  for (Integer r = boven; r <= onder; ++r) tekst += LegeBlokRij(rechts - links + 1);
  // Written from (links, boven) even when that column is read-only; the cursor goes there after.
  BewaarBlokUndo(links, boven, tekst);
  PlakBlok(links, boven, tekst);
  if (Col() != links) SetCol(links);
  if (Row() != boven) SetRow(boven);
  return true;
}

}  // namespace vyn
