#pragma once
// The pocket calculator's engine: decimal texts in Dutch notation, whole
// numbers while both operands are whole, extended otherwise; memory, rounding,
// percent, guilder/euro and the scientific deferral of + and -. It tells the
// window what to show; TRekenMachine (calculator.h) is the window around it.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

namespace vyn {

// A target that takes the result of "Plak" with it before VM_REKENUITKOMST
// arrives (the calculator may be gone by then).
class IRekenUitkomstOntvanger {
 public:
  virtual ~IRekenUitkomstOntvanger() = default;
  virtual void ZetRekenUitkomst(const std::string& uitkomst) = 0;
};

class TRekenKern {
 public:
  TRekenKern();

  enum class TSluiten { geen, ok, annuleer };

  // ---- fields of the form ----
  std::uint8_t OperandNr = 0;
  char WachtendeBewerking = '+';
  std::string Operand[2] = {"0", "0"};
  std::string UitgesteldLinks;
  std::string UitgesteldRechts;
  char UitgesteldeBewerking = 0;
  bool Uitgesteld = false;
  char HuidigeBewerking = 0;
  std::string Geheugen;

  // ---- state of the calculator ----
  bool GeheelModus = false;
  int FoutCode = 0;  // 1 "Fout onbekend", 2 "Getal te groot", 3 "Deling door nul"
  bool NieuwGetal = true;
  std::string GuldenKoers;  // "2,20371"
  bool Wetenschappelijk = false;

  // ---- what the window shows ----
  std::string Scherm = "0";  // the display
  char Ingedrukt = 0;        // the operator button shown pressed: '+', '-', '*', '/'; 0 is NietZicht
  bool MR1Aan = false;
  bool PlakAan = false;
  TSluiten Sluiten = TSluiten::geen;
  // Called when the form is to close (after Sluiten was set).
  std::function<void(TSluiten)> OnSluiten;

  // ---- keys and buttons ----
  // A typed character: upper-cased; E, F, G convert; the rest goes to VerwerkToets.
  void Toets(char c);
  void VerwerkToets(char c);
  void GuldenNaarEuro();  // E
  void EuroNaarGulden();  // F, G
  void MC();
  void MS();
  void MPlus();
  void MR();
  void Plak();
  void ZetWetenschappelijk(bool aan);  // the check box: WisAlles

  // ---- openers ----
  // The result handed over by "Plak" (at most 255 characters); empty before.
  std::string RekenUitkomst;
  // The target of VM_REKENUITKOMST; held weakly: a target that is gone gets nothing.
  void ZetDoel(QObject* doel);
  bool HeeftDoel() const { return heeftDoel_; }
  QObject* Doel() const { return doel_.data(); }
  void StartMetWaarde(char bewerking, const std::string& tekst);

  // ---- the routines ----
  void Invoer(char c);
  void InvoerNul();
  void InvoerKomma();
  void WisGetal();
  void WisAlles();
  void ToonGetal();
  void BewerkingGekozen(char op);
  void Evalueer();
  void StelUit();
  void Uitvoeren();
  std::string VoerBewerkingUit(const std::string& links, const std::string& rechts, char op);
  long double RekenExt(char op, long double rechts, long double links);
  std::int32_t RekenGeheel(std::int32_t links, std::int32_t rechts, char op);
  std::string RondTekstAf(const std::string& tekst, char op);
  long double RekenRondAf(long double x, char op);

  static std::string FoutTekst(int code);

 private:
  void ToonOperand(int nr);
  void Sluit(TSluiten s);
  std::string VoerUitExt(const std::string& links, const std::string& rechts, char op);
  bool heeftDoel_ = false;
  QPointer<QObject> doel_;
};

}  // namespace vyn
