#pragma once
// The gift screen: eleven pages of the gift, the exemption and the computed tax.
// Each page is a column of labels beside typed grids, radio groups and value
// labels; only the shown page is bound.
#include <QBoxLayout>
#include <QWidget>
#include <array>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "app/screens/change_announcement.h"
#include "app/screens/program_context.h"
#include "app/screens/gift_steps.h"
#include "tools/forms/page_form.h"

namespace vyn {

class TAangifte;
class TCalcLabel;
class TKolomGrid;
class TNewLabel;
class TVynButton;
class TVynCustomLabel;
class TVynLijn;
class TVynNb;
class TVynRadioGroup;

class TfSchenking : public TVynSubFormVenster {
  Q_OBJECT
 public:
  // The screen shows and edits `aangifte`.
  // `venster`: the main window it works for; none (tests): it asks nothing of one.
  explicit TfSchenking(TAangifte& aangifte, QWidget* parent = nullptr, IProgrammaVenster* venster = nullptr);
  ~TfSchenking() override;

  // The outcome of the last cycle for the labels of the shown page.
  TSchenkingWeergave Weergave;

  TAangifte& Aangifte() const { return aangifte_; }

  TVynNb* Nb() const { return nb_; }
  // A control of the screen by its name ("kgSchenkingGeld", "clOvzBelasting", "lblEenmaligOK").
  QWidget* Control(const std::string& naam) const;
  template <class T>
  T* Control(const std::string& naam) const {
    return dynamic_cast<T*>(Control(naam));
  }
  // The named control that the cycle sets; a name the screen lacks is the caller's
  // fault and stops a debug build.
  QWidget* Benoemd(const std::string& naam) const;
  // The page widget of a page index.
  QWidget* Pagina(int index) const { return paginas_.at(static_cast<std::size_t>(index)); }
  // The 17 category labels of page "Vrij" (0 = "> Geen keus = overig").
  TNewLabel* CategorieLabelWidget(int label) const { return categorie_.at(static_cast<std::size_t>(label)); }

  // Shows a page as the page keys do (tests).
  void ToonPaginaDirect(int pagina);

  // --- Slots of the page form ---
  void Koppelen() override;
  // What the user changes here is a change of the return, which announces it.
  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override { KondigAanViaAangifte(aangifte_, wijziging); }
  void VoorBijwerken() override;
  void NaBijwerken() override;
  void BepaalNaslagOnderwerp() override;
  void BouwSubToc() override;
  bool MagPaginaVerlaten() override;
  void NaPaginaBijwerken() override;

  // A category label on page "Vrij" was clicked (0 = no choice).
  void KiesCategorie(int label);
  // The "Toelichting" buttons: the calculation (with the business calculation aids
  // when `rekenhulpen`) in the print dialog.
  void Toelichting(bool rekenhulpen);
  // A link label: to the page whose table-of-contents path ends in `pad`.
  void GaNaarPagina(const std::string& pad);

 private:
  // The shown page's value labels, then its cells and radio groups.
  void KoppelRekenLabels();
  void KoppelVelden();
  // Applies Weergave to the labels.
  void ToonWeergave();
  // The overview's exemption cell, when it can take the focus.
  void FocusOpTariefCat();
  // Row captions as high as their grid rows; the shown page's amounts as wide as its amount cells.
  void LijnKolommenUit();

  struct Bouwer;
  void BouwOverzicht();
  void BouwOV();
  void BouwOV2();
  void BouwOV3();
  void BouwOZ();
  void BouwNSW();
  void BouwEffecten();
  void BouwPU();
  void BouwAnders();
  void BouwVrij();
  void BouwBelasting();
  void Benoem(QWidget* w, const std::string& naam);
  void ZetZichtbaar(const std::string& naam, bool aan);
  void ZetActief(const std::string& naam, bool aan);
  void ZetTekst(const std::string& naam, const std::string& tekst);

  TAangifte& aangifte_;
  IProgrammaVenster* const venster_;
  TVynNb* nb_ = nullptr;
  std::vector<QWidget*> paginas_;
  std::array<std::vector<std::function<void(TVarList&)>>, AantalSchenkingPaginas> rekenLabels_;
  std::array<std::vector<std::function<void(TVarList&)>>, AantalSchenkingPaginas> velden_;
  std::array<TKolomGrid*, AantalSchenkingPaginas> bedragKolom_{};
  std::array<std::vector<QWidget*>, AantalSchenkingPaginas> bedragen_;
  // A caption of one row of a multi-row grid: its line, and the box holding
  // the grid beside the captions, which moves down when the first caption wraps.
  struct TRijBijschrift {
    TKolomGrid* Grid;
    QWidget* Regel;
    QBoxLayout* Naast;
    bool Eerste;
  };
  std::vector<TRijBijschrift> bijschriften_;
  std::vector<TNewLabel*> categorie_;
  std::vector<QWidget*> woningVragen_;
  std::vector<QWidget*> nswLabels_;
  std::vector<QWidget*> andereVrijstelling_;
  std::vector<QWidget*> langstKortst_;
};

}  // namespace vyn
