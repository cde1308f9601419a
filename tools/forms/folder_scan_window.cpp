/*
 * A dialog that scans a chosen mount for storage folders matching a mask, then lets the user
 * choose one or print the list. It also defines the mount combo it uses. TVynDriveCombo checks
 * that a mount can be read when it is activated and falls back to the last good one. Zoek drives a
 * TMapScan one step at a time and pumps events between steps, so the Stop button can set stop_ and
 * the list grows as folders are found. Each scan's results go to VorigeScan, which showEvent lists
 * again the next time the dialog opens. The Start and Stop buttons swap places, and the default
 * button moves with the state.
 */
#include "tools/forms/folder_scan_window.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/controls/print_strings.h"
#include "tools/files/paths.h"
#include "tools/forms/folder_scan.h"
#include "tools/paint/screen.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {
QString Q(const std::string& s) { return cp::naarQString(s); }

// The user's home as text, as Qt gives it: HOME cleaned, the root when unset.
std::string Thuismap() {
  const QString home = qEnvironmentVariable("HOME");
  // An empty HOME falls back to "/" before the path is cleaned.
  return cp::vanQString(QDir::cleanPath(home.isEmpty() ? QStringLiteral("/") : home));
}
}  // namespace

TVynDriveCombo::TVynDriveCombo(QWidget* ouder) : QComboBox(ouder) {
  std::vector<std::string> stations;
  try {
    HaalStationsLijst(stations);
  } catch (const std::exception&) {
    stations = {"/"};
  }
  for (const std::string& s : stations) addItem(Q(s));
  // The list starts on the drive of the user's home, as a drive box starts on the current drive.
  const int thuis = findText(Q(StationVan(Thuismap())));
  // Index 0 is already current and -1 means not found, so in both cases the first entry stays.
  if (thuis > 0) setCurrentIndex(thuis);
  // laatsteGoed_ is -1 when the combo is empty.
  laatsteGoed_ = count() > 0 ? currentIndex() : -1;
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { KiesStation(i); });
}

std::string TVynDriveCombo::Station() const { return cp::vanQString(currentText()); }

bool TVynDriveCombo::KiesStation(int index) {
  const std::string station = cp::vanQString(itemText(index));
  // The wait cursor is restored before any message box shows.
  QApplication::setOverrideCursor(WachtCursor());
  const bool klaar = !station.empty() && platform::MagLezen(cp::naarUtf8(station));
  QApplication::restoreOverrideCursor();
  if (klaar) {
    laatsteGoed_ = index;
    setCurrentIndex(index);
    return true;
  }
  // A non-empty YourMessage replaces the default "not ready" text.
  ToonMelding(YourMessage.empty() ? "Station " + station + " is niet gereed" : YourMessage, TMsgDlgType::mtWarning,
              mbOK);
  // This goes back to the last readable mount, or clears the choice when there was none (-1).
  setCurrentIndex(laatsteGoed_);
  return false;
}

TfrmZoekDirs::TfrmZoekDirs(QWidget* ouder) : QDialog(ouder) {
  setObjectName("frmZoekDirs");
  setWindowTitle("Zoeken opslaggebied");
  auto* lay = new QVBoxLayout(this);
  LGevonden = new QLabel(this);
  lay->addWidget(LGevonden);
  lay->addWidget(new QLabel("Zoek op:", this));
  zkDrive = new TVynDriveCombo(this);
  lay->addWidget(zkDrive);
  DirListBox = new QListWidget(this);
  DirListBox->setSortingEnabled(true);
  lay->addWidget(DirListBox, 1);
  auto* rij = new QHBoxLayout;
  bStart = new QPushButton("&Start zoeken", this);
  bStop = new QPushButton("&Stop  zoeken", this);
  // Stop stays hidden until a scan runs.
  bStop->hide();
  bKies = new QPushButton("&Kies opslaggebied", this);
  bPrint = new QPushButton("&Print opslaggebieden", this);
  bAnnuleren = new QPushButton("&Annuleren", this);
  for (QPushButton* b : {bStart, bStop, bKies, bPrint, bAnnuleren}) rij->addWidget(b);
  lay->addLayout(rij);
  MaakStandaard(bStart);
  connect(bStart, &QPushButton::clicked, this, &TfrmZoekDirs::Zoek);
  // stop_ is read by the Zoek loop, which sees it only because it calls processEvents between
  // steps.
  connect(bStop, &QPushButton::clicked, this, [this] { stop_ = true; });
  // Setting stop_ and processing events lets a running scan loop end before the dialog is
  // accepted, for example after a double-click on an item during a scan.
  auto kies = [this] {
    stop_ = true;
    QCoreApplication::processEvents();
    accept();
  };
  connect(bKies, &QPushButton::clicked, this, kies);
  connect(DirListBox, &QListWidget::itemDoubleClicked, this, kies);
  // Kies is enabled only once a row is current.
  connect(DirListBox, &QListWidget::itemClicked, this, [this] { bKies->setEnabled(DirListBox->currentRow() >= 0); });
  connect(bPrint, &QPushButton::clicked, this, &TfrmZoekDirs::Afdrukken);
  connect(bAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmZoekDirs::MaakStandaard(QPushButton* knop) {
  // Exactly one button is made the default; all the others lose it.
  for (QPushButton* b : {bStart, bStop, bKies, bPrint, bAnnuleren}) b->setDefault(b == knop);
}

void TfrmZoekDirs::showEvent(QShowEvent* e) {
  LGevonden->clear();
  DirListBox->clear();
  // The previous results are listed again on each show, but nothing is selected, so Kies starts
  // disabled.
  for (const std::string& m : VorigeScan) DirListBox->addItem(Q(m));
  bKies->setEnabled(false);
  DirListBox->setFocus();
  QDialog::showEvent(e);
}

void TfrmZoekDirs::GeefGekozenMap(std::string& map) const {
  // The output is empty when no item is current.
  map = DirListBox->currentItem() ? cp::vanQString(DirListBox->currentItem()->text()) : std::string();
}

void TfrmZoekDirs::Zoek() {
  // The processEvents calls inside the loop could deliver another Start click; bezig_ turns that
  // into a no-op.
  if (bezig_) return;
  bezig_ = true;
  stop_ = false;
  const std::string station = zkDrive->Station();
  QApplication::setOverrideCursor(WachtCursor());
  LGevonden->setText("Bezig met zoeken..");
  DirListBox->clear();
  // These buttons are disabled so the dialog cannot be chosen from, closed or printed while a scan
  // runs.
  for (QPushButton* b : {bKies, bAnnuleren, bPrint}) b->setEnabled(false);
  bStart->hide();
  bStop->show();
  MaakStandaard(bStop);
  std::vector<std::string> gevonden;
  try {
    TMapScan scan(station, masker_);
    while (!scan.Klaar() && !stop_) {
      scan.Stap();
      LGevonden->setText(Q(scan.HuidigeMap()));
      // Only the folders found since the last step are copied, indexed by how many were already
      // taken.
      while (gevonden.size() < scan.Gevonden().size()) {
        gevonden.push_back(scan.Gevonden()[gevonden.size()]);
        DirListBox->addItem(Q(gevonden.back()));
      }
      // Each step pumps events so the Stop click, the progress label and the list updates get
      // through.
      QCoreApplication::processEvents();
    }
  } catch (const std::exception& e) {
    ToonFout(std::string("TfrmZoekDirs: ") + e.what(), 1);
  }
  // VorigeScan is replaced even when the scan was stopped early.
  VorigeScan = gevonden;
  QApplication::restoreOverrideCursor();
  LGevonden->setText(Q(ScanResultaatTekst(!gevonden.empty(), ZoekOmschrijving, station)));
  for (QPushButton* b : {bKies, bAnnuleren, bPrint}) b->setEnabled(true);
  bStop->hide();
  bStart->show();
  if (!gevonden.empty()) {
    // After a hit, the first row is selected and Kies becomes the default. Otherwise Start stays
    // the default.
    DirListBox->setCurrentRow(0);
    DirListBox->setFocus();
    bKies->setEnabled(true);
    MaakStandaard(bKies);
  } else {
    bKies->setEnabled(false);
    MaakStandaard(bStart);
  }
  bezig_ = false;
}

void TfrmZoekDirs::Afdrukken() {
  try {
    std::vector<std::string> mappen;
    // The list is printed in the widget's sorted order, as the user sees it.
    for (int i = 0; i < DirListBox->count(); ++i) mappen.push_back(cp::vanQString(DirListBox->item(i)->text()));
    std::vector<std::string> regels = ScanAfdrukRegels(mappen, ZoekOmschrijving, zkDrive->Station());
    // The installed text printer channel, else the default printer.
    std::shared_ptr<ITekstPrinter> printer = ZetTekstPrinter(nullptr);
    ZetTekstPrinter(printer);
    if (!printer) printer = std::make_shared<QtTekstPrinter>();
    printer->Open("Courier New", 10);
    for (const std::string& r : regels) {
      printer->Schrijf(r);
      // Every printed line ends with CR LF.
      printer->Schrijf("\r\n");
    }
    printer->Sluit();
  } catch (const std::exception& e) {
    ToonFout(std::string("TfrmZoekDirs.bbPrintClick() Printerfout: ") + e.what());
  }
}

}  // namespace vyn
