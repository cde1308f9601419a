#pragma once
// The bookmark dialog: adds a bookmark of the page shown ("Toevoegen
// bladwijzer") and organises the bookmarks in folders ("Organiseren
// bladwijzer"). One instance is made by the main window and kept for the run;
// its tree is a TBladwijzerBoom, the two views are QTreeWidgets over it.
//
// What the main window calls (menu "B&ladwijzer", three fixed items):
//   on opening the menu:          BladwijzerMenuOpenen(hoofd, menu)
//   "&Toevoegen bladwijzer":      BladwijzerToevoegen(hoofd)
//   "&Organiseren bladwijzers":   BladwijzersOrganiseren(hoofd)
#include <functional>
#include <string>

#include <QPointer>
#include <QTreeWidget>

#include "app/screens/bookmark_tree.h"
#include "tools/forms/dialog_form.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace vyn {

class TfSchMain;

// A tree view of the dialog: its items point at nodes of the bookmark tree;
// the first one accepts drags over itself and reports drops.
class TBladwijzerView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TBladwijzerView(QWidget* ouder = nullptr);
  static TBladwijzerKnoop* KnoopVan(const QTreeWidgetItem* item);
  QTreeWidgetItem* ItemVan(const TBladwijzerKnoop* knoop) const;
  // The selected node. The view makes its first row current when it gets the
  // keyboard, without selecting it: that row is not chosen.
  TBladwijzerKnoop* Gekozen() const;
  // A drop: the node under the mouse (null: none) and where on its row.
  std::function<void(TBladwijzerKnoop* doel, TDropPlek plek)> OnDrop;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

class TfBookmarkDlg : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TfBookmarkDlg(QWidget* eigenaar);
  ~TfBookmarkDlg() override;

  // --- Components ---
  QStackedWidget* Notebook = nullptr;  // pages "Admin" (0) and "Adding" (1)
  QLineEdit* Edit1 = nullptr;
  TBladwijzerView* TreeView1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* BookmarkEdit = nullptr;
  QPushButton* AddButton = nullptr;
  QGroupBox* gbLocatie = nullptr;
  TBladwijzerView* TreeView2 = nullptr;
  QPushButton* bGoto1 = nullptr;
  QPushButton* bDelete = nullptr;
  QPushButton* bNewFolder = nullptr;
  QPushButton* bSluiten = nullptr;

  // --- State ---
  TBladwijzerBoom Boom;
  std::string Pad;            // the page path of the bookmark being added
  bool Geladen = false;       // both files were read
  bool Programmatisch = false;  // the program itself sets Edit1's text
  // Goes to a page (the main window's GaNaarPagina); none: nowhere.
  std::function<void(const std::string& pad)> OpGaNaarPagina;

  // --- Interface ---
  void LeesBladwijzers();
  void BewaarBladwijzers();
  // The menu's items from index vast on are replaced by the bookmarks.
  void BouwBladwijzerMenu(QMenu* menu, int vast);
  void ZetNieuweBladwijzer(const std::string& tekst, const std::string& pad);
  void ZetModus(bool toevoegen);
  TBladwijzerKnoop* HaalHoofdmap();
  void MaakUniekeNaam(const std::string& naam, int& n, std::string& resultaat, bool map) const;
  // The node selected in TreeView1 (null: none).
  TBladwijzerKnoop* Geselecteerd() const;
  void Selecteer(TBladwijzerKnoop* knoop);

  // --- Handlers ---
  void AddButtonClick();
  void bNewFolderClick();
  void bDeleteClick();
  void bGoto1Click();
  void bSluitenClick();
  void TreeView1Change();
  void TreeView2Change();
  void TreeView1Edited(QTreeWidgetItem* item);
  void TreeView2Edited(QTreeWidgetItem* item);
  void Edit1Change();
  void TreeView1DragDrop(TBladwijzerKnoop* doel, TDropPlek plek);
  void BladwijzerMenuClick(int tag);
  void VoegBladwijzerToe(bool bovenaan);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void Bericht(TBericht& bericht) override;

 private:
  // The bookmark's text when adding, the tree when organising.
  void ZetBeginFocus();
  // Both views again from the tree; the selection kept.
  enum class TBoomWeergave { Alles, AlleenMappen };
  void VulTreeView(TBladwijzerView* view, TBoomWeergave weergave);
  void Herbouw(TBladwijzerKnoop* selectie);
  bool OpToevoegPagina() const;
  void GaNaar(const std::string& pad);
  bool vullen_ = false;
};

// --- For the main window ---

// The kept dialog, made on first use with the main window as owner.
TfBookmarkDlg* BladwijzerDialoog(TfSchMain& hoofd);
// The menu "B&ladwijzer" opens: its bookmark items rebuilt below the three
// fixed items, then pending events run.
void BladwijzerMenuOpenen(TfSchMain& hoofd, QMenu* menu);
// "&Toevoegen bladwijzer": with a selected tree node, the dialog gets its text
// and page path, goes to add mode and is shown modeless.
void BladwijzerToevoegen(TfSchMain& hoofd);
// "&Organiseren bladwijzers": the dialog in organise mode, modeless.
void BladwijzersOrganiseren(TfSchMain& hoofd);

}  // namespace vyn
