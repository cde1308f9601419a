/*
 * Splits path text into parts, joins parts again, works out "." and ".." as the text reads, and
 * quotes words for a POSIX shell, all without looking at the disk.
 */
#include "platform/path_text.h"

#include <algorithm>
#include <cstdio>

namespace vyn::platform {

std::deque<std::string> PadDelen(std::string_view pad) {
  std::deque<std::string> delen;
  std::size_t begin = 0;
  // The loop runs until begin is past the end, and std::min turns npos into the end, so the last
  // part is taken. "/a//b/" gives {"a","b"}; the leading slash is lost.
  while (begin <= pad.size()) {
    const std::size_t slash = std::min(pad.find('/', begin), pad.size());
    if (slash > begin) delen.emplace_back(pad.substr(begin, slash - begin));
    begin = slash + 1;
  }
  return delen;
}

std::string PadVanDelen(const std::deque<std::string>& delen) {
  std::string p;
  // The result is relative text; a caller must add "/" for an absolute path.
  for (const std::string& d : delen) p += (p.empty() ? "" : "/") + d;
  return p.empty() ? "." : p;
}

std::string ZonderSlashAchteraan(std::string pad) {
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  return pad;
}

std::vector<std::string> UitgewerktePadDelen(const std::string& pad) {
  std::vector<std::string> delen;
  for (std::size_t b = 0; b <= pad.size();) {
    const std::size_t e = std::min(pad.find('/', b), pad.size());
    const std::string deel = pad.substr(b, e - b);
    // A ".." with nothing before it is dropped, so "/.." and "../a" give {} and {"a"}: leading
    // slashes are not kept.
    if (deel == "..") {
      if (!delen.empty()) delen.pop_back();
    } else if (!deel.empty() && deel != ".") {
      delen.push_back(deel);
    }
    b = e + 1;
  }
  return delen;
}

std::string AlsShellArgument(const std::string& woord) {
  // A leading "~" forces quoting, since a shell would expand it.
  const bool gewoon = !woord.empty() && woord.front() != '~' && std::all_of(woord.begin(), woord.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%~").find(c) != std::string_view::npos;
  });
  if (gewoon) return woord;
  std::string uit;
  bool tussenQuotes = false;
  for (const char c : woord) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\n') || b == 0x7f) {
      if (tussenQuotes) uit += '\'';
      tussenQuotes = false;
      char octaal[24];
      std::snprintf(octaal, sizeof octaal, "\"$(printf '\\%03o')\"", b);
      uit += octaal;
      continue;
    }
    if (c == '\'') {
      // Inside quotes, a quote closes them, adds \' and opens them again: "it's" becomes
      // 'it'\''s'.
      uit += tussenQuotes ? "'\\''" : "\\'";
      continue;
    }
    if (!tussenQuotes) uit += '\'';
    tussenQuotes = true;
    uit += c;
  }
  if (uit.empty()) return "''";
  if (tussenQuotes) uit += '\'';
  return uit;
}

}  // namespace vyn::platform
