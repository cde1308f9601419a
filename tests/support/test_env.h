#pragma once
// Test environment: every test process runs with a private settings root, so
// no test touches the real home folder.
#include <filesystem>
#include <string>

namespace vyn::test {

// The private root made for this test process (HOME and the XDG folders point below it).
const std::filesystem::path& SettingsRoot();
// Sets HOME and the XDG variables to a fresh folder; called by the test mains.
void InstallTempSettingsRoot();

// A fresh empty folder below the settings root, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A bound on a wait for another process (its start, its answer, its end)
// that only guards against a hang: long enough for a loaded machine, short
// enough to fail with its own message within the test's ctest timeout.
inline constexpr int kProcesGrensMs = 60 * 1000;

// Reads and writes whole files as bytes.
std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

// Another copy's save as a file system with whole-second times can show it
// (a save within the same second whose new file got the old one's freed
// inode back): the bytes, of the file's length, are written in place and the
// file's time is put back, so that inode, size and time are as they were.
void OverschrijfOngemerkt(const std::filesystem::path& p, const std::string& bytes);

}  // namespace vyn::test
