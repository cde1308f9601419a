/*
 * Writes and reads tagged records (a 32-bit tag, a 32-bit length, then the bytes) on a
 * TVynIOStream, and texts closed by a byte 0 on any QIODevice. Writing sets the stream's Tag and
 * Lengte, then emits both integers through SchrijfInt32 and the payload. Reading always runs one
 * head ahead: LeesRecordKop loads the next head into Tag and Lengte, and LeesRecordData consumes
 * the current record's bytes and then reads the following head. A reader therefore calls
 * LeesRecordKop once, then checks Tag and reads data in turn until Einde is set. Einde and Fout
 * are the state that ends that loop.
 */
#include "tools/files/io_stream.h"

#include "tools/core/byte_fields.h"

#include <cstring>


namespace vyn {

namespace {

const char* const kSchrijfFout = "Stream write error";
const char* const kLeesFout = "Stream read error";

// A length of zero or less writes nothing and counts as success. Otherwise the device must be
// writable and one write call must take every byte: with lengte 10 and a write returning 6, the
// result is false.
bool SchrijfAlles(QIODevice& stream, const char* data, qint64 lengte) {
  if (lengte <= 0) return true;
  if (!stream.isWritable()) return false;
  return stream.write(data, lengte) == lengte;
}

// The byte order is the one SchrijfInt32 uses, and readers decode it with LeesInt32, so the two
// must stay a pair.
bool SchrijfInt(QIODevice& stream, std::int32_t waarde) {
  std::uint8_t b[4];
  SchrijfInt32(b, waarde);
  return SchrijfAlles(stream, reinterpret_cast<const char*>(b), 4);
}

std::int32_t IntUit(const char* p) { return LeesInt32(reinterpret_cast<const std::uint8_t*>(p)); }

// Reads up to n bytes; -1 on a device error, else the count read.
qint64 LeesMax(QIODevice& stream, char* doel, qint64 n) {
  // read may return fewer bytes than asked, so it loops. A 0 from read means no more data, so the
  // count can come back short without being an error.
  qint64 gelezen = 0;
  while (gelezen < n) {
    const qint64 r = stream.read(doel + gelezen, n - gelezen);
    if (r < 0) return -1;
    if (r == 0) break;
    gelezen += r;
  }
  return gelezen;
}

}  // namespace

TVynIOStream::TVynIOStream() { open(QIODevice::ReadWrite); }

TVynIOStream::TVynIOStream(const QByteArray& inhoud) {
  setData(inhoud);
  open(QIODevice::ReadWrite);
}

TUitkomst SchrijfRecord(TVynIOStream& stream, const void* bytes, std::int32_t lengte, std::int32_t tag) {
  // Tag and Lengte are set before anything is written and stay set even when the write fails. A
  // record with lengte 0 or less is only its 8-byte head.
  stream.Tag = tag;
  stream.Lengte = lengte;
  if (SchrijfInt(stream, tag) && SchrijfInt(stream, lengte) &&
      (lengte <= 0 || SchrijfAlles(stream, static_cast<const char*>(bytes), lengte)))
    return {};
  return TUitkomst::Fout(kSchrijfFout);
}

TUitkomst WriteString(TVynIOStream& stream, const std::string& tekst) {
  // The closing byte 0 adds one to the length, which must still fit an int32. Example: "ab"
  // becomes a record of length 3.
  if (tekst.size() >= static_cast<std::size_t>(INT32_MAX)) return TUitkomst::Fout(kSchrijfFout);
  // c_str() carries the closing byte 0.
  return SchrijfRecord(stream, tekst.c_str(), static_cast<std::int32_t>(tekst.size() + 1), IoTagTekst);
}

bool LeesRecordKop(TVynIOStream& stream) {
  stream.Tag = 0;
  stream.Lengte = 0;
  // Once Einde is set nothing more is read, and Tag and Lengte stay 0 from the resets above.
  if (stream.Einde) return false;
  char kop[8];
  const qint64 n = LeesMax(stream, kop, 8);
  if (n < 0) {
    stream.Einde = true;
    stream.Fout = TUitkomst::Fout(kLeesFout);
    return false;
  }
  if (n == 8) {
    stream.Tag = IntUit(kop);
    stream.Lengte = IntUit(kop + 4);
    return true;
  }
  // A cut-off head is no record: tag 0 ends the reader's loop.
  stream.Einde = true;
  return false;
}

bool LeesRecordData(TVynIOStream& stream, std::string& buffer) {
  bool ok = true;
  const std::int32_t lengte = stream.Lengte;
  if (lengte > 0) {
    // A length beyond what the stream holds cannot be read; no buffer is made for it.
    if (lengte > stream.bytesAvailable()) {
      buffer.clear();
      stream.seek(stream.size());
      stream.Einde = true;
      ok = false;
    } else {
      buffer.assign(static_cast<std::size_t>(lengte), '\0');
      const qint64 n = LeesMax(stream, buffer.data(), lengte);
      if (n < 0) {
        stream.Einde = true;
        stream.Fout = TUitkomst::Fout(kLeesFout);
        return false;
      }
      if (n != lengte) {
        stream.Einde = true;
        ok = false;
      }
    }
  }
  // The next head is read even after a failed record. With Einde already set, this call only
  // clears Tag and Lengte, and ok still reports this record's data alone.
  LeesRecordKop(stream);
  return ok;
}

bool ReadString(TVynIOStream& stream, std::string& tekst) {
  tekst.clear();
  if (stream.Tag != IoTagTekst) throw EVynStreamError("Datatype in ReadString is geen string");
  std::string buffer;
  if (!LeesRecordData(stream, buffer)) return false;
  // Keeps only the text up to the first byte 0, so the closing 0 is dropped: a buffer "ab\0" gives
  // "ab".
  tekst.assign(buffer.c_str(), std::strlen(buffer.c_str()));
  return true;
}

bool LeesTotTeken(QIODevice& stream, std::string& tekst, char terminator, std::int32_t maximum) {
  tekst.clear();
  for (;;) {
    // Checked before each read. With maximum 3 and input "abcd" and no terminator, the result is
    // false with "abc" kept and 'd' still unread. At the end of the stream the text is cleared
    // instead.
    if (maximum >= 0 && tekst.size() >= static_cast<std::size_t>(maximum)) return false;
    char c;
    if (!stream.getChar(&c)) {
      tekst.clear();
      return false;
    }
    if (c == terminator) return true;
    tekst.push_back(c);
  }
}

bool LeesNulTekst(QIODevice& stream, std::string& tekst) { return LeesTotTeken(stream, tekst, '\0', -1); }

bool SchrijfNulTekst(QIODevice& stream, const std::string& tekst) {
  // The +1 also writes the byte 0 that c_str() places after the characters.
  return SchrijfAlles(stream, tekst.c_str(), static_cast<qint64>(tekst.size()) + 1);
}

bool SchrijfTekst(QIODevice& stream, const std::string& tekst) {
  return SchrijfAlles(stream, tekst.data(), static_cast<qint64>(tekst.size()));
}

}  // namespace vyn
