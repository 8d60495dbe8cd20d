#include "diagnostics/diagnostics.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

namespace {

using diagnostics::DebugType;
using diagnostics::taggedPrint;
using diagnostics::taggedPrintln;
using namespace std::string_literals;

TEST(Diagnostics, WritesTheColouredTagAndThenTheMessageUnchanged) {
  testing::internal::CaptureStdout();
  taggedPrintln("", DebugType::INFO);
  taggedPrintln("a\0\x1B\xFF\n"s, DebugType::WARNING);
  taggedPrint("no newline", DebugType::ERROR);
  taggedPrintln("odd", static_cast<DebugType>(-7));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\x1B[32m[INFO] \x1B[39m\n"
            "\x1B[35m[WARNING] \x1B[39ma\0\x1B\xFF\n\n"
            "\x1B[31m[ERROR] \x1B[39mno newline"
            "[-7] \x1B[39modd\n"s);
}

TEST(Diagnostics, LinesOfSeveralThreadsStayWhole) {
  testing::internal::CaptureStdout();
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread([] {
      for (int i = 0; i < 5000; ++i) taggedPrintln("line", DebugType::INFO);
    });
  }
  threads.clear();

  std::istringstream output(testing::internal::GetCapturedStdout());
  int whole = 0;
  for (std::string line; std::getline(output, line);)
    whole += line == "\x1B[32m[INFO] \x1B[39mline" ? 1 : 0;
  EXPECT_EQ(whole, 20000);
}

}  // namespace
