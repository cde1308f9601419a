#pragma once
// The registry of the platform the program came from, as a key store in an
// INI file: each key is a section named by its path ("Software\Korvalis\QrdPath\ese2021"),
// each value a line in it, the default value under the name "@". Key paths and
// names compare without regard to case; a leading backslash is ignored. The
// caller names the file: the current user's store lies in the settings folder,
// the machine's in the common one.
//
//   TRegisterOpslag gebruiker(instellingenMap + "Register.ini");
//   if (gebruiker.HeeftSubsleutels("\\Software\\Korvalis\\QrdPath")) ...
//   std::optional<std::string> map = gebruiker.LeesWaarde("\\Software\\Korvalis\\QrdPath\\ese2021", "");
#include <optional>
#include <string>
#include <vector>

namespace vyn::platform {

class TRegisterOpslag {
 public:
  // The name of the default value in the file.
  static constexpr const char* StandaardWaarde = "@";

  explicit TRegisterOpslag(std::string bestand);
  const std::string& Bestand() const { return bestand_; }

  // The key exists (it has a section of its own, or a key below it has).
  bool SleutelBestaat(const std::string& sleutel) const;
  bool HeeftSubsleutels(const std::string& sleutel) const;
  // An empty name is the default value. Nothing when the key or value is missing.
  std::optional<std::string> LeesWaarde(const std::string& sleutel, const std::string& naam) const;
  // Written atomically; false when the file could not be written or the key,
  // name or value holds a line break or '[' / '=' where they would break the file.
  bool SchrijfWaarde(const std::string& sleutel, const std::string& naam, const std::string& waarde);

 private:
  struct TSleutel {
    std::string pad;
    std::vector<std::pair<std::string, std::string>> waarden;
  };
  std::vector<TSleutel> Lees() const;
  std::string bestand_;
};

}  // namespace vyn::platform
