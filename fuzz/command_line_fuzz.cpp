// Any argument vector: one of the documented outcomes with its exit code and
// output, and no file written anywhere but in the sandbox. Arguments are the
// input cut at NUL bytes, with path separators replaced, so that an -out path
// can only name a file in the sandbox's working folder; the self-test's own
// throw-away folder goes to the sandbox's TMPDIR and must be gone afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/files.h"
#include "catalogue/builtin.h"
#include "cli/command_line.h"
#include "cli/selftest.h"
#include "check.h"

namespace fs = std::filesystem;

namespace {

class Recorder final : public Console {
 public:
  std::string outText, errText;
  void out(std::string_view t) override { outText += t; }
  void err(std::string_view t) override { errText += t; }
};

struct Sandbox {
  fs::path root, work, temp, config, outside;
  std::string report, usage;

  Sandbox() {
    root = fs::path(makeTempDir("tindrel-fuzz-cli-").value());
    work = root / "work";
    outside = fs::current_path();
    temp = root / "tmp";
    config = root / "config";
    fs::create_directory(work);
    fs::create_directory(temp);
    setenv("TMPDIR", temp.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    report = selftestReport(*builtinIndex().value()).value();
    Recorder help;
    runCommandLine({"tindrel", "-help"}, help);
    usage = help.errText;
  }

  // The files the run left in the working folder, which is emptied for the next run.
  std::vector<std::string> takeWritten() {
    std::vector<std::string> contents;
    for (const auto& e : fs::directory_iterator(work)) {
      require(e.is_regular_file(), "only files are written");
      contents.push_back(readFile(fromPath(e.path())).value_or("?"));
      fs::remove(e.path());
    }
    return contents;
  }
};

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Sandbox box;
  std::vector<std::string> args = {"tindrel"};
  for (std::string_view part : splitNul(bytesOf(data, size))) {
    std::string arg(part);
    for (char& c : arg)
      if (c == '/' || c == '\\') c = '_';
    args.push_back(std::move(arg));
  }
  if (size == 0) args.pop_back();

  // The sandbox is the working folder during the run only: libFuzzer's own
  // paths are relative to the folder it was started in.
  Recorder console;
  require(chdir(box.work.c_str()) == 0, "into the sandbox");
  const int code = runCommandLine(args, console);
  require(chdir(box.outside.c_str()) == 0, "back out of the sandbox");
  const std::vector<std::string> written = box.takeWritten();
  const std::string& out = console.outText;
  const std::string& err = console.errText;
  switch (code) {
    case -1:  // the tray application would start
      require(out.empty() && err.empty() && written.empty(), "nothing written before the tray application");
      break;
    case 0: {
      const bool version = out == std::string(kProgramName) + " " + std::string(kVersion) + "\n" && err.empty() && written.empty();
      const bool help = out.empty() && err == box.usage && written.empty();
      const bool toStdout = out == box.report && err.empty() && written.empty();
      const bool toFile = out.empty() && err.empty() && written.size() == 1 && written[0] == box.report;
      // -search: one "kaomoji<TAB>label" line per match.
      const bool found = !out.empty() && endsWith(out, "\n") && out.find('\t') != std::string::npos && err.empty() &&
                         written.empty();
      require(version || help || toStdout || toFile || found, "exit code 0: version, usage, the report or matches");
      break;
    }
    case 1: {
      const bool failed = startsWith(err, "selftest failed: ") && endsWith(err, "\n");
      const bool nothingMatched = err.empty();  // -search, as grep
      require(out.empty() && (failed || nothingMatched) && written.empty(),
              "exit code 1: the one failure line, or no match");
      break;
    }
    case 2: {
      const std::string_view message = std::string_view(err).substr(0, err.find('\n'));
      require(out.empty() && written.empty() && endsWith(err, "\n" + box.usage), "exit code 2: a message and the usage");
      require(startsWith(message, "flag provided but not defined: -") || startsWith(message, "flag needs an argument: -") ||
                  startsWith(message, "invalid boolean value ") || startsWith(message, "invalid value ") ||
                  startsWith(message, "bad flag syntax: "),
              "exit code 2: one of the documented messages");
      break;
    }
    default:
      require(false, "a documented exit code");
  }
  require(fs::is_empty(box.temp), "the self-test's throw-away folder is removed");
  require(!fs::exists(box.config) && !fs::exists(box.root / "home"), "nothing written to the configuration folder");
  return 0;
}
