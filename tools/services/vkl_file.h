#pragma once
// The almanac link file (".vkl"): one almanac (code, title, colour, the
// program keys) and its topics, each with the page key per program. The file
// is a stream of typed values: a type byte, then the value (strings 6 and 12,
// integers 2, 3 and 4, Booleans 8 and 9, a date 17). Qt-free, over bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyn {

// One topic.
struct TVklRecord {
  int Index = 0;  // 0-based position in the file
  bool Vlag = false;
  std::string Titel;
  std::string Subtitel;
  std::string Code;
  std::string ViewerTekstA;
  std::string ViewerTekstB;
  std::vector<std::string> Sleutels;  // per program key of the almanac, same positions
  // The almanac's group prefix + the topic's code.
  std::string LinkSleutel(const std::string& groepVoorvoegsel) const { return groepVoorvoegsel + Code; }
  bool operator==(const TVklRecord&) const = default;
};

struct TVklInhoud {
  std::string Titel;
  double Datum = 0;
  std::string Code;
  std::string Weergavenaam;
  std::string Tekst;
  std::string GroepVoorvoegsel;
  std::int32_t Kleur = 0;
  std::vector<std::string> ProgrammaSleutels;
  std::vector<TVklRecord> Onderwerpen;
  bool operator==(const TVklInhoud&) const = default;
};

inline constexpr const char* VklHandtekening = "VKL2";

enum class TVklUitslag {
  Gelezen,
  AndereHandtekening,  // no "VKL2" at the start: not read
  Misvormd             // a type byte, length or count that does not fit: not read
};

// Reads a whole link file. Only a file read whole fills inhoud; otherwise it is left empty.
TVklUitslag LeesVkl(std::string_view bytes, TVklInhoud& inhoud);

// Writes the values in the file's encoding (for tests and tools): short strings
// as type 6, longer ones as 12, integers in the smallest type.
class TVklSchrijver {
 public:
  TVklSchrijver& Tekst(const std::string& t);
  TVklSchrijver& Geheel(std::int32_t g);
  TVklSchrijver& Logisch(bool b);
  TVklSchrijver& Datum(double d);
  // A whole file of the given contents.
  static std::string Bestand(const TVklInhoud& inhoud);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vyn
