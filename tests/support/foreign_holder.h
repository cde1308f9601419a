#pragma once
// Another account's files beside the one a unit saves: made by that account
// (0666, so that anybody could write into them), held open with a write lock
// on the whole file for as long as the object lives, and read back through
// the other account's own descriptors at the end, so a test sees every byte
// that reached them, also bytes written after a file lost its name. Needs
// root (child_process.h); Klaar() says whether the other account holds them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace vyn::test {

class TVreemdeHouder {
 public:
  explicit TVreemdeHouder(std::vector<std::string> paden) : paden_(std::move(paden)) {
    if (::geteuid() != 0) return;
    int klaar[2], los[2], terug[2];
    if (::pipe(klaar) != 0 || ::pipe(los) != 0 || ::pipe(terug) != 0) return;
    kind_ = ::fork();
    if (kind_ == 0) {
      ::close(klaar[0]);
      ::close(los[1]);
      ::close(terug[0]);
      if (!WordAnderAccount()) ::_exit(2);
      std::vector<int> fds;
      for (const std::string& p : paden_) {
        const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) ::_exit(3);
        ::fchmod(fd, 0666);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) ::_exit(4);
        fds.push_back(fd);
      }
      (void)!::write(klaar[1], "k", 1);
      char c;
      while (::read(los[0], &c, 1) < 0 && errno == EINTR) {
      }
      std::string uit;
      for (int fd : fds) {
        std::string bytes;
        char buf[4096];
        ssize_t n;
        while ((n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(bytes.size()))) > 0)
          bytes.append(buf, static_cast<std::size_t>(n));
        uit += std::to_string(bytes.size()) + ":" + bytes + "\n";
      }
      (void)!::write(terug[1], uit.data(), uit.size());
      ::_exit(0);
    }
    ::close(klaar[1]);
    ::close(los[0]);
    ::close(terug[1]);
    los_ = los[1];
    terug_ = terug[0];
    char c;
    klaar_ = kind_ > 0 && ::read(klaar[0], &c, 1) == 1;
    ::close(klaar[0]);
  }
  ~TVreemdeHouder() { Inhoud(); }
  TVreemdeHouder(const TVreemdeHouder&) = delete;
  TVreemdeHouder& operator=(const TVreemdeHouder&) = delete;

  bool Klaar() const { return klaar_; }
  // Lets go and gives what each file held at the end, in the order given
  // ("<size>:<bytes>" a line).
  const std::string& Inhoud() {
    if (kind_ <= 0) return inhoud_;
    ::close(los_);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(terug_, buf, sizeof buf)) != 0) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      inhoud_.append(buf, static_cast<std::size_t>(n));
    }
    ::close(terug_);
    int status = 0;
    while (::waitpid(kind_, &status, 0) < 0 && errno == EINTR) {
    }
    kind_ = -1;
    return inhoud_;
  }
  // What Inhoud gives when none of the files got a byte.
  std::string Leeg() const {
    std::string s;
    for (std::size_t i = 0; i < paden_.size(); ++i) s += "0:\n";
    return s;
  }

 private:
  std::vector<std::string> paden_;
  pid_t kind_ = -1;
  int los_ = -1, terug_ = -1;
  bool klaar_ = false;
  std::string inhoud_;
};

}  // namespace vyn::test
