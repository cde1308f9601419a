#pragma once
// "Zoeken opslaggebied": the scan of a mount for storage areas of one kind,
// and the drive combo it chooses the mount with.
#include <QComboBox>
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vyn {

// The mount points of HaalStationsLijst; a mount that cannot be entered is
// refused with YourMessage, else "Station " + mount point + " is niet gereed".
class TVynDriveCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TVynDriveCombo(QWidget* ouder = nullptr);
  std::string YourMessage;
  std::string Station() const;
  // Chooses a mount; false (and back to the last good one) when it is not ready.
  bool KiesStation(int index);

 private:
  int laatsteGoed_ = -1;
};

class TfrmZoekDirs : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmZoekDirs(QWidget* ouder = nullptr);
  void ZetZoekMasker(const std::string& masker) { masker_ = masker; }
  std::string ZoekOmschrijving;
  // The folders of the caller's last scan, listed when the window shows;
  // each scan puts its own here for the caller to keep.
  std::vector<std::string> VorigeScan;
  void GeefGekozenMap(std::string& map) const;
  void Zoek();

  QLabel* LGevonden = nullptr;
  TVynDriveCombo* zkDrive = nullptr;
  QListWidget* DirListBox = nullptr;
  QPushButton* bStart = nullptr;
  QPushButton* bStop = nullptr;
  QPushButton* bKies = nullptr;
  QPushButton* bPrint = nullptr;
  QPushButton* bAnnuleren = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MaakStandaard(QPushButton* knop);
  void Afdrukken();
  std::string masker_;
  bool stop_ = false;
  bool bezig_ = false;
};

}  // namespace vyn
