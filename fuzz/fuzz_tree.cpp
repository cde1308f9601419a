// The tree loader and the tagged-record reader on arbitrary bytes: no crash, a failed
// load leaves an empty tree, and a tree that loads saves and loads back the same.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/files/io_stream.h"
#include "tools/files/tree.h"

namespace {

std::string Opslaan(vyn::TVynTree& tree) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  if (!tree.SaveToStream(b)) std::abort();
  return bytes.toStdString();
}

bool Laden(vyn::TVynTree& tree, QByteArray bytes) {
  QBuffer b(&bytes);
  b.open(QIODevice::ReadOnly);
  return tree.LoadFromStream(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  vyn::TVynTree tree;
  if (!Laden(tree, bytes)) {
    if (tree.Root()) std::abort();
  } else {
    const std::string eerste = Opslaan(tree);
    vyn::TVynTree terug;
    if (!Laden(terug, QByteArray::fromStdString(eerste)) || Opslaan(terug) != eerste) std::abort();
  }

  vyn::TVynIOStream r(bytes);
  vyn::LeesRecordKop(r);
  while (r.Tag == vyn::IoTagTekst) {
    std::string tekst;
    vyn::ReadString(r, tekst);
  }
  return 0;
}
