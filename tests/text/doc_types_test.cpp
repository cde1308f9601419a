/*
 * Tests the document-type detection: GetDocType on text in memory, GetDocTypeVanLijst on a list of
 * lines and GetDocTypeVanStream on a QBuffer, plus the mapping from type code to file extension
 * and the character search PosTekenVanaf. The table-driven tests wrap each case in SCOPED_TRACE,
 * so a failure names the case that broke.
 */
#include "tools/text/doc_types.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include "tools/core/errors.h"

using namespace vyn;

namespace {

// Builds the string with an explicit length so embedded zero bytes survive; a plain C string would
// end at the first '\0'.
std::string B(const char* s, std::size_t n) { return std::string(s, n); }

TEST(DocTypes, TypeOfText) {
  // One case: a name for the trace, the input text and the type code GetDocType should return.
  struct Geval {
    const char* naam;
    std::string tekst;
    std::uint8_t code;
  };
  // The CR LF between the declaration and the root shows that blanks before the root element do
  // not hide it.
  const std::string xbrlRoot = "<?xml version=\"1.0\"?>\r\n<xbrli:xbrl xmlns:xbrli=\"x\"></xbrli:xbrl>";
  // Taken together, these cases pin the rules: the root counts as XBRL only when its name, or the
  // part after its prefix, starts with lower-case "xbrl"; comments and a doctype are skipped, but
  // another processing instruction settles on plain XML; any byte below 32 other than tab, form
  // feed, 26 and 27 makes the type unknown, wherever it stands.
  const Geval gevallen[] = {
      {"empty", "", docLeeg},
      {"blanks only are plain text", "  \r\n", docTekst},
      {"XML in capitals behind blanks", "  <?XML version=\"1.0\"?><a/>", docXML},
      {"XBRL root", xbrlRoot, docXBRL},
      {"XBRL behind comment and doctype", "<?xml?><!-- c --><!DOCTYPE x><xbrl>", docXBRL},
      {"root only starting with xbrl", "<?xml?><xbrlfoo/>", docXBRL},
      {"processing instruction first", "<?xml?><?xml-stylesheet href=\"a\"?><xbrli:xbrl/>", docXML},
      {"prefix xbrl in capitals is no XBRL", "<?xml?><XBRLI:xbrl/>", docXML},
      {"nothing after the declaration", "<?xml?>", docXML},
      {"'<' as the last character", "<?xml ?><", docXML},
      // Searching starts at position 5 of the untrimmed text: with enough
      // leading blanks the declaration's own '<' is found and decides.
      {"declaration far behind blanks", "      <?xml?><xbrl/>", docXML},
      {"RTF", "{\\RTF1\\ansi}", docRTF},
      {"PDF", "%pdf-1.4\n", docPDF},
      {"EDIFACT", "UNB\x1DUNOA:1", docEDI},
      {"UNB without group separator", "UNB+UNOA:1", docTekst},
      {"sending module message", "Header: x\r\nContent-Type: APPLICATION/X-ZORU; v=1\r\n", docXBAPI},
      {"sending module word in lower case", "Content-Type: application/x-zoru;\r\n", docTekst},
      {"HTML doctype", "<!doctype html><html></html>", docHTML},
      {"HTML tag", "\t<html><body/>", docHTML},
      {"HTML with attributes is text", "<html lang=nl>", docTekst},
      {"zip", B("PK\x03\x04\x14\x00\x06\x00PK", 10), docZip},
      {"OLE", B("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10), docOLE},
      {"tab, form feed, 26 and 27 are text", "a\tb\fc\x1A\x1B" "d", docTekst},
      {"control character inside", "a\x01" "b", docOnbekend},
      {"control character 31 inside", "a\x1F" "b", docOnbekend},
      {"control character at the end counts", "ab\x02", docOnbekend},
      {"control character in front counts", "\x03" "ab", docOnbekend},
      {"Windows-1252 letters are text", "\xE9\xE9n", docTekst},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // GetDocType returns the type as a std::uint8_t code, so it compares directly with the doc*
    // constants.
    EXPECT_EQ(GetDocType(g.tekst), g.code);
  }
}

TEST(DocTypes, ListAndStream) {
  // An empty list gives docLeeg. A non-empty list is judged as one text, so the declaration and
  // the root on separate lines still give XBRL.
  EXPECT_EQ(GetDocTypeVanLijst({}), docLeeg);
  EXPECT_EQ(GetDocTypeVanLijst({"<?xml version=\"1.0\"?>", "<xbrli:xbrl>"}), docXBRL);
  EXPECT_EQ(GetDocTypeVanLijst({"regel"}), docTekst);

  struct Geval {
    const char* naam;
    std::string bytes;
    std::uint8_t code;
  };
  // Stream cases: a 0 byte ends the text, so a leading 0 gives docLeeg; bare LF lines are read as
  // CR LF lines; zip and OLE are judged on the raw bytes.
  const Geval gevallen[] = {
      {"first byte 0", B("\0<?xml?>", 8), docLeeg},
      {"text behind a 0 byte is ignored", B("platte tekst\0\x01\x02", 15), docTekst},
      {"LF lines become CR LF lines", "<?xml?>\n<xbrl>\n", docXBRL},
      {"zip is told by its raw bytes", B("PK\x03\x04\x14\x00\x08\x00PK\x05\x06", 12), docZip},
      {"OLE", B("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12), docOLE},
      {"empty stream", "", docLeeg},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // fromStdString takes the std::string's length, so embedded zero bytes reach the buffer.
    QByteArray data = QByteArray::fromStdString(g.bytes);
    QBuffer buf(&data);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    buf.seek(buf.size() / 2);  // read from the start whatever the position
    EXPECT_EQ(GetDocTypeVanStream(buf), g.code);
    // Whatever the detection concludes, the stream is left read to its end.
    EXPECT_TRUE(buf.atEnd());
  }
}

TEST(DocTypes, Extensions) {
  // Codes 0 and 11 and up, 255 included, map to an empty extension; 1 to 10 map to the extensions
  // listed.
  const std::pair<int, const char*> tabel[] = {{0, ""},      {1, ".xml"},  {2, ".xbrl"}, {3, ".EDI"},
                                              {4, ".XBAPI"}, {5, ".txt"},  {6, ".rtf"},  {7, ".pdf"},
                                              {8, ".htm"},   {9, ".doc"},  {10, ".docx"}, {11, ""},
                                              {12, ""},      {255, ""}};
  for (auto [code, ext] : tabel) {
    // The output starts as "oud", so each case also shows that the function overwrites its output,
    // even for codes without an extension.
    std::string t = "oud";
    DocTypeExtensie(static_cast<std::uint8_t>(code), t);
    EXPECT_EQ(t, ext) << code;
  }
}

TEST(DocTypes, PosTekenVanaf) {
  // Both the start position and the result are 1-based: starting at 2 in "<a<b" skips the first
  // '<' and finds the one at 3. A start past the end, or an empty text, gives 0.
  EXPECT_EQ(PosTekenVanaf('<', "<a<b", 1), 1);
  EXPECT_EQ(PosTekenVanaf('<', "<a<b", 2), 3);
  EXPECT_EQ(PosTekenVanaf('<', "<a<b", 4), 0);
  EXPECT_EQ(PosTekenVanaf('<', "<a<b", 5), 0);
  EXPECT_EQ(PosTekenVanaf('<', "", 1), 0);
}

}  // namespace
