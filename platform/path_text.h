#pragma once
// Path text, worked out without looking at the disk.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vyn::platform {

// The path without the slashes at its end ("/" stays).
std::string ZonderSlashAchteraan(std::string pad);
// Its parts between slashes, none empty; the parts joined again ("." for none).
std::deque<std::string> PadDelen(std::string_view pad);
std::string PadVanDelen(const std::deque<std::string>& delen);
// The parts of the path with "." and ".." worked out as the text reads
// ("/tmp/.." is "/").
std::vector<std::string> UitgewerktePadDelen(const std::string& pad);

}  // namespace vyn::platform
