#pragma once
// Holds the saves of one INI file for a while: the file's changes by this
// process wait in memory (every TIniFile of that name reads them over the
// file) and are applied at the end, as one change of the file as it is then.
// A first start writes some twenty settings, and every save goes to disk on
// its own.
#include <functional>
#include <string>

namespace vyn {

class TIniUitstel {
 public:
  // Nested scopes of the same file save at the end of the outermost; a scope
  // for another file while one is held holds nothing. When a save fails,
  // bijFout gets the file's name.
  explicit TIniUitstel(const std::string& bestand, std::function<void(const std::string&)> bijFout = {});
  ~TIniUitstel();
  TIniUitstel(const TIniUitstel&) = delete;
  TIniUitstel& operator=(const TIniUitstel&) = delete;
  // Saves what is held now (in the outermost scope only) and holds again.
  void BewaarNu();

 private:
  std::function<void(const std::string&)> bijFout_;
  bool buitenste_ = false;
  bool telt_ = false;  // this scope holds (it is of the held file)
};

}  // namespace vyn
