#pragma once
// A symbolic link at the name a unit reads or writes, in a folder of the
// user's own (only its owner writes it: the link is followed) or in one its
// group writes too, a group with another account in it (that account could
// have put the link: it is refused). The link leads to a file elsewhere whose bytes a test checks
// afterwards.
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/group_members.h"
#include "support/test_env.h"

namespace vyn::test {

struct TKoppelingGeval {
  const char* wat;
  mode_t modus;  // of the folder holding the link
  bool gevolgd;
};

inline constexpr TKoppelingGeval KoppelingGevallen[] = {
    {"own link in own folder", 0755, true},
    {"link in a folder its group writes", 0775, false},
};

// Below d: "doel/<naam>" holding inhoud, and "houder/<naam>" a link to it,
// "houder" with the mode of the case.
class TKoppelingOpNaam {
 public:
  TKoppelingOpNaam(const TempDir& d, const std::string& naam, mode_t modus, const std::string& inhoud = "van elders\n")
      : houder_(d.file("houder")), doel_(d.file("doel/" + naam)), link_(d.file("houder/" + naam)) {
    if (modus & S_IWGRP) groepen_ = std::make_unique<TGroepenMetEenAnder>();
    std::filesystem::create_directories(d.file("doel"));
    std::filesystem::create_directories(houder_);
    WriteFileBytes(doel_, inhoud);
    std::filesystem::create_symlink(doel_, link_);
    ::chmod(houder_.c_str(), modus);
  }
  ~TKoppelingOpNaam() { ::chmod(houder_.c_str(), 0755); }
  TKoppelingOpNaam(const TKoppelingOpNaam&) = delete;
  TKoppelingOpNaam& operator=(const TKoppelingOpNaam&) = delete;

  const std::string& Houder() const { return houder_; }
  // The name the unit is given (the link) and the file it leads to.
  const std::string& Link() const { return link_; }
  const std::string& Doel() const { return doel_; }
  std::string DoelInhoud() const { return ReadFileBytes(doel_); }
  bool IsNogKoppeling() const { return std::filesystem::is_symlink(link_); }

 private:
  std::string houder_, doel_, link_;
  std::unique_ptr<TGroepenMetEenAnder> groepen_;
};

// The reason the layer gives for a refused link.
inline constexpr const char* KoppelingReden = "Het opgegeven bestand is een symbolische koppeling.";

}  // namespace vyn::test
