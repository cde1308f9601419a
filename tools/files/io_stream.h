#pragma once
// Tagged records in a memory stream, and the byte-0 texts of stream records.
#include <QBuffer>
#include <QIODevice>
#include <cstdint>
#include <string>

#include "tools/core/errors.h"
#include "tools/core/outcome.h"

namespace vyn {

// A record of the wrong kind was read.
class EVynStreamError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// Record format: a 32-bit tag, a 32-bit length, then that many bytes.
inline constexpr std::int32_t IoTagTekst = 1;  // characters and one closing byte 0

// A memory stream that remembers the head of the current record. It is open
// for reading and writing from its creation on.
class TVynIOStream : public QBuffer {
 public:
  TVynIOStream();
  // Reads (and may extend) a copy of the given bytes, from position 0.
  explicit TVynIOStream(const QByteArray& inhoud);

  std::int32_t Tag = 0;
  std::int32_t Lengte = 0;
  bool Einde = false;
  // Why reading ended early when the device failed; done otherwise.
  TUitkomst Fout;
};

// A record that cannot be written gives the reason.
TUitkomst SchrijfRecord(TVynIOStream& stream, const void* bytes, std::int32_t lengte, std::int32_t tag);
TUitkomst WriteString(TVynIOStream& stream, const std::string& tekst);
// Reads the head of the next record into Tag and Lengte; false (and Einde) at the
// end, or when the device failed (then Fout says so).
bool LeesRecordKop(TVynIOStream& stream);
// Reads the current record's bytes into buffer (Lengte bytes), then the next head.
bool LeesRecordData(TVynIOStream& stream, std::string& buffer);
// Throws EVynStreamError when the current record is no text.
bool ReadString(TVynIOStream& stream, std::string& tekst);

// Reads characters up to the terminator (consumed, not kept): true there; false at the
// end of the stream (text empty) or after maximum characters (maximum < 0: none).
bool LeesTotTeken(QIODevice& stream, std::string& tekst, char terminator, std::int32_t maximum);
bool LeesNulTekst(QIODevice& stream, std::string& tekst);
// The characters and one byte 0; false when the stream took not all of it.
bool SchrijfNulTekst(QIODevice& stream, const std::string& tekst);
bool SchrijfTekst(QIODevice& stream, const std::string& tekst);

}  // namespace vyn
