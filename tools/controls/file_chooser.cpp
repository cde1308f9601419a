#include "tools/controls/file_chooser.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/codepage.h"

namespace vyn {

std::unique_ptr<QFileDialog> QtBestandKiezer::MaakDialoog(const TBestandKeuze& keuze, HelpFunctie help,
                                                          QWidget* parent) {
  auto dlg = std::make_unique<QFileDialog>(parent);
  // Our own dialog, not the desktop's: it must carry the Help button.
  dlg->setOption(QFileDialog::DontUseNativeDialog, true);
  dlg->setWindowTitle(QStringLiteral("Openen"));
  dlg->setAcceptMode(QFileDialog::AcceptOpen);
  dlg->setFileMode(QFileDialog::ExistingFile);
  const QString filter = cp::naarQString(keuze.filterTekst).trimmed();
  dlg->setNameFilter(filter);
  dlg->selectNameFilter(filter);
  dlg->setDefaultSuffix(cp::naarQString(keuze.standaardExtensie));
  if (!keuze.beginMap.empty()) dlg->setDirectory(cp::naarQString(keuze.beginMap));
  if (keuze.helpContext != 0) {
    if (auto* knoppen = dlg->findChild<QDialogButtonBox*>()) {
      QPushButton* knop = knoppen->addButton(QDialogButtonBox::Help);
      knop->setText(QStringLiteral("&Help"));
      const int context = keuze.helpContext;
      QObject::connect(knop, &QPushButton::clicked, dlg.get(), [help, context] {
        if (help) help(context);
      });
    }
  }
  return dlg;
}

std::optional<std::string> QtBestandKiezer::kies(const TBestandKeuze& keuze) {
  auto dlg = MaakDialoog(keuze, help_, parent_);
  if (dlg->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList namen = dlg->selectedFiles();
  if (namen.isEmpty()) return std::nullopt;
  return cp::vanQString(namen.front());
}

}  // namespace vyn
