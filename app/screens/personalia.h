#pragma once
// The personal-data screen: recipient, donor, separated private assets, the
// notarial deed, the contact person and the signer, each a page of one-cell
// grids and yes/no groups bound to the return's texts and answers. The screen
// also owns the return: it makes, clears, reads and writes the data blocks.
// What it does to the data lives in personalia_steps.h.
#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "app/return/return_fields.h"
#include "app/screens/change_announcement.h"
#include "app/screens/program_context.h"
#include "app/screens/personalia_steps.h"
#include "tools/core/value_kind.h"
#include "tools/forms/page_form.h"

class QGridLayout;

namespace vyn {

class TKolomGrid;
class TNewLabel;
class TPage;
class TVynButton;
class TVynNb;
class TVynRadioGroup;

// The slot a control is bound to, by its name in return_fields.h: the block
// follows from the name's type.
struct TPersonaliaSlot {
  char Blok;
  int Nr;
  consteval TPersonaliaSlot(TTekstSlot t) : Blok('t'), Nr(t.Nr) {}
  consteval TPersonaliaSlot(TAntwoordSlot a) : Blok('a'), Nr(a.Nr) {}
  // Only the separated private assets have lines on this screen.
  consteval TPersonaliaSlot(Groepen::TRegel r) : Blok('g'), Nr(r.Regel) {
    if (r.Groep != Groepen::Apv) throw "geen regel van de APV";
  }
};

// One bound control of a page, in the order of the page.
struct TPersonaliaVeld {
  TPersonaliaVeld(const char* label, const char* naam, TPersonaliaSlot slot, TvalType soort, int maxKars,
                  const char* alleen, bool radio)
      : Label(label), Naam(naam), Blok(slot.Blok), Nr(slot.Nr), Soort(soort), MaxKars(maxKars), Alleen(alleen),
        Radio(radio) {}

  const char* Label;   // caption of the label of its line
  const char* Naam;    // the control's name
  char Blok;           // 't' AangifteTeksten, 'a' AangifteAntwoorden, 'g' VermogensGroepen group 4
  int Nr;              // text, answer or line number
  TvalType Soort;      // the column's kind (unused for a radio group)
  int MaxKars;         // 0: the kind's default
  const char* Alleen;  // characters that may be typed; empty: any
  bool Radio;          // a "Nee"/"Ja" group
};

// The bound controls of a page, in binding order.
const std::vector<TPersonaliaVeld>& PersonaliaVelden(int pagina);

class TfPersonalia : public TVynSubFormVenster {
  Q_OBJECT
 public:
  // `venster`: the main window it works for; none (tests): it asks nothing of one.
  explicit TfPersonalia(TAangifte& aangifte, QWidget* ouder = nullptr, IProgrammaVenster* venster = nullptr);
  ~TfPersonalia() override;

  TVynNb* NbSfPersonalia = nullptr;
  TNewLabel* lbFoutSofi1 = nullptr;
  TNewLabel* lbFoutSofi2 = nullptr;
  TNewLabel* lbFoutSofi3 = nullptr;
  TNewLabel* lbFoutSofi4 = nullptr;
  TNewLabel* lblAPV_RSIN_OK = nullptr;
  TNewLabel* lbLeeftijd3 = nullptr;
  TNewLabel* lbLeeftijd4 = nullptr;
  TNewLabel* lbVerwantUitleg = nullptr;
  TNewLabel* lbPartnerTarief2 = nullptr;
  TNewLabel* lbPartnerTarief3 = nullptr;
  TVynButton* btnKopieerUitKantoor = nullptr;
  TVynButton* VynButton1 = nullptr;

  // The control of a table row by name; nullptr when there is none. Its page
  // is filled first when it still waits for its first showing.
  TKolomGrid* Grid(const std::string& naam) const;
  TVynRadioGroup* Radio(const std::string& naam) const;
  // The label at the head of the row of that control.
  TNewLabel* LabelVan(const std::string& naam) const;
  // The page widget of the notebook, filled.
  QWidget* Pagina(int index) const;

  // Binds the controls of the shown page, in the page's order.
  void KoppelVelden();

  void KopieerUitKantoorClick();
  void KopieerAdresUitKantoorClick();

  // --- Slots of the page form ---
  void NaCreate() override;
  void VoorDestroy() override;
  void ResetGegevens() override;
  void Koppelen() override;
  // What the user changes here is a change of the return, which announces it.
  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override { KondigAanViaAangifte(aangifte_, wijziging); }
  void VoorBijwerken() override;
  void NaBijwerken() override;
  void BepaalNaslagOnderwerp() override;
  void BouwSubToc() override;
  bool MagPaginaVerlaten() override;
  void NaPaginaBijwerken() override;
  void LeesData(const std::string& bestand, TBekendeVersie& versie) override;
  TUitkomst SchrijfData(const std::string& bestand, const platform::TPlek& plek, TBekendeVersie& versie) override;

 private:
  // The window's office folder; none without a window.
  std::string KantoorMap() const;
  TAangifte& aangifte_;
  IProgrammaVenster* const venster_;
  // Fills a page; the pages wait for their first showing (or another first
  // need: a binding, the search, a control asked by name), which keeps the
  // screen's start short.
  void BouwPagina(int index);
  // Fills the page that holds the control of that name.
  void ZorgVoorVeld(const std::string& naam) const;
  TNewLabel* MaakRij(QGridLayout* laag, int rij, const std::string& label, const std::vector<QWidget*>& controls);

  std::map<std::string, QWidget*> controls_;
  std::map<std::string, TNewLabel*> labels_;
  std::vector<TPage*> paginas_;
  std::string naslag_;  // the almanac topic before the cycle
};

}  // namespace vyn
