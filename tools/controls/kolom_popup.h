#pragma once
// The typed grid's context menu with its keys, and the multi-cell dialog in
// which the user selects a block of the grid's cells to copy, cut or clear.
// What the items show and do is decided in tools/grid/popup_menu.h.
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "tools/grid/popup_menu.h"

class QPushButton;
class QShortcut;
class QTableWidget;

namespace vyn {

class TKolomGrid;
class TVynBitBtn;
struct TUndoInfo;

// Whether an undo entry can be carried out: its grid lives and it and all its
// parents are enabled and not hidden.
bool IsUndoGridBruikbaar(const TUndoInfo& info);

class TKolomPopUp : public QMenu {
  Q_OBJECT
 public:
  explicit TKolomPopUp(QWidget* eigenaar = nullptr);

  // The grid whose actions the items and keys run; nullptr or the same grid changes nothing.
  void ZetGrid(TKolomGrid* grid);
  TKolomGrid* Grid() const;
  QAction* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

  // The open handler: which items show and which are enabled.
  void BijOpenen();
  // Runs the action of an item on the grid.
  void VoerUit(TPopupItem item);
  // Whether the open handler left any item to show.
  bool HeeftZichtbaarItem() const;
  // A menu without visible items does not show.
  void setVisible(bool zichtbaar) override;

 private:
  std::array<QAction*, PopupAantal> items_{};
  std::vector<QShortcut*> toetsen_;
  QPointer<TKolomGrid> grid_;
};

// The multi-cell dialog: a copy of the grid (Grid1) on which the user
// selects, the cells' edit forms beside it (Grid2) for the clipboard.
class TGridCopyDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TGridCopyDlg(QWidget* eigenaar = nullptr);

  QTableWidget* Grid1 = nullptr;
  std::vector<std::vector<std::string>> Grid2;  // [row][column]
  QWidget* Panel1 = nullptr;
  QPushButton* bbKopieer = nullptr;
  TVynBitBtn* bbWissen = nullptr;
  TVynBitBtn* bbKnippen = nullptr;
  QPushButton* bbCancel = nullptr;

  // Takes the grid's cells, sizes and places the dialog over the grid.
  void LaadGrid(TKolomGrid& grid);
  // The selection of Grid1 as columns and rows.
  TGridRect Selectie() const;
  void bbKopieerClick();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void FormShow();
  // Delete, Ctrl+C and Ctrl+X on Grid1; true when handled.
  bool FormKeyDown(QKeyEvent* e);
};

}  // namespace vyn
