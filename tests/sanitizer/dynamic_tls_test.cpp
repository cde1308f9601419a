// The leak check of a sanitized build walks every thread at exit, including
// the dynamic TLS of libraries loaded later (a plugin's libjpeg, say). Where
// malloc happened to place such a block decided whether it crashed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <QProcess>

#if defined(__SANITIZE_ADDRESS__)
#define VYN_MET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYN_MET_ASAN 1
#endif
#endif

#ifdef VYN_MET_ASAN
extern "C" int __lsan_do_recoverable_leak_check();
#endif

namespace {

// The child: a thread whose block of the library's thread-local sits 16 bytes
// past a page boundary stays alive, holding the only pointer to a heap block,
// while the leak check runs (and again at exit).
TEST(DynamischeTlsKind, DISABLED_BlokOpPaginaPlus16) {
#ifdef VYN_MET_ASAN
  void* bib = dlopen(VYN_TLS_MODULE, RTLD_NOW);
  ASSERT_NE(bib, nullptr) << dlerror();
  auto plek = reinterpret_cast<void** (*)()>(dlsym(bib, "TlsPlek"));
  ASSERT_NE(plek, nullptr);
  std::mutex slot;
  std::condition_variable cv;
  bool klaar = false;
  std::thread gevonden;
  // Blocks of one size lie side by side: a few small allocations before the
  // first use move the block along, so some thread's block lands there.
  for (int i = 0; i < 4096 && !gevonden.joinable(); ++i) {
    std::promise<bool> raak;
    std::thread t([&, i] {
      std::vector<void*> opvulling;
      for (int j = 0; j < i % 256; ++j) opvulling.push_back(std::malloc(8));
      void** v = plek();
      for (void* p : opvulling) std::free(p);
      const bool op16 = reinterpret_cast<std::uintptr_t>(v) % 4096 == 16;
      *v = std::malloc(100);
      raak.set_value(op16);
      if (!op16) {
        std::free(*v);
        return;
      }
      std::unique_lock<std::mutex> l(slot);
      cv.wait(l, [&] { return klaar; });
      std::free(*v);
    });
    if (raak.get_future().get())
      gevonden = std::move(t);
    else
      t.join();
  }
  ASSERT_TRUE(gevonden.joinable()) << "no block landed 16 bytes past a page boundary";
  std::printf("BLOK OP +16\n");
  std::fflush(stdout);
  const int lekken = __lsan_do_recoverable_leak_check();
  {
    std::lock_guard<std::mutex> l(slot);
    klaar = true;
  }
  cv.notify_all();
  gevonden.join();
  EXPECT_EQ(lekken, 0);
#endif
}

TEST(DynamischeTls, TheLeakCheckWalksABlockThatMallocPutAtAPageOffsetOf16) {
#ifndef VYN_MET_ASAN
  GTEST_SKIP() << "not a sanitized build";
#else
  QProcess kind;
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start("/proc/self/exe",
             {"--gtest_filter=DynamischeTlsKind.DISABLED_BlokOpPaginaPlus16", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(kind.waitForFinished(-1));
  const std::string uitvoer = kind.readAll().toStdString();
  EXPECT_NE(uitvoer.find("BLOK OP +16"), std::string::npos) << uitvoer;
  EXPECT_EQ(uitvoer.find("LeakSanitizer"), std::string::npos) << uitvoer;
  EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << uitvoer;
  EXPECT_EQ(kind.exitCode(), 0) << uitvoer;
#endif
}

}  // namespace
