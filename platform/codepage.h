#pragma once
// Windows-1252 text at the edges of the program.
// Every text inside the program is a std::string of Windows-1252 bytes; these
// helpers convert to and from UTF-8 and QString. The five bytes that 1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 etc., so every byte
// round-trips.
#include <QString>
#include <string>
#include <string_view>

namespace vyn::cp {

// The Unicode code point of one Windows-1252 byte.
char32_t naarUnicode(unsigned char b);
// The Windows-1252 byte of a code point, or -1 when 1252 cannot hold it.
int vanUnicode(char32_t c);

std::string naarUtf8(std::string_view ansi);
// Characters that Windows-1252 cannot hold become '?'.
std::string vanUtf8(std::string_view utf8);
QString naarQString(std::string_view ansi);
std::string vanQString(const QString& s);
// Whether the text comes through Windows-1252 unchanged: a name the system
// gives that fails this cannot be held by the program without becoming
// another name.
bool Houdbaar(std::string_view utf8);
bool Houdbaar(const QString& s);

// Case and character classes by the Windows-1252 table, never the C locale.
char hoofdletter(char c);
char kleineLetter(char c);
std::string hoofdletters(std::string_view s);
std::string kleineLetters(std::string_view s);
bool isLetter(char c);
bool isHoofdletter(char c);
bool isKleineLetter(char c);
bool isCijfer(char c);

}  // namespace vyn::cp

// A UTF-8 source literal as the Windows-1252 text the program holds: "één"_w.
namespace vyn::literals {
inline std::string operator""_w(const char* s, std::size_t n) { return vyn::cp::vanUtf8({s, n}); }
}  // namespace vyn::literals
