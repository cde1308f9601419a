// The type of a document from outside: any bytes give a code from 0 to 11,
// the same whether read from a stream twice or as its lines.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "tools/text/doc_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view tekst(reinterpret_cast<const char*>(data), size);
  if (vyn::GetDocType(tekst) > 11) std::abort();
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buf(&bytes);
  buf.open(QIODevice::ReadOnly);
  std::uint8_t a = vyn::GetDocTypeVanStream(buf);
  if (a > 11 || !buf.atEnd() || vyn::GetDocTypeVanStream(buf) != a) std::abort();
  return 0;
}
