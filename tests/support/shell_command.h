#pragma once
// A command line run as a user runs what was pasted into a terminal: by a
// shell with -c, exactly as given, in a folder of the test's choosing (so
// that what a command substitution in it would make shows up there), and
// after a step of the test's own in the child (another account, say).
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace vyn::test {

struct TShellUitkomst {
  int exitcode = -1;  // -1: the shell did not run or did not end by itself
  std::string uit;    // what it wrote to its standard output
};

inline TShellUitkomst InShell(const std::string& shell, const std::string& opdracht, const std::string& map,
                              const std::function<bool()>& vooraf = {}) {
  TShellUitkomst u;
  int pijp[2];
  if (::pipe(pijp) != 0) return u;
  const pid_t kind = ::fork();
  if (kind < 0) {
    ::close(pijp[0]);
    ::close(pijp[1]);
    return u;
  }
  if (kind == 0) {
    ::close(pijp[0]);
    if (::dup2(pijp[1], 1) < 0 || ::chdir(map.c_str()) != 0 || (vooraf && !vooraf())) ::_exit(126);
    ::execl(shell.c_str(), shell.c_str(), "-c", opdracht.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pijp[1]);
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(pijp[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    u.uit.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pijp[0]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) u.exitcode = WEXITSTATUS(status);
  return u;
}

}  // namespace vyn::test
