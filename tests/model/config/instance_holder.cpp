// Holds the program's instance for the hand-over test, through the same
// layer the program uses: writes "ready" on its standard output once it
// listens, records every request it gets, and ends after a show request
// (exit 0) or after the given seconds (exit 3).
//
//   instance_holder <record file> <seconds>
//
// The record has "open <count>" and the paths one a line, or "show".
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/instance.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: instance_holder <record file> <seconds>\n");
    return 2;
  }
  FILE* record = std::fopen(argv[1], "w");
  if (!record) {
    std::perror(argv[1]);
    return 2;
  }
  std::mutex mutex;
  std::condition_variable shownCv;
  bool shown = false;
  platform::InstanceServer server;
  std::string error;
  const bool started = server.Start(
      [&](const platform::InstanceRequest& r) {
        std::lock_guard<std::mutex> g(mutex);
        if (r.kind == platform::kInstanceOpen) {
          std::fprintf(record, "open %zu\n", r.paths.size());
          for (const std::string& p : r.paths) std::fprintf(record, "%s\n", p.c_str());
        } else {
          std::fprintf(record, "show\n");
          shown = true;
          shownCv.notify_all();
        }
        std::fflush(record);
        return platform::kInstanceTaken;
      },
      error);
  if (!started) {
    std::fprintf(stderr, "instance_holder: %s\n", error.c_str());
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  {
    std::unique_lock<std::mutex> g(mutex);
    shownCv.wait_for(g, std::chrono::seconds(std::atoi(argv[2])), [&] { return shown; });
  }
  server.Stop();
  std::fclose(record);
  return shown ? 0 : 3;
}
