// The system sound output: it must fail cleanly, with a message, wherever
// sound cannot play (no Qt application, no device, as on CI), and play a
// block to its done notice where a device exists.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/wave_out.h"

namespace {

// Runs first: the process has no Qt application yet.
TEST(WaveOut, WithoutAnApplicationEveryCallFails) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  auto out = platform::CreateSystemWaveOut();
  std::string error;
  EXPECT_FALSE(out->Open(1, 8000, 8, [] {}, error));
  EXPECT_FALSE(error.empty());
  const uint8_t b[4] = {};
  EXPECT_FALSE(out->Write(b, 4));
  EXPECT_FALSE(out->Pause());
  EXPECT_FALSE(out->Reset());
  EXPECT_FALSE(out->Close());
}

TEST(WaveOut, PlaysToTheEndOrSaysWhyNot) {
  static int argc = 1;
  static char name[] = "vornalis-test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);

  auto out = platform::CreateSystemWaveOut();
  std::string error;
  EXPECT_FALSE(out->Open(1, 8000, 12, [] {}, error));
  EXPECT_FALSE(error.empty());

  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  error.clear();
  if (!out->Open(1, 8000, 16, [&] {
        std::lock_guard<std::mutex> lock(m);
        done = true;
        cv.notify_all();
      }, error)) {
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(out->Close());
    GTEST_SKIP() << "no sound output here: " << error;
  }
  // A tenth of a second of silence.
  const std::vector<uint8_t> silence(1600, 0);
  ASSERT_TRUE(out->Write(silence.data(), static_cast<uint32_t>(silence.size())));
  {
    std::unique_lock<std::mutex> lock(m);
    EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return done; }));
  }
  // Reset lets go at once, and no notice follows it.
  done = false;
  ASSERT_TRUE(out->Write(silence.data(), static_cast<uint32_t>(silence.size())));
  EXPECT_TRUE(out->Pause());
  EXPECT_TRUE(out->Reset());
  EXPECT_TRUE(out->Close());
  EXPECT_FALSE(done);
}

}  // namespace
