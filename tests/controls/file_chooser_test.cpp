/*
 * Tests the Qt file chooser. MaakDialoog turns a TBestandKeuze into a configured QFileDialog, and
 * kies runs that dialog modally and returns the confirmed path or nothing. Keuze builds the choice
 * and HelpKnop finds the dialog's Help button. kies blocks until its dialog closes, so Straks
 * queues the test's work to run inside that modal loop.
 */
#include "tools/controls/file_chooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/test_env.h"

using namespace vyn;

namespace {

TBestandKeuze Keuze(const std::string& map, int help) {
  TBestandKeuze k;
  // The trailing space does not reach the dialog: its filter list is expected without it.
  k.filterTekst = "Helpbestand (Donavo2021.chm) ";
  k.filterPatroon = "Donavo2021.chm";
  k.standaardExtensie = "chm";
  k.beginMap = map;
  k.helpContext = help;
  return k;
}

QPushButton* HelpKnop(QFileDialog& d) {
  // Null when the dialog has no button box or the box has no Help button; the tests read null as
  // "no help button was made".
  auto* knoppen = d.findChild<QDialogButtonBox*>();
  return knoppen ? knoppen->button(QDialogButtonBox::Help) : nullptr;
}

// Runs once the modal dialog is up; always closes it so the run cannot block.
void Straks(std::function<void(QFileDialog&)> doe) {
  // A zero-delay timer fires only when the event loop runs, which happens inside the modal loop
  // started by kies. Straks must therefore be called before kies.
  QTimer::singleShot(0, [doe] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        doe(*d);
        // Rejecting afterwards means a callback that neither accepts nor rejects cannot leave kies
        // waiting for ever.
        if (d->isVisible()) d->reject();
        return;
      }
    // Reached when no visible QFileDialog is among the top-level widgets at the moment the timer
    // fires.
    ADD_FAILURE() << "no file dialog shown";
  });
}

}  // namespace

TEST(QtBestandKiezer, DialogShowsOneFilterForExistingFilesInTheStartFolder) {
  test::TempDir d;
  int gevraagd = 0;
  auto dlg = QtBestandKiezer::MaakDialoog(Keuze(d.path().string(), 77), [&](int c) { gevraagd = c; }, nullptr);
  EXPECT_EQ(dlg->nameFilters(), QStringList{"Helpbestand (Donavo2021.chm)"});
  EXPECT_EQ(dlg->selectedNameFilter(), "Helpbestand (Donavo2021.chm)");
  EXPECT_EQ(dlg->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dlg->directory().absolutePath().toStdString(), d.path().string());
  EXPECT_EQ(dlg->defaultSuffix(), "chm");
  QPushButton* help = HelpKnop(*dlg);
  ASSERT_NE(help, nullptr);
  help->click();
  // The Help button hands the choice's help context, 77, to the callback.
  EXPECT_EQ(gevraagd, 77);

  // With help context 0 and no callback, the dialog gets no Help button.
  auto zonder = QtBestandKiezer::MaakDialoog(Keuze("", 0), {}, nullptr);
  EXPECT_EQ(HelpKnop(*zonder), nullptr);
}

TEST(QtBestandKiezer, GivesTheConfirmedFileOrNothing) {
  test::TempDir d;
  test::WriteFileBytes(d.path() / "Donavo2021.chm", "x");
  QtBestandKiezer kiezer;

  Straks([&](QFileDialog& dlg) {
    dlg.selectFile(QString::fromStdString(d.file("Donavo2021.chm")));
    // The base-class accept ends the dialog with Accepted, so kies returns the selected file.
    static_cast<QDialog&>(dlg).accept();  // as the Open button does
  });
  EXPECT_EQ(kiezer.kies(Keuze(d.path().string(), 0)), std::optional<std::string>(d.file("Donavo2021.chm")));

  // Rejecting is the Cancel path: kies gives nullopt.
  Straks([](QFileDialog& dlg) { dlg.reject(); });
  EXPECT_EQ(kiezer.kies(Keuze(d.path().string(), 0)), std::nullopt);
}

TEST(QtBestandKiezer, SaveDialogTakesAnyNameWithTheProposedOneFilledIn) {
  test::TempDir d;
  TBestandKeuze k;
  k.opslaan = true;
  k.filterTekst = "Aangiftebestanden (*.D21I)";
  k.filterPatroon = "*.[Dd]21[Ii]";
  k.standaardExtensie = "D21I";
  k.beginMap = d.path().string();
  k.beginNaam = "Naamloos.D21I";
  auto dlg = QtBestandKiezer::MaakDialoog(k, {}, nullptr);
  EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dlg->fileMode(), QFileDialog::AnyFile);
  // In save mode the overwrite confirmation stays on.
  EXPECT_FALSE(dlg->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(dlg->nameFilters(), QStringList{"Aangiftebestanden (*.D21I)"});
  EXPECT_FALSE(dlg->filter() & QDir::CaseSensitive);  // the filter takes "jan.d21i" too
  EXPECT_EQ(dlg->defaultSuffix(), "D21I");
  ASSERT_EQ(dlg->selectedFiles().size(), 1);
  // The proposed name is joined to the start folder to give the one preselected path.
  EXPECT_EQ(dlg->selectedFiles().front().toStdString(), d.file("Naamloos.D21I"));

  // Qt matches the filter case-sensitively here: the pattern takes both cases.
  const auto patroon = QRegularExpression::fromWildcard(u"*.[Dd]21[Ii]", Qt::CaseSensitive);
  // The bracket classes let a case-sensitive wildcard take any mix of case in the extension
  // letters.
  for (const char* naam : {"jan.D21I", "jan.d21i", "jan.D21i"}) EXPECT_TRUE(patroon.match(naam).hasMatch()) << naam;
  EXPECT_FALSE(patroon.match(QStringLiteral("jan.S20S")).hasMatch());
}
