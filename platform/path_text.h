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

// A word of a shell command that the user copies from a message (a path, an
// account's name), standing for itself in a POSIX shell: as it is where it
// holds nothing a shell reads otherwise, else between single quotes
// ('it'\''s'). A line break stays one, inside the quotes, as a message shows
// it; another control character, which a message does not show as it is, is
// made by printf ("$(printf '\015')").
std::string AlsShellArgument(const std::string& woord);

}  // namespace vyn::platform
