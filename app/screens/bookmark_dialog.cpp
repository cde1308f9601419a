/*
 * Provides the bookmark dialog and the main window's bookmark menu. One page organises the
 * bookmark tree and the other adds a page to a chosen folder. Boom is the model: every change goes
 * through it and is sorted, and then both views are refilled from it. Each tree item carries the
 * address of its node under a custom role. Bookmarks are read from file once, on first use, and
 * saved whenever the dialog hides. Handlers run inside VangAf, while the vullen_ and
 * Programmatisch flags keep signals raised by refilling from reaching the handlers.
 */
#include "app/screens/bookmark_dialog.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "app/screens/program_window.h"
#include "platform/codepage.h"
#include "tools/binding/messages.h"
#include "tools/controls/toolkit_services.h"
#include "tools/forms/main_form.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Strings in the program's code page reach Qt through UTF-8 and come back the same way.
QString Q(const std::string& s) { return QString::fromStdString(cp::naarUtf8(s)); }
std::string W(const QString& s) { return cp::vanUtf8(s.toStdString()); }

// Role under which each item keeps the address of its TBladwijzerKnoop.
constexpr int kKnoopRol = Qt::UserRole + 1;

// Folders show a closed icon, and an open one when selected; pages switch from a file icon to a
// link icon.
QIcon Icoon(bool map) {
  QStyle* s = QApplication::style();
  QIcon icoon;
  if (map) {
    icoon.addPixmap(s->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16), QIcon::Normal);
    icoon.addPixmap(s->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
  } else {
    icoon.addPixmap(s->standardIcon(QStyle::SP_FileIcon).pixmap(16), QIcon::Normal);
    icoon.addPixmap(s->standardIcon(QStyle::SP_FileLinkIcon).pixmap(16), QIcon::Selected);
  }
  return icoon;
}

}  // namespace

// --- TBladwijzerView ---

TBladwijzerView::TBladwijzerView(QWidget* ouder) : QTreeWidget(ouder) {
  setHeaderHidden(true);
  setColumnCount(1);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// A null item gives a null node. The address stays meaningful only as long as the node lives in
// Boom, which is why views are refilled after each change.
TBladwijzerKnoop* TBladwijzerView::KnoopVan(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<TBladwijzerKnoop*>(item->data(0, kKnoopRol).value<quintptr>()) : nullptr;
}

// The current item counts only when it is also selected, so a row that merely has the keyboard
// gives null.
TBladwijzerKnoop* TBladwijzerView::Gekozen() const {
  QTreeWidgetItem* item = currentItem();
  return item && item->isSelected() ? KnoopVan(item) : nullptr;
}

// Linear search over all items; a node the view does not show, such as a page in the folder view,
// gives null.
QTreeWidgetItem* TBladwijzerView::ItemVan(const TBladwijzerKnoop* knoop) const {
  if (!knoop) return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<TBladwijzerView*>(this)); *it; ++it)
    if (KnoopVan(*it) == knoop) return *it;
  return nullptr;
}

void TBladwijzerView::dragEnterEvent(QDragEnterEvent* e) {
  // Only drags that start in this view.
  if (e->source() == this) {
    QTreeWidget::dragEnterEvent(e);
  } else {
    e->ignore();
  }
}

void TBladwijzerView::dragMoveEvent(QDragMoveEvent* e) {
  if (e->source() == this) {
    QTreeWidget::dragMoveEvent(e);
    // Every accepted drag inside the view is treated as a move.
    e->setDropAction(Qt::MoveAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void TBladwijzerView::dropEvent(QDropEvent* e) {
  if (e->source() != this) {
    e->ignore();
    return;
  }
  // The drop point is classified against the item under it. Left of the item's rectangle is
  // Inspringing. Up to icon plus text plus 8 pixels is OpItem, and beyond that is Elders. Example:
  // rectangle left 40, icon 16, text 60: x=30 is Inspringing, x=100 is OpItem (limit 124), x=130
  // is Elders. No item at all gives Nergens.
  QTreeWidgetItem* item = itemAt(e->position().toPoint());
  TDropPlek plek = TDropPlek::Nergens;
  if (item) {
    const QRect vak = visualItemRect(item);
    const int x = e->position().toPoint().x();
    const int inspringing = vak.left();
    if (x < inspringing) {
      plek = TDropPlek::Inspringing;
    } else if (x <= inspringing + iconSize().width() + fontMetrics().horizontalAdvance(item->text(0)) + 8) {
      plek = TDropPlek::OpItem;
    } else {
      plek = TDropPlek::Elders;
    }
  }
  // The tree is the model: the view is rebuilt from it, Qt moves nothing itself.
  e->setDropAction(Qt::IgnoreAction);
  e->accept();
  // The target node is null when the drop missed every item.
  if (OnDrop) OnDrop(KnoopVan(item), plek);
}

// --- TfBookmarkDlg ---

TfBookmarkDlg::TfBookmarkDlg(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
  setObjectName("fBookmarkDlg");
  setWindowTitle("Organiseren bladwijzer");

  auto* laag = new QVBoxLayout(this);
  // Page 0 is the organise page and page 1 the add page; OpToevoegPagina and ZetModus depend on
  // this order.
  Notebook = new QStackedWidget(this);
  Notebook->setObjectName("Notebook");
  laag->addWidget(Notebook, 1);

  // Page "Admin": organise.
  auto* admin = new QWidget(Notebook);
  admin->setObjectName("Admin");
  auto* adminLaag = new QVBoxLayout(admin);
  adminLaag->setContentsMargins(0, 0, 0, 0);
  Edit1 = new QLineEdit(admin);
  Edit1->setObjectName("Edit1");
  Edit1->setMaxLength(MaxNaamLengte);
  TreeView1 = new TBladwijzerView(admin);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setDragEnabled(true);
  TreeView1->setAcceptDrops(true);
  TreeView1->setDropIndicatorShown(true);
  // Qt's own internal move never takes effect: dropEvent sets IgnoreAction and leaves the move to
  // Boom.
  TreeView1->setDragDropMode(QAbstractItemView::InternalMove);
  adminLaag->addWidget(Edit1);
  adminLaag->addWidget(TreeView1, 1);
  Notebook->addWidget(admin);

  // Page "Adding": add.
  auto* adding = new QWidget(Notebook);
  adding->setObjectName("Adding");
  auto* addLaag = new QVBoxLayout(adding);
  addLaag->setContentsMargins(0, 0, 0, 0);
  GroupBox1 = new QGroupBox("Te tonen tekst op de bladwijzer :", adding);
  GroupBox1->setObjectName("GroupBox1");
  auto* g1 = new QHBoxLayout(GroupBox1);
  BookmarkEdit = new QLineEdit(GroupBox1);
  BookmarkEdit->setObjectName("BookmarkEdit");
  AddButton = new QPushButton("Toevoegen", GroupBox1);
  AddButton->setObjectName("AddButton");
  // None of the buttons is auto-default; Enter in BookmarkEdit is taken by its returnPressed
  // connection below.
  AddButton->setAutoDefault(false);
  g1->addWidget(BookmarkEdit, 1);
  g1->addWidget(AddButton);
  gbLocatie = new QGroupBox("Selecteer bladwijzer locatie :", adding);
  gbLocatie->setObjectName("gbLocatie");
  auto* g2 = new QVBoxLayout(gbLocatie);
  TreeView2 = new TBladwijzerView(gbLocatie);
  TreeView2->setObjectName("TreeView2");
  g2->addWidget(TreeView2);
  addLaag->addWidget(GroupBox1);
  addLaag->addWidget(gbLocatie, 1);
  Notebook->addWidget(adding);

  // The button panel.
  auto* knoppen = new QHBoxLayout;
  auto knop = [&](const char* naam, const char* tekst) {
    auto* k = new QPushButton(tekst, this);
    k->setObjectName(naam);
    k->setAutoDefault(false);
    knoppen->addWidget(k);
    return k;
  };
  bGoto1 = knop("bGoto1", "Ga naar");
  bDelete = knop("bDelete", "Verwijder");
  bNewFolder = knop("bNewFolder", "Nieuwe map");
  knoppen->addStretch(1);
  bSluiten = knop("bSluiten", "Sluiten");
  bGoto1->setEnabled(false);
  bDelete->setEnabled(false);
  laag->addLayout(knoppen);

  setMinimumHeight(300);
  // The dialog is never narrower than the button row plus the layout's side margins.
  setMinimumWidth(knoppen->sizeHint().width() + laag->contentsMargins().left() + laag->contentsMargins().right());
  resize(420, 400);

  setTabOrder(Edit1, TreeView1);
  setTabOrder(TreeView1, BookmarkEdit);
  setTabOrder(BookmarkEdit, AddButton);
  setTabOrder(AddButton, TreeView2);
  setTabOrder(TreeView2, bGoto1);
  setTabOrder(bGoto1, bDelete);
  setTabOrder(bDelete, bNewFolder);
  setTabOrder(bNewFolder, bSluiten);

  connect(AddButton, &QPushButton::clicked, this, [this] { VangAf([&] { AddButtonClick(); }); });
  connect(bNewFolder, &QPushButton::clicked, this, [this] { VangAf([&] { bNewFolderClick(); }); });
  connect(bDelete, &QPushButton::clicked, this, [this] { VangAf([&] { bDeleteClick(); }); });
  connect(bGoto1, &QPushButton::clicked, this, [this] { VangAf([&] { bGoto1Click(); }); });
  connect(bSluiten, &QPushButton::clicked, this, [this] { VangAf([&] { bSluitenClick(); }); });
  // The buttons follow the selection, not the row that merely has the keyboard.
  connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Clearing and refilling a view emits selection and item signals; vullen_ drops them while
    // VulTreeView runs.
    if (!vullen_) VangAf([&] { TreeView1Change(); });
  });
  connect(TreeView2, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!vullen_) VangAf([&] { TreeView2Change(); });
  });
  connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!vullen_) VangAf([&] { TreeView1Edited(item); });
  });
  connect(TreeView2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!vullen_) VangAf([&] { TreeView2Edited(item); });
  });
  // textChanged also fires when the code sets the text; Edit1Change ignores those through
  // Programmatisch.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { VangAf([&] { Edit1Change(); }); });
  connect(BookmarkEdit, &QLineEdit::returnPressed, this, [this] { VangAf([&] { AddButtonClick(); }); });
  // Only the organise view gets a drop handler; items in TreeView2 are never drag-enabled.
  TreeView1->OnDrop = [this](TBladwijzerKnoop* doel, TDropPlek plek) {
    VangAf([&] { TreeView1DragDrop(doel, plek); });
  };

  // FormCreate.
  Notebook->setCurrentIndex(0);
}

TfBookmarkDlg::~TfBookmarkDlg() = default;

// --- Interface ---

void TfBookmarkDlg::LeesBladwijzers() {
  // Geladen makes the files be read only once per dialog.
  if (Geladen) return;
  LeesBladwijzerBestanden(Boom);
  Geladen = true;
  Herbouw(nullptr);
}

void TfBookmarkDlg::BewaarBladwijzers() {
  // Never the empty tree of a run that did not read the files over them.
  LeesBladwijzers();
  BewaarBladwijzerBestanden(Boom);
}

void TfBookmarkDlg::BouwBladwijzerMenu(QMenu* menu, int vast) {
  LeesBladwijzers();
  if (!menu) return;
  const QList<QAction*> acties = menu->actions();
  // Every action after the first `vast` is removed, with its submenu. Both are deleted later, not
  // at once, as the menu may be in use when it is rebuilt.
  for (int i = vast; i < acties.size(); ++i) {
    QAction* a = acties[i];
    menu->removeAction(a);
    if (QMenu* sub = a->menu()) sub->deleteLater();
    a->deleteLater();
  }
  std::function<void(QMenu*, const TMenuTak&)> voegToe = [&](QMenu* ouder, const TMenuTak& tak) {
    // A branch with children becomes a submenu; only leaves marked as bookmark get a tag and a
    // click handler.
    if (!tak.Kinderen.empty()) {
      QMenu* sub = ouder->addMenu(Q(tak.Tekst));
      sub->setEnabled(tak.Enabled);
      for (const TMenuTak& kind : tak.Kinderen) voegToe(sub, kind);
      return;
    }
    QAction* a = ouder->addAction(Q(tak.Tekst));
    a->setEnabled(tak.Enabled);
    if (tak.Bladwijzer) {
      // The tag is copied so that the connection does not refer to the branch after this call.
      const int tag = tak.Tag;
      a->setData(tag);
      connect(a, &QAction::triggered, this, [this, tag] { VangAf([&] { BladwijzerMenuClick(tag); }); });
    }
  };
  for (const TMenuTak& tak : Boom.MenuTakken()) voegToe(menu, tak);
}

void TfBookmarkDlg::ZetNieuweBladwijzer(const std::string& tekst, const std::string& pad) {
  LeesBladwijzers();
  BookmarkEdit->setText(Q(tekst));
  // Pad is kept for VoegBladwijzerToe, which stores it in the new node.
  Pad = pad;
  Notebook->setCurrentIndex(1);
  VulTreeView(TreeView2, TBoomWeergave::AlleenMappen);
  // The first top-level folder is preselected as the destination.
  if (TreeView2->topLevelItemCount() > 0) TreeView2->setCurrentItem(TreeView2->topLevelItem(0));
}

void TfBookmarkDlg::ZetModus(bool toevoegen) {
  Notebook->setCurrentIndex(toevoegen ? 1 : 0);
  setWindowTitle(toevoegen ? "Toevoegen bladwijzer" : "Organiseren bladwijzer");
  // Going to and deleting belong to the organise page only.
  bGoto1->setVisible(!toevoegen);
  bDelete->setVisible(!toevoegen);
}

TBladwijzerKnoop* TfBookmarkDlg::HaalHoofdmap() { return Boom.HaalHoofdmap(); }

void TfBookmarkDlg::MaakUniekeNaam(const std::string& naam, int& n, std::string& resultaat, bool map) const {
  resultaat = Boom.MaakUniekeNaam(naam, n, map);
}

TBladwijzerKnoop* TfBookmarkDlg::Geselecteerd() const { return TreeView1->Gekozen(); }

void TfBookmarkDlg::Selecteer(TBladwijzerKnoop* knoop) {
  QTreeWidgetItem* item = TreeView1->ItemVan(knoop);
  if (item) {
    TreeView1->setCurrentItem(item);
  } else {
    // A node that the page view does not show clears the current item.
    TreeView1->setCurrentItem(nullptr);
  }
}

// --- Views ---

// Fills a view from the tree, keeping its selection. The page view shows every
// node and takes drags and drops; the folder view (where a page goes) shows
// only folders, a node that is no folder going with its subtree.
void TfBookmarkDlg::VulTreeView(TBladwijzerView* view, TBoomWeergave weergave) {
  const bool alleenMappen = weergave == TBoomWeergave::AlleenMappen;
  // The selection is taken before clearing and restored by node address once refilled, if that
  // node is still shown.
  TBladwijzerKnoop* selectie = view->Gekozen();
  vullen_ = true;
  view->clear();
  std::function<void(QTreeWidgetItem*, const TBladwijzerKnoop&)> voeg = [&](QTreeWidgetItem* ouder,
                                                                               const TBladwijzerKnoop& k) {
    // In the folder view a non-folder returns before an item is made, so nothing below it is
    // shown.
    if (alleenMappen && !k.IsMap()) return;
    auto* item = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(view);
    item->setText(0, Q(k.Tekst()));
    item->setIcon(0, Icoon(k.IsMap()));
    item->setData(0, kKnoopRol, QVariant::fromValue(reinterpret_cast<quintptr>(&k)));
    Qt::ItemFlags vlaggen = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!alleenMappen) vlaggen |= Qt::ItemIsDragEnabled;
    // The main folder is never renamable; only folders in the page view accept drops.
    if (!TBladwijzerBoom::IsHoofdmap(&k)) vlaggen |= Qt::ItemIsEditable;
    if (!alleenMappen && k.IsMap()) vlaggen |= Qt::ItemIsDropEnabled;
    item->setFlags(vlaggen);
    for (const auto& kind : k.Kinderen()) voeg(item, *kind);
  };
  for (const auto& k : Boom.Top()) voeg(nullptr, *k);
  view->expandAll();
  if (QTreeWidgetItem* item = view->ItemVan(selectie)) view->setCurrentItem(item);
  vullen_ = false;
}

void TfBookmarkDlg::Herbouw(TBladwijzerKnoop* selectie) {
  VulTreeView(TreeView1, TBoomWeergave::Alles);
  VulTreeView(TreeView2, TBoomWeergave::AlleenMappen);
  if (selectie) Selecteer(selectie);
  // Called directly, since selection signals were dropped while the views were filled, so buttons
  // and edit box follow the new selection.
  TreeView1Change();
}

bool TfBookmarkDlg::OpToevoegPagina() const { return Notebook->currentIndex() == 1; }

void TfBookmarkDlg::GaNaar(const std::string& pad) {
  if (OpGaNaarPagina) OpGaNaarPagina(pad);
}

// --- Handlers ---

void TfBookmarkDlg::showEvent(QShowEvent* e) {
  TVynDlgForm::showEvent(e);
  LeesBladwijzers();
  TreeView1->expandAll();
  TreeView2->expandAll();
  ZetBeginFocus();
}

void TfBookmarkDlg::Bericht(TBericht& bericht) {
  QWidget* voor = focusWidget();
  TVynDlgForm::Bericht(bericht);
  // Without bound controls the form puts the focus on its focus sink; the
  // keys belong where the user was, or where the mode starts.
  if (bericht.Msg != VM_ZETFOCUS || focusWidget() != DummyKnop()) return;
  if (voor && voor != DummyKnop() && voor->isVisible() && voor->isEnabled()) {
    voor->setFocus();
  } else {
    ZetBeginFocus();
  }
}

void TfBookmarkDlg::ZetBeginFocus() {
  if (OpToevoegPagina()) {
    BookmarkEdit->setFocus();
    BookmarkEdit->selectAll();
  } else {
    TreeView1->setFocus();
  }
}

void TfBookmarkDlg::hideEvent(QHideEvent* e) {
  TVynDlgForm::hideEvent(e);
  // Hiding saves, so adding, going to and closing all persist the tree.
  VangAf([&] { BewaarBladwijzers(); });
}

void TfBookmarkDlg::AddButtonClick() {
  TBladwijzerKnoop* map = TreeView2->Gekozen();
  // VoegBladwijzerToe inserts relative to the selection in TreeView1, so the folder chosen in
  // TreeView2 is copied there, or the main folder when none is chosen.
  Selecteer(map ? map : HaalHoofdmap());
  VoegBladwijzerToe(false);
  hide();
}

void TfBookmarkDlg::VoegBladwijzerToe(bool bovenaan) {
  std::string tekst = W(BookmarkEdit->text());
  // An empty text would be contained in every name.
  if (Trim(tekst).empty()) tekst = "Geen naam";
  int n = 0;
  const std::string naam = Boom.MaakUniekeNaam(tekst, n, false);
  const TBookData data{false, Pad};
  TBladwijzerKnoop* geselecteerd = Geselecteerd();
  TBladwijzerKnoop* nieuw = nullptr;
  // A selected folder gets the page as child, a selected page gets it as sibling, and with no
  // selection (or bovenaan) it goes at top level.
  if (!bovenaan && geselecteerd) {
    nieuw = geselecteerd->IsMap() ? Boom.VoegKindToe(geselecteerd, naam, &data)
                                  : Boom.VoegBroerToe(geselecteerd, naam, &data);
  } else {
    nieuw = Boom.VoegKindToe(nullptr, naam, &data);
  }
  Boom.Sorteer();
  Herbouw(nieuw);
}

void TfBookmarkDlg::bNewFolderClick() {
  LeesBladwijzers();
  // On the add page the new folder goes in the folder chosen there; on the organise page an empty
  // selection falls back to the main folder.
  if (OpToevoegPagina()) {
    TBladwijzerKnoop* map = TreeView2->Gekozen();
    Selecteer(map ? map : HaalHoofdmap());
  } else if (!Geselecteerd()) {
    Selecteer(HaalHoofdmap());
  }
  int n = 0;
  const std::string naam = Boom.MaakUniekeNaam("Nieuwe map", n, true);
  const TBookData data{true, {}};
  TBladwijzerKnoop* geselecteerd = Geselecteerd();
  TBladwijzerKnoop* nieuw = geselecteerd && geselecteerd->IsMap() ? Boom.VoegKindToe(geselecteerd, naam, &data)
                                                                  : Boom.VoegBroerToe(geselecteerd, naam, &data);
  Boom.Sorteer();
  Herbouw(nieuw);
  // The new folder is reselected in TreeView2 so that a following add lands in it.
  if (OpToevoegPagina()) {
    if (QTreeWidgetItem* item = TreeView2->ItemVan(nieuw)) TreeView2->setCurrentItem(item);
  }
}

void TfBookmarkDlg::bDeleteClick() {
  TBladwijzerKnoop* k = Geselecteerd();
  // The main folder cannot be deleted; after deleting, the parent becomes the selection.
  if (!k || TBladwijzerBoom::IsHoofdmap(k)) return;
  TBladwijzerKnoop* ouder = k->Ouder();
  Boom.Verwijder(k);
  Herbouw(ouder);
}

void TfBookmarkDlg::bGoto1Click() {
  TBladwijzerKnoop* k = Geselecteerd();
  // Hidden first, which saves the tree, before navigating to the page.
  hide();
  if (k && k->IsBladwijzer()) GaNaar(k->Data()->Pad);
}

void TfBookmarkDlg::bSluitenClick() { close(); }

void TfBookmarkDlg::TreeView1Change() {
  TBladwijzerKnoop* k = Geselecteerd();
  if (!k) {
    bDelete->setEnabled(false);
    bGoto1->setEnabled(false);
    // Programmatisch stops Edit1Change from renaming a node while the box is set here.
    Programmatisch = true;
    Edit1->clear();
    Edit1->setEnabled(false);
    Programmatisch = false;
    return;
  }
  // A node without data leaves buttons and edit box as they were.
  if (!k->Data()) return;
  bGoto1->setEnabled(k->IsBladwijzer());
  bDelete->setEnabled(true);
  Programmatisch = true;
  // The main folder can be selected and its Delete button is enabled, but its name cannot be
  // edited here.
  if (TBladwijzerBoom::IsHoofdmap(k)) {
    Edit1->clear();
    Edit1->setEnabled(false);
  } else {
    Edit1->setEnabled(true);
    Edit1->setText(Q(k->Tekst()));
  }
  Programmatisch = false;
}

void TfBookmarkDlg::TreeView2Change() {
  if (TBladwijzerKnoop* k = TreeView2->Gekozen()) Selecteer(k);
}

void TfBookmarkDlg::TreeView1Edited(QTreeWidgetItem* item) {
  TBladwijzerKnoop* k = TBladwijzerView::KnoopVan(item);
  // An edit on the main folder or an unknown item is undone by rebuilding from the tree.
  if (!k || TBladwijzerBoom::IsHoofdmap(k)) {
    Herbouw(Geselecteerd());
    return;
  }
  // Names are cut to MaxNaamLengte; a blank name becomes a unique "Geen naam".
  std::string naam = W(item->text(0)).substr(0, MaxNaamLengte);
  if (Trim(naam).empty()) {
    int n = 0;
    naam = Boom.MaakUniekeNaam("Geen naam", n, k->IsMap());
  }
  Boom.ZetNaam(k, naam);
  Boom.Sorteer();
  // Rebuilt after the editor has finished with the item.
  QMetaObject::invokeMethod(this, [this, k] { Herbouw(k); }, Qt::QueuedConnection);
  Programmatisch = true;
  // The edit box shows the name as stored, which may differ from what was typed.
  Edit1->setText(Q(k->Tekst()));
  Programmatisch = false;
}

void TfBookmarkDlg::TreeView2Edited(QTreeWidgetItem* item) {
  TBladwijzerKnoop* k = TBladwijzerView::KnoopVan(item);
  if (!k || TBladwijzerBoom::IsHoofdmap(k)) return;
  std::string naam = W(item->text(0)).substr(0, MaxNaamLengte);
  if (Trim(naam).empty()) {
    int n = 0;
    naam = Boom.MaakUniekeNaam("Geen naam", n, k->IsMap());
  }
  Boom.ZetNaam(k, naam);
  Boom.Sorteer();
  // Queued for the same reason as in TreeView1Edited; afterwards the renamed folder stays current
  // in TreeView2.
  QMetaObject::invokeMethod(
      this,
      [this, k] {
        Herbouw(Geselecteerd());
        if (QTreeWidgetItem* i = TreeView2->ItemVan(k)) TreeView2->setCurrentItem(i);
      },
      Qt::QueuedConnection);
}

void TfBookmarkDlg::Edit1Change() {
  // Changes made by the code itself are not renames.
  if (Programmatisch) return;
  TBladwijzerKnoop* k = Geselecteerd();
  if (!k || TBladwijzerBoom::IsHoofdmap(k)) return;
  const std::string tekst = TBladwijzerBoom::SchoneNaam(W(Edit1->text()).substr(0, MaxNaamLengte));
  if (Q(tekst) != Edit1->text()) {
    // A pasted tab or line break is shown as the blank it becomes.
    const int plek = Edit1->cursorPosition();
    Programmatisch = true;
    Edit1->setText(Q(tekst));
    Edit1->setCursorPosition(plek);
    Programmatisch = false;
  }
  // An emptied box gives the node a unique "Geen naam" in the tree while the box itself stays
  // empty.
  if (tekst.empty()) {
    int n = 0;
    Boom.ZetNaam(k, Boom.MaakUniekeNaam("Geen naam", n, k->IsMap()));
  } else {
    Boom.ZetNaam(k, tekst);
  }
  Boom.Sorteer();
  // The views follow; the edit box keeps its text and caret.
  VulTreeView(TreeView1, TBoomWeergave::Alles);
  VulTreeView(TreeView2, TBoomWeergave::AlleenMappen);
}

void TfBookmarkDlg::TreeView1DragDrop(TBladwijzerKnoop* doel, TDropPlek plek) {
  TBladwijzerKnoop* k = Geselecteerd();
  // The dragged node is the selected one; a drop onto itself does nothing.
  if (!k || k == doel) return;
  // Views are rebuilt only when Verplaats reports that the node moved.
  if (Boom.Verplaats(k, doel, plek)) Herbouw(k);
}

void TfBookmarkDlg::BladwijzerMenuClick(int tag) {
  TBladwijzerKnoop* k = Boom.Knoop(tag);
  // A tag with no node, or a node without a path, is ignored.
  if (k && k->Data() && !k->Data()->Pad.empty()) GaNaar(k->Data()->Pad);
}

// --- For the main window ---

TfBookmarkDlg* BladwijzerDialoog(TfSchMain& hoofd) {
  // The dialog is made once, as a child of the main window, and kept in hoofd.Bladwijzers; Create
  // runs only then.
  if (!hoofd.Bladwijzers) {
    hoofd.Bladwijzers = new TfBookmarkDlg(&hoofd);
    hoofd.Bladwijzers->OpGaNaarPagina = [&hoofd](const std::string& pad) { TfSchMain::GaNaarPagina(hoofd, pad); };
    hoofd.Bladwijzers->Create();
  }
  return hoofd.Bladwijzers;
}

void BladwijzerMenuOpenen(TfSchMain& hoofd, QMenu* menu) {
  VangAf([&] {
    // The first three entries of the menu stay; the bookmarks follow them.
    BladwijzerDialoog(hoofd)->BouwBladwijzerMenu(menu, 3);
    QCoreApplication::processEvents();
  });
}

namespace {

void ToonModeless(TfSchMain& hoofd) {
  BladwijzerDialoog(hoofd);
  hoofd.Dialogen().Activeerdialoog(hoofd.Bladwijzers, false);
}

}  // namespace

void BladwijzerToevoegen(TfSchMain& hoofd) {
  VangAf([&] {
    TVynTreeNode* knoop = hoofd.TreeView ? hoofd.TreeView->Selected : nullptr;
    // Without a selected node in the main tree nothing is added.
    if (!knoop) return;
    TfBookmarkDlg* d = BladwijzerDialoog(hoofd);
    // The selected node's name becomes the proposed text and its Text2 the path to store.
    d->ZetNieuweBladwijzer(knoop->Name, knoop->Text2);
    d->ZetModus(true);
    ToonModeless(hoofd);
  });
}

void BladwijzersOrganiseren(TfSchMain& hoofd) {
  VangAf([&] {
    BladwijzerDialoog(hoofd)->ZetModus(false);
    ToonModeless(hoofd);
  });
}

}  // namespace vyn
