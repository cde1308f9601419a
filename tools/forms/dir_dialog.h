#pragma once
// The folder chooser "Selecteer opslaggebied": a folder tree, a text field,
// the folders chosen before and an optional default folder.
#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;

namespace vyn {

class TIniFile;
class TMappenBoom;

// The previous folders: newest first, each once (exact text).
class TMapGeschiedenis {
 public:
  void ZetBovenaan(const std::string& map);
  const std::vector<std::string>& Mappen() const { return mappen_; }
  // "PrevDir0".."PrevDir9" of section "Directories".
  void Lees(TIniFile& ini);
  // The first min(count, 10) as "PrevDir0".. ; keys beyond are left alone.
  void Bewaar(TIniFile& ini) const;

 private:
  std::vector<std::string> mappen_;
};

class TDirDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDirDlg(QWidget* ouder = nullptr);
  ~TDirDlg() override;

  void SetDirectory(const std::string& map);
  void GeefGekozenMap(std::string& map) const { map = gekozen_; }
  void ZetStandaardMap(const std::string& map);
  void UpdateHistory(const std::string& map);
  void HaalPrevDirs();
  void SavePrevDirs();

  QLineEdit* ESelectedDir = nullptr;
  QTreeView* cxShellTreeView1 = nullptr;
  QListWidget* lbHist = nullptr;
  QPushButton* bOk = nullptr;
  QPushButton* bAnnuleren = nullptr;
  QPushButton* bStandaard = nullptr;
  QTimer* Timer1 = nullptr;

  // Sets the text and runs the 400 ms step at once.
  void SynchroniseerTekst();

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  bool sluitControle();
  TMappenBoom* model_ = nullptr;
  std::string gekozen_;
  std::string standaard_;
  bool zetten_ = false;
  TMapGeschiedenis vorige_;
};

// True when the user confirmed a folder; `map` then holds it. The dialog is
// owned by `eigenaar` and keeps its history in the settings of the main form
// that window works for.
bool VraagDir(QWidget* eigenaar, const std::string& titel, std::string& map, const std::string& standaard);

}  // namespace vyn
