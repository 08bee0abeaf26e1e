/*
 * Takes the report from request to exit status: it reads the routes and the reference drives,
 * surveys the levels, prints the faults, then writes the page and the chart. A step that fails
 * ends the run with status 2 before the next one starts, so what was printed or written until then
 * stays. The readers and the survey share one `error` string, which is still empty whenever a new
 * step begins.
 */
#include "runtime/levels/LevelReport.h"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/store/DurableFile.h"
#include "runtime/image/PngFile.h"
#include "runtime/levels/CurvePlot.h"
#include "runtime/levels/LevelFaults.h"
#include "runtime/levels/LevelSurvey.h"
#include "runtime/levels/LevelTable.h"
#include "runtime/levels/ReferenceDrives.h"

namespace engine {

namespace {

// A given path is used as it stands; only the fallback hangs on the Assets folder, so
// "game/Assets" leads to "game/tests/...".
std::filesystem::path besideAssets(const std::string& given, const std::string& assetDir, const char* fallback) {
  return given.empty() ? std::filesystem::path(assetDir).parent_path() / fallback : std::filesystem::path(given);
}

std::string progressLine(const LevelFigures& l, int count) {
  std::ostringstream line;
  line << "level " << l.level << "/" << count << ": clearance " << LevelTable::tightestCell(l) << " cm, route ";
  if (l.route)
    line << std::lround(l.route->lengthMetres) << " m, direction changes " << l.route->directionChanges();
  else
    line << "none";
  line << ", score " << std::fixed << std::setprecision(1) << l.score << (l.overlaps.empty() ? "" : ", prop faults");
  return line.str();
}

}  // namespace

int LevelReport::run(const Request& request, std::ostream& out, std::ostream& err) {
  LevelSurvey::Sources sources;
  sources.assetRoot = request.assetDir;
  std::string error;
  const auto routesFile = besideAssets(request.routesFile, request.assetDir, "tests/e2e/LevelRoutes.json");
  sources.routes = RouteFigures::readFile(routesFile, error);
  // Failure shows in `error` alone: an empty map is a valid answer, for a file that lists no
  // routes.
  if (!error.empty()) {
    err << "parking levels report: " << error << "\n";
    return 2;
  }
  const auto drivesFile = besideAssets(request.drivesFile, request.assetDir, "tests/drives/drives.json");
  sources.referenceSeconds = ReferenceDrives::readSlowest(drivesFile, error);
  if (!error.empty()) {
    err << "parking levels report: " << error << "\n";
    return 2;
  }
  // Missing drives are no failure; the levels are then scored without a reference time.
  if (sources.referenceSeconds.empty()) out << "no reference drives in " << drivesFile.string() << ": the reference column stays empty\n";
  // The scene's own log lines are not the report's.
  Log::shared().setEcho(nullptr);
  // Each line is flushed as its level is done, so a long run shows how far it has come.
  auto survey = LevelSurvey::run(sources, [&](const LevelFigures& level, int count) { out << progressLine(level, count) << std::endl; }, error);
  if (!survey) {
    err << "parking levels report: " << error << "\n";
    return 2;
  }
  const std::vector<LevelFigures>& levels = survey->levels;
  const LevelFaults faults = LevelFaults::of(levels);
  for (const auto& line : faults.curve) out << "curve fault: " << line << "\n";
  for (const auto& line : faults.props) out << "prop fault: " << line << "\n";
  if (!request.markdownFile.empty()) {
    LevelTable::Notes notes;
    notes.referenceDrives = !sources.referenceSeconds.empty();
    notes.carSizeMetres = survey->carSizeMetres;
    // The page links the chart relative to its own folder: docs/levels.md with out/levels.png
    // gives "../out/levels.png". Both paths are made absolute first, because lexically_relative
    // compares only the text and yields nothing when just one of them is absolute.
    if (!request.plotFile.empty())
      notes.plotFile = std::filesystem::absolute(request.plotFile)
                           .lexically_relative(std::filesystem::absolute(request.markdownFile).parent_path())
                           .string();
    if (!replaceFileDurably(request.markdownFile, LevelTable::markdown(levels, faults, notes), error)) {
      err << "parking levels report: cannot write '" << request.markdownFile << "': " << error << "\n";
      return 2;
    }
  }
  if (!request.plotFile.empty() && !PngFile::write(CurvePlot::draw(levels), request.plotFile, "Chart")) {
    err << "parking levels report: cannot write '" << request.plotFile << "'\n";
    return 2;
  }
  out << faults.summary(levels.size()) << "\n";
  // Faults change the status only under `check`, and only here, after the page and the chart are
  // written.
  return request.check && (!faults.curve.empty() || !faults.props.empty()) ? 1 : 0;
}

}  // namespace engine
