/*
 * Fills a TAangifte with fixed test data through its accessors: texts, answers and amounts by
 * named constant, and further amounts, factors and group lines by plain index. VulR1 starts from
 * Wis and lays down one money gift. VulOnroerend only adds a property to whatever the return
 * already holds, so it expects VulR1 first. VulVolledig runs both in that order, then adds every
 * other field and overwrites a few of R1's choices.
 */
#pragma once
// Returns for the gift-tax message: the plain money gift of one recipient, and a
// full return with every kind of gift, for tests and the benchmark. Each fills the
// return it is given.
#include "app/return/return_fields.h"
#include "app/return/aangifte.h"
#include "app/return/valuation.h"

namespace vyn::test {

// Recipient 123456782 (born 01-01-1990), donor 111222333, a gift of 25000 in money on 01-06-2021.
inline void VulR1(TAangifte& aangifte) {
  // Wis comes before every field so nothing from an earlier fill stays; the other two functions do
  // not call it and rely on this one.
  aangifte.Wis();
  // Set explicitly to false here; VulVolledig later sets it to true.
  aangifte.Berekening.BorRentedragend = false;
  auto& t = aangifte.AangifteTeksten;
  auto& a = aangifte.AangifteAntwoorden;
  t.Tekst(Teksten::SofiOntvanger) = "123456782";
  // Dates are eight digits, day, month, year, without separators, as the birth date in the
  // function's comment shows.
  t.Tekst(Teksten::GebDatOntvanger) = "01011990";
  t.Tekst(Teksten::OntvVoorletters) = "J.";
  t.Tekst(Teksten::OntvAchternaam) = "Jansen";
  t.Tekst(Teksten::SofiSchenker) = "111222333";
  t.Tekst(Teksten::GebDatSchenker) = "15031960";
  t.Tekst(Teksten::SchVoorletters) = "P.";
  t.Tekst(Teksten::SchAchternaam) = "de Vries";
  t.Tekst(Teksten::DatumSchenking) = "01062021";
  t.Tekst(Teksten::Verwantschap) = "kind";
  // Answers are one-letter codes; VulVolledig replaces this one with "n", and the exemption code
  // "a" below with "r".
  a.Antwoord(Antwoorden::AanslagNaarOntvanger) = "j";
  a.Antwoord(Antwoorden::Herroepbaar) = "n";
  a.Antwoord(Antwoorden::Vrijstellingscode) = "a";
  a.Antwoord(Antwoorden::VoorRekeningVan) = "o";
  aangifte.AangifteBedragen.Bedrag(Bedragen::Geld) = 25000;
}

// Real estate in Utrecht on top of R1.
inline void VulOnroerend(TAangifte& aangifte) {
  // Adds fields only: without a VulR1 or Wis before it, the return keeps whatever it held.
  aangifte.AangifteBedragen.Bedrag(Bedragen::OnroerendWev) = 300000;
  aangifte.AangifteBedragen.Bedrag(Bedragen::OnroerendWoz) = 280000;
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OnrZaakSoort) = "w";
  aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakEigendomTeller) = 1;
  aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakEigendomNoemer) = 0;
  aangifte.VermogensGroepen.Regel(1, 1) = "Kerkstraat";
  aangifte.VermogensGroepen.Regel(1, 2) = "5";
  aangifte.VermogensGroepen.Regel(1, 3) = "";
  aangifte.VermogensGroepen.Regel(1, 4) = "3511ab";
  aangifte.VermogensGroepen.Regel(1, 5) = "Utrecht";
  aangifte.VermogensGroepen.Regel(1, 7) = "Utrecht K 1234";
  aangifte.AangifteBedragen.Bedrag(Bedragen::OvbBetaald) = 6000;
}

// Every kind of gift, business relief with a provided building, exemption code "r",
// a correspondence address, a contact person and a trust.
inline void VulVolledig(TAangifte& aangifte) {
  // The order matters: VulR1 clears and fills, VulOnroerend adds the property, and every
  // assignment below writes over or beside both.
  VulR1(aangifte);
  VulOnroerend(aangifte);
  auto& t = aangifte.AangifteTeksten;
  auto& a = aangifte.AangifteAntwoorden;
  auto& b = aangifte.AangifteBedragen;
  auto& g = aangifte.VermogensGroepen;
  a.Antwoord(Antwoorden::AanslagNaarOntvanger) = "n";
  t.Tekst(Teksten::CorrEmail) = "info@voorbeeld.nl";
  t.Tekst(Teksten::CorrTelefoon) = "030-1234567";
  t.Tekst(Teksten::CorrStraat) = "p/a Dorpsstraat";
  t.Tekst(Teksten::CorrHuisnr) = "12";
  t.Tekst(Teksten::CorrToevoeging) = "a";
  t.Tekst(Teksten::CorrPostcode) = "1234 ab";
  t.Tekst(Teksten::CorrPlaats) = "Utrecht";
  t.Tekst(Teksten::CorrVoorletters) = "A.";
  t.Tekst(Teksten::CorrVoorvoegsel) = "van";
  t.Tekst(Teksten::CorrAchternaam) = "Dam";
  t.Tekst(Teksten::CorrBecon) = "12345";
  a.Antwoord(Antwoorden::OnrZaakVerhuurd) = "j";
  a.Antwoord(Antwoorden::OnrZaakErfpacht) = "j";
  a.Antwoord(Antwoorden::OnrZaakVruchtgebruik) = "j";
  a.Antwoord(Antwoorden::AfzonderlijkTeVerkopen) = "n";
  a.Antwoord(Antwoorden::OntvangerIsHuurder) = "j";
  // Amounts without a named constant are set by their plain index into the same table.
  b.Bedrag(360) = 500;
  t.Tekst(Teksten::OnrZaakErfpachtEinde) = "31122050";
  b.Bedrag(364) = 12000;
  b.Bedrag(400) = 80;
  b.Bedrag(404) = 120;
  b.Bedrag(60) = 150000;
  b.Bedrag(444) = 10000;
  t.Tekst(Teksten::NswLandgoed) = "Landgoed de Hoeve";
  b.Bedrag(420) = 1000;
  b.Bedrag(424) = 2000;
  b.Bedrag(428) = 3000;
  b.Bedrag(432) = 4000;
  t.Tekst(Teksten::NswBeschikking) = "NSW-123";
  g.Waarde(2) = 40000;
  g.Regel(2, 6) = "obligaties";
  g.Waarde(5) = 30000;
  g.Regel(5, 6) = "aandelen";
  a.Antwoord(Antwoorden::OndernemingsVermogen) = "j";
  t.Tekst(Teksten::OndNaam) = "Jansen Holding";
  t.Tekst(Teksten::OndBsnRsin) = "123456782";
  t.Tekst(Teksten::OndRechtsvorm) = "bv";
  // Two more tables of the return, filled by plain index like b.
  auto& d = aangifte.BedrijfsopvolgingData;
  auto& w = aangifte.BedrijfsopvolgingWerk;
  d.Bedrag(0) = 500000;
  d.Bedrag(4) = 100000;
  a.Antwoord(Antwoorden::DoorschuivenIb) = "j";
  d.Bedrag(24) = 20000;
  // Overrides the false that VulR1 sets.
  aangifte.Berekening.BorRentedragend = true;
  a.Antwoord(Antwoorden::Bezitseis) = "j";
  a.Antwoord(Antwoorden::Vooroverleg) = "n";
  w.Bedrag(76) = 600000;
  w.Bedrag(80) = 400000;
  d.Bedrag(8) = 450000;
  d.Bedrag(132) = 300000;
  w.Bedrag(60) = 10000;
  w.Bedrag(64) = 5000;
  w.Bedrag(4) = 20000;
  d.Bedrag(68) = 1;
  d.Bedrag(72) = 2;
  d.Bedrag(164) = 250000;
  d.Bedrag(44) = 100000;
  w.Bedrag(28) = 15000;
  a.Antwoord(Antwoorden::UitstelBetaling) = "n";
  d.Bedrag(152) = 200000;
  d.Bedrag(32) = 80000;
  d.Bedrag(36) = 1;
  d.Bedrag(40) = 2;
  t.Tekst(Teksten::TbsDatumOverdracht) = "01062021";
  t.Tekst(Teksten::TbsStraat) = "Fabrieksweg";
  t.Tekst(Teksten::TbsHuisnr) = "3";
  t.Tekst(Teksten::TbsPostcode) = "3512AB";
  t.Tekst(Teksten::TbsPlaats) = "Utrecht";
  t.Tekst(Teksten::TbsKadastraal) = "Utrecht L 55";
  b.Bedrag(312) = 1;
  b.Bedrag(308) = 12000;
  t.Tekst(Teksten::PeriodiekBegin) = "01072021";
  t.Tekst(Teksten::PeriodiekEinde) = "01072031";
  t.Tekst(Teksten::PeriodiekBsn1) = "111111110";
  t.Tekst(Teksten::PeriodiekGebDat1) = "01011950";
  t.Tekst(Teksten::PeriodiekBsn2) = "222222220";
  t.Tekst(Teksten::PeriodiekGebDat2) = "01011952";
  a.Antwoord(Antwoorden::PeriodiekLangstLevende) = "j";
  a.Antwoord(Antwoorden::IbOverPeriodiek) = "n";
  b.Bedrag(296) = 50000;
  // Factor holds a long double, hence 6.0L.
  aangifte.AangifteFactoren.Factor(10) = 6.0L;
  a.Antwoord(Antwoorden::SopRente) = "s";
  t.Tekst(Teksten::SopDatumAkte) = "01062021";
  t.Tekst(Teksten::SopDatumOpeisbaar) = "01062026";
  b.Bedrag(292) = 7000;
  b.Bedrag(388) = 8000;
  b.Bedrag(456) = 90000;
  t.Tekst(Teksten::StamkapitaalOms) = "Kapitaal";
  b.Bedrag(392) = 3000;
  g.Regel(3, 10) = "auto";
  g.Waarde(3) = 2500;
  g.Regel(3, 1) = "Schilderij";
  g.Regel(4, 7) = "stichting";
  g.Regel(4, 8) = "NLD";
  g.Regel(4, 9) = "Familiefonds";
  g.Regel(4, 10) = "123456782";
  // Replaces the "a" from VulR1 with the code "r" that the function's comment names.
  a.Antwoord(Antwoorden::Vrijstellingscode) = "r";
  // A free line of text, set through the separate AangifteRegels table.
  aangifte.AangifteRegels.Regel(1) = "Zie bijlage";
  b.Bedrag(20) = 5000;
  b.Bedrag(184) = 100;
  t.Tekst(Teksten::EldersLandcode) = "BEL";
  t.Tekst(Teksten::SofiPartnerOntvanger) = "222222220";
  t.Tekst(Teksten::GebDatPartnerOntvanger) = "02021991";
  t.Tekst(Teksten::AangVoorletters) = "K.";
  t.Tekst(Teksten::AangAchternaam) = "Adviseur";
  t.Tekst(Teksten::AangIdentificatie) = "123456";
  a.Antwoord(Antwoorden::BijzondereSituatie1) = "j";
  a.Antwoord(Antwoorden::BijzondereSituatie4) = "j";
}

}  // namespace vyn::test
