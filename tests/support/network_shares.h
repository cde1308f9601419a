#pragma once
// A test with two network shares over folders of its own: "nas" is
// //srv/data, "sub" a folder below that share; "cd" a CD-ROM; "lokaal" a
// plain local folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/platform_overrides.h"
#include "support/report_recorder.h"
#include "support/test_env.h"

namespace vyn::test {

class NetwerkSchijvenTest : public ::testing::Test {
 protected:
  NetwerkSchijvenTest() {
    for (const char* m : {"nas", "sub", "cd", "lokaal"}) std::filesystem::create_directories(dir.path() / m);
    WriteFileBytes(dir.file("mountinfo"),
                   "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                   "2 1 0:40 / " + dir.file("nas") + " rw - cifs //srv/data rw\n"
                   "3 1 0:41 / " + dir.file("sub") + " rw - cifs //SRV/data/afdeling/ rw\n"
                   "4 1 0:42 / " + dir.file("cd") + " ro - iso9660 /dev/sr0 ro\n");
  }
  TempDir dir;
  ScopedMountInfo mounts{dir.file("mountinfo")};
  ScopedReportRecorder fake;
};

}  // namespace vyn::test
