/*
 * Recognizes the kind of a document from its opening characters, with a plain-text check as the
 * last resort. Every entry point ends in BepaalType, which gets two views. The text is tested for
 * the textual signatures, and the raw bytes for the zip and OLE signatures. For a list, the text
 * is its lines joined with CR LF. For a stream, the text is its bytes up to the first 0 byte with
 * every line ended by CR LF, while the raw view keeps the whole stream. The tests run in a fixed
 * order, and the first match wins.
 */
#include "tools/text/doc_types.h"

#include <QBuffer>
#include <QIODevice>
#include <exception>

#include "platform/codepage.h"
#include "tools/core/errors.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Spaces and control characters off both ends.
std::string_view Getrimd(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

bool BegintMetTekst(std::string_view s, std::string_view kop) {
  // Both sides pass through cp::hoofdletters before they are compared; the raw-byte tests use
  // BegintMetBytes instead, which compares the bytes as they are.
  return s.size() >= kop.size() && cp::hoofdletters(s.substr(0, kop.size())) == cp::hoofdletters(kop);
}

bool BegintMetBytes(std::string_view s, std::string_view kop) { return s.substr(0, kop.size()) == kop; }

// The root element after the XML declaration has a name starting with "xbrl".
bool IsXbrl(std::string_view tekst) {
  const int lengte = static_cast<int>(tekst.size());
  // Searching from position 5 passes over the '<' of "<?xml" when the declaration stands at the
  // very start of the text.
  int p = PosTekenVanaf('<', tekst, 5);
  while (p > 0 && p < lengte) {
    // p counts from 1, so tekst[p] is the character after '<'. A '!' sends the search on to the
    // next '<'.
    if (tekst[p] != '!') return tekst.substr(p, 4) == "xbrl";
    p = PosTekenVanaf('<', tekst, p + 1);
  }
  return false;
}

bool AlleenTekstTekens(std::string_view s) {
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    // Tab, LF, VT, FF and CR (9-13), the bytes 26 and 27, 0 bytes and every byte from the blank up
    // all pass as text.
    if ((c >= 1 && c <= 8) || (c >= 14 && c <= 25) || (c >= 28 && c <= 31)) return false;
  }
  return true;
}

// `ruw` holds the bytes as they stand: a zip or OLE file cut at its first
// 0 byte no longer shows its signature.
std::uint8_t BepaalType(std::string_view tekst, std::string_view ruw) {
  // The empty text is tested before any raw-byte test, so a stream whose first byte is 0 counts as
  // docLeeg. A text of only blanks is not empty and ends as docTekst.
  if (tekst.empty()) return docLeeg;
  const std::string_view s = Getrimd(tekst);
  if (BegintMetTekst(s, "<?xml")) return IsXbrl(tekst) ? docXBRL : docXML;
  if (BegintMetTekst(s, "{\\rtf")) return docRTF;
  if (BegintMetTekst(s, "%PDF")) return docPDF;
  if (BegintMetTekst(s, "UNB\x1D")) return docEDI;
  // The marker is looked for anywhere in the untrimmed text, in the case as written.
  if (tekst.find("APPLICATION/X-ZORU;") != std::string_view::npos) return docXBAPI;
  if (BegintMetTekst(s, "<!DOCTYPE HTML") || BegintMetTekst(s, "<HTML>")) return docHTML;
  const std::string_view r = Getrimd(ruw);
  if (BegintMetBytes(r, std::string_view("PK\x03\x04\x14", 5))) return docZip;
  if (BegintMetBytes(r, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return docOLE;
  // Only the signature tests trim; a control character at either end still counts.
  if (AlleenTekstTekens(tekst)) return docTekst;
  return docOnbekend;
}

std::string LijstTekst(const std::vector<std::string>& lijst) {
  std::string t;
  for (const std::string& r : lijst) {
    t += r;
    // Every line, the last one included, gets CR LF, as StreamRegels does for a stream.
    t += "\r\n";
  }
  return t;
}

// The text up to the first 0 byte, with every line ended by CR LF.
std::string StreamRegels(std::string_view ruw) {
  std::string_view t = ruw.substr(0, ruw.find('\0'));
  std::string uit;
  uit.reserve(t.size() + 2);
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t e = t.find_first_of("\r\n", i);
    if (e == std::string_view::npos) e = t.size();
    uit.append(t.substr(i, e - i));
    uit += "\r\n";
    // A CR LF pair ends one line, and a lone CR or LF ends one line each: "a\rb\n\nc" gives
    // "a\r\nb\r\n\r\nc\r\n".
    if (e < t.size() && t[e] == '\r' && e + 1 < t.size() && t[e + 1] == '\n') ++e;
    i = e + 1;
  }
  return uit;
}

QByteArray LeesVanafBegin(QIODevice& stream) {
  // A closed stream is opened for reading, and seek(0) lets a stream that was already read be
  // typed from its start. readAll then leaves it at its end.
  if (!stream.isOpen()) stream.open(QIODevice::ReadOnly);
  stream.seek(0);
  return stream.readAll();
}

}  // namespace

int PosTekenVanaf(char c, std::string_view tekst, int start) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > tekst.size()) return 0;
  // Converts between the 1-based position and find's 0-based index: '<' in "a<b" searched from 1
  // gives 2.
  std::size_t p = tekst.find(c, static_cast<std::size_t>(start - 1));
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::uint8_t GetDocType(std::string_view tekst) { return BepaalType(tekst, tekst); }

std::uint8_t GetDocTypeVanLijst(const std::vector<std::string>& lijst) { return GetDocType(LijstTekst(lijst)); }

std::uint8_t GetDocTypeVanStream(QIODevice& stream) {
  const QByteArray ruw = LeesVanafBegin(stream);
  const std::string_view r(ruw.constData(), static_cast<std::size_t>(ruw.size()));
  return BepaalType(StreamRegels(r), r);
}

void DocTypeExtensie(std::uint8_t code, std::string& tekst) {
  // The table follows the type codes: docOLE (9) gives ".doc" and docZip (10) gives ".docx". Codes
  // 11 and up fall outside the table.
  static const char* const extensies[] = {"", ".xml", ".xbrl", ".EDI", ".XBAPI", ".txt", ".rtf", ".pdf", ".htm", ".doc", ".docx"};
  tekst = code < std::size(extensies) ? extensies[code] : "";
}

}  // namespace vyn
