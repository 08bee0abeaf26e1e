/*
 * Runs one soak from start to exit code: a headless game session is opened on a temporary data
 * folder, then each run pairs a level with a seed and feeds random input frame by frame. After a
 * run's frames, the reward ledger and the memory trend, both kept across runs, decide whether the
 * soak goes on. Every random choice here derives from the one process seed, so the printed command
 * is enough to repeat a failure. Signal handlers share two globals with the loop: the crash note
 * and the stop flag.
 */
#include "tools/soak/SoakRunner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>

#include <unistd.h>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "tools/soak/MonkeyInput.h"
#include "mediation/MediationSdk.h"
#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"
#include "sdk/services/SdkServices.h"

namespace soak {

namespace {

constexpr int kVehicles = 4;
constexpr std::size_t kKeptLogLines = 200;
constexpr int kStoppedExitCode = 130;

// Written at the start of every run, printed if the process dies in it.
char crashNote[512];

// Set by an interrupt or a termination: the run under way ends the process,
// which then removes its data folder.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// Only write and strlen touch the note here, because formatting or allocating inside a signal
// handler could hang or crash again. That is why the text is prepared before the run.
void printCrashNote(int signal) {
  const ssize_t written = write(STDERR_FILENO, crashNote, std::strlen(crashNote));
  (void)written;
  // With the default action restored, raising the signal again ends the process with the original
  // signal as its status, instead of re-entering this handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// mkdtemp replaces the X's in place, so the same string then names the folder it created. An empty
// path means failure.
std::filesystem::path makeDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "parking-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Mixes the run number into the process seed, so a run's seed does not depend on how earlier runs
// went. The first word becomes the high half: words 1 and 2 give 4294967298.
std::uint64_t runSeed(std::uint64_t seed, int run) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(run)};
  std::uint32_t words[2];
  sequence.generate(words, words + 2);
  return (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
}

}  // namespace

// The plan and the trend read options_, not the moved-from parameter, which relies on options_
// being declared first. With warmUpRuns at -1, levels 1 to 60 give 60 warm-up samples.
SoakRunner::SoakRunner(SoakOptions options)
    : options_(std::move(options)),
      plan_(AdFaultPlan::draw(options_.seed)),
      memory_(static_cast<std::size_t>(options_.warmUpRuns >= 0 ? options_.warmUpRuns : options_.levelCount()),
              options_.memoryBoundMb) {}

SoakRunner::~SoakRunner() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

int SoakRunner::fail(std::ostream& out, int run, int level, const std::string& fault) {
  out << "soak: FAILED in run " << run << " (level " << level << ", seed " << options_.seed << "): " << fault << "\n"
      << "soak: ads: " << plan_.summary() << "\n"
      << "soak: repeat with: " << options_.commandLine() << "\n";
  return 1;
}

bool SoakRunner::start(engine::GameSession& session, std::ostream& out) {
  // The log keeps its latest lines in memory; a short memory of them fills
  // during the warm-up, so that filling it is not taken for growth.
  engine::Log::shared().setKeptLines(kKeptLogLines);
  dataDir_ = makeDataDir();
  const std::string assets = options_.assetDir.empty() ? engine::GameSession::defaultAssetDir() : options_.assetDir;
  std::string error;
  if (dataDir_.empty()) {
    out << "soak: cannot make a data folder\n";
    return false;
  }
  if (!plan_.write(std::filesystem::path(assets) / "Settings" / "sdk.json", dataDir_ / "sdk.json", error)) {
    out << "soak: " << error << "\n";
    return false;
  }
  engine::LaunchOptions launch;
  launch.mode = engine::LaunchOptions::Mode::Headless;
  launch.assetDir = assets;
  launch.dataDir = dataDir_.string();
  launch.settingsFile = (dataDir_ / "sdk.json").string();
  launch.offline = plan_.offline;
  launch.level = options_.firstLevel;
  if (!session.start(launch, nullptr, error)) {
    out << "soak: the game did not start: " << error << "\n";
    return false;
  }
  out << "soak: seed " << options_.seed << ", levels " << options_.firstLevel << "-" << options_.lastLevel << ", "
      << options_.runs << " runs of " << options_.runSeconds << " s; ads " << plan_.summary() << "\n";
  // Installed last, so a failed start never reaches them and signals during loading keep their
  // earlier handling.
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, printCrashNote);
  for (int signal : {SIGINT, SIGTERM}) std::signal(signal, requestStop);
  return true;
}

std::string SoakRunner::playRun(engine::GameSession& session, int run, int level, std::uint64_t seed) {
  engine::World& world = session.world();
  auto* ads = world.findSystem<engine::SdkServices>();
  LevelManager::setLaunchTestMode(world, LevelManager::TestMode{level, 1 + static_cast<int>(seed % kVehicles)});
  if (run > 1) world.loadScene("GamePlay");
  MonkeyInput monkey(seed);
  // Rounded up so a partial frame still counts: 1 s at 0.3 s per frame plays 4 frames.
  const auto frames = static_cast<long>(std::ceil(options_.runSeconds / options_.frameSeconds));
  for (long frame = 0; frame < frames; ++frame) {
    monkey.act(world, ads, options_.frameSeconds);
    // Between the input and the frame, so a request made by a click is wrapped before the frame
    // runs.
    if (MediationSdk* service = MediationSdk::instance(world)) ledger_.watch(*service);
    session.frame(static_cast<float>(options_.frameSeconds));
    // The monkey avoids the exit confirmation, so a quit is a fault.
    if (session.quitRequested()) return "the game quit";
    // A stopped run still goes through the checks below, so a fault found in it returns 1 rather
    // than 130.
    if (stopRequested) break;
  }
  totals_.frames += frames;
  totals_.clicks += monkey.clicks();
  totals_.adsClosed += monkey.adsClosed();
  runClicks_ = monkey.clicks();
  memory_.add(MemoryTrend::residentMb());
  if (!ledger_.faults().empty()) return ledger_.faults().front();
  if (memory_.exceedsBound()) {
    char text[160];
    std::snprintf(text, sizeof text, "resident memory rose steadily by %.1f MB (bound %.1f MB)", memory_.growthMb(),
                  memory_.boundMb());
    return text;
  }
  return {};
}

int SoakRunner::run(std::ostream& out) {
  engine::GameSession session;
  if (!start(session, out)) return 2;
  for (int run = 1; run <= options_.runs; ++run) {
    const std::uint64_t seed = runSeed(options_.seed, run);
    // Cycles through the levels: with levels 3 to 5, runs 1 to 4 play 3, 4, 5, 3. The range must
    // hold at least one level, or the remainder divides by zero.
    const int level = options_.firstLevel + (run - 1) % options_.levelCount();
    std::snprintf(crashNote, sizeof crashNote,
                  "soak: CRASHED in run %d (level %d, seed %llu)\nsoak: repeat with: %s\n", run, level,
                  static_cast<unsigned long long>(options_.seed), options_.commandLine().c_str());
    if (const std::string fault = playRun(session, run, level, seed); !fault.empty()) {
      return fail(out, run, level, fault);
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "soak: run %d/%d level %d vehicle %d: %d clicks, rewarded requests %d, grants %d, rss %.1f MB\n",
                  run, options_.runs, level, 1 + static_cast<int>(seed % kVehicles), runClicks_, ledger_.requests(),
                  ledger_.grants(), memory_.lastMb());
    out << line << std::flush;
    if (stopRequested) {
      out << "soak: stopped after run " << run << "\n";
      return kStoppedExitCode;
    }
  }
  session.finish();
  char summary[400];
  std::snprintf(summary, sizeof summary,
                "soak: PASSED seed %llu: %d runs, levels %d-%d, %ld frames, %d clicks, %d ads closed, rewarded "
                "requests %d, grants %d, log errors %zu, rss %.1f -> %.1f MB (peak %.1f, floor rise %.1f, bound %.1f)\n",
                static_cast<unsigned long long>(options_.seed), options_.runs, options_.firstLevel,
                options_.lastLevel, totals_.frames, totals_.clicks, totals_.adsClosed, ledger_.requests(),
                ledger_.grants(), engine::Log::shared().errorCount(), memory_.firstMb(), memory_.lastMb(),
                memory_.peakMb(), memory_.growthMb(), memory_.boundMb());
  out << summary;
  return 0;
}

}  // namespace soak
