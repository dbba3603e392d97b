/*
 * Tests for the file helpers in base/files.h: writing by replacement, reading with a size limit,
 * making folders and joining paths. Each test works under the root of a TempConfig. It creates
 * real files, links, pipes and folders there and checks them with std::filesystem or POSIX calls,
 * not only through the helpers under test.
 */
#include "base/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/temp_config.h"

// Writing twice to the same path must leave the second contents and nothing else in the folder.
TEST(Files, ReplacingWriteLeavesOnlyTheTarget) {
  TempConfig tmp;
  const std::string path = joinPath(tmp.root(), "sub/dir/f.json");
  ASSERT_TRUE(makeDirs(parentPath(path)));
  ASSERT_TRUE(writeFileReplacing(path, "first"));
  ASSERT_TRUE(writeFileReplacing(path, "second"));
  EXPECT_EQ(readFile(path).value(), "second");
  size_t files = 0;
  // Only the count of entries matters, so the loop variable goes unused. The writes must not leave
  // any extra file beside the target.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(toPath(parentPath(path)))) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

// Each failure must come back as an error value, not a crash or an empty success.
TEST(Files, ReadErrorsAreReported) {
  TempConfig tmp;
  EXPECT_FALSE(readFile(""));
  EXPECT_FALSE(readFile(joinPath(tmp.root(), "missing")));
  // A folder passed as the path gives an error whose message mentions "folder".
  EXPECT_NE(readFile(tmp.root()).error().message.find("folder"), std::string::npos);
  ASSERT_TRUE(writeFileReplacing(joinPath(tmp.root(), "big"), std::string(100, 'x')));
  // The second argument is a byte limit. A 100-byte file read with a limit of 99 is refused as
  // "too large", so a file one byte over the limit fails.
  EXPECT_NE(readFile(joinPath(tmp.root(), "big"), 99).error().message.find("too large"), std::string::npos);
  EXPECT_FALSE(writeFileReplacing(tmp.root(), "x"));  // a folder is in the way
  // Missing parent folders are not created by the write, which is why the other tests call
  // makeDirs first.
  EXPECT_FALSE(writeFileReplacing(joinPath(tmp.root(), "no/such/dir/f"), "x"));
}

TEST(Files, NonAsciiPathsWork) {
  TempConfig tmp;
  // The non-ASCII folder and file names check that UTF-8 path strings reach the file system and
  // come back intact through makeDirs, the write and the read.
  const std::string path = joinPath(joinPath(tmp.root(), "カオ文字"), "é.json");
  ASSERT_TRUE(makeDirs(parentPath(path)));
  ASSERT_TRUE(writeFileReplacing(path, "ok"));
  EXPECT_EQ(readFile(path).value(), "ok");
}

TEST(Files, JoinPathUsesOneSeparator) {
  // The separator is built from preferred_separator, so the same expectations hold whichever
  // separator the platform uses.
  const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
  EXPECT_EQ(joinPath("a", "b"), "a" + sep + "b");
  EXPECT_EQ(joinPath("a" + sep, "b"), "a" + sep + "b");
  // A run of trailing separators collapses into one.
  EXPECT_EQ(joinPath("a//", "b"), "a" + sep + "b");
}

#ifndef _WIN32
TEST(Files, FoldersAreMadeWithMode0755WhateverTheUmask) {
  TempConfig tmp;
  const std::string kept = joinPath(tmp.root(), "kept");
  // This folder is made beforehand with 0700, so the last check can show that makeDirs leaves an
  // existing folder's mode alone.
  ASSERT_EQ(::mkdir(kept.c_str(), 0700), 0);
  const auto mode = [](const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    return st.st_mode & 07777;
  };
  // A umask of 077 would turn a plain mkdir with 0755 into 0700, so both masks together show the
  // mode is set regardless. The folder names use the decimal mask, so they are "a63" and "a0".
  for (mode_t mask : {mode_t{077}, mode_t{0}}) {
    const mode_t old = ::umask(mask);
    const std::string a = joinPath(kept, "a" + std::to_string(mask)), b = joinPath(a, "b"), c = joinPath(b, "c");
    const auto made = makeDirs(c);
    ::umask(old);
    // The umask is restored before the assertion, because a failing ASSERT returns at once and
    // would otherwise leave the process mask changed.
    ASSERT_TRUE(made) << made.error().message;
    // Every level made along the way is checked, not just the leaf.
    for (const std::string& p : {a, b, c}) EXPECT_EQ(mode(p), 0755u) << p << " umask " << mask;
  }
  EXPECT_EQ(mode(kept), 0700u);  // a folder that was there is left as it was
}
#endif

#ifndef _WIN32
TEST(Files, ReplacingWriteFollowsLinksAndWritesDevicesDirectly) {
  namespace fs = std::filesystem;
  TempConfig tmp;
  const fs::path root = toPath(tmp.root());
  fs::create_directories(root / "synced");
  ASSERT_TRUE(writeFileReplacing(fromPath(root / "synced/real.json"), "old"));
  // A relative target resolves against the link's own folder, not the working directory.
  fs::create_symlink("synced/real.json", root / "relative");      // relative to the link's folder
  fs::create_symlink(root / "relative", root / "chain");           // a link to a link
  fs::create_symlink(root / "synced/new.json", root / "dangling");  // names a file not yet there
  fs::create_symlink("/dev/null", root / "null");
  // The link names itself, so resolving it can never end.
  fs::create_symlink(root / "loop", root / "loop");

  for (const char* link : {"relative", "chain"}) {
    // The write goes through the link: the link itself survives, and the real file receives the
    // text.
    ASSERT_TRUE(writeFileReplacing(fromPath(root / link), link)) << link;
    EXPECT_TRUE(fs::is_symlink(root / link)) << link;
    EXPECT_EQ(readFile(fromPath(root / "synced/real.json")).value(), link);
  }
  // For a link whose target does not exist yet, the target file is created and the link kept.
  ASSERT_TRUE(writeFileReplacing(fromPath(root / "dangling"), "created"));
  EXPECT_TRUE(fs::is_symlink(root / "dangling"));
  EXPECT_EQ(readFile(fromPath(root / "synced/new.json")).value(), "created");

  // Writing through a link to /dev/null succeeds and replaces neither the link nor the device.
  ASSERT_TRUE(writeFileReplacing(fromPath(root / "null"), "gone"));
  EXPECT_TRUE(fs::is_symlink(root / "null"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A link loop is an error, and the link is left in place.
  EXPECT_FALSE(writeFileReplacing(fromPath(root / "loop"), "x"));
  EXPECT_TRUE(fs::is_symlink(root / "loop"));

  // A pipe is written into, not replaced by a file.
  const std::string fifo = fromPath(root / "fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The read end is opened first, without blocking, so a writer opening the pipe finds a reader.
  // Without it, a blocking open for writing would wait forever and a non-blocking one would fail.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(writeFileReplacing(fifo, "through the pipe"));
  char buf[64] = {};
  // "through the pipe" is 7 + 1 + 3 + 1 + 4 = 16 bytes. buf is zeroed and larger than that, so
  // STREQ finds a terminator.
  EXPECT_EQ(::read(reader, buf, sizeof buf), 16);
  EXPECT_STREQ(buf, "through the pipe");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));

  size_t leftovers = 0;  // no temporary file anywhere
  // Each path ending in ".tmp" adds 1, since the comparison's bool converts to 0 or 1.
  for (const auto& e : fs::recursive_directory_iterator(root)) leftovers += e.path().extension() == ".tmp";
  EXPECT_EQ(leftovers, 0u);
}
#endif

#ifdef _WIN32
// The null device is written, not replaced (and no file named NUL appears).
TEST(Files, WritingToTheNullDeviceLeavesNoFile) {
  // The working directory moves to the temporary root, so if "NUL" were treated as a plain name a
  // file would appear there. It is restored before the assertions.
  TempConfig tmp;
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(toPath(tmp.root()));
  const auto written = writeFileReplacing("NUL", "nothing");
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(written) << written.error().message;
  EXPECT_TRUE(std::filesystem::is_empty(toPath(tmp.root())));
}
#endif
