/*
 * Turns command-line arguments into SoakOptions and options back into a command line. parse()
 * looks each argument up in a table of setters, which check the text and write straight into the
 * options. A refused value becomes an error made of the option's name and the table's description
 * of what it takes. commandLine() prints its numbers in a form that parse() reads back unchanged.
 */
#include "tools/soak/SoakOptions.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "Assets/Scripts/gameplay/LevelManager.h"

namespace soak {

namespace {

bool number(const std::string& text, double low, double high, double& out) {
  std::istringstream in(text);
  double value = 0.0;
  // Requiring the end of the text refuses trailing characters, as in "5s". A NaN needs its own
  // test because it compares false with both limits.
  if (!(in >> value) || !in.eof() || !std::isfinite(value) || value < low || value > high) return false;
  out = value;
  return true;
}

// Goes through a double, so "1e3" is taken as 1000 while "2.5" is refused. The limits passed in
// stay below 2^53, where every whole number has an exact double.
bool whole(const std::string& text, double low, double high, long long& out) {
  double value = 0.0;
  if (!number(text, low, high, value) || value != std::floor(value)) return false;
  out = static_cast<long long>(value);
  return true;
}

// "3-7" gives 3 and 7, and "5" alone gives 5 for both ends. "7-3" and "3-" are refused, and the
// options change only when both ends are good.
bool levels(const std::string& text, SoakOptions& options) {
  const auto dash = text.find('-');
  long long first = 0;
  long long last = 0;
  const double count = LevelManager::kLevelCount;
  if (!whole(text.substr(0, dash), 1, count, first)) return false;
  if (dash == std::string::npos) {
    last = first;
  } else if (!whole(text.substr(dash + 1), 1, count, last) || last < first) {
    return false;
  }
  options.firstLevel = static_cast<int>(first);
  options.lastLevel = static_cast<int>(last);
  return true;
}

}  // namespace

bool SoakOptions::parse(const std::vector<std::string>& args, SoakOptions& options, std::string& error) {
  using Setter = std::function<bool(const std::string&)>;
  // Scratch space shared by the whole-number setters, each of which copies it out at once. Their
  // comma expressions end in true so that a value of 0, as in "--seed 0", does not read as a
  // refusal.
  long long value = 0;
  const std::map<std::string, std::pair<Setter, const char*>> withValue = {
      {"--seed", {[&](const std::string& v) { return whole(v, 0, 9e15, value) && (options.seed = value, true); },
                  "a whole number from 0"}},
      {"--runs", {[&](const std::string& v) { return whole(v, 1, 1e7, value) && (options.runs = int(value), true); },
                  "a whole number from 1 to 10000000"}},
      {"--levels", {[&](const std::string& v) { return levels(v, options); }, "N or FIRST-LAST, within 1-60"}},
      {"--seconds", {[&](const std::string& v) { return number(v, 0.1, 3600, options.runSeconds); },
                     "a number of seconds from 0.1 to 3600"}},
      {"--frame-seconds", {[&](const std::string& v) { return number(v, 0.001, 0.1, options.frameSeconds); },
                           "a number of seconds from 0.001 to 0.1"}},
      {"--warm-up", {[&](const std::string& v) { return whole(v, 0, 1e7, value) && (options.warmUpRuns = int(value), true); },
                     "a whole number of runs from 0"}},
      {"--memory-bound-mb", {[&](const std::string& v) { return number(v, 0, 1e6, options.memoryBoundMb); },
                             "a number of MB from 0"}},
      {"--assets", {[&](const std::string& v) { return !(options.assetDir = v).empty(); }, "a folder"}},
      {"--log", {[&](const std::string& v) { return !(options.logFile = v).empty(); }, "a file name"}},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Parsing goes on after a help option, so a bad argument later on still fails.
    if (args[i] == "--help" || args[i] == "-h") {
      options.help = true;
      continue;
    }
    const auto option = withValue.find(args[i]);
    if (option == withValue.end()) {
      error = "unknown option '" + args[i] + "'";
      return false;
    }
    // The bounds test comes first, so a setter is not called when the option is the last argument.
    if (i + 1 >= args.size() || !option->second.first(args[i + 1])) {
      error = args[i] + " needs " + option->second.second;
      return false;
    }
    ++i;
  }
  return true;
}

std::string SoakOptions::usage() {
  return "usage: parking_soak [options]\n"
         "Plays level runs one after another in one game session, with random input and\n"
         "random ad outcomes, and fails on a reward granted twice or steady memory growth.\n"
         "  --seed N             everything the process does follows from it (default 1)\n"
         "  --runs N             level runs to play (default 60)\n"
         "  --levels A-B         the levels, taken in turn (default 1-60)\n"
         "  --seconds S          real time of one run (default 60)\n"
         "  --frame-seconds F    frame time (default 1/60)\n"
         "  --warm-up N          runs before memory is watched (default: one round of the levels)\n"
         "  --memory-bound-mb M  allowed rise of the resident memory floor (default 8)\n"
         "  --assets DIR         the game's asset folder\n"
         "  --log FILE           also write the game's log there\n";
}

std::string SoakOptions::commandLine() const {
  std::ostringstream line;
  // 17 significant digits bring a double back exactly. With the default of 6, a frame time of 1/60
  // would print as 0.0166667 and the repeated run would use a different step.
  line.precision(17);
  line << "parking_soak --seed " << seed << " --runs " << runs << " --levels " << firstLevel << "-" << lastLevel
       << " --seconds " << runSeconds << " --frame-seconds " << frameSeconds;
  // parse() refuses negative numbers, so the -1 default is expressed by leaving the option out.
  if (warmUpRuns >= 0) line << " --warm-up " << warmUpRuns;
  line << " --memory-bound-mb " << memoryBoundMb;
  return line.str();
}

}  // namespace soak
