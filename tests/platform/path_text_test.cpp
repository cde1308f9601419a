#include "platform/path_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/shell_command.h"
#include "support/test_env.h"

using namespace vyn::platform;

// A word of a command the user copies from a message stands for itself in a
// shell, whatever the name holds: nothing in it is run or expanded. A plain
// path stays as it reads; the text holds no control character but a line
// break, which a message shows as one.
TEST(ShellArgument, AnyNameStandsForItselfInAShell) {
  struct Geval {
    const char* naam;
    std::string woord;
    bool gewoon;  // shown as it is
  };
  const Geval gevallen[] = {
      {"a plain path", "/srv/kantoor/homes", true},
      {"a full stop at its end", "/srv/kantoor/homes.", true},
      {"the signs a path may hold plainly", "/srv/a-b_c+d,e:f@g%h~i", true},
      {"a space", "/srv/kantoor/mijn map", false},
      {"single quotes", "/srv/it's 'x'", false},
      {"double quotes", "/srv/\"dubbel\"", false},
      {"a command substitution", "/srv/$(touch x)", false},
      {"a backquote", "/srv/`touch y`", false},
      {"a variable, a glob and a separator", "/srv/$HOME/*;touch z&", false},
      {"a backslash and an exclamation mark", "/srv/a\\b!c", false},
      {"a line break", "/srv/a\nb", false},
      {"a line break at its end", "/srv/eind\n", false},
      {"a carriage return and a tab", "/srv/a\rb\tc", false},
      {"other control characters", std::string("/srv/\x01x\x1b[31m\x7f", 13), false},
      {"a tilde in front", "~root", false},
      {"no text", "", false},
      {"UTF-8", "/srv/caf\xc3\xa9", false},
      {"all at once", "/srv/map $(touch x) x 'a' \"b\" `touch y`\nz", false},
  };
  vyn::test::TempDir d;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string q = AlsShellArgument(g.woord);
    if (g.gewoon) EXPECT_EQ(q, g.woord);
    EXPECT_TRUE(std::none_of(q.begin(), q.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return (b < 0x20 && c != '\n') || b == 0x7f;
    })) << q;
    for (const char* shell : {"/bin/sh", "/bin/bash"}) {
      if (::access(shell, X_OK) != 0) continue;
      SCOPED_TRACE(shell);
      const vyn::test::TShellUitkomst u = vyn::test::InShell(shell, "printf '%s' " + q, d.path().string());
      EXPECT_EQ(u.exitcode, 0) << q;
      EXPECT_EQ(u.uit, g.woord) << q;
      EXPECT_TRUE(std::filesystem::is_empty(d.path())) << "something ran: " << q;
    }
  }
}
