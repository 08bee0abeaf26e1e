/*
 * Checks how the query part of a web address becomes command line arguments. Accepted queries are
 * compared with the full argument list and refused ones with a piece of the error text, both from
 * tables run through a loop. The last test passes the result on to the command line parser, so the
 * two are shown to agree on the --key=value form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/launcher/CommandLine.h"
#include "runtime/launcher/PageQuery.h"

using engine::PageQuery;

namespace {

using Arguments = std::vector<std::string>;

TEST(PageQuery, TheAllowedKeysBecomeTheOptionsOfTheirName) {
  struct Case {
    const char* query;
    Arguments arguments;
  };
  // The leading ? may be missing, an empty pair between two & is skipped, + and %2F are decoded,
  // and offline becomes a bare flag with or without =1. A script path gains a leading slash:
  // tests/web/park.txt becomes /tests/web/park.txt.
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?level=1", {"--level=1"}},
      {"?level=1&vehicle=3&log-level=info", {"--level=1", "--vehicle=3", "--log-level=info"}},
      {"level=2&script=tests/web/park.txt", {"--level=2", "--script=/tests/web/park.txt"}},
      {"?script=tests%2Fweb%2Fsub%2Fdrive-1_a.txt", {"--script=/tests/web/sub/drive-1_a.txt"}},
      {"?scene=Main+Menu&&offline", {"--scene=Main Menu", "--offline"}},
      {"?offline=1&ad-fill=0.5&frame-seconds=0.02", {"--offline", "--ad-fill=0.5", "--frame-seconds=0.02"}},
      {"?quality=low&render-scale=0.5", {"--quality=low", "--render-scale=0.5"}},
      // A value with dashes stays the value of its own option.
      {"?scene=--data-dir", {"--scene=--data-dir"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto arguments = PageQuery::toArguments(c.query, error);
    // ASSERT rather than EXPECT, since the next line dereferences the result.
    ASSERT_TRUE(arguments) << c.query << ": " << error;
    EXPECT_EQ(*arguments, c.arguments) << c.query;
  }
}

// An address is outside input: it never chooses where the game reads or
// writes, and a script name never leads out of the scripts' folder.
TEST(PageQuery, AnAddressThatCouldReachOtherFilesIsRefusedWhole) {
  struct Case {
    const char* query;
    const char* errorPart;
  };
  // The path tests%2Fweb%2F..%2F..%2Fx.txt is here because the check has to judge the decoded
  // text, where the .. steps show. In the first row a valid level does not save the query: nothing
  // of it is kept.
  const Case cases[] = {
      {"?level=1&data-dir=/tmp", "'data-dir', which is not one of"},
      {"?record=x.txt", "'record', which is not one of"},
      {"?screenshot=/persistent/progress.store", "'screenshot', which is not one of"},
      {"?assets=/", "'assets', which is not one of"},
      {"?level=1&level=2", "'level' twice"},
      {"?script=../progress.store", "script '../progress.store' is not a .txt file under tests/web/"},
      {"?script=tests/web/../../persistent/x.txt", "is not a .txt file under tests/web/"},
      {"?script=tests%2Fweb%2F..%2F..%2Fx.txt", "is not a .txt file under tests/web/"},
      {"?script=/tests/web/park.txt", "is not a .txt file"},
      {"?script=tests/web//park.txt", "is not a .txt file"},
      {"?script=tests/web/.hidden.txt", "is not a .txt file"},
      {"?script=tests/web/park.store", "is not a .txt file"},
      {"?script=tests/web/park%20it.txt", "is not a .txt file"},
      {"?script=tests/webpark.txt", "is not a .txt file"},
      {"?script=", "is not a .txt file"},
      {"?level=%zz", "malformed escape in 'level=%zz'"},
      {"?level=1%2", "malformed escape"},
      {"?scene=a%0Ab", "'scene' holds a control character"},
      {"?offline=no", "'offline' takes no value, 1 or true"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PageQuery::toArguments(c.query, error)) << c.query;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.query << ": " << error;
  }
}

// What the address gives reaches the game as its own command line would.
TEST(PageQuery, ItsArgumentsReadAsTheCommandLine) {
  std::string error;
  // The scene value looks like an option itself. It must arrive as plain text in scene, and the
  // empty dataDir below shows that it was not read as --data-dir.
  const auto arguments = PageQuery::toArguments("?level=4&vehicle=2&scene=--data-dir&log-level=warning", error);
  ASSERT_TRUE(arguments) << error;
  engine::LaunchOptions options;
  ASSERT_TRUE(engine::CommandLine::parse(*arguments, options, error)) << error;
  EXPECT_EQ(options.level, 4);
  EXPECT_EQ(options.vehicle, 2);
  EXPECT_EQ(options.scene, "--data-dir");
  EXPECT_EQ(options.logLevel, engine::LogLevel::Warning);
  EXPECT_TRUE(options.dataDir.empty());
}

}  // namespace
