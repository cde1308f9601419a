/*
 * Builds a non-native Qt file dialog from a TBestandKeuze and runs it for IBestandKiezer. kies
 * picks an owner window and lets the optional place function position the dialog. It then runs the
 * dialog modally and returns the first selected name, but only when the dialog was accepted and
 * the name fits the program's code page.
 */
#include "tools/controls/file_chooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/codepage.h"

namespace vyn {

std::unique_ptr<QFileDialog> QtBestandKiezer::MaakDialoog(const TBestandKeuze& keuze, HelpFunctie help,
                                                          QWidget* parent) {
  auto dlg = std::make_unique<QFileDialog>(parent);
  // Our own dialog, not the desktop's: it must carry the Help button.
  dlg->setOption(QFileDialog::DontUseNativeDialog, true);
  if (keuze.opslaan) {
    // Qt asks before an existing file is replaced.
    dlg->setWindowTitle(keuze.titel.empty() ? QStringLiteral("Opslaan als") : cp::naarQString(keuze.titel));
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
  } else {
    dlg->setWindowTitle(keuze.titel.empty() ? QStringLiteral("Openen") : cp::naarQString(keuze.titel));
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setFileMode(QFileDialog::ExistingFile);
  }
  const QString filter = cp::naarQString(keuze.filterTekst).trimmed();
  dlg->setNameFilter(filter);
  // Selecting the same filter makes it the active one in the type list.
  dlg->selectNameFilter(filter);
  // "*.D21I" also lists "jan.d21i", as on the desktop the program comes from.
  dlg->setFilter(dlg->filter() & ~QDir::CaseSensitive);
  dlg->setDefaultSuffix(cp::naarQString(keuze.standaardExtensie));
  if (!keuze.beginMap.empty()) dlg->setDirectory(cp::naarQString(keuze.beginMap));
  if (!keuze.beginNaam.empty()) dlg->selectFile(cp::naarQString(keuze.beginNaam));
  // A zero help context means no Help button; the button is also left out when no button box is
  // found.
  if (keuze.helpContext != 0) {
    if (auto* knoppen = dlg->findChild<QDialogButtonBox*>()) {
      QPushButton* knop = knoppen->addButton(QDialogButtonBox::Help);
      knop->setText(QStringLiteral("&Help"));
      const int context = keuze.helpContext;
      // help and the context are copied into the slot, so the button still works after MaakDialoog
      // returns.
      QObject::connect(knop, &QPushButton::clicked, dlg.get(), [help, context] {
        if (help) help(context);
      });
    }
  }
  return dlg;
}

std::optional<std::string> QtBestandKiezer::kies(const TBestandKeuze& keuze) {
  // Owner order: the given parent, then the active modal widget, then the active window; all of
  // these may be null.
  QPointer<QWidget> eigenaar = parent_;
  if (!eigenaar) eigenaar = QApplication::activeModalWidget();
  if (!eigenaar) eigenaar = QApplication::activeWindow();
  std::unique_ptr<QFileDialog> eigen = MaakDialoog(keuze, help_, eigenaar);
  if (plaats_) plaats_(*eigen, eigenaar);
  // A parent owns its dialog and may take it down during exec(); only a
  // dialog without one stays ours.
  QPointer<QFileDialog> dlg = eigen.get();
  if (dlg->parent()) eigen.release();
  const int uitkomst = dlg->exec();
  // The owner deleted the dialog during exec, so nothing was chosen.
  if (!dlg) return std::nullopt;
  const QStringList namen = dlg->selectedFiles();
  // The names are read before the dialog goes. A released dialog is deleted here; one still held
  // by eigen is deleted when kies returns.
  if (!eigen) delete dlg.data();
  if (uitkomst != QDialog::Accepted || namen.isEmpty()) return std::nullopt;
  // A name the code page cannot hold is refused with a warning, not converted.
  if (!cp::Houdbaar(namen.front())) {
    QMessageBox::warning(eigenaar, QStringLiteral("Donavo2021"), OnhoudbareBestandsnaamTekst(namen.front()));
    return std::nullopt;
  }
  return cp::vanQString(namen.front());
}

QString OnhoudbareBestandsnaamTekst(const QString& bestand) {
  return QStringLiteral(
             "Het bestand %1 wordt niet geopend: de naam bevat tekens buiten Windows-1252, die dit programma niet "
             "kan bewaren. Geef het bestand een andere naam en open het opnieuw.")
      .arg(bestand);
}

}  // namespace vyn
