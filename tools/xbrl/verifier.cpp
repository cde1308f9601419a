/*
 * Checks fact values against a taxonomy item type and makes sample values for test builds.
 * Validate picks a check by the item type's data kind and, for text, by its exact type name. The
 * checks report through TTaxData::AddMessage with kind 0 for errors and kind 1 for warnings. Each
 * message carries the label that Validate stores first, so a check called on its own uses the last
 * stored label. MakeSampleData draws numbers from the given random source, or from a clock-seeded
 * one made on first use.
 */
#include "tools/xbrl/verifier.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>

#include "tools/text/strings.h"
#include "tools/xbrl/instance.h"

namespace vyn::xbrl {

namespace {

// The generator is held by a shared_ptr, so copies of the returned function share one stream. An n
// of 0 or below gives 0 instead of building a distribution whose upper bound is below its lower
// bound.
TVerifier::TRandom klokRandom() {
  auto gen = std::make_shared<std::mt19937>(
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return [gen](int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*gen); };
}

bool isCijfer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TVerifier::TVerifier(TTaxData& taxData, const TDataTypeRec& itemType, TRandom random)
    : type_(itemType), taxData_(taxData), random_(std::move(random)) {}

// Errors are kind 0 and prefixed with the label; warnings (below) are kind 1 and read "Bij
// <label>: ".
void TVerifier::Error(const std::string& tekst) { taxData_.AddMessage(0, label_ + ": " + tekst); }

void TVerifier::Warning(const std::string& tekst) { taxData_.AddMessage(1, "Bij " + label_ + ": " + tekst); }

// Works on the trimmed value, and a value that is empty after trimming passes silently. A leading
// minus is stripped before the length and digit checks, so "-0123" with n 4 and negatives allowed
// passes. A wrong digit count is only a warning; a refused sign or the first non-digit gives one
// error and stops.
void TVerifier::CheckDigits(const std::string& waarde, int n, bool negatiefMag) {
  std::string w = Trim(waarde);
  if (w.empty()) return;
  if (w[0] == '-') {
    w.erase(0, 1);
    if (!negatiefMag) {
      Error("Bedrag [" + waarde + "] mag niet negatief zijn.");
      return;
    }
  }
  if (n != 0 && static_cast<int>(w.size()) != n)
    Warning("Tekst lengte van [" + waarde + "] is niet " + std::to_string(n));
  for (char c : w) {
    if (!isCijfer(c)) {
      Error("Bedrag [" + waarde + "] mag alleen cijfer bevatten.");
      return;
    }
  }
}

// An empty value or n of 0 checks nothing, which makes the trainingItemType call a no-op. Length
// is the byte count of the std::string, so a multi-byte character counts more than once.
void TVerifier::CheckLength(const std::string& waarde, int n, bool exact) {
  if (waarde.empty() || n == 0) return;
  const int lengte = static_cast<int>(waarde.size());
  if (exact) {
    if (lengte != n) Error("De tekst lengte van [" + waarde + "] is niet " + std::to_string(n));
  } else if (lengte > n) {
    Error("De tekst lengte van [" + waarde + "] is langer dan " + std::to_string(n));
  }
}

// A value shorter than MinLengte is padded with '.' rather than reported, then the padded text
// goes on to the other checks. With MinLengte 5 and VasteLengte 5, "ab" becomes "ab..." and
// passes. With MaxLengte 4, "abcdef" gives an error suggesting "abcd". The fixed-length check then
// sees the cut text.
void TVerifier::CheckLengths(const std::string& waarde) {
  if (type_.MinLengte == 0 && type_.MaxLengte == 0 && type_.VasteLengte == 0) return;
  std::string w = waarde;
  if (type_.MinLengte > 0 && w.size() < type_.MinLengte) w.append(type_.MinLengte - w.size(), '.');
  // A text outside its type's length is refused by the receiving side: an error, not a warning.
  if (type_.MaxLengte > 0 && w.size() > type_.MaxLengte) {
    const std::string voor = w;
    w.resize(type_.MaxLengte);
    Error("Tekst " + voor + " moet worden afgekort tot bijv. " + w);
  }
  if (type_.VasteLengte > 0 && w.size() != type_.VasteLengte)
    Error("Tekst lengte van " + w + " is niet " + std::to_string(type_.VasteLengte));
}

// Text checks see the raw value, and type names are compared case-sensitively. Names given an
// empty branch get no check at all. Amounts and integers are checked only when the type name holds
// "nonNegative" or "positive". Every other data kind passes unchecked.
bool TVerifier::Validate(const std::string& waarde, const std::string& label) {
  label_ = label;
  const std::string_view t = type_.TypeNaam;
  switch (type_.DataKind) {
    case dkTekst:
      if (t == "gYearItemType") CheckDigits(waarde, 4, false);
      else if (t == "test11ItemType") CheckDigits(waarde, 9, false);
      else if (t == "nonNegativeInteger3FItemType") CheckDigits(waarde, 3, false);
      else if (t == "nonNegativeInteger6FItemType") CheckDigits(waarde, 6, false);
      else if (t == "taxReturnItemType") CheckLength(waarde, 2, true);
      else if (t == "OwnHousePrincipalResidenceUsageSpecialSituationItemType") CheckLength(waarde, 1, true);
      else if (t == "ISOcountrycodeForSavingsTaxItemType") CheckLength(waarde, 3, true);
      else if (t == "ISOcountrycodeECMemberStatesItemType" || t == "isoCountrycodeECMemberStatesItemType") {
      } else if (t == "nlzipItemType") CheckLength(waarde, 6, true);
      else if (t == "ISO_CountryCode_3166_3ItemType") CheckLength(waarde, 3, true);
      else if (t == "astring3FItemType") CheckLength(waarde, 3, true);
      else if (t == "astring1ItemType") CheckLength(waarde, 1, true);
      else if (t == "TaxReturnTaxNameItemType") CheckDigits(waarde, 1, false);
      else if (t == "MediaCodeItemType") CheckLength(waarde, 1, true);
      else if (t == "IsoCountryCodes3CharactersItemType") CheckLength(waarde, 3, true);
      else if (t == "NotificationNumberItemType") CheckLength(waarde, 8, true);
      else if (t == "trainingItemType") CheckLength(waarde, 0, false);
      else if (t == "aCAPITALstring4FItemType") CheckLength(waarde, 4, true);
      else if (t == "MessageReferenceSupplierVATItemType" || t == "messageReferenceSupplierVATItemType")
        CheckLength(waarde, 11, true);
      else if (t == "anstring14VItemType") CheckLength(waarde, 14, false);
      else if (t == "contactItemType") CheckLength(waarde, 3, false);
      else if (t == "donorRelationCodeItemType") CheckDigits(waarde, 3, false);
      else if (t == "vatIdentificationNumberItemType" || t == "stringItemType") {
      } else CheckLengths(waarde);
      break;
    case dkBedrag:
    case dkGeheel:
      // A positive type refuses a sign as a non-negative one does.
      if (t.find("nonNegative") != std::string_view::npos || t.find("positive") != std::string_view::npos)
        CheckDigits(Trim(waarde), 0, false);
      break;
    default:
      break;
  }
  return true;
}

// Known type names give fixed values. Any other text type gives "T", a number 0..999 and the type
// name. With VasteLengte 4 that is cut to 4 characters, for example "T7ga". The padding of
// "xxxxxxxx" is never longer than that, and resize here only shortens.
std::string TVerifier::MakeSampleData(uint16_t elementId) {
  if (!random_) random_ = klokRandom();
  const std::string_view t = type_.TypeNaam;
  switch (type_.DataKind) {
    case dkTekst: {
      if (t == "gYearItemType") return "2010";
      if (t == "test11ItemType") return "123456789";
      if (t == "nonNegativeInteger3FItemType") return "456";
      if (t == "nonNegativeInteger6FItemType") return "765432";
      if (t == "TaxReturnItemType") return "81";
      if (t == "OwnHousePrincipalResidenceUsageSpecialSituationItemType" ||
          t == "ownHousePrincipalResidenceUsageSpecialSituationItemType")
        return "A";
      if (t == "ISOcountrycodeForSavingsTaxItemType") return "BEL";
      if (t == "ISOcountrycodeECMemberStatesItemType") return "ES";
      if (t == "nonNegativeInteger2FItemType") return "11";
      if (t == "isoCountryCodes3CharactersItemType") return "ABW";
      if (t == "aCAPITALstring4FItemType") return "ABCD";
      if (t == "nlzipItemType") return "1234TB";
      if (t == "ISO_CountryCode_3166_3ItemType" || t == "astring3FItemType") return "IND";
      if (t == "astring1ItemType") return "x";
      if (t == "TaxReturnTaxNameItemType") return "1";
      if (t == "MediaCodeItemType") return "C";
      if (t == "notificationNumberItemType") return "M123456789";
      if (t == "studyYearItemType") return "2016/2017";
      if (t == "trainingItemType") return "MBO";
      if (t == "perc3ItemType") return "98";
      if (t == "isoCountryCodeESRRItemType") return "AND";
      std::string s = "T" + std::to_string(random_(1000)) + std::string(t);
      if (type_.VasteLengte > 0) {
        s += "xxxxxxxx";
        s.resize(std::min<size_t>(s.size(), type_.VasteLengte));
      } else if (type_.MaxLengte > 0 && s.size() > type_.MaxLengte) {
        s.resize(type_.MaxLengte);
      }
      return s;
    }
    case dkBedrag:
    case dkGeheel: {
      std::string s = std::to_string(random_(1000000000));
      // With TotaalCijfers above 1 the sample keeps one digit fewer than the total. With 1 it
      // keeps one digit, and with 0 it keeps the whole number. For TotaalCijfers 5, a draw of
      // 123456789 becomes "1234".
      const size_t n = type_.TotaalCijfers > 1 ? type_.TotaalCijfers - 1u : (type_.TotaalCijfers == 1 ? 1u : s.size());
      if (s.size() > n) s.resize(n);
      return s;
    }
    case dkBoolean: return "j";
    case dkPercentage: {
      // random_(90000) + 1 lies in 1..90000, so the value runs from 0.001 to 90.000. Without
      // fraction digits the result is a whole number 0..98.
      if (type_.FractieCijfers != 0) return DecimaalTekst((random_(90000) + 1) / 1000.0L, 2);
      return std::to_string(random_(99));
    }
    case dkDatum: return t == "dateTimeItemType" ? "201110011205" : "2010-10-01";
    case dkDecimaal: return DecimaalTekst((random_(90000) + 1) / 1000.0L, 3);
  }
  // Reached when DataKind matches no case, such as dkTuple or a value above 7. The result is an
  // error and an empty string.
  Error("TVerifier.MakeSampleData: DataKind onbekend van " + std::to_string(elementId));
  return {};
}

}  // namespace vyn::xbrl
