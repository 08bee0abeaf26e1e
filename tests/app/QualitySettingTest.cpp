/*
 * Checks how QualitySetting picks a preset from an optional command-line choice and the number in
 * the store. The constructor settles the first value; after that, poll compares the store with
 * what it last saw and gives a preset when the one in use changes, or nothing. Each test uses a
 * store in its own scratch folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/store/Store.h"
#include "runtime/app/QualitySetting.h"
#include "tests/common/ScratchFolder.h"

namespace {

using engine::GraphicsQuality;
using engine::kGraphicsQualityKey;
using engine::QualitySetting;

class QualitySettingTest : public ::testing::Test {
 protected:
  test_support::ScratchFolder scratch_{"quality"};
  // Built from scratch_ and used by store, so the three members must keep this order.
  const std::filesystem::path file_ = scratch_ / "progress.store";
  engine::Store store{file_};
};

TEST_F(QualitySettingTest, WithNothingChosenAnywhereItIsMedium) {
  QualitySetting setting(std::nullopt, store);
  EXPECT_EQ(setting.current(), GraphicsQuality::Medium);
  EXPECT_FALSE(setting.poll(store));
}

TEST_F(QualitySettingTest, TheStoredChoiceAppliesAndAnUnknownNumberFallsBackToMedium) {
  store.setInt(kGraphicsQualityKey, 2);
  EXPECT_EQ(QualitySetting(std::nullopt, store).current(), GraphicsQuality::High);
  store.setInt(kGraphicsQualityKey, 7);
  EXPECT_EQ(QualitySetting(std::nullopt, store).current(), GraphicsQuality::Medium);
}

TEST_F(QualitySettingTest, TheCommandLineHoldsUntilThePlayerChoosesInTheSettings) {
  store.setInt(kGraphicsQualityKey, 0);
  // The store says 0, which is Low, yet the command line's High wins at the start.
  QualitySetting setting(GraphicsQuality::High, store);
  EXPECT_EQ(setting.current(), GraphicsQuality::High);
  // The stored value is unchanged frame after frame: the command line keeps its say.
  EXPECT_FALSE(setting.poll(store));
  EXPECT_EQ(setting.current(), GraphicsQuality::High);
  EXPECT_EQ(store.getInt(kGraphicsQualityKey), 0);

  // A changed number counts as the player's choice and ends the command line's hold.
  store.setInt(kGraphicsQualityKey, 1);
  EXPECT_EQ(setting.poll(store), GraphicsQuality::Medium);
  EXPECT_EQ(setting.current(), GraphicsQuality::Medium);
  EXPECT_FALSE(setting.poll(store));
}

TEST_F(QualitySettingTest, ChoosingThePresetAlreadyInUseSwitchesNothing) {
  QualitySetting setting(GraphicsQuality::Low, store);
  // The key goes from absent to 0, but that is Low, already in use, so there is nothing to switch.
  store.setInt(kGraphicsQualityKey, 0);
  EXPECT_FALSE(setting.poll(store));
  // Removing the key is a change as well, and it leads back to the default.
  store.deleteKey(kGraphicsQualityKey);
  EXPECT_EQ(setting.poll(store), GraphicsQuality::Medium);
}

}  // namespace
