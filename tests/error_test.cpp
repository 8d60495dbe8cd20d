#include "platform/error.hpp"

#include <gmock/gmock.h>

#include <stdexcept>

#include "json/reader.hpp"

namespace {

using ::testing::ContainsRegex;

TEST(Error, DescriptionGivesClassPlaceContextReasonAndTrace) {
  try {
    platform::during("outer",
                     [] { platform::during("inner", [] { json::parseFile("/no/file"); }); });
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "cannot open '/no/file': No such file or directory");
    EXPECT_THAT(platform::describe(error, stderr),
                ContainsRegex("^platform::SystemError at platform/file.cpp:[0-9]+: outer: inner: "
                              "cannot open '/no/file': No such file or directory\n"
                              "(    in .*\n)*    in platform::readFile\n    in json::parseFile\n"));
  }
}

TEST(Error, PlaceIsTheThrowEvenThroughAnInheritedConstructor) {
  const auto [error, line] = std::pair(json::SyntaxError("text"), __LINE__);
  EXPECT_THAT(platform::describe(error, stderr),
              testing::StartsWith("json::SyntaxError at tests/error_test.cpp:" +
                                  std::to_string(line) + ": text\n"));
}

TEST(Error, ForeignExceptionsAreDescribedToo) {
  EXPECT_EQ(platform::describe(std::length_error("too long"), stderr),
            "std::length_error: too long");
}

}  // namespace
