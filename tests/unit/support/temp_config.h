#pragma once

#include <string>

// A fresh folder standing in for the user's configuration root for one test:
// the environment points at it, and both are restored and removed afterwards.
class TempConfig {
 public:
  TempConfig();
  ~TempConfig();
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

  // The root (what %AppData% or $XDG_CONFIG_HOME names).
  const std::string& root() const { return root_; }
  // The program's folder inside it (not created).
  std::string dir() const;
  std::string file(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

  // Leaves the program without a configuration folder until the test ends.
  void makeUnavailable();

 private:
  std::string root_;
  std::string saved_, savedHome_;
  bool hadSaved_ = false, hadHome_ = false;
};
