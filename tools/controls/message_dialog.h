#pragma once
// The program's message box on screen: our own dialog, because a standard
// message box closes on Help and this one must not.
#include <functional>
#include <map>
#include <string>

#include <QDialog>

#include "tools/settings/message_box.h"

class QPushButton;

namespace vyn {

class TMeldingDialoog : public QDialog {
  Q_OBJECT
 public:
  using HelpFunctie = std::function<void(int helpContext)>;

  TMeldingDialoog(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext,
                  HelpFunctie help = {}, QWidget* parent = nullptr);

  // The caption of a kind; the custom kind shows the application's name.
  static QString Titel(TMsgDlgType soort);
  // The button of one bit (mbYes, mbNo, ...), or nullptr when not shown.
  QPushButton* Knop(TMsgDlgButtons knop) const;
  // Escape and the close button: Cancel when shown, else No, else OK.
  void reject() override;
  // Enter presses this button (one bit) instead of OK, Yes or Retry.
  void ZetStandaardKnop(TMsgDlgButtons knop);

 protected:
  void showEvent(QShowEvent* e) override;
  // The underlined letter of a button presses it, also without Alt.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TMsgDlgButtons knoppen_;
  std::map<TMsgDlgButtons, QPushButton*> knopPerBit_;
};

// Shows TMeldingDialoog modally; Help calls the given function with the help
// context (nothing happens without one).
class QtMeldingPresenter : public IMeldingPresenter {
 public:
  explicit QtMeldingPresenter(TMeldingDialoog::HelpFunctie help = {}) : help_(std::move(help)) {}
  int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) override;
  int toonMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, const std::string& titel,
                   TMsgDlgButtons standaardKnop, int helpContext) override;

 private:
  int toonDialoog(TMeldingDialoog* d, TMsgDlgButtons knoppen);
  TMeldingDialoog::HelpFunctie help_;
};

}  // namespace vyn
