#pragma once
// The gift screen: eleven pages of the gift, the exemption and the computed tax.
// Each page is a column of labels beside typed grids, radio groups and value
// labels; only the shown page is bound.
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/screens/gift_form.h"
#include "tools/controls/form_shell.h"

namespace vyn {

class TCalcLabel;
class TKolomGrid;
class TNewLabel;
class TVynButton;
class TVynCustomLabel;
class TVynLijn;
class TVynNb;
class TVynRadioGroup;

class TfSchenking : public TVynFormQt<QWidget, TSchenkingKern> {
 public:
  explicit TfSchenking(QWidget* parent = nullptr);
  ~TfSchenking() override;

  TVynNb* Nb() const { return nb_; }
  // A control of the screen by its name ("kgSchenkingGeld", "clOvzBelasting", "lblEenmaligOK").
  QWidget* Control(const std::string& naam) const;
  template <class T>
  T* Control(const std::string& naam) const {
    return dynamic_cast<T*>(Control(naam));
  }
  // The page widget of a page index.
  QWidget* Pagina(int index) const { return paginas_.at(static_cast<std::size_t>(index)); }
  // The 17 category labels of page "Vrij" (0 = "> Geen keus = overig").
  TNewLabel* CategorieLabelWidget(int label) const { return categorie_.at(static_cast<std::size_t>(label)); }

  // The core's creation forgets the notebook: it is set again after it.
  void Create() override;

  // Shows a page without the framework (tests, start-up without a main form).
  void ToonPaginaDirect(int pagina);

 protected:
  void KoppelRekenLabels() override;
  void KoppelVelden() override;
  void ToonWeergave() override;
  void FocusOpTariefCat() override;
  void ToonVenster() override { show(); }
  void VerbergVenster() override { hide(); }
  bool KeyPreview(QKeyEvent* e) override;

 private:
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

  TVynNb* nb_ = nullptr;
  std::unique_ptr<INotebook> notebook_;
  std::vector<QWidget*> paginas_;
  std::array<std::vector<std::function<void()>>, AantalSchenkingPaginas> rekenLabels_;
  std::array<std::vector<std::function<void()>>, AantalSchenkingPaginas> velden_;
  std::vector<TNewLabel*> categorie_;
  std::vector<QWidget*> woningVragen_;
  std::vector<QWidget*> nswLabels_;
  std::vector<QWidget*> andereVrijstelling_;
  std::vector<QWidget*> langstKortst_;
};

}  // namespace vyn
