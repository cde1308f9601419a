/*
 * Holds one column definition of the typed grid and keeps its settings consistent with its
 * validation kind. SetValidatie clears what the new kind cannot hold, then restores default
 * limits. SetMaxKars, SetMinValueStr and SetMaxValueStr recompute the limits and clamp them to
 * what the kind can store. The widths build on each other: VeldLengte from maxKars_ and the kind,
 * then InvoerLengte, TekenKars and CelTekens. SetReadonly informs the owning grid, and
 * TColData::Move reorders the stored items.
 */
#include "tools/grid/columns.h"

#include <algorithm>

#include "tools/core/errors.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

using enum TvalType;

bool HoudtSpecStr(TvalType s) {
  // Relies on the enum order: every kind up to valJaarStr, plus valTekstMetAcc.
  return static_cast<int>(s) <= static_cast<int>(valJaarStr) || s == valTekstMetAcc;
}
bool VasteLengte(TvalType s) {
  return s == val1KarStr || s == valJN || s == valPeriode || s == valDatumEE || s == valJaarStr || s == valJaarInt;
}
bool TekstFamilie(TvalType s) { return s == valTekst || s == valDatum || s == valTekstMetAcc; }
bool GetalFamilie(TvalType s) {
  return s == valPosInt || s == valInt || s == valPercExt || s == valPosExt || s == valExt || s == valPosInt64 ||
         s == valInt64;
}
bool IntikSoort(TvalType s) { return s == valTekst || s == valTekstMetAcc; }
bool DecimaalSoort(TvalType s) { return s == valPercExt || s == valPosExt || s == valExt; }
// The kinds that keep limits, a currency sign and zero display.
bool BehoudtGetal(TvalType s) { return s == valJaarInt || GetalFamilie(s); }

}  // namespace

TColObject::TColObject(IKolomEigenaar* eigenaar)
    : kolomNummer_(static_cast<std::int16_t>(eigenaar ? eigenaar->AantalKolomDefinities() : 0)), eigenaar_(eigenaar) {}

std::int16_t TColObject::VeldLengte() const {
  return static_cast<std::int16_t>(StandaardVeldLengte(maxKars_, validatie_));
}

std::int16_t TColObject::InvoerLengte() const { return std::max(VeldLengte(), maxIntikLengte_); }

Integer TColObject::TekenKars() const {
  const Integer weergave = BerekenWeergaveLengte(validatie_, valutaDisp_ != TValutaDisp::vdGeen, ValutaStr(), decs_,
                                                 VeldLengte());
  // The drawn width is at least the heading length minus one.
  return std::max(weergave, static_cast<Integer>(kopRegel_.size()) - 1);
}

Integer TColObject::CelTekens() const { return std::max(TekenKars(), static_cast<Integer>(InvoerLengte())); }

void TColObject::SetValidatie(TvalType soort) {
  if (soort == validatie_) return;
  const TvalType oud = validatie_;
  if (!HoudtSpecStr(soort)) specStr_.clear();
  const bool zelfdeFamilie = (TekstFamilie(oud) && TekstFamilie(soort)) || (GetalFamilie(oud) && GetalFamilie(soort));
  // A length survives only a change within the text or number family, and never a change to or
  // from a fixed-length kind.
  if (!zelfdeFamilie || VasteLengte(oud) || VasteLengte(soort)) maxKars_ = 0;
  if (!IntikSoort(soort)) maxIntikLengte_ = 0;
  if (!DecimaalSoort(soort)) decs_ = 0;
  if (!BehoudtGetal(soort)) {
    minValueStr_.clear();
    maxValueStr_.clear();
    maximum_ = 0;
    minimum_ = 0;
    eigenTeken_.clear();
    valutaDisp_ = TValutaDisp::vdGeen;
    displayNul_ = false;
  }
  validatie_ = soort;
  // Empty limit texts are set again so the new kind gets its default limits. Kinds without limits
  // return early there.
  if (minValueStr_.empty()) SetMinValueStr("");
  if (maxValueStr_.empty()) SetMaxValueStr("");
  // A typed length that is not above the new field length is dropped.
  if (maxIntikLengte_ > 0 && maxIntikLengte_ <= VeldLengte()) maxIntikLengte_ = 0;
}

void TColObject::SetMaxKars(std::int16_t n) {
  if (VasteLengte(validatie_)) n = 0;
  if (n == maxKars_) return;
  maxKars_ = n;
  // Limits are set again because defaults from Negens follow the field length. Unchanged texts are
  // not parsed again, only re-clamped.
  SetMaxValueStr(maxValueStr_);
  SetMinValueStr(minValueStr_);
  if (maxIntikLengte_ <= VeldLengte()) maxIntikLengte_ = 0;
}

void TColObject::SetMaxIntikLengte(std::int16_t n) {
  // Only the two free-text kinds keep a typed length, and only when it is longer than the field.
  maxIntikLengte_ = (IntikSoort(validatie_) && n > VeldLengte()) ? n : 0;
}

void TColObject::SetSpecStr(const std::string& t) { specStr_ = HoudtSpecStr(validatie_) ? t : std::string(); }

std::string TColObject::ValutaStr() const {
  switch (valutaDisp_) {
    case TValutaDisp::vdNormaal:
      return ValutaTeken;
    case TValutaDisp::vdSpeciaal:
      return eigenTeken_;
    default:
      return {};
  }
}

void TColObject::SetValutaStr(const std::string& t) {
  // Spaces go and at most three characters remain.
  const std::string teken = SpatiesWeg(t).substr(0, 3);
  if (teken != eigenTeken_) eigenTeken_ = teken;
}

void TColObject::SetReadonly(bool aan) {
  if (aan == readonly_) return;
  readonly_ = aan;
  if (eigenaar_) {
    // A read-only column loses its tab stop, then the owner rechecks read-only state and redraws.
    eigenaar_->ZetKolomTabStop(kolomNummer_, !aan);
    eigenaar_->HerzieAlleenLezen();
    eigenaar_->Herteken();
  }
}

bool TColObject::HeeftGrenzen() const { return validatie_ == valJaarStr || BehoudtGetal(validatie_); }

Extended TColObject::Negens() const {
  // Field length 4 gives 9999. Longer fields are capped at 18 nines.
  const Integer n = std::min<Integer>(VeldLengte(), 18);
  Extended x = 0;
  for (Integer i = 0; i < n; ++i) x = x * 10 + 9;
  return x;
}

void TColObject::ZetStandaardMinimum() {
  switch (validatie_) {
    case valJaarStr:
    case valJaarInt:
      minimum_ = 1890;
      break;
    case valPosInt:
    case valPosExt:
    case valPosInt64:
    case valPercExt:
      minimum_ = 0;
      break;
    default:
      // Signed number kinds default to minus the nines of the field.
      minimum_ = -Negens();
  }
}

void TColObject::ZetStandaardMaximum() {
  switch (validatie_) {
    case valJaarStr:
    case valJaarInt:
      maximum_ = 2090;
      break;
    case valPercExt:
      maximum_ = 100;
      break;
    default:
      maximum_ = Negens();
  }
}

void TColObject::KlemMinimum() {
  switch (validatie_) {
    case valJaarStr:
    case valJaarInt:
      minimum_ = std::max<Extended>(minimum_, 1890);
      break;
    case valPosInt:
    case valPosExt:
    case valPosInt64:
      minimum_ = std::max<Extended>(minimum_, 0);
      break;
    case valInt:
      // A valInt minimum is raised to no lower than -2147483647.
      minimum_ = std::max<Extended>(minimum_, -2147483647.0L);
      break;
    case valInt64:
      minimum_ = std::max<Extended>(minimum_, -9223372036854775807.0L);
      break;
    default:
      break;
  }
}

void TColObject::KlemMaximum() {
  switch (validatie_) {
    case valJaarStr:
    case valJaarInt:
      maximum_ = std::min<Extended>(maximum_, 2090);
      break;
    case valPosInt:
    case valInt:
      maximum_ = std::min<Extended>(maximum_, 2147483647.0L);
      break;
    case valPosInt64:
    case valInt64:
      maximum_ = std::min<Extended>(maximum_, 9223372036854775807.0L);
      break;
    default:
      break;
  }
}

void TColObject::SetMaxValueStr(const std::string& t) {
  if (!HeeftGrenzen()) return;
  const std::string tekst = SpatiesWeg(t);
  if (tekst.empty()) {
    maxValueStr_.clear();
    ZetStandaardMaximum();
  } else if (tekst != maxValueStr_) {
    try {
      maximum_ = TekstNaarExt(tekst);
      maxValueStr_ = tekst;
    } catch (const EConvertError&) {
      // A limit that is no number leaves the one in force.
    }
  }
  KlemMaximum();
}

void TColObject::SetMinValueStr(const std::string& t) {
  if (!HeeftGrenzen()) return;
  const std::string tekst = SpatiesWeg(t);
  if (tekst.empty()) {
    minValueStr_.clear();
    ZetStandaardMinimum();
  } else {
    try {
      minimum_ = TekstNaarExt(tekst);
      minValueStr_ = tekst;
    } catch (const EConvertError&) {
    }
  }
  KlemMinimum();
}

void TColData::Move(Integer van, Integer naar) {
  if (van == naar) return;
  // at() throws on a bad van. The item is taken out first and then inserted into the shortened
  // list, so moving 0 to 2 in [a,b,c,d] gives [b,c,a,d].
  auto item = std::move(items_.at(static_cast<std::size_t>(van)));
  items_.erase(items_.begin() + van);
  items_.insert(items_.begin() + naar, std::move(item));
}

}  // namespace vyn
