/*
 * Parses single- or double-dash flags against the fixed kFlags table, taking values either after
 * '=' or from the next argument, and fills Options. Parsing stops at the first non-option or at
 * "--", and later arguments are ignored. On -help or -h, or on a bad flag, it writes the usage
 * text to the error stream and sets exit code 0 or 2 instead of going on. A repeated flag keeps
 * its last value.
 */
#include "cli/options.h"

#include <charconv>
#include <string_view>

#include "base/quote.h"

namespace {

// Bool flags never consume the next argument; Text and Count flags take "=value" or the following
// argument.
enum class Kind { Bool, Text, Count };

struct Flag {
  std::string_view name;
  Kind kind;
  std::string_view help;
};

// In alphabetical order, as the usage text lists them.
constexpr Flag kFlags[] = {
    {"n", Kind::Count, "number of -search results to print, 0 for all (default 20)"},
    {"out", Kind::Text, "self-test report path (default stdout)"},
    {"search", Kind::Text, "print the best matches for the query, a kaomoji and its label per line, and exit"},
    {"selftest", Kind::Bool, "run the headless data self-test and exit"},
    {"version", Kind::Bool, "print the version and exit"},
};

std::string usage(std::string_view program) {
  std::string text = "Usage of " + std::string(program) + ":\n";
  for (const Flag& f : kFlags) {
    text += "  -" + std::string(f.name);
    if (f.kind == Kind::Text) text += " string";
    if (f.kind == Kind::Count) text += " int";
    text += "\n    \t" + std::string(f.help) + "\n";
  }
  return text;
}

// A count in decimal, or the reason it is not one.
std::string_view parseCount(std::string_view v, int64_t& out) {
  // from_chars accepts a leading '-' for a signed type, so "-5" parses and is refused below, while
  // "+5" and an empty value give a parse error.
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec == std::errc::result_out_of_range) return "value out of range";
  // Trailing bytes are refused, e.g. "20x".
  if (ec != std::errc() || end != v.data() + v.size()) return "parse error";
  if (out < 0) return "must be 0 or more";
  return {};
}

bool parseBool(std::string_view v, bool& out) {
  // Only these spellings count; "yes" is a parse error.
  for (std::string_view t : {"1", "t", "T", "TRUE", "true", "True"})
    if (v == t) return out = true, true;
  for (std::string_view f : {"0", "f", "F", "FALSE", "false", "False"})
    if (v == f) return out = false, true;
  return false;
}

// -n is not handled here: its count is written straight into Options::lines.
void set(Options& o, std::string_view name, bool b, const std::string& text) {
  if (name == "version") o.version = b;
  if (name == "selftest") o.selftest = b;
  if (name == "out") o.out = text;
  if (name == "search") {
    o.search = true;
    o.query = text;
  }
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
    // A lone "-" or any word ends parsing: in "-search cat dog", the query is "cat" and "dog" is
    // ignored.
    if (arg.size() < 2 || arg[0] != '-') break;  // the first non-option ends parsing
    size_t dashes = 1;
    if (arg[1] == '-') {
      if (arg.size() == 2) break;  // "--" ends parsing
      dashes = 2;
    }
    std::string_view name = arg.substr(dashes);
    // Refuses names such as "---x" or "-=v".
    if (name.empty() || name[0] == '-' || name[0] == '=') return bad("bad flag syntax: " + std::string(arg));
    std::string_view value;
    bool hasValue = false;
    // "-n=5" splits into name "n" and value "5"; "-search=" gives an empty query with search still
    // set.
    if (const size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (f.name == name) flag = &f;
    if (!flag) {
      // help is not in kFlags, so the usage text does not list it.
      if (name == "help" || name == "h") {
        console.err(usage(program));
        result.exitCode = 0;
        return result;
      }
      return bad("flag provided but not defined: -" + std::string(name));
    }
    if (flag->kind == Kind::Bool) {
      bool b = true;
      if (hasValue && !parseBool(value, b))
        return bad("invalid boolean value " + quote(value) + " for -" + std::string(name) + ": parse error");
      set(result.options, name, b, {});
    } else {
      if (!hasValue) {
        // The next argument is taken even when it begins with '-': "-search -n" searches for "-n".
        if (i + 1 >= args.size()) return bad("flag needs an argument: -" + std::string(name));
        value = args[++i];
      }
      if (flag->kind == Kind::Count) {
        if (const std::string_view why = parseCount(value, result.options.lines); !why.empty())
          return bad("invalid value " + quote(value) + " for flag -" + std::string(name) + ": " + std::string(why));
      } else {
        set(result.options, name, false, std::string(value));
      }
    }
  }
  return result;
}
