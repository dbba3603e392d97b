#include "base/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_config.h"

TEST(Files, ReplacingWriteLeavesOnlyTheTarget) {
  TempConfig tmp;
  const std::string path = joinPath(tmp.root(), "sub/dir/f.json");
  ASSERT_TRUE(makeDirs(parentPath(path)));
  ASSERT_TRUE(writeFileReplacing(path, "first"));
  ASSERT_TRUE(writeFileReplacing(path, "second"));
  EXPECT_EQ(readFile(path).value(), "second");
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(toPath(parentPath(path)))) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST(Files, ReadErrorsAreReported) {
  TempConfig tmp;
  EXPECT_FALSE(readFile(""));
  EXPECT_FALSE(readFile(joinPath(tmp.root(), "missing")));
  EXPECT_NE(readFile(tmp.root()).error().message.find("folder"), std::string::npos);
  ASSERT_TRUE(writeFileReplacing(joinPath(tmp.root(), "big"), std::string(100, 'x')));
  EXPECT_NE(readFile(joinPath(tmp.root(), "big"), 99).error().message.find("too large"), std::string::npos);
  EXPECT_FALSE(writeFileReplacing(tmp.root(), "x"));  // a folder is in the way
  EXPECT_FALSE(writeFileReplacing(joinPath(tmp.root(), "no/such/dir/f"), "x"));
}

TEST(Files, NonAsciiPathsWork) {
  TempConfig tmp;
  const std::string path = joinPath(joinPath(tmp.root(), "カオ文字"), "é.json");
  ASSERT_TRUE(makeDirs(parentPath(path)));
  ASSERT_TRUE(writeFileReplacing(path, "ok"));
  EXPECT_EQ(readFile(path).value(), "ok");
}

TEST(Files, JoinPathUsesOneSeparator) {
  const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
  EXPECT_EQ(joinPath("a", "b"), "a" + sep + "b");
  EXPECT_EQ(joinPath("a" + sep, "b"), "a" + sep + "b");
  EXPECT_EQ(joinPath("a//", "b"), "a" + sep + "b");
}
