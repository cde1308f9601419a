#pragma once
// Names for the fields of the return's blocks. Amounts are named by their byte
// offset in the block, texts and answers by their slot number (1-based), as the
// accessors of return_data.h take them; a text or answer name has a type of its
// own, so a binding table knows the block from the name. Every name is checked
// at compile time against its block: inside it, on a slot boundary, and no two
// names of a block for one place. The byte layout is the file format; nothing
// here changes it.
#include <algorithm>
#include <array>

#include "app/return/return_data.h"

namespace vyn {

namespace veld_detail {

// A compile-time failure when the field does not lie on a slot of its block.
consteval int Slot32(int offset, int grootte) {
  if (offset < 0 || offset % 4 != 0 || offset + 4 > grootte) throw "geen 32-bit slot van dit blok";
  return offset;
}
consteval int SlotNummer(int k, int aantal) {
  if (k < 1 || k > aantal) throw "geen slot van dit blok";
  return k;
}
template <class T, std::size_t N>
consteval bool AllemaalAnders(std::array<T, N> v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

}  // namespace veld_detail

// A slot number of AangifteTeksten or AangifteAntwoorden; reads as the number.
struct TTekstSlot {
  int Nr;
  constexpr operator int() const { return Nr; }
};
struct TAntwoordSlot {
  int Nr;
  constexpr operator int() const { return Nr; }
};

// AangifteBedragen: 32-bit amounts by byte offset.
namespace Bedragen {
consteval int B(int offset) { return veld_detail::Slot32(offset, TAangifteBedragen::Grootte); }
inline constexpr int WaardeSchenking = B(0);            // value of this gift: sum of its parts
inline constexpr int EerderDitJaar = B(4);              // earlier gifts of the same calendar year
inline constexpr int Totaal = B(8);                     // this gift plus the earlier ones, not below 0
inline constexpr int BelastingEerderDitJaar = B(12);    // tax levied on the earlier gifts of the year
inline constexpr int Vrijstelling = B(20);              // exemption applied
inline constexpr int BelastbaarBedrag = B(24);          // taxable amount
inline constexpr int Belasting = B(28);                 // gift tax
inline constexpr int NaVerrekening = B(32);             // tax after credits
inline constexpr int Geld = B(40);                      // input: gift of money
inline constexpr int OvbTeVerrekenen = B(44);           // transfer tax to be credited
inline constexpr int BelastingZonderBOR = B(52);        // tax without the business-succession exemption
inline constexpr int DagSchenking = B(56);              // day number of the gift date
inline constexpr int BlooteEigendom = B(60);            // value of the bare ownership (gift screen)
inline constexpr int EerderNietAangegeven = B(64);      // earlier gifts of the year without a return
inline constexpr int OnrZaakEigendomTeller = B(68);     // input: share in the real estate
inline constexpr int OnrZaakEigendomNoemer = B(72);     // input: its denominator
inline constexpr int Vervallen76 = B(76);               // cleared by the conversion, else unused
inline constexpr int Vervallen80 = B(80);               // cleared by the conversion, else unused
inline constexpr int OnroerendEerderDitJaar = B(84);    // real-estate part of the earlier gifts
inline constexpr int OvbEerderDitJaar = B(88);          // transfer tax on the earlier gifts
inline constexpr int Tariefgroep = B(100);              // 0 exempt, 1 group I, 2 group II
inline constexpr int Opslag = B(104);                   // gross-up of the last computation
inline constexpr int TariefBelasting = B(108);          // tax of the last tariff application
inline constexpr int AltijdMinEen = B(112);             // -1 after every computation
inline constexpr int LeeftijdOntvanger = B(120);        // at the gift date
inline constexpr int LeeftijdPartnerOntvanger = B(124); // at the gift date
inline constexpr int AltijdNul128 = B(128);             // 0 after every computation
inline constexpr int OnroerendDeelTotaal = B(132);      // real-estate part of the total
inline constexpr int TotaalZonderOnroerend = B(136);    // total less its real-estate part
inline constexpr int Verrekening = B(144);              // transfer tax credited plus tax levied earlier
inline constexpr int OvbVerrekenGrens = B(148);         // cap of the transfer-tax credit
inline constexpr int BelastbaarOnroerend = B(152);      // taxable real-estate part
inline constexpr int AltijdNul160 = B(160);             // 0 after every computation
inline constexpr int AltijdNul164 = B(164);             // 0 after every computation
inline constexpr int BuitenlandBelasteWaarde = B(168);  // input: value taxed abroad
inline constexpr int BuitenlandTotaleWaarde = B(176);   // input: total value it belongs to
inline constexpr int BuitenlandAftrek = B(180);         // credit for tax paid abroad
inline constexpr int BuitenlandGeheven = B(184);        // input: tax paid abroad
inline constexpr int Belastingkantoor = B(192);         // number of the return's tax office
inline constexpr int Toeslagpercentage = B(200);        // surcharge of the tariff: 0 or 80
inline constexpr int GrondslagNaVrijstellingen = B(204);  // before the latent income tax
inline constexpr int BrutoNaBedrijfsvrijstelling = B(208);
inline constexpr int Kwijtgescholden = B(216);          // tax forgiven
inline constexpr int Uitgesteld = B(220);               // tax deferred
inline constexpr int NaUitstel = B(224);                // tax remaining after the deferral
inline constexpr int OvbBetaald = B(228);               // input: transfer tax paid on the real estate
inline constexpr int OnroerendMetEerder = B(232);       // real estate of this and the earlier gifts
inline constexpr int OvbMetEerder = B(236);             // transfer tax of this and the earlier gifts
inline constexpr int EerderSchenkerDraagt = B(240);     // earlier gifts whose tax the donor bears
inline constexpr int EerderSchenkerDraagtNiet = B(244); // earlier gifts whose tax he does not bear
inline constexpr int OpslagUitkomst = B(248);           // result of the gross-up iteration
inline constexpr int OnroerendBinnenland = B(256);    // a real-estate amount, cleared for real estate abroad
inline constexpr int OvbGrondslagGrens = B(264);        // input: base of the transfer-tax cap
inline constexpr int VrijstellingGrens2 = B(268);       // input: second amount of the exemption cap
inline constexpr int WettelijkeVrijstelling = B(272);   // statutory amount of the exemption code
inline constexpr int NogBeschikbaar = B(276);           // own-home or one-time amount still available
inline constexpr int OpslagOpTotaal = B(280);           // gross-up added to the total
inline constexpr int OnroerendWoz = B(284);             // input: WOZ value of the real estate
inline constexpr int OnroerendWev = B(288);             // input: market value of the real estate
inline constexpr int KwijtscheldingSchuld = B(292);     // input: value of a debt forgiven (3g)
inline constexpr int SchenkingOpPapier = B(296);        // input: value of a donation on paper (3j)
inline constexpr int EffectenEnAandelen = B(300);       // securities plus unlisted shares
inline constexpr int OverigeDelen = B(304);             // the gift's other parts
inline constexpr int PeriodiekPerJaar = B(308);         // input: periodic benefit per year
inline constexpr int PeriodiekWaarde = B(312);          // input: value of the periodic benefit
inline constexpr int OnrZaakKoopsom = B(316);           // input: purchase price of the real estate
inline constexpr int OnrZaakKoopsomKwijt = B(320);      // input: part of it forgiven
inline constexpr int LeeftijdSchenker = B(324);         // at the gift date
inline constexpr int TariefBelastingSchijf1 = B(328);   // tax in the first bracket
inline constexpr int TariefBelastingBoven = B(332);     // tax above it
inline constexpr int TariefToeslag = B(336);            // surcharge
inline constexpr int TariefBedragSchijf1 = B(340);      // amount in the first bracket
inline constexpr int TariefBedragBoven = B(344);        // amount above it
inline constexpr int TariefPercentage1 = B(348);        // first rate
inline constexpr int TariefPercentage2 = B(352);        // second rate
inline constexpr int ExtraVrijstelling = B(356);        // granted next to the own-home exemption
inline constexpr int OnrZaakJaarerfpacht = B(360);      // input: yearly ground rent
inline constexpr int OnrZaakJaarhuur = B(364);          // input: yearly rent
inline constexpr int OnrZaakVruchtgebruik = B(368);     // input: usufruct value
inline constexpr int AfdrukKladblok = B(372);           // scratch of the printouts
inline constexpr int Vruchtgebruik1 = B(388);           // input: usufruct, row 1
inline constexpr int RoerendeZaak = B(392);             // input: value of the movable property (3m)
inline constexpr int BerichtKladblok = B(396);          // scratch of the filing
inline constexpr int OnrZaakM2Verhuurd = B(400);        // input: let floor area
inline constexpr int OnrZaakM2Totaal = B(404);          // input: total floor area
inline constexpr int VrijstellingGrens1 = B(408);       // input: first amount of the exemption cap
inline constexpr int VrijstellingGrens = B(412);        // the cap: both amounts together
inline constexpr int NswWevOpstallen = B(420);          // input: estate market value, buildings
inline constexpr int NswWevLanderijen = B(424);         // input: estate market value, land
inline constexpr int NswBwOpstallen = B(428);           // input: destination value, buildings
inline constexpr int NswBwLanderijen = B(432);          // input: destination value, land
inline constexpr int NswWevSom = B(436);                // both market values
inline constexpr int NswBwSom = B(440);                 // both destination values
inline constexpr int NswWaardeSchenking = B(444);       // input: value of the estate given
inline constexpr int NswWevNaVrijstelling = B(448);     // market value after the estate relief
inline constexpr int NswWaardeNaVrijstelling = B(452);  // value that remains taxed after the relief
inline constexpr int Vruchtgebruik2 = B(456);           // input: usufruct, row 2
inline constexpr int AndereVrijstelling = B(460);       // input: amount of an "andere vrijstelling"
inline constexpr int VerrekeningTotaal = B(464);        // all credits, the foreign-tax credit included
inline constexpr int NaAlleVerrekeningen = B(468);      // tax after all credits
// 1: the message of the filing's counter was handed over for the file this
// return was saved from under another name, not for this one (0 in returns
// of earlier versions: their last message is their own).
inline constexpr int BerichtVanOrigineel = B(472);

static_assert(veld_detail::AllemaalAnders(std::array{
    WaardeSchenking, EerderDitJaar, Totaal, BelastingEerderDitJaar, Vrijstelling, BelastbaarBedrag,
    Belasting, NaVerrekening, Geld, OvbTeVerrekenen, BelastingZonderBOR, DagSchenking, BlooteEigendom,
    EerderNietAangegeven, OnrZaakEigendomTeller, OnrZaakEigendomNoemer, Vervallen76, Vervallen80,
    OnroerendEerderDitJaar, OvbEerderDitJaar, Tariefgroep, Opslag, TariefBelasting, AltijdMinEen,
    LeeftijdOntvanger, LeeftijdPartnerOntvanger, AltijdNul128, OnroerendDeelTotaal,
    TotaalZonderOnroerend, Verrekening, OvbVerrekenGrens, BelastbaarOnroerend, AltijdNul160,
    AltijdNul164, BuitenlandBelasteWaarde, BuitenlandTotaleWaarde, BuitenlandAftrek,
    BuitenlandGeheven, Belastingkantoor, Toeslagpercentage, GrondslagNaVrijstellingen,
    BrutoNaBedrijfsvrijstelling, Kwijtgescholden, Uitgesteld, NaUitstel, OvbBetaald,
    OnroerendMetEerder, OvbMetEerder, EerderSchenkerDraagt, EerderSchenkerDraagtNiet, OpslagUitkomst,
    OnroerendBinnenland, OvbGrondslagGrens, VrijstellingGrens2, WettelijkeVrijstelling, NogBeschikbaar, OpslagOpTotaal,
    OnroerendWoz, OnroerendWev, KwijtscheldingSchuld, SchenkingOpPapier, EffectenEnAandelen, OverigeDelen,
    PeriodiekPerJaar, PeriodiekWaarde, OnrZaakKoopsom, OnrZaakKoopsomKwijt, LeeftijdSchenker,
    TariefBelastingSchijf1, TariefBelastingBoven, TariefToeslag, TariefBedragSchijf1,
    TariefBedragBoven, TariefPercentage1, TariefPercentage2, ExtraVrijstelling, OnrZaakJaarerfpacht,
    OnrZaakJaarhuur, OnrZaakVruchtgebruik, AfdrukKladblok, Vruchtgebruik1, RoerendeZaak,
    BerichtKladblok, OnrZaakM2Verhuurd, OnrZaakM2Totaal, VrijstellingGrens1, VrijstellingGrens,
    NswWevOpstallen, NswWevLanderijen, NswBwOpstallen, NswBwLanderijen, NswWevSom, NswBwSom,
    NswWaardeSchenking, NswWevNaVrijstelling, NswWaardeNaVrijstelling, Vruchtgebruik2,
    AndereVrijstelling, VerrekeningTotaal, NaAlleVerrekeningen, BerichtVanOrigineel}));
}  // namespace Bedragen

// AangifteTeksten: text[40] slots by number.
namespace Teksten {
consteval TTekstSlot T(int k) { return {veld_detail::SlotNummer(k, TAangifteTeksten::AantalSlots)}; }
inline constexpr TTekstSlot CorrEmail = T(1);
inline constexpr TTekstSlot SofiSchenker = T(2);
inline constexpr TTekstSlot GebDatSchenker = T(3);
inline constexpr TTekstSlot DatumSchenking = T(4);       // clamped into the tax year by the computation
inline constexpr TTekstSlot CorrLandcode = T(5);
inline constexpr TTekstSlot NaamPartnerSchenker = T(7);
inline constexpr TTekstSlot SofiPartnerSchenker = T(8);
inline constexpr TTekstSlot GebDatPartnerSchenker = T(9);
inline constexpr TTekstSlot ZipcodeSchenker = T(10);     // foreign postcode
inline constexpr TTekstSlot LandcodeSchenker = T(11);
inline constexpr TTekstSlot LandSchenker = T(12);
inline constexpr TTekstSlot ZipcodeOntvanger = T(13);    // foreign postcode
inline constexpr TTekstSlot OudeOndertekendatum = T(18); // earlier years' layout, read by the checks only
inline constexpr TTekstSlot BeginBelastingjaar = T(19);  // "0101" + the year
inline constexpr TTekstSlot LandcodeOntvanger = T(21);
inline constexpr TTekstSlot SofiOntvanger = T(22);
inline constexpr TTekstSlot GebDatOntvanger = T(23);
inline constexpr TTekstSlot LandOntvanger = T(24);
inline constexpr TTekstSlot CorrLand = T(26);
inline constexpr TTekstSlot NaamPartnerOntvanger = T(27);
inline constexpr TTekstSlot SofiPartnerOntvanger = T(28);
inline constexpr TTekstSlot GebDatPartnerOntvanger = T(29);
inline constexpr TTekstSlot Verwantschap = T(30);         // of the recipient to the donor
inline constexpr TTekstSlot VerwantschapPartner = T(31);  // of the recipient's partner
inline constexpr TTekstSlot DatumAkte = T(45);
inline constexpr TTekstSlot CdrNummer = T(46);
inline constexpr TTekstSlot SchenkingNummer = T(49);      // shown in page headings
inline constexpr TTekstSlot CorrVoorletters = T(50);
inline constexpr TTekstSlot CorrVoorvoegsel = T(51);
inline constexpr TTekstSlot CorrAchternaam = T(52);
inline constexpr TTekstSlot CorrBecon = T(53);
inline constexpr TTekstSlot CorrStraat = T(54);
inline constexpr TTekstSlot CorrHuisnr = T(55);
inline constexpr TTekstSlot CorrToevoeging = T(56);
inline constexpr TTekstSlot CorrPostcode = T(57);
inline constexpr TTekstSlot CorrPlaats = T(58);
inline constexpr TTekstSlot CorrTelefoon = T(59);
inline constexpr TTekstSlot OndNaam = T(60);              // company whose shares are given
inline constexpr TTekstSlot OndBsnRsin = T(61);
inline constexpr TTekstSlot OndRechtsvorm = T(62);
inline constexpr TTekstSlot OntvVoorletters = T(63);
inline constexpr TTekstSlot OntvVoorvoegsel = T(64);
inline constexpr TTekstSlot OntvAchternaam = T(65);
inline constexpr TTekstSlot OntvStraat = T(66);
inline constexpr TTekstSlot OntvHuisnr = T(67);
inline constexpr TTekstSlot OntvToevoeging = T(68);
inline constexpr TTekstSlot OntvPostcode = T(69);
inline constexpr TTekstSlot OntvPlaats = T(70);
inline constexpr TTekstSlot SchVoorletters = T(71);
inline constexpr TTekstSlot SchVoorvoegsel = T(72);
inline constexpr TTekstSlot SchAchternaam = T(73);
inline constexpr TTekstSlot SchStraat = T(74);
inline constexpr TTekstSlot SchHuisnr = T(75);
inline constexpr TTekstSlot SchToevoeging = T(76);
inline constexpr TTekstSlot SchPostcode = T(77);
inline constexpr TTekstSlot SchPlaats = T(78);
inline constexpr TTekstSlot PeriodiekBegin = T(79);
inline constexpr TTekstSlot PeriodiekEinde = T(80);
inline constexpr TTekstSlot NotVoorletters = T(82);
inline constexpr TTekstSlot NotVoorvoegsel = T(83);
inline constexpr TTekstSlot NotAchternaam = T(84);
inline constexpr TTekstSlot NotStraat = T(85);
inline constexpr TTekstSlot NotHuisnr = T(86);
inline constexpr TTekstSlot NotToevoeging = T(87);
inline constexpr TTekstSlot NotPostcode = T(88);
inline constexpr TTekstSlot NotPlaats = T(89);
inline constexpr TTekstSlot Notarisnummer = T(90);
inline constexpr TTekstSlot AangIdentificatie = T(99);    // BSN/RSIN, BECON or protocol number
inline constexpr TTekstSlot PeriodiekBsn1 = T(100);
inline constexpr TTekstSlot PeriodiekGebDat1 = T(101);
inline constexpr TTekstSlot PeriodiekBsn2 = T(102);
inline constexpr TTekstSlot PeriodiekGebDat2 = T(103);
inline constexpr TTekstSlot AangVoorletters = T(110);
inline constexpr TTekstSlot AangVoorvoegsel = T(111);
inline constexpr TTekstSlot AangAchternaam = T(112);
inline constexpr TTekstSlot AangDatum = T(114);           // the filer signs on this date
inline constexpr TTekstSlot AangInstelling = T(115);
inline constexpr TTekstSlot CorrInstelling = T(116);
inline constexpr TTekstSlot NswLandgoed = T(117);
inline constexpr TTekstSlot NswBeschikking = T(118);
inline constexpr TTekstSlot NswDatumAanvraag = T(119);
inline constexpr TTekstSlot StamkapitaalOms = T(120);
inline constexpr TTekstSlot SopDatumAkte = T(121);        // debt acknowledgement: deed date
inline constexpr TTekstSlot SopDatumOpeisbaar = T(122);   // date on which it becomes payable
inline constexpr TTekstSlot NswStraat = T(123);           // address of the estate (natuurschoonwet)
inline constexpr TTekstSlot NswHuisnr = T(124);
inline constexpr TTekstSlot NswToevoeging = T(125);
inline constexpr TTekstSlot NswPostcode = T(126);         // postcode, or zip abroad
inline constexpr TTekstSlot NswPlaats = T(127);
inline constexpr TTekstSlot NswLandcode = T(128);         // empty or "NLD": in the Netherlands
inline constexpr TTekstSlot NswLand = T(129);
inline constexpr TTekstSlot NswKadastraal = T(130);       // cadastral data when there is no address
inline constexpr TTekstSlot TbsStraat = T(131);           // business asset made available
inline constexpr TTekstSlot TbsHuisnr = T(132);
inline constexpr TTekstSlot TbsToevoeging = T(133);
inline constexpr TTekstSlot TbsPostcode = T(134);
inline constexpr TTekstSlot TbsPlaats = T(135);
inline constexpr TTekstSlot TbsLandcode = T(136);
inline constexpr TTekstSlot TbsLand = T(137);
inline constexpr TTekstSlot TbsKadastraal = T(138);
inline constexpr TTekstSlot TbsDatumOverdracht = T(139);
inline constexpr TTekstSlot EldersLandcode = T(140);      // country where foreign tax was paid
inline constexpr TTekstSlot OnrZaakErfpachtEinde = T(141);

static_assert(veld_detail::AllemaalAnders(std::array{
    NswStraat, NswHuisnr, NswToevoeging, NswPostcode, NswPlaats, NswLandcode, NswLand, NswKadastraal,
    CorrEmail, SofiSchenker, GebDatSchenker, DatumSchenking, CorrLandcode, NaamPartnerSchenker,
    SofiPartnerSchenker, GebDatPartnerSchenker, ZipcodeSchenker, LandcodeSchenker, LandSchenker,
    ZipcodeOntvanger, OudeOndertekendatum, BeginBelastingjaar, LandcodeOntvanger, SofiOntvanger,
    GebDatOntvanger, LandOntvanger, CorrLand, NaamPartnerOntvanger, SofiPartnerOntvanger,
    GebDatPartnerOntvanger, Verwantschap, VerwantschapPartner, DatumAkte, CdrNummer, SchenkingNummer,
    CorrVoorletters, CorrVoorvoegsel, CorrAchternaam, CorrBecon, CorrStraat, CorrHuisnr,
    CorrToevoeging, CorrPostcode, CorrPlaats, CorrTelefoon, OndNaam, OndBsnRsin, OndRechtsvorm,
    OntvVoorletters, OntvVoorvoegsel, OntvAchternaam, OntvStraat, OntvHuisnr, OntvToevoeging,
    OntvPostcode, OntvPlaats, SchVoorletters, SchVoorvoegsel, SchAchternaam, SchStraat, SchHuisnr,
    SchToevoeging, SchPostcode, SchPlaats, PeriodiekBegin, PeriodiekEinde, NotVoorletters,
    NotVoorvoegsel, NotAchternaam, NotStraat, NotHuisnr, NotToevoeging, NotPostcode, NotPlaats,
    Notarisnummer, AangIdentificatie, PeriodiekBsn1, PeriodiekGebDat1, PeriodiekBsn2,
    PeriodiekGebDat2, AangVoorletters, AangVoorvoegsel, AangAchternaam, AangDatum, AangInstelling,
    CorrInstelling, NswLandgoed, NswBeschikking, NswDatumAanvraag, StamkapitaalOms, SopDatumAkte,
    SopDatumOpeisbaar, TbsStraat, TbsHuisnr, TbsToevoeging, TbsPostcode, TbsPlaats, TbsLandcode,
    TbsLand, TbsKadastraal, TbsDatumOverdracht, EldersLandcode, OnrZaakErfpachtEinde}));
}  // namespace Teksten

// AangifteAntwoorden: one-letter answers by slot number.
namespace Antwoorden {
consteval TAntwoordSlot A(int k) { return {veld_detail::SlotNummer(k, TAangifteAntwoorden::AantalSlots)}; }
inline constexpr TAntwoordSlot AanslagNaarOntvanger = A(1);  // j, n
inline constexpr TAntwoordSlot Gewist2 = A(2);               // "n" after clearing, else unused
inline constexpr TAntwoordSlot RegelingExPartner = A(3);     // j: group I where group II would apply
inline constexpr TAntwoordSlot Herroepbaar = A(4);
inline constexpr TAntwoordSlot OnrZaakVerhuurd = A(5);
inline constexpr TAntwoordSlot OnrZaakErfpacht = A(6);
inline constexpr TAntwoordSlot VorigJaarFrequentie = A(7);   // j, k, w, else monthly; conversion only
inline constexpr TAntwoordSlot OnrZaakVruchtgebruik = A(8);
inline constexpr TAntwoordSlot PeriodiekLangstLevende = A(9);
inline constexpr TAntwoordSlot PeriodiekKortstLevende = A(10);
inline constexpr TAntwoordSlot Vrijstellingscode = A(12);    // a to r
inline constexpr TAntwoordSlot VoorRekeningVan = A(13);      // o or v the recipient, s the donor
inline constexpr TAntwoordSlot AkteOpgemaakt = A(15);
inline constexpr TAntwoordSlot WoningStudie = A(16);         // w own home, s study, n neither
inline constexpr TAntwoordSlot OndernemingsVermogen = A(17);
inline constexpr TAntwoordSlot Kwijtschelding = A(18);
inline constexpr TAntwoordSlot UitstelBetaling = A(19);
inline constexpr TAntwoordSlot AanmerkelijkBelang = A(20);
inline constexpr TAntwoordSlot OnrZaakSoort = A(21);         // w, l, o
inline constexpr TAntwoordSlot BijzondereSituatie1 = A(23);  // rows 1 to 4: slots 23 to 26
inline constexpr TAntwoordSlot BijzondereSituatie2 = A(24);  // residence clause in a partnership contract
inline constexpr TAntwoordSlot BijzondereSituatie3 = A(25);  // usufruct of an interest-free loan
inline constexpr TAntwoordSlot BijzondereSituatie4 = A(26);  // another special situation
inline constexpr TAntwoordSlot NswArtikel7 = A(28);
inline constexpr TAntwoordSlot NswOpengesteld = A(29);
inline constexpr TAntwoordSlot SopRente = A(30);
inline constexpr TAntwoordSlot DoorschuivenIb = A(31);
inline constexpr TAntwoordSlot Bezitseis = A(32);
inline constexpr TAntwoordSlot Vooroverleg = A(33);
inline constexpr TAntwoordSlot AfzonderlijkTeVerkopen = A(34);
inline constexpr TAntwoordSlot OntvangerIsHuurder = A(35);
inline constexpr TAntwoordSlot IbOverPeriodiek = A(36);

static_assert(veld_detail::AllemaalAnders(std::array{
    AanslagNaarOntvanger, Gewist2, RegelingExPartner, Herroepbaar, OnrZaakVerhuurd, OnrZaakErfpacht,
    VorigJaarFrequentie, OnrZaakVruchtgebruik, PeriodiekLangstLevende, PeriodiekKortstLevende,
    Vrijstellingscode, VoorRekeningVan, AkteOpgemaakt, WoningStudie, OndernemingsVermogen,
    Kwijtschelding, UitstelBetaling, AanmerkelijkBelang, OnrZaakSoort, BijzondereSituatie1,
    BijzondereSituatie2, BijzondereSituatie3, BijzondereSituatie4,
    NswArtikel7, NswOpengesteld, SopRente, DoorschuivenIb, Bezitseis, Vooroverleg,
    AfzonderlijkTeVerkopen, OntvangerIsHuurder, IbOverPeriodiek}));
}  // namespace Antwoorden

// AangifteRegels: text[79] lines by number.
namespace Regels {
consteval int R(int k) { return veld_detail::SlotNummer(k, TAangifteRegels::AantalSlots); }
inline constexpr int Toelichting1 = R(1);        // explanation of an "andere vrijstelling", rows 1 to 3
inline constexpr int Toelichting2 = R(2);
inline constexpr int Toelichting3 = R(3);
inline constexpr int BuitenlandLandcode = R(8);  // country of the tax paid abroad, as the return form prints it

static_assert(veld_detail::AllemaalAnders(std::array{Toelichting1, Toelichting2, Toelichting3, BuitenlandLandcode}));
}  // namespace Regels

// BedrijfsopvolgingData: 32-bit business-succession amounts by byte offset, stored with the return.
namespace BorData {
consteval int B(int offset) { return veld_detail::Slot32(offset, TBedrijfsopvolgingData::Grootte); }
inline constexpr int WaardeVerkregenDeel = B(0);       // input: value of the business part acquired
inline constexpr int KoopsomVerkregenDeel = B(4);      // input: price paid for it
inline constexpr int SchenkingDeel = B(8);             // gift of business capital: value less price
inline constexpr int TbsWaardeDeel = B(12);            // liquidation value of the building's part acquired
inline constexpr int TbsKoopsomDeel = B(16);           // input: price paid for that part
inline constexpr int TbsSchenkingDeel = B(20);         // gift of that part
inline constexpr int LatentieVerkregenDeel = B(24);    // input: latent income tax on the part acquired
inline constexpr int OndernemingsvermogenInSchenking = B(28);  // business part counted in the gift
inline constexpr int TbsWaarde = B(32);                // input: liquidation value of the building made available
inline constexpr int TbsTeller = B(36);                // input: part transferred, numerator
inline constexpr int TbsNoemer = B(40);                // input: its denominator
inline constexpr int Verkrijgingsprijs = B(44);        // input: initial acquisition price
inline constexpr int Liquidatiewaarde = B(48);         // of the whole business, 0 unless above going concern
inline constexpr int GoingConcernWaarde = B(52);       // of the whole business, building included
inline constexpr int VrijstellingGeheel = B(56);       // exemption of the whole business
inline constexpr int LiquidatiewaardeDeel = B(60);     // liquidation value, part transferred
inline constexpr int GoingConcernDeel = B(64);         // going-concern value, part transferred
inline constexpr int DeelTeller = B(68);               // part of the business transferred, in 1/10000
inline constexpr int DeelNoemer = B(72);               // always 10000
inline constexpr int VrijstellingBOR = B(76);          // exemption applied
inline constexpr int HeleLiquidatiewaarde = B(88);     // input: liquidation value of the whole business
inline constexpr int HeleGoingConcern = B(92);         // input: going-concern value of the whole business
inline constexpr int Beleggingsvermogen = B(96);       // input: investment assets included in it
inline constexpr int BeleggingenBOR = B(100);          // investment assets under the relief (the 5 %)
inline constexpr int BeleggingenNietBOR = B(104);      // investment assets not under the relief
inline constexpr int VrijstellingLiquidatie = B(116);  // liquidation value above going concern, exempt in full
inline constexpr int VrijstellingTotDrempel = B(120);  // exempt in full up to the threshold
inline constexpr int VrijstellingBovenDrempel = B(124);  // exempt share of the excess
inline constexpr int WaardeOvergedragenDeel = B(132);  // value of the part transferred, building included
inline constexpr int WaardeOnderneming = B(140);       // value of the whole objective business
inline constexpr int HeleOnderneming = B(144);         // the whole-business value that rules
inline constexpr int InschenkingNaVrijstelling = B(148);  // business part in the gift less the exemption
inline constexpr int ConsInSchenking = B(152);         // preserved value in the gift (interest-bearing deferral)
inline constexpr int ToegestaanGoingConcern = B(156);  // 5 % allocation on the going-concern value
inline constexpr int ToegestaanLiquidatie = B(160);    // 5 % allocation on the liquidation value
inline constexpr int VoorwaardelijkeVrijstelling = B(164);  // conditional exemption, part transferred
inline constexpr int LatentieOverrule = B(168);        // input: proportional latent tax typed by the user
inline constexpr int RentedragendUitstelOver = B(172); // difference before capping

static_assert(veld_detail::AllemaalAnders(std::array{
    WaardeVerkregenDeel, KoopsomVerkregenDeel, SchenkingDeel, TbsWaardeDeel, TbsKoopsomDeel,
    TbsSchenkingDeel, LatentieVerkregenDeel, OndernemingsvermogenInSchenking, TbsWaarde, TbsTeller,
    TbsNoemer, Verkrijgingsprijs, Liquidatiewaarde, GoingConcernWaarde, VrijstellingGeheel,
    LiquidatiewaardeDeel, GoingConcernDeel, DeelTeller, DeelNoemer, VrijstellingBOR,
    HeleLiquidatiewaarde, HeleGoingConcern, Beleggingsvermogen, BeleggingenBOR, BeleggingenNietBOR,
    VrijstellingLiquidatie, VrijstellingTotDrempel, VrijstellingBovenDrempel, WaardeOvergedragenDeel,
    WaardeOnderneming, HeleOnderneming, InschenkingNaVrijstelling, ConsInSchenking,
    ToegestaanGoingConcern, ToegestaanLiquidatie, VoorwaardelijkeVrijstelling, LatentieOverrule,
    RentedragendUitstelOver}));
}  // namespace BorData

// BedrijfsopvolgingWerk: the business-succession computation's 32-bit work values, never stored.
namespace BorWerk {
consteval int B(int offset) { return veld_detail::Slot32(offset, TBedrijfsopvolgingWerk::Grootte); }
inline constexpr int BeleggingenNietBORDeel = B(4);    // investment assets outside the relief, part acquired
inline constexpr int BeleggingenBuitenBOR = B(12);     // shown by the printouts; nothing writes it
inline constexpr int LatenteBelastingschuld = B(28);   // deducted from the taxable amount
inline constexpr int Verkrijgingsprijs = B(32);        // shown by the printouts; nothing writes it
inline constexpr int Latentie = B(40);                 // latent tax computed on the transferred capital
inline constexpr int BeleggingsvermogenDeel = B(60);   // investment assets in the part acquired
inline constexpr int BeleggingenBORDeel = B(64);       // of these, allocated to the business assets
inline constexpr int OndernemingDeel = B(72);          // part acquired counted for the relief
inline constexpr int GoingConcernMetBeleggingen = B(76);  // going-concern value with the allowed investments
inline constexpr int LiquidatieMetBeleggingen = B(80); // liquidation value with the allowed investments
inline constexpr int VrijstellingDeel = B(84);         // exemption on the part transferred, building excluded
inline constexpr int OndernemingDeelZonderBeleggingen = B(96);  // part acquired less its investments
inline constexpr int OndernemingZonderBeleggingen = B(100);     // whole business less its investments
inline constexpr int BelastDeel = B(120);              // taxed value of the part transferred
inline constexpr int LatentieEvenredig = B(124);       // proportional part of the latent tax
inline constexpr int Inschenking = B(128);             // business part in the gift, at most the part's value

static_assert(veld_detail::AllemaalAnders(std::array{
    BeleggingenNietBORDeel, BeleggingenBuitenBOR, LatenteBelastingschuld, Verkrijgingsprijs, Latentie,
    BeleggingsvermogenDeel, BeleggingenBORDeel, OndernemingDeel, GoingConcernMetBeleggingen,
    LiquidatieMetBeleggingen, VrijstellingDeel, OndernemingDeelZonderBeleggingen,
    OndernemingZonderBeleggingen, BelastDeel, LatentieEvenredig, Inschenking}));
}  // namespace BorWerk

// AangifteFactoren: extended floats by byte offset.
namespace Factoren {
consteval int F(int offset) {
  if (offset < 0 || offset % ExtendedGrootte != 0 ||
      offset + ExtendedGrootte > TAangifteFactoren::Grootte)
    throw "geen slot van de factoren";
  return offset;
}
inline constexpr int OnrZPercEigendom = F(0);  // ownership percentage of the real estate (gift screen)
inline constexpr int SOPrenteprc = F(10);      // interest percentage of the debt acknowledgement
}  // namespace Factoren

// VermogensGroepen: the groups by number (6 and 7 are not used), and a line of a group as group and line number.
namespace Groepen {
struct TRegel {
  int Groep;
  int Regel;
};
consteval int G(int g) {
  if (g < 1 || g > TVermogensGroepen::AantalGroepen) throw "geen vermogensgroep";
  return g;
}
consteval TRegel R(int g, int j) {
  if (j < 1 || j > TVermogensGroepen::AantalRegels) throw "geen regel van een vermogensgroep";
  return {G(g), j};
}
inline constexpr int Onroerend = G(1);    // real estate; value = value of the real estate
inline constexpr int Effecten = G(2);     // listed securities
inline constexpr int AndereZaken = G(3);  // other assets
inline constexpr int Apv = G(4);          // separated private assets
inline constexpr int Aandelen = G(5);     // unlisted shares

inline constexpr TRegel OnrStraat = R(Onroerend, 1);
inline constexpr TRegel OnrHuisnr = R(Onroerend, 2);
inline constexpr TRegel OnrToevoeging = R(Onroerend, 3);
inline constexpr TRegel OnrPostcode = R(Onroerend, 4);
inline constexpr TRegel OnrPlaats = R(Onroerend, 5);
inline constexpr TRegel OnrLand = R(Onroerend, 6);        // country name
inline constexpr TRegel OnrKadastraal = R(Onroerend, 7);  // cadastral designation
inline constexpr TRegel OnrLandcode = R(Onroerend, 8);
inline constexpr TRegel EffSoort = R(Effecten, 6);         // kind code: OBL, ABG, ANB, OVG
inline constexpr TRegel ZaakOmschrijving1 = R(AndereZaken, 1);  // first line of the description
inline constexpr TRegel ZaakSoort = R(AndereZaken, 10);    // kind of movable property
inline constexpr TRegel ApvRechtsvorm = R(Apv, 7);
inline constexpr TRegel ApvLandcode = R(Apv, 8);
inline constexpr TRegel ApvNaam = R(Apv, 9);
inline constexpr TRegel ApvRsin = R(Apv, 10);
inline constexpr TRegel AandelenSoort = R(Aandelen, 6);    // kind code, as for securities
// Lines 1 to 5 of a group describe it (the screens show those five); the
// securities and shares groups hold their kind code on line 6.
inline constexpr int OmschrijvingRegels = 5;
constexpr TRegel Omschrijving(int groep, int regel) { return {groep, regel}; }
constexpr TRegel SoortCode(int groep) { return groep == Aandelen ? AandelenSoort : EffSoort; }
}  // namespace Groepen

}  // namespace vyn
