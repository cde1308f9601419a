/*
 * A lazy Qt item model of the folder tree under "/". An invisible root node, wortel_, holds the
 * single top node "/". Each node lists its children once through Lees, either when the view calls
 * fetchMore or when Index walks a path. Only folders, and links that the file layer resolves to a
 * folder, are kept. Nodes own their children through unique_ptr, and each QModelIndex carries a
 * raw pointer to its node, so nodes are freed only inside the model reset of ToonVerborgen.
 */
#include "tools/forms/folder_tree.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCollator>
#include <QStyle>
#include <algorithm>
#include <string>

#include "platform/file_io.h"

namespace vyn {

TMappenBoom::TMappenBoom(QObject* ouder) : QAbstractItemModel(ouder) {
  if (QStyle* stijl = QApplication::style()) {
    // The icons stay null when no application style exists.
    station_ = stijl->standardIcon(QStyle::SP_DriveHDIcon);
    map_ = stijl->standardIcon(QStyle::SP_DirIcon);
  }
  auto top = std::make_unique<TKnoop>();
  top->naam = QStringLiteral("/");
  // The top node's parent is wortel_. That is how PadVan and data recognise it as the drive.
  top->ouder = &wortel_;
  wortel_.kinderen.push_back(std::move(top));
  // Marking the root as read keeps it from ever being listed, so its one fixed child stays.
  wortel_.gelezen = true;
}

TMappenBoom::~TMappenBoom() = default;

void TMappenBoom::ToonVerborgen(bool ja) {
  if (ja == verborgen_) return;
  beginResetModel();
  verborgen_ = ja;
  TKnoop* top = wortel_.kinderen.front().get();
  // The children are cleared between beginResetModel and endResetModel, so views drop every index
  // that points at a freed node. The top node is marked unread so it lists again.
  top->kinderen.clear();
  top->gelezen = false;
  endResetModel();
}

TMappenBoom::TKnoop* TMappenBoom::Knoop(const QModelIndex& i) const {
  // An invalid index stands for the invisible root.
  return i.isValid() ? static_cast<TKnoop*>(i.internalPointer()) : const_cast<TKnoop*>(&wortel_);
}

QModelIndex TMappenBoom::IndexVan(TKnoop* k) const {
  // The row comes from the node itself, set when the node was inserted.
  return k == &wortel_ ? QModelIndex() : createIndex(k->rij, 0, k);
}

QString TMappenBoom::PadVan(const TKnoop* k) const {
  if (k == &wortel_) return {};
  if (k->ouder == &wortel_) return k->naam;
  const QString boven = PadVan(k->ouder);
  // The top node "/" already ends in a slash, so its child becomes "/usr" and a grandchild
  // "/usr/lib".
  return boven.endsWith(QLatin1Char('/')) ? boven + k->naam : boven + QLatin1Char('/') + k->naam;
}

QString TMappenBoom::Pad(const QModelIndex& i) const { return i.isValid() ? PadVan(Knoop(i)) : QString(); }

void TMappenBoom::Lees(TKnoop* k) {
  if (k->gelezen) return;
  // The node is marked read before listing, so an unreadable folder is not retried and simply
  // shows no children.
  k->gelezen = true;
  const std::string pad = PadVan(k).toStdString();
  std::vector<platform::TMapItem> items;
  if (platform::LeesMap(pad, items) != 0) return;
  std::vector<QString> mappen;
  for (const platform::TMapItem& item : items) {
    if (!verborgen_ && item.naam.starts_with('.')) continue;
    bool map = S_ISDIR(item.soort);
    // A link, or an entry whose type is 0, is settled by a status call on its full path.
    if (!map && (S_ISLNK(item.soort) || item.soort == 0)) {
      // A link counts when the layer follows it to a folder.
      struct stat st {};
      // Testing for "/" here avoids building "//name" for children of the top node.
      map = platform::Status((pad == "/" ? pad : pad + "/") + item.naam, st) == 0 && S_ISDIR(st.st_mode);
    }
    if (map) mappen.push_back(QString::fromStdString(item.naam));
  }
  if (mappen.empty()) return;
  QCollator volgorde;
  volgorde.setNumericMode(true);
  volgorde.setCaseSensitivity(Qt::CaseInsensitive);
  // Numeric, case-blind collation puts "map2" before "map10". Names that collate equal are ordered
  // by plain comparison, so the order is total.
  std::sort(mappen.begin(), mappen.end(), [&](const QString& a, const QString& b) {
    const int c = volgorde.compare(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  // The node had no children before this read, so all rows are inserted in one block starting at
  // row 0.
  beginInsertRows(IndexVan(k), 0, static_cast<int>(mappen.size()) - 1);
  for (QString& naam : mappen) {
    auto kind = std::make_unique<TKnoop>();
    kind->naam = std::move(naam);
    kind->ouder = k;
    kind->rij = static_cast<int>(k->kinderen.size());
    k->kinderen.push_back(std::move(kind));
  }
  endInsertRows();
}

QModelIndex TMappenBoom::Index(const QString& pad) {
  // Relative paths are refused. "/" itself splits into no parts and gives the top node.
  if (!pad.startsWith(QLatin1Char('/'))) return {};
  TKnoop* k = wortel_.kinderen.front().get();
  for (const QString& deel : pad.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    Lees(k);
    const auto gevonden = std::find_if(k->kinderen.begin(), k->kinderen.end(),
                                       [&](const std::unique_ptr<TKnoop>& kind) { return kind->naam == deel; });
    // Names must match exactly, including case.
    if (gevonden == k->kinderen.end()) return {};
    k = gevonden->get();
  }
  return IndexVan(k);
}

QModelIndex TMappenBoom::index(int rij, int kolom, const QModelIndex& ouder) const {
  const TKnoop* k = Knoop(ouder);
  // The model has one column only.
  if (kolom != 0 || rij < 0 || rij >= static_cast<int>(k->kinderen.size())) return {};
  return createIndex(rij, 0, k->kinderen[static_cast<std::size_t>(rij)].get());
}

QModelIndex TMappenBoom::parent(const QModelIndex& i) const {
  if (!i.isValid()) return {};
  return IndexVan(Knoop(i)->ouder);
}

int TMappenBoom::rowCount(const QModelIndex& ouder) const {
  // Following the Qt convention, only column 0 has children.
  if (ouder.column() > 0) return 0;
  return static_cast<int>(Knoop(ouder)->kinderen.size());
}

int TMappenBoom::columnCount(const QModelIndex&) const { return 1; }

bool TMappenBoom::hasChildren(const QModelIndex& ouder) const {
  const TKnoop* k = Knoop(ouder);
  // An unread node claims children so the view shows an expander. After reading, an empty folder
  // loses it.
  return !k->gelezen || !k->kinderen.empty();
}

bool TMappenBoom::canFetchMore(const QModelIndex& ouder) const { return !Knoop(ouder)->gelezen; }

void TMappenBoom::fetchMore(const QModelIndex& ouder) { Lees(Knoop(ouder)); }

QVariant TMappenBoom::data(const QModelIndex& i, int rol) const {
  if (!i.isValid()) return {};
  const TKnoop* k = Knoop(i);
  if (rol == Qt::DisplayRole) return k->naam;
  // The top node shows the drive icon; every other node shows the folder icon.
  if (rol == Qt::DecorationRole) return k->ouder == &wortel_ ? station_ : map_;
  return {};
}

}  // namespace vyn
