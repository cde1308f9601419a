/*
 * Replaces year and form codes in control texts, and pushes one setting (read-only, overwrite
 * mode, grid border, visible, enabled) down a widget tree. Each walker looks only at the direct
 * widget children of a parent. It hands a matching data control its setting through the header's
 * interfaces and recurses only into widgets it counts as containers; other widgets are neither
 * changed nor entered. The year texts live in one function-local static that ZetJaarTeksten
 * overwrites and VervangCodesInTekst reads.
 */
#include "tools/controls/control_walkers.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QMainWindow>
#include <QWidget>

#include "tools/controls/check_box.h"
#include "tools/controls/panel.h"
#include "tools/controls/tab_strip.h"
#include "tools/core/errors.h"

namespace vyn {

namespace {

struct JaarTeksten {
  std::string vorig = "2020", jaar = "2021", volgend = "2022", tweeTerug = "2019";
};

JaarTeksten& Jaren() {
  static JaarTeksten j;
  return j;
}

template <class T>
T* Als(QObject* o) {
  return dynamic_cast<T*>(o);
}

// Only direct children that are widgets, in Qt's child order; non-widget children such as actions
// are dropped.
std::vector<QWidget*> Kinderen(QWidget* ouder) {
  std::vector<QWidget*> k;
  for (QObject* o : ouder->children())
    if (auto* w = qobject_cast<QWidget*>(o)) k.push_back(w);
  return k;
}

// A top-level window, a dialog, a main window, or any widget marked with the EigenschapIsForm
// property.
bool IsForm(QWidget* w) {
  return w->isWindow() || qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w) ||
         w->property(EigenschapIsForm).toBool();
}

// The containers of ZetAlleenLezen and ZetOverwriteMode.
bool IsContainer(QWidget* w) {
  return qobject_cast<TPage*>(w) || IsForm(w) || qobject_cast<TVynNb*>(w) || qobject_cast<TCustomPanel*>(w);
}

// Walks up from w itself. The window is still tested as a source before the walk stops there, so a
// source is never taken from an enclosing window.
ICodeTekstBron* FormVan(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (auto* bron = Als<ICodeTekstBron>(p)) return bron;
    if (p->isWindow()) break;
  }
  return nullptr;
}

// This walker descends into pages, notebooks and panels but not into nested forms, so a form
// inside a form keeps its codes. One replacer bound to the outer form's source serves the whole
// tree.
void VervangIn(QWidget* ouder, ICodeTekstBron* form) {
  const TCodeVervanger vervang = [form](const std::string& s) { return VervangCodesInTekst(s, form); };
  for (QWidget* w : Kinderen(ouder)) {
    if (auto* c = Als<IVynCodeTeksten>(w))
      c->VervangCodes(vervang);
    else if (auto* g = Als<IVynGridSchakelaar>(w))
      g->VervangKopCodes(vervang);
    else if (qobject_cast<TPage*>(w) || qobject_cast<TVynNb*>(w) || qobject_cast<TCustomPanel*>(w))
      VervangIn(w, form);
  }
}

}  // namespace

void ZetJaarTeksten(const std::string& vorigJaar, const std::string& jaar, const std::string& volgendJaar,
                    const std::string& tweeJaarTerug) {
  Jaren() = {vorigJaar, jaar, volgendJaar, tweeJaarTerug};
}

std::string VervangCodesInTekst(const std::string& tekst, ICodeTekstBron* form) {
  std::string s = tekst;
  // A code takes four characters, so a "###" in the last three positions stays as it is. Example:
  // with the tax year set to "2030", "Aanslag ###+" becomes "Aanslag 2030". Scanning goes on from
  // the character after the start of the inserted text.
  for (std::size_t p = 0; p + 3 < s.size(); ++p) {
    if (s[p] != '#' || s[p + 1] != '#' || s[p + 2] != '#') continue;
    const char c = s[p + 3];
    std::string vervanging;
    switch (c) {
      case '#': vervanging = Jaren().vorig; break;
      case '+': vervanging = Jaren().jaar; break;
      case '2': vervanging = Jaren().volgend; break;
      case '-': vervanging = Jaren().tweeTerug; break;
      // Any other character is asked of the form; without a form the code is put back unchanged.
      default: vervanging = form ? form->GeefCodeTekst(c) : std::string("###") + c; break;
    }
    s.replace(p, 4, vervanging);
  }
  return s;
}

void VervangCodesInTekst(const std::string& tekst, ICodeTekstBron* form, std::string& resultaat) {
  resultaat = VervangCodesInTekst(tekst, form);
}

void VervangCodesInControls(QWidget* ouder) {
  // A null parent does nothing.
  if (ouder) VervangIn(ouder, FormVan(ouder));
}

void ZetAlleenLezen(QWidget* ouder, bool aan) {
  if (!ouder) return;
  // The order of the tests decides: a grid is never treated as a card box or plain read-only
  // control, and a matched control is not walked into.
  for (QWidget* w : Kinderen(ouder)) {
    if (auto* g = Als<IVynGridSchakelaar>(w)) {
      g->ZetAlleenLezen(aan);
    } else if (auto* d = Als<IVynKaartDoos>(w)) {
      d->ZetAlleenLezen(aan);
    } else if (auto* c = Als<IVynAlleenLezen>(w)) {
      // A control that asks to be left out keeps its read-only state.
      if (!c->NegeerAlleenLezen()) c->ZetAlleenLezen(aan);
    } else if (auto* cb = qobject_cast<TVynCheckBox*>(w)) {
      if (!cb->NegeerAlleenLezen()) cb->ZetAlleenLezen(aan);
    } else if (IsContainer(w)) {
      ZetAlleenLezen(w, aan);
    }
  }
}

void ZetOverwriteMode(QWidget* ouder, bool aan) {
  if (!ouder) return;
  for (QWidget* w : Kinderen(ouder)) {
    if (auto* g = Als<IVynGridSchakelaar>(w)) {
      g->SetOverwriteMode(aan);
    } else if (auto* d = Als<IVynKaartDoos>(w)) {
      // A card box without a grid is skipped.
      if (IVynGridSchakelaar* dg = d->Grid()) dg->SetOverwriteMode(aan);
    } else if (IsContainer(w)) {
      ZetOverwriteMode(w, aan);
    }
  }
}

void ZetGridBorderStyle(QWidget* ouder, TBorderStyle stijl) {
  if (!ouder) return;
  for (QWidget* w : Kinderen(ouder)) {
    if (auto* g = Als<IVynGridSchakelaar>(w)) {
      g->SetBorderStyle(stijl);
    } else if (auto* d = Als<IVynKaartDoos>(w)) {
      if (IVynGridSchakelaar* dg = d->Grid()) dg->SetBorderStyle(stijl);
    } else if (qobject_cast<TPage*>(w) || IsForm(w) || qobject_cast<TVynNb*>(w) || qobject_cast<TPanel*>(w) ||
               qobject_cast<QGroupBox*>(w)) {
      ZetGridBorderStyle(w, stijl);
    }
  }
}

void ZetControlsVisible(bool zichtbaar, std::initializer_list<QWidget*> controls) {
  for (QWidget* w : controls)
    if (w) w->setVisible(zichtbaar);
}

void ZetControlsEnabled(bool aan, std::initializer_list<QObject*> objecten) {
  for (QObject* o : objecten) {
    // The grid test comes first, so a grid that is also a widget gets SetActief rather than
    // setEnabled.
    if (auto* g = Als<IVynGridSchakelaar>(o))
      g->SetActief(aan);
    else if (auto* w = qobject_cast<QWidget*>(o))
      w->setEnabled(aan);
    else if (auto* a = qobject_cast<QAction*>(o))
      a->setEnabled(aan);
    else
      throw EVynFouten(std::string(o ? o->metaObject()->className() : "nil") +
                       " is niet gedefinieerd in ZetControlsEnabled");
  }
}

}  // namespace vyn
