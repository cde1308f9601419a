#pragma once
// A folder that the accounts of one office group share, as an office shares
// it: root's, of the group, mode 2770 (no sticky bit), so that every member
// can put, replace and remove any name in it. Beside it a folder of our own
// (0700) for a private file. Needs root: the other member is another
// account (child_process.h); Klaar() says whether it could be made.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/test_env.h"

namespace vyn::test {

class TGroepsMap {
 public:
  // "gedeeld" and "prive" below map, which the other account may pass through.
  explicit TGroepsMap(const std::filesystem::path& map) : gedeeld_(map / "gedeeld"), prive_(map / "prive") {
    if (::geteuid() != 0) {
      reden_ = "needs another account: runs as root";
      return;
    }
    doorgang_ = std::make_unique<TDoorgangVoorAnderen>();
    std::filesystem::create_directories(gedeeld_);
    std::filesystem::create_directories(prive_);
    klaar_ = ::chmod(map.c_str(), 0711) == 0 && ::chown(gedeeld_.c_str(), 0, AnderAccount) == 0 &&
             ::chmod(gedeeld_.c_str(), 02770) == 0 && ::chmod(prive_.c_str(), 0700) == 0;
    if (!klaar_) reden_ = "the shared folder could not be made";
  }

  bool Klaar() const { return klaar_; }
  const std::string& Reden() const { return reden_; }
  std::string Gedeeld(const std::string& naam) const { return (gedeeld_ / naam).string(); }
  std::string Prive(const std::string& naam) const { return (prive_ / naam).string(); }

  // The other account puts a link at naam in the shared folder that leads to
  // doel, in place of what stood there. Empty when done, else what failed.
  std::string KoppelingVanAnder(const std::string& naam, const std::string& doel) const {
    const std::string link = Gedeeld(naam);
    const TKindUitkomst kind = InKindProces([&]() -> std::string {
      if (!WordAnderAccount()) return "no other account";
      ::unlink(link.c_str());
      return ::symlink(doel.c_str(), link.c_str()) == 0 ? "" : "symlink failed";
    });
    if (kind.exitcode != 0) return "the other account's process failed";
    return kind.uit;
  }

 private:
  std::filesystem::path gedeeld_, prive_;
  std::unique_ptr<TDoorgangVoorAnderen> doorgang_;
  bool klaar_ = false;
  std::string reden_;
};

}  // namespace vyn::test
