#pragma once
// A test step run in a forked child: limits set there (a file size limit,
// another account) stay there. What the step returns comes back as text.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "support/test_env.h"

namespace vyn::test {

// The account a child takes to be somebody else sharing the folders (tests
// that run as root), and its taking (uid and gid): false when it cannot.
inline constexpr uid_t AnderAccount = 54321;
inline bool WordAnderAccount(uid_t account = AnderAccount) {
  return ::setresgid(account, account, account) == 0 && ::setresuid(account, account, account) == 0;
}

// Root without its powers (it stays account 0): the modes of files and
// folders bind it as they bind any account. False when they cannot be dropped.
inline bool ZonderRootRechten() {
  __user_cap_header_struct kop{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct rechten[_LINUX_CAPABILITY_U32S_3] = {};
  return ::syscall(SYS_capset, &kop, rechten) == 0;
}

// Lets other accounts through the settings root to the test's folders while
// the object lives.
class TDoorgangVoorAnderen {
 public:
  TDoorgangVoorAnderen() { ::chmod(SettingsRoot().c_str(), 0711); }
  ~TDoorgangVoorAnderen() { ::chmod(SettingsRoot().c_str(), 0700); }
  TDoorgangVoorAnderen(const TDoorgangVoorAnderen&) = delete;
  TDoorgangVoorAnderen& operator=(const TDoorgangVoorAnderen&) = delete;
};

// Reads what the child kind writes to lees to its end (so that a long
// answer cannot block it), closes lees and waits for the child: its exit
// code, or -1 when it did not end by itself.
inline int LeesEnWachtOpKind(pid_t kind, int lees, std::string& uit) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(lees, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    uit.append(buf, static_cast<std::size_t>(n));
  }
  ::close(lees);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TKindUitkomst {
  int exitcode = -1;  // -1: the child did not end by itself
  std::string uit;    // what the step returned
};

// The child runs stap and ends with 0 once its answer is written (the step
// may end the child itself with a code of its own). The answer is read to its
// end before the child is waited for, so a long one cannot block it.
inline TKindUitkomst InKindProces(const std::function<std::string()>& stap) {
  TKindUitkomst u;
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
    const std::string antwoord = stap();
    std::size_t geschreven = 0;
    while (geschreven < antwoord.size()) {
      const ssize_t n = ::write(pijp[1], antwoord.data() + geschreven, antwoord.size() - geschreven);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ::_exit(1);
      geschreven += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pijp[1]);
  u.exitcode = LeesEnWachtOpKind(kind, pijp[0], u.uit);
  return u;
}

}  // namespace vyn::test
