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

#include "support/child_process.h"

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
  u.exitcode = LeesEnWachtOpKind(kind, pijp[0], u.uit);
  return u;
}

}  // namespace vyn::test
