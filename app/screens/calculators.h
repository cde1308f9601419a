#pragma once
// The four calculators of the Extra menu: capitalisation of a periodic
// benefit or usufruct, the value of a let dwelling, latent income tax and
// transfer tax. Each is a modal framework dialog made for one use; entries in
// them never mark the return as changed.
//
// The menu starts them with the Toon... functions below; `opener` is the main
// window, or the dialog the calculator is opened from.
#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/calculator_rules.h"
#include "tools/forms/dialog_form.h"

class QLabel;
class QVBoxLayout;

namespace vyn {

class TCalcLabel;
class TKolomGrid;
class TNewLabel;
class TPanel;
class TVynButton;
class TVynSpeedButton;

// On the capitalisation record `gegevens` of the open return: its values stay
// for the next use while the return is open.
int ToonKapitalisatieRekenhulp(QWidget* opener, TKapitalisatieGegevens& gegevens);
// `jaar`: the year the calculator starts with, that of the open return.
int ToonVerhuurdeWoningRekenhulp(QWidget* opener, std::int32_t jaar);
int ToonLatentieRekenhulp(QWidget* opener);
int ToonOverdrachtsbelastingRekenhulp(QWidget* opener);

// What the calculators share: the button panel with "Terug", the result
// labels at 9 pt and the colours of the main window's scheme. What is typed
// into a calculator is its own, never stored with the return: it marks the
// calculator's own document, not the return's.
class TRekenhulpDlg : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TRekenhulpDlg(QWidget* eigenaar);

  TPanel* pnlKnop = nullptr;
  TVynSpeedButton* spbTerug = nullptr;

  void spbTerugClick();
  TDocument* BewerktDocument() override { return &eigen_; }
  // The scheme letter that colours the dialog: the main window's when it is
  // the owner or the owner's owner; ' ' for any other owner.
  char SchemaLetter() const;

 protected:
  // Builds the button panel at the bottom of the layout.
  void MaakKnopPaneel(QVBoxLayout* laag);
  void showEvent(QShowEvent* e) override;  // FormShow
  void hideEvent(QHideEvent* e) override;  // FormHide
  virtual void BijSluiten() {}

  std::vector<QLabel*> ResultaatLabels;

 private:
  TDocument eigen_;
};

class TfKapitaliseren : public TRekenhulpDlg {
  Q_OBJECT
 public:
  TfKapitaliseren(QWidget* eigenaar, TKapitalisatieGegevens& gegevens);

  TKolomGrid* kgVruchtgebruikJN = nullptr;
  TKolomGrid* kgWaardeUitk = nullptr;
  TKolomGrid* kgWaardeVerm = nullptr;
  TKolomGrid* kgAfhankelijk = nullptr;
  TKolomGrid* kgDatums = nullptr;
  TKolomGrid* kgLeeftijd = nullptr;
  TKolomGrid* kgVervaltNa = nullptr;
  TNewLabel* lWaardeUitk = nullptr;
  TNewLabel* lWaardeVerm = nullptr;
  TNewLabel* lWaardeVr = nullptr;
  TNewLabel* Leeftijd = nullptr;
  TNewLabel* lKapitalisatie = nullptr;
  TNewLabel* lWaardeVrucht = nullptr;
  TNewLabel* lWaardeBloot = nullptr;
  TNewLabel* lFactor = nullptr;
  TCalcLabel* clWaardeVr = nullptr;
  TCalcLabel* clKap = nullptr;
  TCalcLabel* clWaardeVrucht = nullptr;
  TCalcLabel* clWaardeBloot = nullptr;
  TCalcLabel* clFactor = nullptr;
  TVynButton* VynButton1 = nullptr;

  // The record the calculator works on, and its own dates.
  TKapitalisatieGegevens& Gegevens;
  TKapitalisatieDatums Datums;

  void Koppelen() override;
  void VoorBijwerken() override;
  void NaBijwerken() override;
  void ToonVelden();
  // "Overnemen uit aangifte": takes nothing over.
  void VynButton1Click() {}

 protected:
  void initialiseer(void* aStructure) override;
};

class TfWaardeVerhuurdeWoning : public TRekenhulpDlg {
  Q_OBJECT
 public:
  // Starts with the year `jaar`.
  TfWaardeVerhuurdeWoning(QWidget* eigenaar, std::int32_t jaar);
  ~TfWaardeVerhuurdeWoning() override;

  TKolomGrid* kgJaar = nullptr;
  TKolomGrid* kgWOZwaarde = nullptr;
  TKolomGrid* kgErfpachtpj = nullptr;
  TKolomGrid* kgVervreemdingsbeding = nullptr;
  TKolomGrid* kgPercentageVerhuurd = nullptr;
  TKolomGrid* kgHuurprijsMaand = nullptr;
  TCalcLabel* clWOZnaErfpachtCorr = nullptr;
  TCalcLabel* clJaarhuurTovWoz = nullptr;
  TCalcLabel* clLeegwaardeRatio = nullptr;
  TCalcLabel* clWaardeVr = nullptr;
  TCalcLabel* clWaardeWoning100prc = nullptr;

  TVerhuurdeWoningRekenhulp Gegevens;
  // The year the dialog starts with.
  const std::int32_t BewaardJaar;

  void Koppelen() override;
  void VoorBijwerken() override;
  // A value typed: from now on every cycle computes.
  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override;

 protected:
  void initialiseer(void* aStructure) override;

 private:
  bool getypt_ = false;
};

class TfLatentieBerekening : public TRekenhulpDlg {
  Q_OBJECT
 public:
  explicit TfLatentieBerekening(QWidget* eigenaar);

  TKolomGrid* kgVerkrijging = nullptr;
  TKolomGrid* kgWaaroverLatentie = nullptr;
  TKolomGrid* kgPercentageLatentie = nullptr;
  TKolomGrid* kgPersoonlijkeVrijstelling = nullptr;
  TCalcLabel* clResultaat = nullptr;

  TLatentieRekenhulp Gegevens;

  void Koppelen() override;
  void VoorBijwerken() override;

 protected:
  void initialiseer(void* aStructure) override;
};

class TfOverdrachtsbelasting : public TRekenhulpDlg {
  Q_OBJECT
 public:
  explicit TfOverdrachtsbelasting(QWidget* eigenaar);

  TKolomGrid* kgWaaroverLatentie = nullptr;
  TKolomGrid* kgPercentageLatentie = nullptr;
  TKolomGrid* kgPersoonlijkeVrijstelling = nullptr;
  TKolomGrid* kgVerkrijging = nullptr;
  TCalcLabel* clResultaat = nullptr;
  TCalcLabel* clOVBVerrekenbaar = nullptr;

  TOverdrachtsbelastingRekenhulp Gegevens;

  void Koppelen() override;
  void VoorBijwerken() override;

 protected:
  void initialiseer(void* aStructure) override;
};

}  // namespace vyn
