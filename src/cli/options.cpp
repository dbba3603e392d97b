#include "cli/options.h"

#include <string_view>

#include "base/quote.h"

namespace {

struct Flag {
  std::string_view name;
  bool isBool;
  std::string_view help;
};

// In alphabetical order, as the usage text lists them.
constexpr Flag kFlags[] = {
    {"out", false, "self-test report path (default stdout)"},
    {"selftest", true, "run the headless data self-test and exit"},
    {"version", true, "print the version and exit"},
};

std::string usage(std::string_view program) {
  std::string text = "Usage of " + std::string(program) + ":\n";
  for (const Flag& f : kFlags) {
    text += "  -" + std::string(f.name);
    if (!f.isBool) text += " string";
    text += "\n    \t" + std::string(f.help) + "\n";
  }
  return text;
}

bool parseBool(std::string_view v, bool& out) {
  for (std::string_view t : {"1", "t", "T", "TRUE", "true", "True"})
    if (v == t) return out = true, true;
  for (std::string_view f : {"0", "f", "F", "FALSE", "false", "False"})
    if (v == f) return out = false, true;
  return false;
}

void set(Options& o, std::string_view name, bool b, const std::string& text) {
  if (name == "version") o.version = b;
  if (name == "selftest") o.selftest = b;
  if (name == "out") o.out = text;
}

}  // namespace

ParsedCommandLine parseOptions(const std::vector<std::string>& args, Console& console) {
  ParsedCommandLine result;
  const std::string_view program = args.empty() ? "tindrel" : std::string_view(args[0]);
  const auto bad = [&](const std::string& message) {
    console.err(message + "\n" + usage(program));
    result.exitCode = 2;
    return result;
  };

  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') break;  // the first non-option ends parsing
    size_t dashes = 1;
    if (arg[1] == '-') {
      if (arg.size() == 2) break;  // "--" ends parsing
      dashes = 2;
    }
    std::string_view name = arg.substr(dashes);
    if (name.empty() || name[0] == '-' || name[0] == '=') return bad("bad flag syntax: " + std::string(arg));
    std::string_view value;
    bool hasValue = false;
    if (const size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (f.name == name) flag = &f;
    if (!flag) {
      if (name == "help" || name == "h") {
        console.err(usage(program));
        result.exitCode = 0;
        return result;
      }
      return bad("flag provided but not defined: -" + std::string(name));
    }
    if (flag->isBool) {
      bool b = true;
      if (hasValue && !parseBool(value, b))
        return bad("invalid boolean value " + quote(value) + " for -" + std::string(name) + ": parse error");
      set(result.options, name, b, {});
    } else {
      if (!hasValue) {
        if (i + 1 >= args.size()) return bad("flag needs an argument: -" + std::string(name));
        value = args[++i];
      }
      set(result.options, name, false, std::string(value));
    }
  }
  return result;
}
