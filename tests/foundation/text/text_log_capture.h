#pragma once
// A fixture base that keeps the lines of the text layer's log instead of
// printing them, and puts back the sink it replaced after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/textlog.h"

struct LogRecord {
  TextLogRoute route;
  int code;
  std::string text;
  int flags;
};

class TextLogCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    Current() = &records;
    previous_ = SetTextLogSink(&Keep);
  }
  void TearDown() override {
    SetTextLogSink(previous_);
    Current() = nullptr;
  }
  // The sink SetUp installs, for a test that replaces it for a while.
  static void Keep(TextLogRoute route, int code, const char* text, int flags) {
    if (Current()) Current()->push_back({route, code, text, flags});
  }

  std::vector<LogRecord> records;

 private:
  static std::vector<LogRecord>*& Current() {
    static std::vector<LogRecord>* current = nullptr;
    return current;
  }
  TextLogSink previous_ = nullptr;
};
