#pragma once
// The stand-in sending module driven by the test: no passes on its own timer,
// each pass made where the test wants one. progMap: the folder the module is
// installed in (UTF-8, ending in '/').
#include <gtest/gtest.h>

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/test_env.h"

namespace vyn::test::standin {

// Before the module starts: it makes no passes of its own.
inline void ZonderTimer(const std::string& progMap) {
  const std::string ini = progMap + "Zendaal.INI";
  ASSERT_TRUE(std::filesystem::is_regular_file(ini)) << ini;
  WriteFileBytes(ini, ReadFileBytes(ini) + "[StandIn]\r\nInterval=0\r\n");
}

// One pass of the loaded module, as its timer makes one, its callback into
// the program included: the number of messages it took, -1 when a list was
// busy, -2 when the library has no pass to make.
inline int Pass(const std::string& progMap) {
  // The library the program loaded: the same handle, released again after.
  QLibrary lib(QString::fromStdString(progMap + "libZendaal2002.so"));
  auto pass = reinterpret_cast<int32_t (*)()>(lib.resolve("ZendaalStandInVerwerk"));
  EXPECT_NE(pass, nullptr) << lib.errorString().toStdString();
  const int n = pass ? pass() : -2;
  lib.unload();
  return n;
}

}  // namespace vyn::test::standin
