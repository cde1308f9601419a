/*
 * A pocket-calculator engine working on two decimal-string operands that use ',' as the separator,
 * with a pending operator and a display string. Digits go through Invoer into Operand[OperandNr].
 * Operators go through BewerkingGekozen, which evaluates the pending operation once a second
 * operand has been entered and then moves entry to Operand[1]. In scientific mode Evalueer holds
 * back a '+' or '-' while a '*' or '/' follows, so multiplication binds first. Arithmetic uses
 * 32-bit integers when neither operand has a ',' and any quotient is exact, and long double
 * otherwise. Both paths report errors through FoutCode, which ToonOperand turns into an error
 * text.
 */
#include "tools/controls/calculator_engine.h"

#include <cmath>
#include <exception>

#include "platform/codepage.h"
#include "tools/binding/messages.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/toolkit_services.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

// The largest magnitude a result may have; beyond it FoutCode 2 is set and the left operand is
// kept.
constexpr long double kGrens = 2147483647.0L;
// The cap on a starting value and on the handed-over result.
constexpr std::size_t kMaxTekst = 255;

bool HeeftKomma(const std::string& s) { return s.find(',') != std::string::npos; }

// Trims every byte up to and including space from both ends, which covers tabs and control
// characters.
std::string ZonderSpaties(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// A computed operand: fixed notation with 30 decimals, "," for the point; never "-0".
std::string ExtTekst(long double x) {
  // Assigning 0 replaces a negative zero with a positive one, so no "-0,…" text appears.
  if (x == 0) x = 0;
  // The shared formatter stops at 18 decimals; past the 18 significant digits all are zeros anyway.
  std::string s = ExtNaarTekstMetScheiding(18, ',', x);
  std::size_t komma = s.find(',');
  if (komma == std::string::npos) {
    komma = s.size();
    s += ',';
  }
  // Pads to exactly 30 digits after ','; for example "12,5" has one decimal and gets 29 zeros
  // appended.
  s.append(30 - (s.size() - komma - 1), '0');
  return s;
}

bool LeesExt(const std::string& s, long double& x) {
  try {
    x = TekstNaarExt(s);
    // A parse failure and a non-finite result both count as unreadable.
    return std::isfinite(x);
  } catch (const std::exception&) {
    return false;
  }
}

// Maps X and x to '*', and ':' and '\\' to '/'; all other characters pass unchanged.
char Bewerking(char c) {
  switch (c) {
    case 'X':
    case 'x':
      return '*';
    case ':':
    case '\\':
      return '/';
    default:
      return c;
  }
}

}  // namespace

TRekenKern::TRekenKern() {
  // The rate 220371 with five decimals.
  std::string koers = "000000" + std::to_string(220371);
  // "000000220371" with ',' inserted 5 from the end gives "0000002,20371", and stripping the
  // leading zeros leaves "2,20371".
  koers.insert(koers.size() - 5, ",");
  while (!koers.empty() && koers[0] == '0') koers.erase(0, 1);
  GuldenKoers = koers;
  // WisAlles sets both operands to "0" and the pending operator to '+'.
  WisAlles();
}

// Code 1 is an unreadable operand, 2 a result out of range and 3 division by zero; 0 and any other
// code give empty text.
std::string TRekenKern::FoutTekst(int code) {
  switch (code) {
    case 1:
      return "Fout onbekend";
    case 2:
      return "Getal te groot";
    case 3:
      return "Deling door nul";
    default:
      return "";
  }
}

void TRekenKern::Sluit(TSluiten s) {
  // Sluiten is stored before the callback runs, so a close handler can read it.
  Sluiten = s;
  if (OnSluiten) OnSluiten(s);
}

void TRekenKern::ZetDoel(QObject* doel) {
  doel_ = doel;
  heeftDoel_ = true;
  PlakAan = true;
}

void TRekenKern::StartMetWaarde(char bewerking, const std::string& tekst) {
  // A bewerking of 0 means no operator, and the engine stays as WisAlles left it.
  if (bewerking == 0) return;
  OperandNr = 0;
  std::string t = ZonderSpaties(tekst);
  // Surrounding blanks are trimmed ("  12,5 " becomes "12,5"), and an empty cell or a lone '-'
  // starts at 0.
  if (t == "-") t.clear();
  if (t.empty()) t = "0";
  if (t.size() > kMaxTekst) t.resize(kMaxTekst);
  Operand[0] = t;
  ToonGetal();
  // The operator is then chosen as if it had been pressed, so typing continues in the second
  // operand.
  BewerkingGekozen(Bewerking(bewerking));
}

// ---- keys ----

void TRekenKern::Toets(char c) {
  c = cp::hoofdletter(c);
  // E converts to euros, F or G to guilders; the buttons call VerwerkToets directly and so skip
  // these letters.
  if (c == 'E')
    GuldenNaarEuro();
  else if (c == 'F' || c == 'G')
    EuroNaarGulden();
  else
    VerwerkToets(c);
}

void TRekenKern::VerwerkToets(char c) {
  if ((c >= '0' && c <= '9') || c == ',' || c == '.') {
    // A digit or separator after a finished result starts over with WisAlles, dropping the pending
    // operator; an operator key instead continues from the result.
    if (NieuwGetal) {
      WisAlles();
      NieuwGetal = false;
    }
  }
  // Every key clears HuidigeBewerking; only an operator key sets it again, and StelUit and
  // Evalueer read it to decide on precedence.
  HuidigeBewerking = 0;
  switch (c) {
    case 8:
    case 'B':
      Invoer(8);
      break;
    case 27:
      Sluit(TSluiten::annuleer);
      break;
    case '%':
      BewerkingGekozen('%');
      // '%' never shows as a pressed operator.
      Ingedrukt = 0;
      break;
    case '*':
    case '+':
    case '-':
    case '/':
    case ':':
    case '\\':
    case 'X':
    case 'x': {
      const char op = Bewerking(c);
      HuidigeBewerking = op;
      BewerkingGekozen(op);
      break;
    }
    case ',':
    case '.':
      InvoerKomma();
      break;
    case '0':
      InvoerNul();
      break;
    case '=':
      Evalueer();
      // A pending '=' makes a later Uitvoeren change nothing until a new operator is chosen.
      WachtendeBewerking = '=';
      NieuwGetal = true;
      Ingedrukt = 0;
      break;
    case 'C':
      WisAlles();
      break;
    case 'D':
      WisGetal();
      break;
    case 'H':
    case 'L':
      // Rounding works on Operand[0] through Uitvoeren directly, without the scientific deferral.
      WachtendeBewerking = c;
      Uitvoeren();
      NieuwGetal = true;
      Ingedrukt = 0;
      break;
    case 'M':
      Invoer('M');
      break;
    case 'P':
      Plak();
      break;
    default:
      // '0' has its own case above; digits 1 to 9 go straight to Invoer.
      if (c >= '1' && c <= '9') Invoer(c);
      break;
  }
}

void TRekenKern::GuldenNaarEuro() {
  // The '/' key first evaluates any pending operation; the rate then becomes the second operand,
  // so 100 gives 100 / 2,20371.
  VerwerkToets('/');
  Operand[1] = GuldenKoers;
  Evalueer();
  NieuwGetal = true;
  Ingedrukt = 0;
}

void TRekenKern::EuroNaarGulden() {
  VerwerkToets('*');
  Operand[1] = GuldenKoers;
  Evalueer();
  NieuwGetal = true;
  Ingedrukt = 0;
}

void TRekenKern::ZetWetenschappelijk(bool aan) {
  Wetenschappelijk = aan;
  WisAlles();
}

// ---- entry ----

void TRekenKern::Invoer(char c) {
  std::string& s = Operand[OperandNr];
  if (c == 8) {
    // Backspace first cuts the text to 10 characters; after a result, trailing zeros are stripped
    // before one more character goes, so "3,50000000" becomes "3,5" and then "3,".
    if (s.size() > 10) s.resize(10);
    if (NieuwGetal && HeeftKomma(s))
      while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty()) s.pop_back();
    // Deleting the last digit, or leaving only a sign, falls back to "0".
    if (s.empty() || s == "-") s = "0";
    NieuwGetal = false;
    ToonGetal();
    return;
  }
  if (c == 'M') {
    // 'M' toggles the sign; setting a minus also ends NieuwGetal, so the value can be edited
    // further.
    if (!s.empty() && s[0] == '-') {
      s.erase(0, 1);
    } else {
      NieuwGetal = false;
      s.insert(0, "-");
    }
    ToonGetal();
    return;
  }
  if (!NieuwGetal) {
    // Typing is capped at 9 characters, or 10 with a leading '-', and the separator counts; no cap
    // applies while NieuwGetal is set.
    const std::size_t max = (!s.empty() && s[0] == '-') ? 10 : 9;
    if (s.size() >= max) {
      Piep();
      return;
    }
  }
  if (c != ',') {
    // A lone 0 is replaced rather than extended: "0" then 7 gives "7", "-0" then 7 gives "-7",
    // while a ',' keeps the 0 and gives "0,".
    if (s == "0")
      s.clear();
    else if (s == "-0")
      s = "-";
  }
  s += c;
  ToonGetal();
}

void TRekenKern::InvoerNul() {
  const std::string& s = Operand[OperandNr];
  const bool min = !s.empty() && s[0] == '-';
  // Zero is refused only for an empty operand or a lone '-' in the first operand; Invoer turns "0"
  // followed by 0 back into "0".
  if ((!s.empty() && !min) || (s.size() > 1 && min) || OperandNr == 1) Invoer('0');
}

void TRekenKern::InvoerKomma() {
  const std::string& s = Operand[OperandNr];
  if (HeeftKomma(s)) {
    Piep();
    return;
  }
  // A separator on an empty or sign-only operand gets a leading 0, so "-" becomes "-0,".
  if (s.empty() || s == "-") Invoer('0');
  Invoer(',');
}

void TRekenKern::WisGetal() {
  Operand[OperandNr] = "0";
  // The second operand cleared shows the first again; typing goes on in the second.
  ToonOperand(0);
}

void TRekenKern::WisAlles() {
  Uitgesteld = false;
  Ingedrukt = 0;
  FoutCode = 0;
  GeheelModus = false;
  NieuwGetal = true;
  // The display ends up showing "0" from Operand[0], with FoutCode already 0, so no error text
  // remains.
  Operand[1] = "0";
  ToonOperand(0);
  Operand[0] = "0";
  ToonOperand(0);
  WachtendeBewerking = '+';
  OperandNr = 0;
}

void TRekenKern::ToonGetal() { ToonOperand(OperandNr); }

void TRekenKern::ToonOperand(int nr) {
  const std::string& s = Operand[nr];
  const bool min = !s.empty() && s[0] == '-';
  const std::string rest = min ? s.substr(1) : s;
  // In whole-number mode, more than 9 digits after the sign is out of range; otherwise a ',' at
  // index 10 or later is, so "-123456789,5" fails.
  if (GeheelModus) {
    if (rest.size() > 9) FoutCode = 2;
  } else {
    const std::size_t komma = s.find(',');
    if (komma != std::string::npos && komma + 1 >= 11) FoutCode = 2;
  }
  // Without an error the display shows the sign plus at most 10 characters of the rest, so
  // "2,203710000…" shows as "2,20371000".
  if (FoutCode == 0)
    Scherm = (min ? "-" : "") + rest.substr(0, 10);
  else
    Scherm = FoutTekst(FoutCode);
}

// ---- operators ----

void TRekenKern::BewerkingGekozen(char op) {
  HuidigeBewerking = 0;
  NieuwGetal = false;
  // A first operator starts the second operand at "0".
  if (OperandNr == 0) Operand[1] = "0";
  Ingedrukt = op == '%' ? 0 : op;
  // An Operand[1] of "0" counts as not yet entered, so pressing a second operator right away only
  // replaces the pending one.
  if (OperandNr == 1 && Operand[1] != "0") {
    if (op == '%') {
      // With '*' pending this computes a*b/100 (200 x 15 % gives 30), and with '/' it computes
      // a/b*100; with '+' or '-', b percent of a is added to or taken from the saved a (200 + 15 %
      // gives 230).
      switch (WachtendeBewerking) {
        case '*':
          Evalueer();
          WachtendeBewerking = '/';
          Operand[1] = "100";
          Evalueer();
          break;
        case '/':
          Evalueer();
          WachtendeBewerking = '*';
          Operand[1] = "100";
          Evalueer();
          break;
        case '+':
        case '-': {
          const char plusMin = WachtendeBewerking;
          const std::string x = Operand[0];
          WachtendeBewerking = '*';
          Evalueer();
          WachtendeBewerking = '/';
          Operand[1] = "100";
          Evalueer();
          WachtendeBewerking = plusMin;
          Operand[1] = Operand[0];
          Operand[0] = x;
          Evalueer();
          break;
        }
        default:
          break;
      }
      NieuwGetal = true;
      return;
    }
    // HuidigeBewerking is set before Evalueer, so scientific mode can hold back a lower-precedence
    // pending operator.
    HuidigeBewerking = op;
    Evalueer();
    Operand[1] = "0";
  }
  WachtendeBewerking = op;
  // Entry continues in the second operand.
  OperandNr = 1;
}

void TRekenKern::Evalueer() {
  if (!Wetenschappelijk) {
    Uitvoeren();
    return;
  }
  // The first evaluation in scientific mode goes to StelUit, which either holds the sum back or
  // computes at once.
  if (!Uitgesteld) {
    StelUit();
    return;
  }
  // For 2 + 3 x 4 =, the held 3 becomes the left operand, 3 x 4 gives 12, and since no '*' or '/'
  // follows, 2 + 12 gives 14.
  Operand[0] = UitgesteldRechts;
  Uitvoeren();
  // Another '*' or '/' keeps the sum held back, with the product as its new held right operand.
  if (HuidigeBewerking == '*' || HuidigeBewerking == '/') {
    UitgesteldRechts = Operand[0];
    Operand[0] = Operand[1];
    ToonOperand(0);
    Operand[0] = UitgesteldRechts;
  } else {
    Operand[1] = Operand[0];
    WachtendeBewerking = UitgesteldeBewerking;
    Operand[0] = UitgesteldLinks;
    Uitvoeren();
    Uitgesteld = false;
  }
}

void TRekenKern::StelUit() {
  // Only a '+' or '-' followed by '*' or '/' is held back; Operand[1] is reset so the next number
  // is typed fresh.
  if ((WachtendeBewerking == '+' || WachtendeBewerking == '-') &&
      (HuidigeBewerking == '*' || HuidigeBewerking == '/')) {
    UitgesteldLinks = Operand[0];
    UitgesteldRechts = Operand[1];
    UitgesteldeBewerking = WachtendeBewerking;
    Uitgesteld = true;
    Operand[1] = "0";
    return;
  }
  Uitvoeren();
}

void TRekenKern::Uitvoeren() {
  // Whole-number mode holds only while neither operand has a ','; VoerBewerkingUit may still drop
  // it for an inexact quotient.
  GeheelModus = !HeeftKomma(Operand[0]) && !HeeftKomma(Operand[1]);
  switch (WachtendeBewerking) {
    case '*':
    case '+':
    case '-':
    case '/':
      Operand[0] = VoerBewerkingUit(Operand[0], Operand[1], WachtendeBewerking);
      break;
    case 'H':
    case 'L':
      Operand[0] = RondTekstAf(Operand[0], WachtendeBewerking);
      break;
    default:
      break;
  }
  // The result always lands in Operand[0] and is shown.
  OperandNr = 0;
  ToonGetal();
  // Trailing zeros and a bare ',' are dropped from the display only, so 12,5000 shows "12,5" and
  // 3,0000 shows "3"; Operand[0] keeps the full text.
  if (HeeftKomma(Scherm)) {
    while (!Scherm.empty() && Scherm.back() == '0') Scherm.pop_back();
    if (!Scherm.empty() && Scherm.back() == ',') Scherm.pop_back();
  }
}

std::string TRekenKern::VoerBewerkingUit(const std::string& links, const std::string& rechts, char op) {
  FoutCode = 0;
  if (!GeheelModus) return VoerUitExt(links, rechts, op);
  std::int32_t l = 0, r = 0;
  // Whole-number operands that do not parse as 32-bit values give FoutCode 1 and return the left
  // text unchanged.
  if (!TekstNaarIntOk(links, l) || !TekstNaarIntOk(rechts, r)) {
    FoutCode = 1;
    return links;
  }
  // An inexact quotient switches to long double, so 7 / 2 gives 3,5 rather than 3.
  if (op == '/' && r != 0 && static_cast<std::int64_t>(l) % r != 0) {
    GeheelModus = false;
    return VoerUitExt(links, rechts, op);
  }
  // The range is checked in long double first, so 50000 x 50000 (2.5e9) gets FoutCode 2.
  const long double x = RekenExt(op, r, l);
  if (std::fabs(x) > kGrens) {
    FoutCode = 2;
    return links;
  }
  return std::to_string(RekenGeheel(l, r, op));
}

std::string TRekenKern::VoerUitExt(const std::string& links, const std::string& rechts, char op) {
  long double l = 0, r = 0;
  if (!LeesExt(links, l) || !LeesExt(rechts, r)) {
    FoutCode = 1;
    return links;
  }
  const long double x = RekenExt(op, r, l);
  if (FoutCode != 0) return links;
  if (std::fabs(x) > kGrens) {
    FoutCode = 2;
    return links;
  }
  return ExtTekst(x);
}

// Takes the right operand before the left; both callers pass them as (op, r, l).
long double TRekenKern::RekenExt(char op, long double rechts, long double links) {
  switch (op) {
    case '*':
      return links * rechts;
    case '+':
      return links + rechts;
    case '-':
      return links - rechts;
    case '/':
      // Division by zero sets FoutCode 3 and returns the left value.
      if (rechts == 0) {
        FoutCode = 3;
        return links;
      }
      return links / rechts;
    default:
      return 0;
  }
}

std::int32_t TRekenKern::RekenGeheel(std::int32_t links, std::int32_t rechts, char op) {
  // 64-bit intermediates: the caller has checked the range through RekenExt.
  const std::int64_t l = links, r = rechts;
  std::int64_t x = 0;
  switch (op) {
    case '*':
      x = l * r;
      break;
    case '+':
      x = l + r;
      break;
    case '-':
      x = l - r;
      break;
    case '/':
      if (r == 0) {
        FoutCode = 3;
        return links;
      }
      x = l / r;
      break;
    default:
      return 0;
  }
  // A result outside the int32 range gives FoutCode 2 and the left operand.
  if (x > INT32_MAX || x < INT32_MIN) {
    FoutCode = 2;
    return links;
  }
  return static_cast<std::int32_t>(x);
}

std::string TRekenKern::RondTekstAf(const std::string& tekst, char op) {
  // Whole numbers are returned unchanged.
  if (GeheelModus) return tekst;
  FoutCode = 0;
  long double x = 0;
  if (!LeesExt(tekst, x)) {
    FoutCode = 1;
    return tekst;
  }
  const long double r = RekenRondAf(x, op);
  if (std::fabs(r) > kGrens) {
    FoutCode = 2;
    return tekst;
  }
  return ExtTekst(r);
}

long double TRekenKern::RekenRondAf(long double x, char op) {
  // Round-up adds 0.9999 before truncating, so 2,3 becomes 3 but 2,00005 stays 2; truncation goes
  // toward zero, so -2,3 rounds up to -1 and down to -2.
  if (op == 'H') return std::trunc(x + 0.9999L);
  if (op == 'L') return std::trunc(x);
  return x;
}

// ---- memory ----

void TRekenKern::MC() {
  MR1Aan = false;
  Geheugen.clear();
}

void TRekenKern::MS() {
  // A display of "0" is not stored: MR is disabled, but the old memory text stays.
  if (Scherm != "0") {
    Geheugen = Scherm;
    MR1Aan = true;
    NieuwGetal = true;
  } else {
    MR1Aan = false;
  }
}

void TRekenKern::MPlus() {
  if (Scherm != "0") {
    // The state is saved and restored around the sum, so adding to memory does not disturb the
    // calculation in progress.
    const std::string op0 = Operand[0], op1 = Operand[1], scherm = Scherm;
    const char wachtend = WachtendeBewerking;
    const int fout = FoutCode;
    const bool geheel = GeheelModus;
    // Empty memory counts as 0, and the display text, already trimmed of zeros, is added to it.
    Operand[0] = Geheugen.empty() ? "0" : Geheugen;
    Operand[1] = Scherm;
    WachtendeBewerking = '+';
    Uitvoeren();
    // A sum that cannot be made leaves the memory as it was.
    if (FoutCode == 0) {
      Geheugen = Scherm;
      MR1Aan = true;
      NieuwGetal = true;
    }
    Operand[0] = op0;
    Operand[1] = op1;
    WachtendeBewerking = wachtend;
    Scherm = scherm;
    FoutCode = fout;
    GeheelModus = geheel;
  }
  OperandNr = 0;
}

void TRekenKern::MR() {
  if (Geheugen.empty()) return;
  const std::size_t n = Scherm.size();
  // One backspace per display character clears the value and also ends NieuwGetal, so the memory
  // digits replayed next append to "0"; a leading '-' is applied last with 'M'.
  for (std::size_t i = 0; i < n; ++i) VerwerkToets(8);
  const bool min = Geheugen[0] == '-';
  const std::string cijfers = Geheugen;
  for (std::size_t i = min ? 1 : 0; i < cijfers.size(); ++i) VerwerkToets(cijfers[i]);
  if (min) Invoer('M');
  NieuwGetal = true;
}

// ---- hand-over ----

void TRekenKern::Plak() {
  // A pending operator is evaluated first, so 12 + 3 followed by Plak hands over 15.
  if (Ingedrukt != 0) Evalueer();
  NieuwGetal = true;
  Ingedrukt = 0;
  if (FoutCode != 0) {
    // An error hands nothing over; Ok would make the cell's editor forget its text.
    Sluit(TSluiten::annuleer);
    return;
  }
  RekenUitkomst = Scherm.substr(0, kMaxTekst);
  // A result of 0 or a missing target skips the hand-over, but the window still closes with ok.
  if (Scherm != "0" && heeftDoel_ && doel_) {
    // The text is handed to the target directly when it implements the receiver interface, before
    // the message is posted.
    if (auto* ontvanger = dynamic_cast<IRekenUitkomstOntvanger*>(doel_.data())) ontvanger->ZetRekenUitkomst(RekenUitkomst);
    PostBericht(doel_.data(), VM_REKENUITKOMST, 0, 0);
  }
  Sluit(TSluiten::ok);
}

}  // namespace vyn
