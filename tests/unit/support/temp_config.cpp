/*
 * Gives each test its own configuration root. The constructor makes a temporary folder, remembers
 * the current AppData or XDG_CONFIG_HOME value and HOME, and points the variable at the folder.
 * The destructor restores them and deletes the folder. Files live in root/Tindrel.
 */
#include "support/temp_config.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "base/files.h"

namespace {

#ifdef _WIN32
constexpr const char* kVariable = "AppData";
void setVariable(const std::string& value) { _putenv_s(kVariable, value.c_str()); }
#else
constexpr const char* kVariable = "XDG_CONFIG_HOME";
void setVariable(const std::string& value) { setenv(kVariable, value.c_str(), 1); }
#endif

}  // namespace

TempConfig::TempConfig() {
  auto dir = makeTempDir("tindrel-test-");
  EXPECT_TRUE(dir.has_value());
  // If no folder could be made, the root is empty and the test has already failed.
  root_ = dir.value_or("");
  if (const char* old = std::getenv(kVariable)) {
    saved_ = old;
    hadSaved_ = true;
  }
  if (const char* home = std::getenv("HOME")) {
    savedHome_ = home;
    hadHome_ = true;
  }
  setVariable(root_);
}

TempConfig::~TempConfig() {
  // A variable that was unset before is set to empty rather than removed.
  setVariable(hadSaved_ ? saved_ : "");
#ifndef _WIN32
  if (hadHome_) setenv("HOME", savedHome_.c_str(), 1);
#endif
  removeAll(root_);
}

std::string TempConfig::dir() const { return joinPath(root_, "Tindrel"); }

std::string TempConfig::file(const std::string& name) const { return joinPath(dir(), name); }

void TempConfig::write(const std::string& name, const std::string& bytes) const {
  ASSERT_TRUE(makeDirs(dir()).has_value());
  ASSERT_TRUE(writeFileReplacing(file(name), bytes).has_value());
}

// An unreadable file gives a marker text, so a comparison fails visibly instead of throwing.
std::string TempConfig::read(const std::string& name) const { return readFile(file(name)).value_or("<unreadable>"); }

void TempConfig::makeUnavailable() {
  // With the variable empty and, outside Windows, HOME unset, no configuration folder can be
  // found.
  setVariable("");
#ifndef _WIN32
  unsetenv("HOME");
#endif
}
