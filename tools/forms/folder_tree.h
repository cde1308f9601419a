#pragma once
// The folder chooser's tree: the folders below "/", each read through the
// file layer when it is first opened, so a folder behind a link that another
// account could have put is never listed (the layer refuses to follow it).
// Folders only, no files: a file is never opened, nor looked at more than the
// listing itself does.
#include <QAbstractItemModel>
#include <QIcon>
#include <QString>
#include <memory>
#include <vector>

namespace vyn {

class TMappenBoom : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit TMappenBoom(QObject* ouder = nullptr);
  ~TMappenBoom() override;

  // Folders whose name starts with a dot: off until asked for. Switching
  // reads the tree anew.
  void ToonVerborgen(bool ja);
  bool ToontVerborgen() const { return verborgen_; }

  // The entry of the folder at the absolute path, reading each folder on the
  // way; invalid when a part is not listed (missing, hidden while hidden
  // folders are off, no folder, or not to be read through the layer).
  QModelIndex Index(const QString& pad);
  // The absolute path of an entry ("/" for the top).
  QString Pad(const QModelIndex& i) const;

  QModelIndex index(int rij, int kolom, const QModelIndex& ouder = {}) const override;
  QModelIndex parent(const QModelIndex& i) const override;
  int rowCount(const QModelIndex& ouder = {}) const override;
  int columnCount(const QModelIndex& ouder = {}) const override;
  bool hasChildren(const QModelIndex& ouder = {}) const override;
  bool canFetchMore(const QModelIndex& ouder) const override;
  void fetchMore(const QModelIndex& ouder) override;
  QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

 private:
  struct TKnoop {
    QString naam;
    TKnoop* ouder = nullptr;
    int rij = 0;
    bool gelezen = false;
    std::vector<std::unique_ptr<TKnoop>> kinderen;
  };
  TKnoop* Knoop(const QModelIndex& i) const;
  QModelIndex IndexVan(TKnoop* k) const;
  QString PadVan(const TKnoop* k) const;
  void Lees(TKnoop* k);

  TKnoop wortel_;  // holds "/" alone
  bool verborgen_ = false;
  QIcon station_, map_;
};

}  // namespace vyn
