#pragma once
// The Qt side of the page forms: the page widget every screen derives from
// (TVynSubFormVenster, the window of a TVynSubForm), and the adapters that give
// the page navigation the main window's notebook, tab set and navigation tree.
//
//   class TMijnScherm : public TVynSubFormVenster {
//    public:
//     TMijnScherm() : TVynSubFormVenster("Mijn_scherm") { /* notebook, pages, controls */ }
//   };
//   // The navigation names the form, runs Create() and places it (InitInHost).
//   navigatie.RegistreerSubForm("Mijn scherm", [] { return std::make_unique<TMijnScherm>(); }, paginaGebied);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "tools/controls/form_shell.h"
#include "tools/controls/tab_strip.h"
#include "tools/controls/tree_view.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/sub_form.h"

class QStackedWidget;

namespace vyn {

// INotebook over a TVynNb: the page names are the TPage names (else the page's object name).
class TNotebookAdapter : public INotebook {
 public:
  explicit TNotebookAdapter(TVynNb* nb) : nb_(nb) {}
  std::vector<std::string> PaginaNamen() const override;
  void ZetPaginaIndex(int index) override;
  TVynNb* Nb() const { return nb_; }

 private:
  QPointer<TVynNb> nb_;
};

// VM_CALCLABELTERUGROEP: lParam points to this record; the answer is CalcLabelTerugroep's.
struct TCalcLabelTerugroepRec {
  void* Label = nullptr;
  std::uint16_t Woord = 0;
  std::uint8_t Byte = 0;
};
// VM_EINDSCHERMSLOT ends a screen lock of the form; VM_CALCLABELTERUGROEP asks CalcLabelTerugroep.
inline constexpr std::uint32_t VM_EINDSCHERMSLOT = WM_USER + 415;     // 1439
inline constexpr std::uint32_t VM_CALCLABELTERUGROEP = WM_USER + 419;  // 1443

// The page widget. Placed in the main window's page area by InitInHost; the
// navigation owns it (it is deleted by VernietigSubForms, never by its host).
class TVynSubFormVenster : public TVynFormQt<QWidget, TVynSubForm> {
  Q_OBJECT
 public:
  // Made without `ouder`, it measures its texts in the font of `lettertypeVan`
  // (the main window it will stand in) until it is placed there.
  explicit TVynSubFormVenster(const std::string& formNaam = {}, QWidget* ouder = nullptr,
                              const QWidget* lettertypeVan = nullptr);
  ~TVynSubFormVenster() override;

  void Bericht(TBericht& bericht) override;

  // With a notebook the page in front, else the form itself.
  QWidget* LaatsteControl();
  // The notebook found by InitInHost (first TVynNb, depth-first), or nullptr.
  TVynNb* NotebookVenster() const { return notebook_ ? notebook_->Nb() : nullptr; }

  // Focus on the form; when no control of it has the focus then, the form's
  // focus handling chooses one (VM_ZETFOCUS).
  void SetFocus();
  // After the application was activated: shown, restored, rebuilt, focus back.
  void DoApplicationActivate() override;
  // The form's image on one page of the current printer, at most 80 % of the page.
  void DrukFormAf() override;

  void InitInHost(void* host) override;
  void ToonVenster() override;
  void VerbergVenster() override;
  void ZetFormKleur(std::uint32_t kleur) override;
  void VervangCodesInControls() override;
  void ZetControlsAlleenLezen(bool aan) override;

 protected:
  void ZetGrenzen(void* host, int breedte, int hoogte) override;
  bool KeyPreview(QKeyEvent* e) override;
  // Ctrl+Tab and Ctrl+Shift+Tab before Qt moves the focus with them.
  bool event(QEvent* e) override;

 private:
  std::unique_ptr<TNotebookAdapter> notebook_;
  bool leentLettertype_ = false;  // the main window's font, until placed in it
};

// The main window's tab set for its page navigation. A change by the user is
// allowed by the current page form (MagTabWisselen) and shows the tab's page.
class TTabSetAdapter : public ITabSet {
 public:
  TTabSetAdapter(TNbTabset* tabset, TPaginaNavigatie& navigatie);
  ~TTabSetAdapter() override;
  TTabSetAdapter(const TTabSetAdapter&) = delete;
  TTabSetAdapter& operator=(const TTabSetAdapter&) = delete;
  std::vector<std::string> Tabs() const override;
  void ZetTabs(const std::vector<std::string>& tabs) override;
  int TabIndex() const override;
  void ZetTabIndex(int index) override;
  bool Zichtbaar() const override;
  void ZetZichtbaar(bool aan) override;
  void ZetHint(const std::string& hint) override;
  void Herteken() override;

 private:
  QPointer<TNbTabset> ts_;
  TPaginaNavigatie& nav_;
};

// The main window's navigation tree for the table of contents.
class TBoomAdapter : public INavigatieBoom {
 public:
  explicit TBoomAdapter(TVynTreeView* boom) : boom_(boom) {}
  TVynTree& Items() override { return boom_->Items(); }
  void ZetAltijdZichtbaar(TVynTreeNode* knoop) override;
  TVynTreeNode* Geselecteerd() override { return boom_->Selected; }
  void Selecteer(TVynTreeNode* knoop) override { boom_->SelectNode(knoop); }
  void ZetZichtbaar(bool aan) override { boom_->setVisible(aan); }
  void ZetBreedte(int breedte) override;

 private:
  TVynTreeView* boom_;
};

// The page area: a stack of page forms; the navigation shows one at a time.
QStackedWidget* PaginaGebiedVan(void* host);

}  // namespace vyn
