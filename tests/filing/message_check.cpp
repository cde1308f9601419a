/*
 * Checks an XBRL gift-tax message in tests without the taxonomy files, and can run xmllint on it.
 * ControleerBericht makes one forward pass with QXmlStreamReader and collects Dutch error strings
 * instead of stopping at the first one. It checks the root and the schemaRef, contexts and units
 * with unique ids, and each fact against a fixed table of names, kinds and allowed parent tuples.
 * It also checks that siblings are in alphabetical order, that units and decimals match the kind,
 * and that each value has the right lexical form. A stack of open tuples and a parallel record of
 * the last child per level carry the nesting between iterations. Cross-checks of used and declared
 * contexts and units run after the pass. XmlLint writes the message to a temporary directory and
 * returns the xmllint output when the tool reports a problem.
 */
#include "message_check.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "support/test_env.h"

namespace vyn::test {

namespace {

// Kinds: T text, M monetary, I integer, F decimal, B boolean, D date, U tuple.
struct Element {
  // The qualified name with its prefix. It is compared exactly against the reader's qualifiedName,
  // so a different prefix for the same namespace is not recognised.
  const char* naam;
  // One of the kind letters listed above the struct. It picks the attribute rules and the lexical
  // check for a fact.
  char soort;
  const char* ouders;  // allowed parent tuples joined by "|", empty: top level
};

// Looked up by a linear scan in zoek, so the order of entries does not matter. Parents are always
// tuples ('U'). The two address tuples AddressAbroadPresentation and AddressPresentation may sit
// in any of the three outer address tuples. An element with an empty parent list is accepted only
// directly under the root.
const Element Elementen[] = {
    {"bd-i-ext1:AppealOnFaciltySceneryLawIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessCapitalGiftPrice", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessIdentificationNumber", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessName", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementConditionalExcemptionValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementDemandForPosessionSatisfiedIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementInvestmentCapitalBusinessAllocationValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementInvestmentCapitalTransferredValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementInvestmentCapitalValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementObjectiveCompanyDeferredIncomeTaxTransferredPartValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementObjectiveCompanyTransferredPartValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementObjectiveCompanyTransferredValueDenominator", 'I', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementObjectiveCompanyTransferredValueNumerator", 'I', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementOriginalAcquisitionValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:BusinessSuccessionAgreementTransferredCompanyPartPreservedValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:CapitalToBeMaintainedDescription", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:CapitalToBeMaintainedValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:CentralDigitalRepertoryNumber", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ContactEmailAddressFull", 'T', ""},
    {"bd-i-ext1:ContactIdentificationNumber", 'T', ""},
    {"bd-i-ext1:ContactLegalPersonName", 'T', ""},
    {"bd-i-ext1:ContactNotaryNumber", 'T', ""},
    {"bd-i-ext1:ContactTaxConsultantNumber", 'T', ""},
    {"bd-i-ext1:ContactTelephoneNumber", 'T', ""},
    {"bd-i-ext1:DeclarantIdentificationNumber", 'T', ""},
    {"bd-i-ext1:DeclarantInitials", 'T', ""},
    {"bd-i-ext1:DeclarantLegalPersonName", 'T', ""},
    {"bd-i-ext1:DeclarantNotaryNumber", 'T', ""},
    {"bd-i-ext1:DeclarantPrefix", 'T', ""},
    {"bd-i-ext1:DeclarantSurname", 'T', ""},
    {"bd-i-ext1:DeclarantTaxConsultantNumber", 'T', ""},
    {"bd-i-ext1:DonationsOnPaper", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:DonationsOnPaperDeedDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:DonationsOnPaperImmediatelyCollectableDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:DonationsOnPaperInterestPercentage", 'F', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:DonationsOnPaperInterestType", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:DonorDateOfBirth", 'D', ""},
    {"bd-i-ext1:DonorIdentificationNumber", 'T', ""},
    {"bd-i-ext1:DonorInitials", 'T', ""},
    {"bd-i-ext1:DonorLegalPersonName", 'T', ""},
    {"bd-i-ext1:DonorPrefix", 'T', ""},
    {"bd-i-ext1:DonorSurname", 'T', ""},
    {"bd-i-ext1:EstateBuildingEconomicValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateBuildingsDestinationValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateLandsDestinationValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateLandsEconomicValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateName", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateRankingRequestDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateSceneryLawDisposalNumber", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateSceneryLawOpenedIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:EstateSceneryLawRankingIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ExcessiveInheritanceInterestPaidDuringLifeIndication", 'B', ""},
    {"bd-i-ext1:ExemptionAcquisitionTaxedByIncomeTax", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ExemptionMoralObligation", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ExemptionPaymentToRelativesEmployee", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ExpensiveStudyAlreadyInvestedAmount", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ExpensiveStudyToBeInvestedAmount", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftBenefitAmount", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftBusinessLegalForm", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftBusinessSuccessionFacilitiesObjectiveBusinessGoingConcernValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftBusinessSuccessionFacilitiesObjectiveBusinessLiquidationValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftBusinessTransferredPartPurchasePrice", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftBusinessTransferredPartValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftCashMoneyBalances", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftDebtRemissionValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftDeferredTaxTransferredBusinessPart", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionANBIOrSBBI", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionByKingAndRelativesByMarriage", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionByStateProvinceOrMunicipal", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionDebtor", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionExpensiveStudyIncreased", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionOneOffIncreased", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionOther", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExemptionOwnHouseOneOffIncreased", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftExtensionPartnerConceptIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyAnnualGroundLeaseValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyAnnualRentValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyCommercialValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyExposedValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyLandRegistryDesignation", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyLargerPartHouseSeparatelySaleableIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyLawValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyMarketCompliantRentIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyPurchasePrice", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyRemittedPurchasePrice", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertySurfaceSquareMetresHiredOut", 'I', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertySurfaceSquareMetresTotal", 'I', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyTransferredPartDenominator", 'I', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftImmovablePropertyTransferredPartNumerator", 'I', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftLonglivedDependenceIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftMovablePropertyType", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftMovablePropertyValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftOtherDescription", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftOtherValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftPeriodicFirstDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftPeriodicLastDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftPreservedAssessmentIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftRecipientDonorRelationCode", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftRevocableGiftIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftStockValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftTaxPayerIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftTrustCapitalIdentificationNumber", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftTrustCapitalName", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:GiftUsufructValue", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ImmovablePropertyGroundLeaseEnddate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ImmovablePropertyResidenceIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ImmovablePropertyTenantRecipientIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ImmovablePropertyTransferTaxPaidGiftPart", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:NotaryConvenantCreationDate", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:NotaryInitials", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:NotaryNumber", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:NotaryPlaceOfResidence", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:NotaryPrefix", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:NotarySurname", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:OwnHouseAlreadyInvestedAmount", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:OwnHouseToBeInvestedAmount", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:PersonLifeDependentDateOfBirth", 'D', "bd-t-ext1:PersonLifeDependentSpecification"},
    {"bd-i-ext1:PersonLifeDependentIdentificationNumber", 'T', "bd-t-ext1:PersonLifeDependentSpecification"},
    {"bd-i-ext1:PremeditationHasTakenPlaceIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ProvidedBuildingCadastralDefinition", 'T', "bd-t-ext1:ProvidedBuildingSpecification"},
    {"bd-i-ext1:ProvidedBuildingLiquidationValue", 'M', "bd-t-ext1:ProvidedBuildingSpecification"},
    {"bd-i-ext1:ProvidedBuildingTransferDate", 'D', "bd-t-ext1:ProvidedBuildingSpecification"},
    {"bd-i-ext1:ProvidedBuildingTransferredPartDenomenator", 'I', "bd-t-ext1:ProvidedBuildingSpecification"},
    {"bd-i-ext1:ProvidedBuildingTransferredPartNumerator", 'I', "bd-t-ext1:ProvidedBuildingSpecification"},
    {"bd-i-ext1:RecipientDateOfBirth", 'D', ""},
    {"bd-i-ext1:RecipientInitials", 'T', ""},
    {"bd-i-ext1:RecipientLegalPersonName", 'T', ""},
    {"bd-i-ext1:RecipientPartnerDateOfBirth", 'D', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:RecipientPartnerIdentificationNumber", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:RecipientPrefix", 'T', ""},
    {"bd-i-ext1:RecipientSurname", 'T', ""},
    {"bd-i-ext1:RequestAppliancePassOverSchemeIncomeTaxBusinessIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:ResidenceClauseInPartnershipContractIndication", 'B', ""},
    {"bd-i-ext1:SignatureDate", 'D', ""},
    {"bd-i-ext1:SpecialSituationsOtherIndication", 'B', ""},
    {"bd-i-ext1:StockType", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:TaxLeviedOnPeriodicPaymentIndication", 'B', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:TaxSimilarDifferentCountryPaid", 'M', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:TaxSimilarDifferentCountryPaidCountryCode", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:TrustCapitalHousedCountryCode", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:TrustCapitalLegalForm", 'T', "bd-t-ext1:GiftSpecification"},
    {"bd-i-ext1:UsefructInterestFreeLoanNaturalPersonIndication", 'B', ""},
    {"bd-i:ContactInitials", 'T', ""},
    {"bd-i:ContactPrefix", 'T', ""},
    {"bd-i:ContactSurname", 'T', ""},
    {"bd-i:HouseNumberAbroad", 'T', "bd-t:AddressAbroadPresentation"},
    {"bd-i:PlaceOfResidenceAbroad", 'T', "bd-t:AddressAbroadPresentation"},
    {"bd-i:PostalCodeAbroad", 'T', "bd-t:AddressAbroadPresentation"},
    {"bd-i:SoftwarePackageName", 'T', ""},
    {"bd-i:SoftwarePackageVersion", 'T', ""},
    {"bd-i:SoftwareVendorAccountNumber", 'T', ""},
    {"bd-i:StreetNameAbroad", 'T', "bd-t:AddressAbroadPresentation"},
    {"bd-t-ext1:CorrespondenceAddressPresentation", 'U', ""},
    {"bd-t-ext1:GiftImmovablePropertyAddressPresentation", 'U', "bd-t-ext1:GiftSpecification"},
    {"bd-t-ext1:GiftSpecification", 'U', ""},
    {"bd-t-ext1:PersonLifeDependentSpecification", 'U', "bd-t-ext1:GiftSpecification"},
    {"bd-t-ext1:ProvidedBuildingAddressPresentation", 'U', "bd-t-ext1:ProvidedBuildingSpecification"},
    {"bd-t-ext1:ProvidedBuildingSpecification", 'U', "bd-t-ext1:GiftSpecification"},
    {"bd-t:AddressAbroadPresentation", 'U', "bd-t-ext1:CorrespondenceAddressPresentation|bd-t-ext1:GiftImmovablePropertyAddressPresentation|bd-t-ext1:ProvidedBuildingAddressPresentation"},
    {"bd-t:AddressPresentation", 'U', "bd-t-ext1:CorrespondenceAddressPresentation|bd-t-ext1:GiftImmovablePropertyAddressPresentation|bd-t-ext1:ProvidedBuildingAddressPresentation"},
    {"nl-cd:CountryCodeISO", 'T', "bd-t:AddressAbroadPresentation"},
    {"nl-cd:HouseLetterNL", 'T', "bd-t:AddressPresentation"},
    {"nl-cd:HouseNumberAddition", 'T', "bd-t:AddressPresentation"},
    {"nl-cd:HouseNumberNL", 'T', "bd-t:AddressPresentation"},
    {"nl-cd:PlaceOfResidenceNL", 'T', "bd-t:AddressPresentation"},
    {"nl-cd:PostalCodeNL", 'T', "bd-t:AddressPresentation"},
    {"nl-cd:StreetNameNL", 'T', "bd-t:AddressPresentation"},
};

// Returns nullptr for any name not in the table, and the caller reports that name as unknown.
const Element* zoek(const std::string& naam) {
  for (const auto& e : Elementen)
    if (naam == e.naam) return &e;
  return nullptr;
}

// An empty list accepts only the top level, where ouder is empty. Otherwise each piece between '|'
// separators is compared whole. Example: list "A|B" with ouder "B". The first find gives eind 1,
// and piece "A" fails. start becomes 2, find returns npos, and the piece from 2 is "B", which
// matches. With a non-empty list, an empty ouder fails unless the list holds an empty piece.
bool ouderToegestaan(const Element& e, const std::string& ouder) {
  const std::string lijst = e.ouders;
  if (lijst.empty()) return ouder.empty();
  size_t start = 0;
  while (true) {
    // For the last piece eind is npos, so eind - start is huge and substr takes the rest of the
    // string.
    const size_t eind = lijst.find('|', start);
    if (lijst.substr(start, eind - start) == ouder) return true;
    if (eind == std::string::npos) return false;
    start = eind + 1;
  }
}

// Drops everything up to the first ':'. A name without a colon comes back whole. The sibling order
// check uses this, so prefixes play no part in ordering.
std::string lokaal(const std::string& naam) {
  const auto p = naam.find(':');
  return p == std::string::npos ? naam : naam.substr(p + 1);
}

bool lexicaalGoed(char soort, const QString& w) {
  // The static patterns are compiled on the first call and reused by every later one.
  static const QRegularExpression geheel(R"(^-?[0-9]+$)");
  static const QRegularExpression decimaal(R"(^-?[0-9]+\.[0-9]+$)");
  static const QRegularExpression datum(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})$)");
  switch (soort) {
    case 'M':
    case 'I': return geheel.match(w).hasMatch();
    case 'F': return decimaal.match(w).hasMatch();
    case 'B': return w == "true" || w == "false";
    case 'D': {
      const auto m = datum.match(w);
      if (!m.hasMatch()) return false;
      const int maand = m.captured(2).toInt(), dag = m.captured(3).toInt();
      return maand >= 1 && maand <= 12 && dag >= 1 && dag <= 31;
    }
    case 'T': return !w.isEmpty();
  }
  return false;
}

struct Feit {
  std::string naam;
  const Element* element;
};

}  // namespace

// Returns an empty vector when nothing is wrong. The first start element is taken as the root.
// Direct children named link:schemaRef, xbrli:context or xbrli:unit are handled on their own.
// Every other element is treated as a fact or a tuple from the table. A reader error ends the
// loop, and it is reported after it.
std::vector<std::string> ControleerBericht(const std::string& bericht) {
  std::vector<std::string> fouten;
  auto fout = [&](const std::string& f) { fouten.push_back(f); };
  QXmlStreamReader r(QByteArray::fromStdString(bericht));
  // contexten and eenheden hold the declared ids, and the gebruikte sets hold the referenced ones.
  // Using std::set means each reference is reported once and the final messages come out in sorted
  // order.
  std::set<std::string> contexten, eenheden, gebruikteContexten, gebruikteEenheden;
  // Open elements below the root: the tuple names, and the last child name per level.
  std::vector<std::string> stapel;
  // Starts with one entry for the root level and always stays one longer than stapel: every tuple
  // start pushes onto both, and every tuple end pops both. Top-level facts overwrite the first
  // entry, but they are never order-checked, because that check needs a non-empty stapel.
  std::vector<std::string> vorigKind{""};
  bool wortel = false;
  bool schemaRef = false;

  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      const std::string naam = r.qualifiedName().toString().toStdString();
      // A wrong root name is reported, and parsing still goes on. Its children are then read at
      // the level where stapel is empty.
      if (!wortel) {
        if (naam != "xbrli:xbrl") fout("wortel is " + naam);
        wortel = true;
        continue;
      }
      // skipCurrentElement also consumes the end tag. The end-element branch below therefore never
      // sees it, and the stack stays balanced. The same holds for units and unknown elements.
      if (stapel.empty() && naam == "link:schemaRef") {
        schemaRef = true;
        r.skipCurrentElement();
        continue;
      }
      if (stapel.empty() && (naam == "xbrli:context" || naam == "xbrli:unit")) {
        const std::string id = r.attributes().value("id").toString().toStdString();
        // An empty id is reported and still inserted. A second context with an empty id therefore
        // also reports a duplicate.
        if (id.empty()) fout(naam + " zonder id");
        auto& set = naam == "xbrli:context" ? contexten : eenheden;
        // insert returns false for an id already declared. Contexts and units keep separate sets,
        // so a context and a unit may share an id without an error.
        if (!set.insert(id).second) fout("dubbel id " + id);
        if (naam == "xbrli:context") {
          // entity with identifier and a period are required
          bool identifier = false, periode = false;
          // The context is walked by hand instead of skipped, so its descendants can be inspected.
          // diepte counts the context itself as 1. The loop ends right after the context's own end
          // tag, and the outer loop resumes at the next sibling.
          int diepte = 1;
          while (diepte > 0 && !r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
              ++diepte;
              if (r.qualifiedName() == QLatin1String("xbrli:identifier")) {
                // An identifier counts only with a non-empty scheme attribute. A later identifier
                // in the same context overrides the result of an earlier one.
                identifier = !r.attributes().value("scheme").isEmpty();
              }
              // A period counts only when a startDate or an instant appears. An endDate alone does
              // not count.
              if (r.qualifiedName() == QLatin1String("xbrli:startDate") ||
                  r.qualifiedName() == QLatin1String("xbrli:instant"))
                periode = true;
            } else if (r.isEndElement()) {
              --diepte;
            }
          }
          if (!identifier || !periode) fout("context " + id + " zonder identifier of periode");
        } else {
          r.skipCurrentElement();
        }
        continue;
      }
      // A fact or tuple.
      const std::string ouder = stapel.empty() ? "" : stapel.back();
      const Element* e = zoek(naam);
      if (!e) {
        fout("onbekend element " + naam);
        // The whole subtree of an unknown element is skipped, so its children get no messages of
        // their own. The sibling record is not updated either.
        r.skipCurrentElement();
        continue;
      }
      if (!ouderToegestaan(*e, ouder)) fout(naam + " staat niet in zijn tuple (" + ouder + ")");
      // Inside a tuple, siblings must come in case-insensitive ascending order of their local
      // names. Equal names, as with repeated tuples, pass. Example: bd-i:StreetNameAbroad followed
      // by bd-i:HouseNumberAbroad compares S against H, which is greater than 0, so an error is
      // reported. nl-cd:CountryCodeISO before bd-i:HouseNumberAbroad passes, because the prefixes
      // are dropped.
      if (!stapel.empty()) {
        const std::string vorige = vorigKind.back();
        if (!vorige.empty() && QString::fromStdString(lokaal(vorige)).compare(
                                   QString::fromStdString(lokaal(naam)), Qt::CaseInsensitive) > 0)
          fout("volgorde in " + ouder + ": " + vorige + " voor " + naam);
      }
      // The name is recorded even when its placement was wrong, so the next sibling is compared
      // with it.
      vorigKind.back() = naam;
      const auto attrs = r.attributes();
      // A tuple becomes the parent of the elements that follow until its end tag. It gets a fresh,
      // empty sibling record, so its first child is not compared with anything.
      if (e->soort == 'U') {
        if (!attrs.isEmpty()) fout("tuple " + naam + " met attributen");
        stapel.push_back(naam);
        vorigKind.push_back("");
        continue;
      }
      // value() gives an empty string for a missing attribute, so a missing contextRef or unitRef
      // looks the same as an empty one. For decimals, presence is tested separately, so even
      // decimals="" on a non-numeric fact is reported.
      const std::string ctx = attrs.value("contextRef").toString().toStdString();
      const std::string unit = attrs.value("unitRef").toString().toStdString();
      const bool heeftDecimals = attrs.hasAttribute("decimals");
      const std::string decimals = attrs.value("decimals").toString().toStdString();
      if (ctx.empty()) fout(naam + " zonder contextRef");
      // An empty contextRef is inserted too. Unless a context with an empty id was declared, it
      // later also gives a contextRef error with an empty id.
      gebruikteContexten.insert(ctx);
      // The unitRef is compared as text with the id of a unit, not with the unit's measure. A
      // message therefore passes only if its units are declared with the ids EUR and pure.
      switch (e->soort) {
        case 'M':
          if (unit != "EUR" || decimals != "INF") fout(naam + ": bedrag zonder unitRef EUR en decimals INF");
          break;
        case 'I':
        case 'F':
          if (unit != "pure" || decimals != "INF") fout(naam + ": getal zonder unitRef pure en decimals INF");
          break;
        default:
          if (!unit.empty() || heeftDecimals) fout(naam + ": unitRef of decimals bij een niet-numeriek feit");
      }
      // Non-numeric facts that carry a unitRef are recorded as well, so their unit is not reported
      // as unused.
      if (!unit.empty()) gebruikteEenheden.insert(unit);
      // ErrorOnUnexpectedElement turns a child element inside a fact into a reader error.
      // readElementText consumes the end tag of the fact, so the end-element branch is not reached
      // for facts and does not pop a tuple.
      const QString waarde = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
      // Breaking out skips the value check for this fact. The XML error and the checks after the
      // loop still run on what was read up to that point.
      if (r.hasError()) break;
      if (!lexicaalGoed(e->soort, waarde))
        fout(naam + ": waarde [" + waarde.toStdString() + "] past niet bij de soort " + std::string(1, e->soort));
    } else if (r.isEndElement()) {
      // End tags that reach here belong to tuples or to the root. The end of the root arrives with
      // an empty stapel and changes nothing.
      if (!stapel.empty()) {
        stapel.pop_back();
        vorigKind.pop_back();
      }
    }
  }
  if (r.hasError()) fout("XML: " + r.errorString().toStdString());
  if (!schemaRef) fout("geen link:schemaRef");
  // Cross-checks run only after the whole pass, because facts may reference contexts and units
  // declared after them.
  for (const auto& c : gebruikteContexten)
    if (!contexten.count(c)) fout("contextRef naar onbekende context " + c);
  for (const auto& c : contexten)
    if (!gebruikteContexten.count(c)) fout("context " + c + " wordt niet gebruikt");
  for (const auto& u : gebruikteEenheden)
    if (!eenheden.count(u)) fout("unitRef naar onbekende unit " + u);
  for (const auto& u : eenheden)
    if (!gebruikteEenheden.count(u)) fout("unit " + u + " wordt niet gebruikt");
  return fouten;
}

// Checks well-formedness only: --noout without a schema. Both stdout and stderr of the tool go to
// a file in the temporary directory. An empty string means success. Otherwise the tool output is
// returned, or the raw std::system status when the output is empty.
std::string XmlLint(const std::string& bericht) {
  TempDir map;
  const std::string pad = map.file("bericht.xbrl");
  WriteFileBytes(pad, bericht);
  const std::string uit = map.file("xmllint.txt");
  // The paths are quoted for the shell, so spaces in the temporary directory do not split the
  // command.
  const std::string opdracht = "xmllint --noout '" + pad + "' > '" + uit + "' 2>&1";
  const int rc = std::system(opdracht.c_str());
  if (rc == 0) return {};
  const std::string tekst = ReadFileBytes(uit);
  return tekst.empty() ? "xmllint gaf " + std::to_string(rc) : tekst;
}

}  // namespace vyn::test
