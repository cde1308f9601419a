#pragma once
// Year codes in captions ("###+" becomes the tax year) and the walkers that
// apply one setting to every data control in a tree of widgets.
//
// The walkers know the typed grid, the card box, the labels and the combo and
// radio controls only through the small interfaces below, which those classes
// implement; the check box, the panels and the notebook are known by class.
#include <QObject>
#include <functional>
#include <initializer_list>
#include <string>

#include "tools/controls/form_property.h"
#include "tools/grid/grid_core.h"  // TBorderStyle

class QWidget;

namespace vyn {

// The four year texts, given by the program at start-up (the toolkit knows no tax year):
// "#" the year before, "+" the tax year, "2" the year after, "-" two years before.
void ZetJaarTeksten(const std::string& vorigJaar, const std::string& jaar, const std::string& volgendJaar,
                    const std::string& tweeJaarTerug);

// What a form gives for its own code characters (the base form's GeefCodeTekst).
class ICodeTekstBron {
 public:
  virtual ~ICodeTekstBron() = default;
  // By default the code comes back unchanged: "###" + c.
  virtual std::string GeefCodeTekst(char c) { return std::string("###") + c; }
};

using TCodeVervanger = std::function<std::string(const std::string&)>;

// A control whose texts carry codes (multi-line label, label, radio group items).
class IVynCodeTeksten {
 public:
  virtual ~IVynCodeTeksten() = default;
  virtual void VervangCodes(const TCodeVervanger& vervang) = 0;
};


// The typed grid as the walkers see it.
class IVynGridSchakelaar {
 public:
  virtual ~IVynGridSchakelaar() = default;
  virtual void ZetAlleenLezen(bool aan) = 0;
  virtual void SetOverwriteMode(bool aan) = 0;
  virtual void SetBorderStyle(TBorderStyle stijl) = 0;
  virtual void SetActief(bool aan) = 0;
  // Every non-empty column header through vervang.
  virtual void VervangKopCodes(const TCodeVervanger& vervang) = 0;
};

// The card box: switched as one control, never walked into.
class IVynKaartDoos {
 public:
  virtual ~IVynKaartDoos() = default;
  virtual void ZetAlleenLezen(bool aan) = 0;
  virtual IVynGridSchakelaar* Grid() = 0;
};

// Another data control with a read-only switch (radio group, combo box).
class IVynAlleenLezen {
 public:
  virtual ~IVynAlleenLezen() = default;
  virtual void ZetAlleenLezen(bool aan) = 0;
  virtual bool NegeerAlleenLezen() const = 0;
};

std::string VervangCodesInTekst(const std::string& tekst, ICodeTekstBron* form);
void VervangCodesInTekst(const std::string& tekst, ICodeTekstBron* form, std::string& resultaat);
void VervangCodesInControls(QWidget* ouder);
void ZetAlleenLezen(QWidget* ouder, bool aan);
void ZetOverwriteMode(QWidget* ouder, bool aan);
void ZetGridBorderStyle(QWidget* ouder, TBorderStyle stijl);
void ZetControlsVisible(bool zichtbaar, std::initializer_list<QWidget*> controls);
// A grid gets Actief, a widget or QAction Enabled; any other object throws EVynFouten
// "<class> is niet gedefinieerd in ZetControlsEnabled" (the ones before keep their new state).
void ZetControlsEnabled(bool aan, std::initializer_list<QObject*> objecten);

}  // namespace vyn
