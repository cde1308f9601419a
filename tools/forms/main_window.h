#pragma once
// The main form's Qt shell: the QMainWindow that carries TVynHoofdForm.
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include "tools/controls/form_shell.h"
#include "tools/forms/main_form.h"

namespace vyn {

// Raises and activates the window (restored when it was minimized).
void BrengNaarVoren(QWidget* venster);

// The main window's menu bar. Worked with the keyboard (after Alt+letter, or
// Escape on an open menu) it shows its current title highlighted, as the
// desktop's menu bars do, so the user sees where the keys go; a style such as
// Fusion highlights a title only while its menu is open.
class TVynMenuBalk : public QMenuBar {
  Q_OBJECT
 public:
  using QMenuBar::QMenuBar;

 protected:
  void initStyleOption(QStyleOptionMenuItem* optie, const QAction* actie) const override;
};

class TVynHoofdVenster : public TVynFormQt<QMainWindow, TVynHoofdForm> {
  Q_OBJECT
 public:
  explicit TVynHoofdVenster(QWidget* ouder = nullptr);
  ~TVynHoofdVenster() override;

  QTimer* OpslaanTimer = nullptr;
  QTimer* RSSTimer = nullptr;

  // Written to the window's status bar (its first TInfoBar), when it has one.
  void ZetMelding(const std::string& tekst) override;

 protected:
  TSchermGegevens Scherm() const override;
  IVensterPlaatsing* VensterPlaatsing() override { return &plaatsing_; }
  void ZetOpslaanTimer(bool aan) override;
  void ZetRSSTimer(bool aan) override;
  bool ModaalVensterOpen() const override;
  void LaadWachtCursor() override;
  void ZetWachtCursor(bool aan) override;
  bool ToepassingStopt() const override;
  void VerwerkBerichten() override;
  void PasKleurenToe(TColor oudeBalk) override;
  void ZetVensterLettertype(const std::string& naam, int grootte) override;
  void ZetVensterHints(bool aan) override;
  void CentreerVenster() override;
  void PasOpmaakToeOpVensters(int grootte, const std::string& naam) override;
  void PasOpmaakToeOpSubForm(TVynSubForm& sf) override;
  void PasOpmaakToeOpPagina(QWidget& pagina) override;
  void BeginSchermUpdate() override;
  void EindSchermUpdate() override;
  void HertekenVensters() override;
  void ZetVensterHoogte(int hoogte) override;
  void ZetVensterBreedte(int breedte) override;
  void PlaatsSubForms() override;
  void SchaalVenster(int m, int d) override;
  void HerLayout() override;
  void BrengNaarVoren() override { vyn::BrengNaarVoren(this); }
  // The main window's tab set, once the shell has one.
  virtual QWidget* TabSetWidget() { return nullptr; }
  // The window of a sub-form, if it has one.
  static QWidget* VensterVan(TVynBasisForm* form);

  bool event(QEvent* e) override;

  bool MagSluiten() override { return MagAfsluiten(); }
  // Keys reach the current page form first, wherever the focus is in the window.
  bool KeyPreview(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The minimum height of the window's own (0: none; the layouts alone
  // decide), and the minimum it has: that one, or what the pages need; and
  // the minimum width (see there).
  void HoudMinimaleMaat();
  TQtVensterPlaatsing plaatsing_;
  int minimaleHoogte_ = 0;
  bool breedteZelf_ = false;       // the minimum width is set by hand
  bool terugNaarNormaal_ = false;  // maximised, or restored without a resize since
  int normaleBreedte_ = 0;         // the width it is restored to
  bool getekend_ = false;
  Qt::ApplicationState toepassingsStaat_ = Qt::ApplicationInactive;
};

}  // namespace vyn
