/*
 * Turns pasted clipboard text into a block text, and cuts, measures and writes its rows.
 * BereidBlokVoor makes every line end CR LF and drops bytes that are not printable. SnijBlok then
 * splits the prepared text at Tab and CR. MeetBlok counts rows and the widest row from that same
 * cut, so the size and the pieces always agree. BlokRij and LegeBlokRij write rows back in the
 * same form.
 */
#include "tools/grid/block_text.h"

#include <algorithm>

namespace vyn {

namespace {

// Bytes 32 to 126 are printable ASCII. Nothing else below 128 passes, and above 127 every byte
// passes except the five listed.
bool IsDrukbaar(unsigned char c) {
  if (c >= 32 && c <= 126) return true;
  // 127 is DEL; 0x81, 0x8D, 0x8F, 0x90 and 0x9D hold nothing in Windows-1252.
  if (c < 128) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

}  // namespace

std::string BereidBlokVoor(std::string_view tekst) {
  std::string uit;
  uit.reserve(tekst.size() + 8);
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    const auto c = static_cast<unsigned char>(tekst[i]);
    if (c == '\r') {
      uit += "\r\n";
      // A CR followed by an LF is one line end, so the LF is skipped: "a\r\nb" keeps a single
      // break.
      if (i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      uit += "\r\n";
    } else if (c == '\t' || IsDrukbaar(c)) {
      uit += static_cast<char>(c);
    }
  }
  return uit;
}

bool IsEnkeleWaarde(std::string_view tekst) { return tekst.find_first_of("\t\r") == std::string_view::npos; }

std::vector<std::vector<std::string>> SnijBlok(std::string_view tekst) {
  std::vector<std::vector<std::string>> rijen;
  std::string_view rest = tekst;
  bool nieuweRij = true;
  while (!rest.empty()) {
    // A row opens only while text remains. So empty text gives no rows, and "a\r\n" gives one row
    // with one cell, not a second empty row.
    if (nieuweRij) rijen.emplace_back();
    nieuweRij = false;
    const std::size_t tab = rest.find('\t');
    const std::size_t cr = rest.find('\r');
    // find gives npos when the character is absent, and npos compares above every index. So a Tab
    // counts only before the next CR, or when there is no CR at all.
    if (tab != std::string_view::npos && tab < cr) {
      rijen.back().emplace_back(rest.substr(0, tab));
      rest.remove_prefix(tab + 1);
    } else if (cr != std::string_view::npos) {
      rijen.back().emplace_back(rest.substr(0, cr));
      rest.remove_prefix(cr + 1);
      // Skips the LF of a CR LF, so unprepared text with CR LF cuts the same way.
      if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
      nieuweRij = true;
    } else {
      rijen.back().emplace_back(rest);
      rest = {};
    }
  }
  return rijen;
}

TBlokMaat MeetBlok(std::string_view tekst) {
  TBlokMaat m;
  for (const auto& rij : SnijBlok(tekst)) {
    ++m.Rijen;
    // Rows may be ragged, and the width is the widest one: "a\tb\r\nc" gives 2 rows and 2 columns.
    m.Kolommen = std::max(m.Kolommen, static_cast<Integer>(rij.size()));
  }
  return m;
}

std::string BlokRij(const std::vector<std::string>& cellen) {
  std::string uit;
  for (std::size_t i = 0; i < cellen.size(); ++i) {
    if (i > 0) uit += '\t';
    uit += cellen[i];
  }
  return uit + "\r\n";
}

std::string LegeBlokRij(Integer kolommen) {
  // n cells need n - 1 Tabs, so 3 gives "\t\t\r\n". Zero or a negative count gives just CR LF.
  return std::string(static_cast<std::size_t>(std::max<Integer>(kolommen - 1, 0)), '\t') + "\r\n";
}

}  // namespace vyn
