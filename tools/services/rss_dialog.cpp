/*
 * Lists the news feed items that passed the keyword filter in a two-column dialog and opens the
 * chosen item's web link. Each row holds an index into links_, which is filled in the same order
 * as the rows, so selection, double-click, the button and Enter all find their link through that
 * index. Choosing a row shows its link in the status bar and enables the read-more button. Links
 * only open when they parse as http or https addresses with a host. ToonRSSMeldingen reports what
 * a fetch has to say: log line first, then information, then error.
 */
#include "tools/services/rss_dialog.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/controls/dialog_service.h"
#include "tools/files/files.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"

namespace vyn {

bool OpenRSSLink(const std::string& link) {
  // A feed is outside input: no files, programs or other schemes.
  const QUrl adres(cp::naarQString(link).trimmed(), QUrl::StrictMode);
  const QString schema = adres.scheme().toLower();
  if (!adres.isValid() || (schema != "http" && schema != "https") || adres.host().isEmpty()) return false;
  return OpenAdresOfMeld(link, TOpenModus::AlleenWebAdres);
}

TRSSReaderDlg::TRSSReaderDlg(QWidget* ouder) : QDialog(ouder) {
  setObjectName("RSSReaderDlg");
  setWindowTitle(QString::fromUtf8("Belastingadvies & Accountancy nieuws"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(559, 307);

  LV1 = new TListView(this);
  LV1->setObjectName("LV1");
  LV1->setColumnCount(2);
  LV1->setHeaderLabels({"Titel", "Datum"});
  LV1->setRootIsDecorated(false);
  LV1->setSelectionMode(QAbstractItemView::SingleSelection);
  LV1->setSelectionBehavior(QAbstractItemView::SelectRows);
  LV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV1->setAllColumnsShowFocus(true);
  LV1->header()->setStretchLastSection(false);
  LV1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  LV1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  LV1->header()->resizeSection(1, 150);

  sbLeesVerder = new QPushButton("Lees verder...", this);
  sbLeesVerder->setObjectName("sbLeesVerder");
  sbLeesVerder->setEnabled(false);
  // With neither button auto-default, Enter presses no button; keyReleaseEvent handles it.
  sbLeesVerder->setAutoDefault(false);
  SpeedButton1 = new QPushButton("Sluiten", this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setAutoDefault(false);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);

  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch(1);
  knoppen->addWidget(sbLeesVerder);
  knoppen->addWidget(SpeedButton1);
  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  laag->addWidget(LV1, 1);
  auto* paneel = new QWidget(this);
  paneel->setLayout(knoppen);
  knoppen->setContentsMargins(6, 4, 6, 4);
  laag->addWidget(paneel);
  laag->addWidget(StatusBar1);

  connect(LV1, &QTreeWidget::currentItemChanged, this, [this] { Geselecteerd(); });
  connect(LV1, &QTreeWidget::itemDoubleClicked, this, [this] { LeesVerder(); });
  connect(sbLeesVerder, &QPushButton::clicked, this, [this] { LeesVerder(); });
  connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
}

bool TRSSReaderDlg::ToonBerichten(const std::vector<TRSSData>& items) {
  LV1->clear();
  links_.clear();
  for (const TRSSData& item : items) {
    if (!item.Match) continue;
    auto* rij = new QTreeWidgetItem(LV1, {cp::naarQString(" " + item.Titel), cp::naarQString(item.Datum)});
    // The row remembers its link by index, since the link is not shown in the list.
    rij->setData(0, Qt::UserRole, static_cast<int>(links_.size()));
    links_.push_back(item.Link);
    // Keeps the interface responding while a long list is filled.
    QCoreApplication::processEvents();
  }
  // The dialog only appears when at least one item passed the filter; the result is true either
  // way.
  if (LV1->topLevelItemCount() > 0) ToonModaal(*this);
  return true;
}

void TRSSReaderDlg::Geselecteerd() {
  QTreeWidgetItem* rij = LV1->currentItem();
  const int i = rij ? rij->data(0, Qt::UserRole).toInt() : -1;
  const bool gekozen = i >= 0 && i < static_cast<int>(links_.size());
  // With no valid row the status bar is emptied and the button disabled.
  StatusBar1->showMessage(gekozen ? cp::naarQString(links_[static_cast<std::size_t>(i)]) : QString());
  sbLeesVerder->setEnabled(gekozen);
}

void TRSSReaderDlg::LeesVerder() {
  QTreeWidgetItem* rij = LV1->currentItem();
  if (!rij) return;
  const int i = rij->data(0, Qt::UserRole).toInt();
  if (i >= 0 && i < static_cast<int>(links_.size())) OpenRSSLink(links_[static_cast<std::size_t>(i)]);
}

void TRSSReaderDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QWidget* o = parentWidget()) move(o->geometry().center() - rect().center());
  // After the show has finished, focus goes to the list and the first row is chosen, which through
  // currentItemChanged shows its link and enables the button.
  QTimer::singleShot(100, this, [this] {
    LV1->setFocus();
    if (LV1->topLevelItemCount() > 0) LV1->setCurrentItem(LV1->topLevelItem(0));
  });
}

void TRSSReaderDlg::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    LeesVerder();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void ToonRSSMeldingen(const TRSSMeldingen& meldingen) {
  if (!meldingen.LogMelding.empty()) ToonFout(meldingen.LogMelding, 1);
  if (!meldingen.Melding.empty()) ToonMelding(meldingen.Melding, TMsgDlgType::mtInformation, mbOK);
  if (!meldingen.Fout.empty()) ToonFout(meldingen.Fout);
}

}  // namespace vyn
