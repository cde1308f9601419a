#pragma once
// Whether a file changed on disk since this program read or wrote it. Another
// copy of the program (a colleague's, on a shared folder) may save the same
// file meanwhile; that save must not be overwritten unasked.
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyn {

namespace platform {
struct TPlek;
}

// One version of a file: which file it is (device and inode) and what it
// holds (size and SHA-256 of its bytes). Taken from the bytes read or written
// and the descriptor they came from or went to, never from the name
// afterwards, where another copy's save may already lie. The bytes decide
// where the file's time cannot: many file systems keep whole seconds, and a
// file saved anew can get the inode number its predecessor freed. An absent
// file has the empty stamp.
struct TBestandsStempel {
  std::uint64_t apparaat = 0;
  std::uint64_t inode = 0;
  std::int64_t grootte = -1;
  // All zero for a file whose bytes could not be read.
  std::array<std::uint8_t, 32> inhoud{};
  bool Bestaat() const { return grootte >= 0; }
  bool operator==(const TBestandsStempel&) const = default;
};

// The stamp of the bytes read from, or written to, the file whose status
// (fstat of the descriptor they came from or went to) is st.
TBestandsStempel StempelVan(const struct stat& st, std::string_view bytes);
// The file as it lies on disk now, read whole. One that cannot be read, is no
// plain file or is far larger than any file this program keeps gets a stamp
// that no bytes give.
TBestandsStempel StempelVan(const std::string& bestand);
// The same for a file reached before (platform::TGedeeldeMap::Bereik): the
// file a save through that place would replace.
TBestandsStempel StempelVan(const platform::TPlek& plek);

// The version of one file that this program holds: what it last read from
// the file or wrote to it. Readers and writers of the file record it here;
// before a save the file on disk is compared with it.
class TBekendeVersie {
 public:
  // What was just read or written; the empty stamp: the file was absent.
  void Onthoud(const TBestandsStempel& stempel) { bekend_ = stempel; }
  // Nothing known (the file was not read, or could not be): nothing counts as changed.
  void Vergeet() { bekend_.reset(); }
  // The file's stamp now when it is another version than the one known:
  // another file or other bytes. Nothing when nothing is known, when the
  // file is still the known version, or when it is gone (it holds nobody's
  // work; the save puts it back).
  std::optional<TBestandsStempel> EldersGewijzigd(const std::string& bestand) const;
  std::optional<TBestandsStempel> EldersGewijzigd(const platform::TPlek& plek) const;

 private:
  std::optional<TBestandsStempel> bekend_;
};

}  // namespace vyn
