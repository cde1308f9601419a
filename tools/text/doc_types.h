#pragma once
// What kind of document a text or stream holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace vyn {

// Document type codes.
inline constexpr std::uint8_t docLeeg = 0;
inline constexpr std::uint8_t docXML = 1;
inline constexpr std::uint8_t docXBRL = 2;
inline constexpr std::uint8_t docEDI = 3;
inline constexpr std::uint8_t docXBAPI = 4;
inline constexpr std::uint8_t docTekst = 5;
inline constexpr std::uint8_t docRTF = 6;
inline constexpr std::uint8_t docPDF = 7;
inline constexpr std::uint8_t docHTML = 8;
inline constexpr std::uint8_t docOLE = 9;
inline constexpr std::uint8_t docZip = 10;
inline constexpr std::uint8_t docOnbekend = 11;

// The type of a text (Windows-1252 bytes; 0 bytes allowed).
std::uint8_t GetDocType(std::string_view tekst);
// The type of the lines of a list, each followed by CR LF.
std::uint8_t GetDocTypeVanLijst(const std::vector<std::string>& lijst);
// The type of a stream, read from its start as lines up to its end or its
// first 0 byte; the stream is left at its end. Zip and OLE files are told by
// their first bytes.
std::uint8_t GetDocTypeVanStream(QIODevice& stream);

// The extension of a type (".xml", ".xbrl", ...); empty for 0, 11 and any other code.
void DocTypeExtensie(std::uint8_t code, std::string& tekst);

// Position (from 1) of the first c at or after start; 0 when none or start lies beyond the text.
int PosTekenVanaf(char c, std::string_view tekst, int start);

}  // namespace vyn
