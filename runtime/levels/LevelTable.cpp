#include "runtime/levels/LevelTable.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "runtime/levels/DifficultyCurve.h"
#include "runtime/levels/PropOverlaps.h"
#include "runtime/levels/RouteFigures.h"

namespace engine {

namespace {

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string centimetres(const std::optional<float>& metres) {
  return metres ? std::to_string(std::lround(100.0f * *metres)) : "open";
}

void explain(std::ostringstream& md, const LevelTable::Notes& notes) {
  using D = DifficultyCurve;
  md << "# The levels' difficulty curve\n\n"
        "Written by `parking levels report --markdown docs/levels.md --plot docs/levels.png`\n"
        "(from the build folder: `build/runtime/parking levels report ...`); run it again after\n"
        "changing a level, and `--check` to see the faults only. Do not edit this page by hand.\n\n";
  if (!notes.plotFile.empty())
    md << "![Score (bars, left scale; red: the level has a prop fault) and tightest clearance "
          "(line, right scale) per level](" << notes.plotFile << ")\n\n";
  md << "## How the figures are made\n\n"
        "The report loads the gameplay scene headless, as the game does, and makes each level live\n"
        "in turn, so every prop's trigger has the size of its model. Pieces hidden as the level\n"
        "loads (a mission's later objectives) are not measured.\n\n"
        "- **Clearance**: a car as wide as the widest vehicle, as long as the longest and as tall as\n"
        "  the tallest (the vehicles' collision boxes: "
     << fixed(notes.carSizeMetres.x, 2) << " m wide, " << fixed(notes.carSizeMetres.z, 2) << " m long, "
     << fixed(notes.carSizeMetres.y, 2)
     << " m tall)\n  stands centred and square in the bay. Each side is the gap, in cm, from the\n"
        "  car to the nearest obstacle (anything a touch fails on) across the car's own span: left\n"
        "  and right along its length, front and back across its width. Bay lines fail nothing, so\n"
        "  they are no limit. A side with no obstacle within "
     << fixed(100.0 * SpotClearance::kReachMetres, 0)
     << " cm is *open* and counts as\n  " << fixed(100.0 * SpotClearance::kReachMetres, 0)
     << " cm. The table gives the tightest side, then all four (left / right / front / back).\n"
        "  A level with no bay (a mission that ends another way) has none.\n"
        "- **Route**: the length of the route the end-to-end drives follow (tests/e2e/LevelRoutes.json),\n"
        "  and its direction changes: bends that turn the car "
     << fixed(RouteFigures::kTurnDegrees, 0)
     << " degrees or more (an S-bend is two), plus\n  changes between forward and reverse gear.\n"
        "- **Reference**: the seconds the slowest stored reference drive of the level takes to park,\n"
        "  against the time the level's countdown allows.";
  if (!notes.referenceDrives) md << " No reference drives are stored yet, so the column is empty.";
  md << "\n- **Score** (0 to 100): up to " << fixed(D::kTightnessPoints, 0) << " points for a tight bay (none at "
     << fixed(D::kRoomyCentimetres, 0) << " cm or more, all at " << fixed(D::kTightCentimetres, 0)
     << " cm or less, in a straight line between), up to " << fixed(D::kRoutePoints, 0) << " for the route's length (all at "
     << fixed(D::kLongRouteMetres, 0) << " m), up to " << fixed(D::kChangePoints, 0)
     << " for its direction changes (all at " << fixed(D::kManyChanges, 0)
     << ", a change of gear counting twice: reversing is harder than a bend) and up to " << fixed(D::kTimePoints, 0)
     << " for time pressure (the reference time as a share of the time allowed). The tightness of the bay weighs most "
        "because it is what makes a park hard; the route adds the driving before it.\n\n"
        "## What the check fails\n\n"
        "`parking levels report --check` exits with status 1 and prints a line per fault when\n\n"
        "- a level scores more than "
     << fixed(D::kDropTolerancePoints, 0)
     << " points below the level before it in its run. The runs are scored\n"
        "  on their own: the tutorials (1 to 5), the mission levels (31 to 45), whose checkpoints,\n"
        "  mines and cut-scenes make a different game, and the main run (6 to 30, then 46 to 60).\n"
        "  A level that ends without parking (a pick-up or a cut-scene) has no bay, scores only its\n"
        "  route and is left out of the comparison;\n"
        "- the time allowed is below the reference drive's time;\n"
        "- the largest car standing centred in the bay is inside an obstacle;\n"
        "- props start inside walls or each other: an obstacle inside another obstacle or a solid\n"
        "  piece by more than "
     << fixed(100.0 * PropOverlaps::kToleranceMetres, 0)
     << " cm. Parts of one prop and walls among themselves are left out (walls\n"
        "  meet at corners); bay markings have no collider. Moving obstacles (sliding barriers, boom\n"
        "  gates) are checked where they start and every "
     << fixed(PropOverlaps::kTravelStepSeconds, 1)
     << " s along one pass of their clip; traffic is\n  checked where it starts.\n\n";
}

}  // namespace

std::string LevelTable::tightestCell(const LevelFigures& level) {
  if (!level.clearance) return "-";
  const auto side = level.clearance->tightest();
  if (!side) return "open";
  return centimetres(level.clearance->sides[*side].metres) + " (" + SpotClearance::kSideNames[*side] + ")";
}

std::string LevelTable::sidesCell(const LevelFigures& level) {
  if (!level.clearance) return "-";
  std::string cell;
  for (const auto& gap : level.clearance->sides) cell += (cell.empty() ? "" : " / ") + centimetres(gap.metres);
  return cell;
}

std::string LevelTable::markdown(const std::vector<LevelFigures>& levels, const LevelFaults& faults, const Notes& notes) {
  std::ostringstream md;
  explain(md, notes);
  md << "## The levels\n\n"
        "| Level | Kind | Clearance cm | L / R / F / B cm | Route m | Direction changes | Reference s | Allowed s | Score |\n"
        "|---:|---|---|---|---:|---|---:|---:|---:|\n";
  for (const auto& l : levels) {
    md << "| " << l.level << " | " << (l.kind.empty() ? "-" : l.kind) << " | " << tightestCell(l) << " | " << sidesCell(l) << " | ";
    if (l.route)
      md << fixed(l.route->lengthMetres, 1) << " | " << l.route->directionChanges() << " (bends " << l.route->turns << ", gear "
         << l.route->gearChanges << ") | ";
    else
      md << "- | - | ";
    md << (l.referenceSeconds ? fixed(*l.referenceSeconds, 1) : "-") << " | " << fixed(l.allowedSeconds, 0) << " | "
       << fixed(l.score, 1) << " |\n";
  }
  md << "\n## Faults\n\n" << faults.summary(levels.size()) << ".\n\n";
  for (const auto& line : faults.curve) md << "- " << line << "\n";
  for (const auto& line : faults.props) md << "- " << line << "\n";
  return md.str();
}

}  // namespace engine
