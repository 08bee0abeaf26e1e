/*
 * Lays out the texts of the shipped scenes with the UI's fonts and fails on those that overflow
 * their boxes. runTimeTexts lists, by object path, what code writes into a scene while the game
 * runs. The test puts an object's own text and then those strings into its Text or Button, has
 * UiView turn it into draw items for each window size, and hands their texts to overflow. Paths
 * are crossed off as they are met, so one left over means the scene has no such text.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scripts/frontend/CharacterSelection.h"
#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/DialogScript.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/MissionText.h"
#include "Assets/Scripts/gameplay/TimeOutFail.h"
#include "Assets/Scripts/scoring/StarRule.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "Assets/Scripts/vehicles/VehicleSelection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "runtime/screen/UiView.h"
#include "runtime/ui/ButtonFace.h"
#include "runtime/ui/TextLayout.h"
#include "runtime/ui/UiFonts.h"
#include "tests/common/ShippedUi.h"

namespace {

// Desktop windows, and a phone held sideways, in points (where the HUD's
// controls grow, UiScale).
const std::vector<glm::ivec2> kWindowSizes{{1280, 720}, {1920, 1080}, {854, 480}, {844, 390}};

// Every line the star rule can write, from its shortest to its longest.
std::vector<std::string> starReasons() {
  std::vector<std::string> reasons;
  for (float timeLeft : {0.0f, 59.0f, 599.0f}) {
    for (int touches : {0, 1, 12}) {
      for (const std::optional<BayFit>& bay :
           {std::optional<BayFit>{}, std::optional<BayFit>{BayFit{1.0f, 0.1f}}, std::optional<BayFit>{BayFit{88.0f, 1.9f}}}) {
        // Three times left, three touch counts and three bay fits, one of them absent, make 27
        // lines.
        reasons.push_back(StarRule().score({timeLeft, 600.0f, touches, bay}).why);
      }
    }
  }
  return reasons;
}

// The mission card's texts: the built-in ones, each level's own, and the
// messages the level's actors pop it up with.
std::vector<std::string> missionTexts(const shipped_ui::Scene& gameplay) {
  std::vector<std::string> texts{DestinationPoint::kHospitalMessage};
  for (int level = 1; level <= 10; ++level) texts.push_back(DialogScript::missionText(level));
  for (const auto& object : gameplay.objects) {
    if (const auto* mission = object->getComponent<MissionText>(); mission && !mission->text.empty())
      texts.push_back(mission->text);
  }
  return texts;
}

std::vector<std::string> settingLabels(const PlayerSetting& setting) {
  std::vector<std::string> labels;
  if (!setting.choices.empty()) return setting.choices;
  // maxValue is included only if a step lands on it: 0 to 10 by 5 gives 0, 5, 10, but by 4 gives
  // 0, 4, 8. std::max keeps a step of 0 from looping forever.
  for (int value = setting.minValue; value <= setting.maxValue; value += std::max(1, setting.step))
    labels.push_back(setting.label(value));
  return labels;
}

// What the code writes into a scene's texts as it runs, by object path.
std::map<std::string, std::vector<std::string>> runTimeTexts(const shipped_ui::Scene& scene) {
  // The keys must equal object->path() to the letter. When an object is renamed in the scene but
  // not here, the test reports its old path as having no text.
  std::map<std::string, std::vector<std::string>> texts;
  if (scene.name == "GamePlay") {
    texts["DialogCanvas/Dialog/Message"] = missionTexts(scene);
    texts["Canvas/LevelCompletePanel/Card/Subtitle"] = starReasons();
    texts["Canvas/LevelFailPanel/Card/Title"] = {TimeOutFail::kTitle};
    texts["Canvas/LevelFailPanel/Card/Subtitle"] = {TimeOutFail::kReason};
    texts["Canvas/ConfirmPanel/Card/RewardText"] = {GamePlayManager::kRewardFailedText};
    texts["Canvas/Hud/LevelBadge/LevelText"] = {"Level: 60"};
  }
  if (scene.name == "CharacterSelection") {
    texts["Canvas/ConfirmationPanel/Card/DialogText"] = {CharacterSelection::kRewardFailedText};
    for (int vehicle = 2; vehicle <= 7; ++vehicle)
      texts["Canvas/CompletionPanel2/Card/Text"].push_back(CharacterSelection::unlockMessage(vehicle));
  }
  if (scene.name == "VehicleSelection")
    texts["Canvas/NameBadge/CarName"] = {VehicleSelection::kLargeCarName, VehicleSelection::kSmallCarName};
  if (scene.name == "MainMenu" || scene.name == "GamePlay") {
    // Both scenes are expected to hold the settings panel, with a Value text below an object named
    // by the setting's key.
    for (const PlayerSetting* setting : PlayerSettings::all())
      texts["Canvas/SettingsPanel/Panel/Card/" + setting->key + "/Value"] = settingLabels(*setting);
  }
  return texts;
}

// A text as the UI drawing lays it out, or why it does not fit.
std::string overflow(const engine::UiFonts& fonts, const engine::UiText& text) {
  // fitText tries several sizes, so it takes the width as a callback that measures a line at the
  // size being tried, in the text's own weight. An empty result from overflow means the text fits.
  const engine::FittedText fitted =
      engine::fitText(text.text, text.rect.width, text.rect.height, text.sizePx, text.wrap,
                      [&](float sizePx, std::string_view line) { return fonts.width(line, sizePx, text.bold); });
  if (fitted.fits) return {};
  std::ostringstream out;
  out << "\"" << text.text << "\" overflows its " << text.rect.width << "x" << text.rect.height << " box even at "
      << fitted.sizePx << " px in " << fitted.lines.size() << " lines";
  return out.str();
}

class ShippedTexts : public ::testing::Test {
 protected:
  engine::UiFonts fonts;
};

TEST_F(ShippedTexts, EveryTextOfEverySceneFitsItsBoxAtEveryWindowSize) {
  // Stops the test at once, since widths measured in a substitute font would prove nothing about
  // the UI's own.
  ASSERT_TRUE(fonts.hasOwnFonts()) << "the UI's DejaVu fonts are installed";
  auto world = shipped_ui::makeWorld();
  std::size_t textsSeen = 0;
  for (const std::string& name : shipped_ui::sceneNames()) {
    shipped_ui::Scene scene = shipped_ui::readScene(*world, name);
    std::map<std::string, std::vector<std::string>> extra = runTimeTexts(scene);
    for (const auto& object : scene.objects) {
      const engine::Canvas* canvas = shipped_ui::canvasOf(*object);
      auto* text = object->getComponent<engine::Text>();
      auto* button = object->getComponent<engine::Button>();
      if (!canvas || (!text && !button)) continue;
      std::vector<std::string> shown{text ? text->text : button->label};
      const auto more = extra.find(object->path());
      if (more != extra.end()) {
        shown.insert(shown.end(), more->second.begin(), more->second.end());
        // Once crossed off, the strings are not tried again: a second object with the same path is
        // checked with its own text only.
        extra.erase(more);
      }
      for (const std::string& s : shown) {
        // The draw items are made from the component, so the string has to be written there first.
        // The object's own text is not put back afterwards.
        if (text) text->text = s; else button->label = s;
        for (const glm::ivec2 window : kWindowSizes) {
          engine::UiView view;
          std::vector<engine::UiItem> items;
          view.addItems(*object, *canvas, window, items);
          for (const engine::UiItem& item : items) {
            engine::UiText drawn;
            if (const auto* t = std::get_if<engine::UiText>(&item)) drawn = *t;
            if (const auto* b = std::get_if<engine::UiButton>(&item)) drawn = engine::buttonLabel(*b);
            // An item that is neither text nor button leaves drawn empty and is skipped here, as
            // is a blank label.
            if (drawn.text.empty()) continue;
            ++textsSeen;
            const std::string fault = overflow(fonts, drawn);
            EXPECT_TRUE(fault.empty()) << name << ": " << object->path() << " at " << window.x << "x" << window.y
                                       << ": " << fault;
          }
        }
      }
    }
    for (const auto& [path, texts] : extra) ADD_FAILURE() << name << " has no text " << path << " to write into";
  }
  // Guards against a run that checks next to nothing and so passes. Layouts are counted, not
  // objects: one label drawn at four window sizes adds 4.
  EXPECT_GT(textsSeen, 500u);
}

}  // namespace
