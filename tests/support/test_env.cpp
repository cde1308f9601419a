/*
 * Sets up the private per-process test root and the whole-file helpers the tests use.
 * InstallTempSettingsRoot makes the root with MaakPriveTempMap, makes HOME, the XDG folders and
 * TMPDIR inside it, and removes it at exit. TempDir then makes numbered folders below that root,
 * so InstallTempSettingsRoot must run before the first TempDir. ReadFileBytes and WriteFileBytes
 * move whole files as bytes and throw on failure. OverschrijfOngemerkt builds on WriteFileBytes to
 * rewrite a file in place with the same size and the same times.
 */
#include "support/test_env.h"

#include "support/private_temp.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vyn::test {
namespace {
// Empty until InstallTempSettingsRoot sets it; until then a TempDir path is relative to the
// working folder.
std::filesystem::path g_root;
// Never reset, so every TempDir in one process gets its own name: t1, t2, and so on.
int g_teller = 0;
}  // namespace

const std::filesystem::path& SettingsRoot() { return g_root; }

void InstallTempSettingsRoot() {
  g_root = MaakPriveTempMap("vyntest");
  // Each call both creates the folder and returns its path, so every setenv names a folder that
  // already exists.
  auto mk = [](const std::filesystem::path& p) { std::filesystem::create_directories(p); return p.string(); };
  setenv("HOME", mk(g_root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", mk(g_root / "home/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", mk(g_root / "home/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", mk(g_root / "home/.cache").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", mk(g_root / "etc/xdg").c_str(), 1);
  setenv("XDG_DATA_DIRS", mk(g_root / "usr/share").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", mk(g_root / "home/Documents").c_str(), 1);
  std::filesystem::path rt = mk(g_root / "runtime");
  // Replace leaves the runtime folder with owner permissions only (0700).
  std::filesystem::permissions(rt, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", rt.c_str(), 1);
  // From here on, MaakPriveTempMap and temp_directory_path point inside the root, so the removal
  // at exit also covers them.
  setenv("TMPDIR", mk(g_root / "tmp").c_str(), 1);
  std::atexit([] {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing while the process exits.
    std::filesystem::remove_all(g_root, ec);
  });
}

TempDir::TempDir() {
  path_ = g_root / ("t" + std::to_string(++g_teller));
  // Clears anything left under the same name. This call takes no error_code, so a failure throws.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner full access to the folder itself, so remove_all can list and delete its
  // entries even after a test took those rights away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

void OverschrijfOngemerkt(const std::filesystem::path& p, const std::string& bytes) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + p.string());
  // Same length only: a write of another length would change the size this function must keep.
  if (static_cast<std::size_t>(st.st_size) != bytes.size()) throw std::runtime_error("another size: " + p.string());
  WriteFileBytes(p, bytes);
  // Puts back the access and modification times read before the write.
  const struct timespec tijden[2] = {st.st_atim, st.st_mtim};
  if (::utimensat(AT_FDCWD, p.c_str(), tijden, 0) != 0) throw std::runtime_error("cannot set the time of " + p.string());
  struct stat na {};
  // A different inode means the bytes went to a new file rather than in place.
  if (::stat(p.c_str(), &na) != 0 || na.st_ino != st.st_ino) throw std::runtime_error("another inode: " + p.string());
}

}  // namespace vyn::test
