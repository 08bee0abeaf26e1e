/*
 * Runs the level report in process on the project's own assets and checks what it leaves behind:
 * the return code, the text on both streams, the page and the chart. Each test completes the
 * shared request before calling run, and its files live in a scratch folder. A good run returns 0;
 * a broken routes file gives 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "runtime/levels/LevelReport.h"
#include "tests/common/ScratchFolder.h"

namespace {

class LevelReportRun : public testing::Test {
 protected:
  LevelReportRun() { request.assetDir = PARKING_SOURCE_DIR "/Assets"; }

  test_support::ScratchFolder scratch{"level-report"};
  // Initialised from scratch, so it must stay declared after it.
  const std::filesystem::path dir = scratch.path();
  engine::LevelReport::Request request;
  std::ostringstream out, err;
};

// The shipped levels, measured: a line per level as it goes, the summary,
// the page with a row per level and the chart it shows.
TEST_F(LevelReportRun, WritesProgressThePageAndTheChart) {
  request.markdownFile = (dir / "levels.md").string();
  request.plotFile = (dir / "levels.png").string();
  EXPECT_EQ(engine::LevelReport::run(request, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("level 12/60: clearance "), std::string::npos) << out.str();
  // Pins the form of the closing summary but not the fault counts, which may change with the
  // levels.
  EXPECT_TRUE(std::regex_search(out.str(), std::regex("\n60 levels: [0-9]+ curve faults?, [0-9]+ prop faults?\n$"))) << out.str();

  std::ifstream page(request.markdownFile);
  const std::string md((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(md.find("parking levels report --markdown"), std::string::npos) << "the page says how it is made";
  EXPECT_NE(md.find("](levels.png)"), std::string::npos) << "the chart is linked beside the page";
  // The leading newline and closing bar match a whole first cell, so level 1 is not found in the
  // row of level 10.
  for (int level : {1, 30, 60}) EXPECT_NE(md.find("\n| " + std::to_string(level) + " | "), std::string::npos) << level;

  std::ifstream chart(request.plotFile, std::ios::binary);
  // Zeroed so that a missing or short chart fails the comparison. A PNG file starts with one
  // non-text byte before the letters, hence the offset of 1.
  char signature[8] = {};
  chart.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(LevelReportRun, UnreadableRoutesStopTheReportWithTheirName) {
  request.routesFile = (dir / "routes.json").string();
  std::ofstream(request.routesFile) << "{";
  EXPECT_EQ(engine::LevelReport::run(request, out, err), 2);
  EXPECT_NE(err.str().find("routes.json"), std::string::npos) << err.str();
}

}  // namespace
