#pragma once
// The open and save dialog on screen: a Qt file dialog.
#include <functional>
#include <memory>

#include <QFileDialog>

#include "tools/files/files.h"

namespace vyn {

// What the user is told of a file whose name the program cannot hold (outside
// Windows-1252): it is not opened, and never under another name.
QString OnhoudbareBestandsnaamTekst(const QString& bestand);

class QtBestandKiezer : public IBestandKiezer {
 public:
  using HelpFunctie = std::function<void(int helpContext)>;
  // Places the dialog before it shows, by the window that owns it (none: there is none).
  using PlaatsFunctie = std::function<void(QWidget& dialoog, QWidget* eigenaar)>;

  // Without a parent the dialog is owned by the window the user works in
  // (the modal one, else the active one).
  explicit QtBestandKiezer(HelpFunctie help = {}, QWidget* parent = nullptr, PlaatsFunctie plaats = {})
      : help_(std::move(help)), parent_(parent), plaats_(std::move(plaats)) {}
  std::optional<std::string> kies(const TBestandKeuze& keuze) override;

  // The dialog as kies shows it: one filter, an existing file only (or, to
  // save, any name with the proposed one filled in), the start folder, and a
  // Help button when a help context is given.
  static std::unique_ptr<QFileDialog> MaakDialoog(const TBestandKeuze& keuze, HelpFunctie help, QWidget* parent);

 private:
  HelpFunctie help_;
  QWidget* parent_;
  PlaatsFunctie plaats_;
};

}  // namespace vyn
