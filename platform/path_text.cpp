#include "platform/path_text.h"

#include <algorithm>

namespace vyn::platform {

std::deque<std::string> PadDelen(std::string_view pad) {
  std::deque<std::string> delen;
  std::size_t begin = 0;
  while (begin <= pad.size()) {
    const std::size_t slash = std::min(pad.find('/', begin), pad.size());
    if (slash > begin) delen.emplace_back(pad.substr(begin, slash - begin));
    begin = slash + 1;
  }
  return delen;
}

std::string PadVanDelen(const std::deque<std::string>& delen) {
  std::string p;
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
    if (deel == "..") {
      if (!delen.empty()) delen.pop_back();
    } else if (!deel.empty() && deel != ".") {
      delen.push_back(deel);
    }
    b = e + 1;
  }
  return delen;
}

}  // namespace vyn::platform
