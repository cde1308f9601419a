#pragma once
// The news dialog: the matching items of the feed with their dates; the
// selected item's link opens in the browser.
#include <string>
#include <vector>

#include <QDialog>
#include <QTreeWidget>

#include "tools/controls/status_bar.h"
#include "tools/services/rss_data.h"

class QPushButton;
class QStatusBar;

namespace vyn {

// Opens a feed link; only http and https addresses are opened.
bool OpenRSSLink(const std::string& link);
// Shows what a news fetch had to tell: the log line to the log, the message
// in an information box, the error as an error.
void ToonRSSMeldingen(const TRSSMeldingen& meldingen);

class TRSSReaderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRSSReaderDlg(QWidget* ouder = nullptr);

  // The report list: each wheel turn moves the selection one row.
  TListView* LV1 = nullptr;
  QPushButton* sbLeesVerder = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // "Sluiten"
  QStatusBar* StatusBar1 = nullptr;

  // Lists the items that match and shows the dialog modally when there is at least one.
  bool ToonBerichten(const std::vector<TRSSData>& items);
  // Opens the selected item's link.
  void LeesVerder();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void Geselecteerd();
  std::vector<std::string> links_;
};

}  // namespace vyn
