// Qt's own dialogs speak Dutch as the rest of the program: the open and save
// dialogs of the Bestand menu and the date picker.
#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "gui/gui_fixture.h"
#include "tools/controls/pick_dialogs.h"

namespace vyn {
namespace {

QString ZonderAmpersand(QString t) { return t.remove('&'); }

// What the file chooser shows: its buttons, its labels, its filters and the
// files listed in the folder it shows.
struct TKiezerBeeld {
  QStringList knoppen, labels, filters, bestanden;
};

TKiezerBeeld Bekijk(QFileDialog& d, const QString& map, bool metBestanden) {
  d.setDirectory(map);
  TKiezerBeeld b;
  if (auto* box = d.findChild<QDialogButtonBox*>())
    for (QAbstractButton* k : box->buttons()) b.knoppen << ZonderAmpersand(k->text());
  for (QLabel* l : d.findChildren<QLabel*>())
    if (!l->text().isEmpty()) b.labels << ZonderAmpersand(l->text());
  b.filters = d.nameFilters();
  // The folder is read in the background. Now and then Qt's file model marks
  // a folder read and never lists it; going up and back in, as a user would,
  // has it read again.
  auto* lijst = metBestanden ? d.findChild<QListView*>("listView") : nullptr;
  QElapsedTimer klok;
  klok.start();
  qint64 opnieuw = 2000;
  while (lijst && klok.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (klok.elapsed() > opnieuw) {
      d.setDirectory(QFileInfo(map).absolutePath());
      d.setDirectory(map);
      opnieuw += 2000;
    }
    QAbstractItemModel* m = lijst->model();
    if (m->rowCount(lijst->rootIndex()) < 2) continue;
    for (int r = 0; r < m->rowCount(lijst->rootIndex()); ++r) b.bestanden << m->index(r, 0, lijst->rootIndex()).data().toString();
    break;
  }
  b.bestanden.sort();
  d.reject();
  return b;
}

class NederlandseDialogen : public test::GuiTest {};

TEST_F(NederlandseDialogen, OpenenEnOpslaanInHetNederlands) {
  for (const char* naam : {"Jansen.D21I", "pietersen.d21i", "notities.txt"}) test::WriteFileBytes(map.path() / naam, "x");
  const QString folder = QString::fromStdString(map.path().string());
  Maak();
  MetBestandKiezer();

  TKiezerBeeld opslaan, openen;
  BeantwoordDialoog([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d) << w->metaObject()->className();
    opslaan = Bekijk(*d, folder, false);
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
  BeantwoordDialoog([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d) << w->metaObject()->className();
    openen = Bekijk(*d, folder, true);
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Openen..."}));
  ASSERT_TRUE(AllesBeantwoord());

  EXPECT_TRUE(opslaan.knoppen.contains("Opslaan")) << opslaan.knoppen.join(", ").toStdString();
  EXPECT_TRUE(opslaan.knoppen.contains("Annuleren")) << opslaan.knoppen.join(", ").toStdString();
  EXPECT_TRUE(openen.knoppen.contains("Openen")) << openen.knoppen.join(", ").toStdString();
  for (const char* engels : {"Look in:", "File name:", "Files of type:"}) {
    EXPECT_FALSE(opslaan.labels.contains(engels)) << engels;
    EXPECT_FALSE(openen.labels.contains(engels)) << engels;
  }
  EXPECT_TRUE(openen.labels.contains("Zoeken in:")) << openen.labels.join(", ").toStdString();
  // The filter reads as a kind of file; both spellings of the extension are listed.
  EXPECT_EQ(opslaan.filters, QStringList{"Aangiftebestanden (*.D21I)"});
  EXPECT_EQ(openen.filters, QStringList{"Aangiftebestanden (*.D21I)"});
  EXPECT_EQ(openen.bestanden, (QStringList{"Jansen.D21I", "pietersen.d21i"}));
}

TEST_F(NederlandseDialogen, DatumkiezerMetNederlandseMaanden) {
  TdlgKiesDatum d;
  d.ZetDatum(44270);  // 15-03-2021
  d.show();
  auto* maand = d.MonthCalendar1->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_TRUE(maand);
  EXPECT_EQ(maand->text(), "maart");
  QStringList maanden;
  if (QMenu* menu = maand->menu())
    for (QAction* a : menu->actions()) maanden << a->text();
  EXPECT_EQ(maanden.value(9), "oktober");
  // The heading of the days, Monday first.
  auto* tabel = d.MonthCalendar1->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_TRUE(tabel);
  QStringList dagen;
  for (int k = 0; k < tabel->model()->columnCount(); ++k) dagen << tabel->model()->index(0, k).data().toString();
  EXPECT_TRUE(dagen.contains("ma")) << dagen.join(" ").toStdString();
  EXPECT_FALSE(dagen.contains("Mon")) << dagen.join(" ").toStdString();
  d.hide();
}

}  // namespace
}  // namespace vyn
