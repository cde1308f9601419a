#pragma once
// Returns for the gift-tax message: the plain money gift of one recipient, and a
// full return with every kind of gift, for tests and the benchmark. Each fills the
// return it is given.
#include "app/return/aangifte.h"
#include "app/return/valuation.h"

namespace vyn::test {

// Recipient 123456782 (born 01-01-1990), donor 111222333, a gift of 25000 in money on 01-06-2021.
inline void VulR1(TAangifte& aangifte) {
  aangifte.Wis();
  aangifte.Berekening.BorRentedragend = false;
  auto& t = aangifte.AangifteTeksten;
  auto& a = aangifte.AangifteAntwoorden;
  t.Tekst(22) = "123456782";
  t.Tekst(23) = "01011990";
  t.Tekst(63) = "J.";
  t.Tekst(65) = "Jansen";
  t.Tekst(2) = "111222333";
  t.Tekst(3) = "15031960";
  t.Tekst(71) = "P.";
  t.Tekst(73) = "de Vries";
  t.Tekst(4) = "01062021";
  t.Tekst(30) = "kind";
  a.Antwoord(1) = "j";
  a.Antwoord(4) = "n";
  a.Antwoord(12) = "a";
  a.Antwoord(13) = "o";
  aangifte.AangifteBedragen.Bedrag(40) = 25000;
}

// Real estate in Utrecht on top of R1.
inline void VulOnroerend(TAangifte& aangifte) {
  aangifte.AangifteBedragen.Bedrag(288) = 300000;
  aangifte.AangifteBedragen.Bedrag(284) = 280000;
  aangifte.AangifteAntwoorden.Antwoord(21) = "w";
  aangifte.AangifteBedragen.Bedrag(68) = 1;
  aangifte.AangifteBedragen.Bedrag(72) = 0;
  aangifte.VermogensGroepen.Regel(1, 1) = "Kerkstraat";
  aangifte.VermogensGroepen.Regel(1, 2) = "5";
  aangifte.VermogensGroepen.Regel(1, 3) = "";
  aangifte.VermogensGroepen.Regel(1, 4) = "3511ab";
  aangifte.VermogensGroepen.Regel(1, 5) = "Utrecht";
  aangifte.VermogensGroepen.Regel(1, 7) = "Utrecht K 1234";
  aangifte.AangifteBedragen.Bedrag(228) = 6000;
}

// Every kind of gift, business relief with a provided building, exemption code "r",
// a correspondence address, a contact person and a trust.
inline void VulVolledig(TAangifte& aangifte) {
  VulR1(aangifte);
  VulOnroerend(aangifte);
  auto& t = aangifte.AangifteTeksten;
  auto& a = aangifte.AangifteAntwoorden;
  auto& b = aangifte.AangifteBedragen;
  auto& g = aangifte.VermogensGroepen;
  a.Antwoord(1) = "n";
  t.Tekst(1) = "info@voorbeeld.nl";
  t.Tekst(59) = "030-1234567";
  t.Tekst(54) = "p/a Dorpsstraat";
  t.Tekst(55) = "12";
  t.Tekst(56) = "a";
  t.Tekst(57) = "1234 ab";
  t.Tekst(58) = "Utrecht";
  t.Tekst(50) = "A.";
  t.Tekst(51) = "van";
  t.Tekst(52) = "Dam";
  t.Tekst(53) = "12345";
  a.Antwoord(5) = "j";
  a.Antwoord(6) = "j";
  a.Antwoord(8) = "j";
  a.Antwoord(34) = "n";
  a.Antwoord(35) = "j";
  b.Bedrag(360) = 500;
  t.Tekst(141) = "31122050";
  b.Bedrag(364) = 12000;
  b.Bedrag(400) = 80;
  b.Bedrag(404) = 120;
  b.Bedrag(60) = 150000;
  b.Bedrag(444) = 10000;
  t.Tekst(117) = "Landgoed de Hoeve";
  b.Bedrag(420) = 1000;
  b.Bedrag(424) = 2000;
  b.Bedrag(428) = 3000;
  b.Bedrag(432) = 4000;
  t.Tekst(118) = "NSW-123";
  g.Waarde(2) = 40000;
  g.Regel(2, 6) = "obligaties";
  g.Waarde(5) = 30000;
  g.Regel(5, 6) = "aandelen";
  a.Antwoord(17) = "j";
  t.Tekst(60) = "Jansen Holding";
  t.Tekst(61) = "123456782";
  t.Tekst(62) = "bv";
  auto& d = aangifte.BedrijfsopvolgingData;
  auto& w = aangifte.BedrijfsopvolgingWerk;
  d.Bedrag(0) = 500000;
  d.Bedrag(4) = 100000;
  a.Antwoord(31) = "j";
  d.Bedrag(24) = 20000;
  aangifte.Berekening.BorRentedragend = true;
  a.Antwoord(32) = "j";
  a.Antwoord(33) = "n";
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
  a.Antwoord(19) = "n";
  d.Bedrag(152) = 200000;
  d.Bedrag(32) = 80000;
  d.Bedrag(36) = 1;
  d.Bedrag(40) = 2;
  t.Tekst(139) = "01062021";
  t.Tekst(131) = "Fabrieksweg";
  t.Tekst(132) = "3";
  t.Tekst(134) = "3512AB";
  t.Tekst(135) = "Utrecht";
  t.Tekst(138) = "Utrecht L 55";
  b.Bedrag(312) = 1;
  b.Bedrag(308) = 12000;
  t.Tekst(79) = "01072021";
  t.Tekst(80) = "01072031";
  t.Tekst(100) = "111111110";
  t.Tekst(101) = "01011950";
  t.Tekst(102) = "222222220";
  t.Tekst(103) = "01011952";
  a.Antwoord(9) = "j";
  a.Antwoord(36) = "n";
  b.Bedrag(296) = 50000;
  aangifte.AangifteFactoren.Factor(10) = 6.0L;
  a.Antwoord(30) = "s";
  t.Tekst(121) = "01062021";
  t.Tekst(122) = "01062026";
  b.Bedrag(292) = 7000;
  b.Bedrag(388) = 8000;
  b.Bedrag(456) = 90000;
  t.Tekst(120) = "Kapitaal";
  b.Bedrag(392) = 3000;
  g.Regel(3, 10) = "auto";
  g.Waarde(3) = 2500;
  g.Regel(3, 1) = "Schilderij";
  g.Regel(4, 7) = "stichting";
  g.Regel(4, 8) = "NLD";
  g.Regel(4, 9) = "Familiefonds";
  g.Regel(4, 10) = "123456782";
  a.Antwoord(12) = "r";
  aangifte.AangifteRegels.Regel(1) = "Zie bijlage";
  b.Bedrag(20) = 5000;
  b.Bedrag(184) = 100;
  t.Tekst(140) = "BEL";
  t.Tekst(28) = "222222220";
  t.Tekst(29) = "02021991";
  t.Tekst(110) = "K.";
  t.Tekst(112) = "Adviseur";
  t.Tekst(99) = "123456";
  a.Antwoord(23) = "j";
  a.Antwoord(26) = "j";
}

}  // namespace vyn::test
