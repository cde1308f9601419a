#pragma once
// The column definition of the typed data-entry grid: value kind, field length,
// allowed characters, limits, read-only switch, zero display, currency sign and
// header. The grid asks its columns for every decision about keys, checks,
// display and sizing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/core/value_kind.h"
#include "tools/text/numbers.h"
#include "tools/text/value_texts.h"

namespace vyn {

// What a column needs of the grid that holds it.
class IKolomEigenaar {
 public:
  virtual ~IKolomEigenaar() = default;
  // Columns the grid's column list holds now.
  virtual Integer AantalKolomDefinities() const = 0;
  virtual void ZetKolomTabStop(Integer kolom, bool aan) = 0;
  // Whether any column is still editable.
  virtual void HerzieAlleenLezen() = 0;
  virtual void Herteken() = 0;
};

class TColObject {
 public:
  // Column number: the number of columns the owner holds now. The owner adds
  // the column to its list itself.
  explicit TColObject(IKolomEigenaar* eigenaar = nullptr);

  Integer KolomNummer() const { return kolomNummer_; }
  Integer KolomBasisNummer() const { return 0; }
  IKolomEigenaar* Eigenaar() const { return eigenaar_; }

  // Published properties, in stream order.
  Integer TekenKars() const;
  TvalType Validatie() const { return validatie_; }
  void SetValidatie(TvalType soort);
  std::uint8_t Decs() const { return decs_; }
  void SetDecs(std::uint8_t d) { decs_ = d; }
  const std::string& KopRegel() const { return kopRegel_; }
  void SetKopRegel(const std::string& t) { kopRegel_ = t; }
  std::int16_t MaxKars() const { return maxKars_; }
  void SetMaxKars(std::int16_t n);
  std::int16_t MaxIntikLengte() const { return maxIntikLengte_; }
  void SetMaxIntikLengte(std::int16_t n);
  const std::string& SpecStr() const { return specStr_; }
  void SetSpecStr(const std::string& t);
  const std::string& MaxValueStr() const { return maxValueStr_; }
  void SetMaxValueStr(const std::string& t);
  const std::string& MinValueStr() const { return minValueStr_; }
  void SetMinValueStr(const std::string& t);
  bool Readonly() const { return readonly_; }
  void SetReadonly(bool aan);
  bool DisplayNul() const { return displayNul_; }
  void SetDisplayNul(bool aan) { displayNul_ = aan; }
  TValutaDisp ValutaDisp() const { return valutaDisp_; }
  void SetValutaDisp(TValutaDisp d) { valutaDisp_ = d; }
  std::string ValutaStr() const;
  void SetValutaStr(const std::string& t);

  // The limits in force.
  Extended Minimum() const { return minimum_; }
  Extended Maximum() const { return maximum_; }

  // Field length: StandaardVeldLengte(MaxKars, Validatie).
  std::int16_t VeldLengte() const;
  // Longest input: the larger of VeldLengte and MaxIntikLengte.
  std::int16_t InvoerLengte() const;
  // Width in characters: the larger of TekenKars and InvoerLengte.
  Integer CelTekens() const;

 private:
  bool HeeftGrenzen() const;
  void ZetStandaardMinimum();
  void ZetStandaardMaximum();
  void KlemMinimum();
  void KlemMaximum();
  Extended Negens() const;

  std::int16_t kolomNummer_ = 0;
  std::uint8_t decs_ = 0;
  bool displayNul_ = false;
  IKolomEigenaar* eigenaar_ = nullptr;
  std::string kopRegel_;
  std::int16_t maxKars_ = 0;
  std::int16_t maxIntikLengte_ = 0;
  std::string maxValueStr_;
  std::string minValueStr_;
  Extended maximum_ = 2147483647;
  Extended minimum_ = -2147483647;
  bool readonly_ = false;
  std::string specStr_;
  TvalType validatie_ = TvalType::valInt;
  TValutaDisp valutaDisp_ = TValutaDisp::vdGeen;
  std::string eigenTeken_;
};

// The columns of a grid; the list owns them.
class TColData {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TColObject& operator[](Integer i) { return *items_.at(static_cast<std::size_t>(i)); }
  const TColObject& operator[](Integer i) const { return *items_.at(static_cast<std::size_t>(i)); }
  TColObject& Add(std::unique_ptr<TColObject> kolom) {
    items_.push_back(std::move(kolom));
    return *items_.back();
  }
  void Delete(Integer i) { items_.erase(items_.begin() + i); }
  void Move(Integer van, Integer naar);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TColObject>> items_;
};

}  // namespace vyn
