/*
 * Applies a TOpmaak's font and colours to Qt widgets through their fonts and palettes. Text
 * colours are made readable against the colour KleurAchter finds behind a widget, and their
 * disabled form is derived from that pair. PasOpmaakToeOpKinderen walks a widget's children:
 * controls that implement IVynOpmaak style themselves, each standard control kind is handled in
 * its own way, and the walk descends into group boxes and containers.
 */
#include "tools/controls/theming.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "platform/codepage.h"
#include "tools/controls/form_property.h"
#include "tools/controls/palette.h"
#include "tools/controls/panel.h"
#include "tools/controls/tab_strip.h"

namespace vyn {

void ZetFont(QWidget* w, const std::string& naam, int grootte) {
  QFont f = w->font();
  // An empty name, or a size of 0 or less, leaves that part of the font as it was.
  if (!naam.empty()) f.setFamily(cp::naarQString(naam));
  if (grootte > 0) f.setPointSize(grootte);
  w->setFont(f);
}

void ZetFontGrootte(QWidget* w, int grootte) { ZetFont(w, {}, grootte); }

namespace {

void ZetPaletKleur(QWidget* w, std::initializer_list<QPalette::ColorRole> rollen, TColor kleur) {
  QPalette p = w->palette();
  const QColor c = KleurNaarQColor(kleur);
  for (auto rol : rollen) p.setColor(rol, c);
  w->setPalette(p);
}

}  // namespace

// Each text role readable on what it is drawn on: the window text on what
// lies behind, the field text on the field, the button text on the button
// (a flat button shows what lies behind).
void ZetTekstKleur(QWidget* w, TColor kleur) {
  QPalette p = w->palette();
  const TColor achter = KleurAchter(w);
  const auto op = [&](QPalette::ColorRole rol, TColor ondergrond) {
    ZetTekstRol(p, rol, LeesbareKleur(kleur, ondergrond), ondergrond);
  };
  op(QPalette::WindowText, achter);
  // Field text and button text are read against the widget's own active Base and Button colours.
  op(QPalette::Text, QColorNaarKleur(p.color(QPalette::Active, QPalette::Base)));
  auto* tb = qobject_cast<QToolButton*>(w);
  // An auto-raised tool button has no face of its own, so its text is read against what lies
  // behind it.
  op(QPalette::ButtonText, tb && tb->autoRaise() ? achter : QColorNaarKleur(p.color(QPalette::Active, QPalette::Button)));
  w->setPalette(p);
}

void ZetTekstRol(QPalette& p, QPalette::ColorRole rol, TColor kleur, TColor ondergrond) {
  p.setColor(QPalette::Active, rol, KleurNaarQColor(kleur));
  p.setColor(QPalette::Inactive, rol, KleurNaarQColor(kleur));
  // Only the disabled group is greyed, with a colour derived from both the text and what lies
  // under it.
  p.setColor(QPalette::Disabled, rol, KleurNaarQColor(GrijzeTekstKleur(kleur, ondergrond)));
}

void ZetVeldKleur(QWidget* w, TColor kleur) { ZetPaletKleur(w, {QPalette::Base}, kleur); }

// Own colour: the panel's when the control stands on one, else its parent's.
void ZetVlakOfOuderKleur(QWidget* w, bool opVlak) {
  QWidget* ouder = w->parentWidget();
  // Without a parent, the palette's background colour is used.
  const QColor c = opVlak ? KleurNaarQColor(KleurVlak)
                          : (ouder ? ouder->palette().color(QPalette::Window) : KleurNaarQColor(PaletVan(w).Achtergrond));
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

namespace {

// Push and speed buttons: bold one size down, others never larger than s.
void ZetKnopFont(QWidget* w, const TOpmaak& o) {
  QFont f = w->font();
  f.setFamily(cp::naarQString(o.FontNaam));
  // With Grootte 8, bold buttons get 7 (never below 1) and other fonts are capped at 8; smaller
  // fonts stay as they are.
  if (f.bold()) f.setPointSize(std::max(1, o.Grootte - 1));
  else if (f.pointSize() > o.Grootte) f.setPointSize(o.Grootte);
  w->setFont(f);
}

bool IsVorm(QWidget* w) {
  return qobject_cast<QDialog*>(w) || w->property(EigenschapIsForm).toBool();
}

// Pages, notebooks, panels and forms are walked into. A plain QWidget is how
// a layout groups controls, so it counts as a panel.
bool IsContainer(QWidget* w) {
  if (qobject_cast<TVynNb*>(w) || qobject_cast<TPage*>(w) || qobject_cast<TCustomPanel*>(w)) return true;
  if (qobject_cast<QStackedWidget*>(w) || qobject_cast<QTabWidget*>(w) || qobject_cast<QSplitter*>(w) || IsVorm(w))
    return true;
  const QMetaObject* m = w->metaObject();
  // Only an exact class match counts, so subclasses such as QLabel, which derives from QFrame, are
  // not walked into.
  return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

}  // namespace

void ZetOpVynVlak(QWidget* w, bool aan) {
  if (aan) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, KleurNaarQColor(KleurVlak));
    w->setPalette(p);
  } else {
    // Turning it off installs a default palette, which drops any colours set on the widget before.
    w->setPalette(QPalette());
  }
  w->setAutoFillBackground(aan);
}

TColor KleurAchter(const QWidget* w) {
  for (const QWidget* v = w; v; v = v->parentWidget()) {
    TColor eigen = 0;
    // Walks up from the widget itself: the first widget with its own colour, a panel, or a filled
    // background or window decides; clBtnFace is used when none does.
    if (auto* o = dynamic_cast<const IVynOpmaak*>(v); o && o->EigenAchterKleur(eigen)) return eigen;
    if (auto* paneel = qobject_cast<const TCustomPanel*>(v)) return ColorToRGB(paneel->Color(), paneel->palette());
    if (v->autoFillBackground() || v->isWindow()) return QColorNaarKleur(v->palette().color(v->backgroundRole()));
  }
  return ColorToRGB(clBtnFace);
}

void ZetSchemaTekstKleur(QWidget* w) { ZetTekstKleur(w, PaletVan(w).Tekst); }

void ZetBureaubladPalet(QWidget* w) {
  // Every role set, so that nothing of the parent's scheme comes through.
  const QPalette bureaublad = QApplication::palette();
  QPalette p;
  for (int g = 0; g < QPalette::NColorGroups; ++g)
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto groep = static_cast<QPalette::ColorGroup>(g);
      const auto rol = static_cast<QPalette::ColorRole>(r);
      p.setColor(groep, rol, bureaublad.color(groep, rol));
    }
  w->setPalette(p);
}

void PasOpmaakToeOpKinderen(QWidget* ouder, const TOpmaak& o) {
  if (!ouder) return;
  for (QObject* obj : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(obj);
    // Top-level windows among the children are left to their own styling.
    if (!w || w->isWindow()) continue;
    if (auto* eigen = dynamic_cast<IVynOpmaak*>(w)) {
      // Such a control styles itself and is not walked into here.
      eigen->PasOpmaakToe(o);
    } else if (qobject_cast<QRadioButton*>(w)) {
      ZetFont(w, o.FontNaam, o.Grootte);
      ZetTekstKleur(w, o.Palet.Tekst);
    } else if (qobject_cast<QPushButton*>(w)) {
      // Drawn by the desktop, in the desktop's colours.
      ZetBureaubladPalet(w);
      ZetKnopFont(w, o);
    } else if (auto* tb = qobject_cast<QToolButton*>(w)) {
      if (tb->autoRaise()) ZetTekstKleur(w, o.Palet.Tekst);
      else ZetBureaubladPalet(w);
      ZetKnopFont(w, o);
    } else if (qobject_cast<QCheckBox*>(w)) {
      ZetTekstKleur(w, o.Palet.Tekst);
      ZetFont(w, o.FontNaam, o.Grootte);
    } else if (qobject_cast<QComboBox*>(w)) {
      ZetVeldKleur(w, KleurVeld);
      ZetTekstKleur(w, o.Palet.Tekst);
      ZetFont(w, o.FontNaam, o.Grootte);
    } else if (qobject_cast<QGroupBox*>(w)) {
      ZetTekstKleur(w, o.Palet.Tekst);
      ZetFontGrootte(w, o.Grootte);
      // A group box's children are styled too.
      PasOpmaakToeOpKinderen(w, o);
    } else if (qobject_cast<QAbstractSpinBox*>(w)) {
      ZetVeldKleur(w, KleurVeld);
      ZetTekstKleur(w, o.Palet.Tekst);
      ZetFontGrootte(w, o.Grootte);
    } else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) {
      ZetTekstKleur(w, o.Palet.Tekst);
    } else if (IsContainer(w)) {
      PasOpmaakToeOpKinderen(w, o);
    }
  }
}

}  // namespace vyn
