// Threaded downloads against a server on 127.0.0.1: the completion runs on
// the download's thread with the request's data, a failure is logged and
// leaves no file, and destroying the downloader stops its transfer so the
// completion never runs afterwards.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "online/network/filedownloader.h"
#include "tests/online/network/net_test_support.h"
#include "tests/temp_folder.h"

namespace {

// What the completion callback saw.
struct Completion {
  TEventQOR done;
  std::mutex lock;
  int calls = 0;
  int32_t result = -1, eventResult = -1;
  std::string contentType, file, error;
  uint32_t thread = 0;
  int nice = 0;

  TFuncEvent Event() { return TFuncEvent(&Completion::Run, this); }
  static void Run(TParamsFuncEvent& p) {
    auto* self = static_cast<Completion*>(p.user);
    const auto* data = static_cast<const TDownloadData*>(p.arg);
    {
      std::lock_guard<std::mutex> hold(self->lock);
      ++self->calls;
      self->result = data->result;
      self->eventResult = p.event->result;
      self->contentType = data->contentType.c_str();
      self->file = data->file.c_str();
      self->error = p.err->c_str();
      self->thread = TThreadQOR::GetCurrentThreadId();
      self->nice = getpriority(PRIO_PROCESS, self->thread);
    }
    self->done.SetEvent();
  }
  bool Wait() { return done.WaitForSingleObject(20000) == TEventQOR::kWaitSignalled; }
  int Calls() {
    std::lock_guard<std::mutex> hold(lock);
    return calls;
  }
};

class ThreadedDownload : public ::testing::Test {
 protected:
  TempFolder dir;
  WebServer server;

  void SetUp() override { ASSERT_TRUE(server.ok()); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(ThreadedDownload, CompletionRunsOnTheDownloadThreadWithTheRequest) {
  Completion c;
  TFuncEvent done = c.Event();
  const std::string target = dir / "x.jpg";
  TFileDownloaderThreaded d(TStringNomFitx(target.c_str()), DString(server.Url("/pic/x.png?type=image/png").c_str()),
                            DString(), &done);
  ASSERT_TRUE(d.Download());
  EXPECT_FALSE(d.Download());  // one request, one run
  ASSERT_TRUE(c.Wait());
  std::lock_guard<std::mutex> hold(c.lock);
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.eventResult, 1);
  EXPECT_EQ(c.contentType, "image/png");
  EXPECT_EQ(c.file, target);  // the ".temp" name was replaced
  EXPECT_NE(c.thread, TThreadQOR::GetCurrentThreadId());
  EXPECT_EQ(c.nice, 5);  // below normal
  EXPECT_EQ(dir.Read("x.jpg"), "PICTURE");
  EXPECT_EQ(Files(), std::vector<std::string>{"x.jpg"});
}

TEST_F(ThreadedDownload, AFailureIsLoggedReachesTheCompletionAndLeavesNoFile) {
  Reports reports(61006);
  Completion c;
  TFuncEvent done = c.Event();
  const std::string url = server.Url("/missing");
  TFileDownloaderThreaded d(TStringNomFitx((dir / "x.jpg").c_str()), DString(url.c_str()), DString(), &done);
  ASSERT_TRUE(d.Download());
  ASSERT_TRUE(c.Wait());
  {
    std::lock_guard<std::mutex> hold(c.lock);
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(c.eventResult, 0);
    EXPECT_EQ(c.file, dir / "x.jpg.temp");
    EXPECT_NE(c.error.find("HTTP status 404"), std::string::npos) << c.error;
  }
  EXPECT_TRUE(Files().empty());
  const std::vector<std::string> seen = reports.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("TInternetQOR::FuncDownloadData ERROR url <" + url + "> error <"), std::string::npos)
      << seen[0];
}

TEST_F(ThreadedDownload, DestroyingStopsTheTransferAndNoCompletionFollows) {
  Completion c;
  TFuncEvent done = c.Event();
  {
    TFileDownloaderThreaded d(TStringNomFitx((dir / "slow.png").c_str()), DString(server.Url("/slow").c_str()),
                              DString(), &done);
    ASSERT_TRUE(d.Download());
    for (int i = 0; i < 200 && server.Hits("/slow") < 1; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(server.Hits("/slow"), 1);
  }
  // Unstopped, the transfer would end in a failure 20 s on, and that
  // failure would reach the completion.
  EXPECT_EQ(c.Calls(), 0);
  EXPECT_TRUE(Files().empty());

  // Never started: nothing is asked of the server.
  {
    TFileDownloaderThreaded idle(TStringNomFitx((dir / "idle.png").c_str()),
                                 DString(server.Url("/pic/idle.png?type=image/png").c_str()), DString(), &done);
  }
  EXPECT_EQ(server.Hits("/pic/idle.png"), 0);
  EXPECT_EQ(c.Calls(), 0);
}

}  // namespace
