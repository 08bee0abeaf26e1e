/*
 * Writes one fixed log line when the component is enabled and another when disabled, keeping no
 * state.
 */
#include "Assets/Scripts/props/MyTest.h"

#include "platform/log/Log.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<MyTest>;
}  // namespace

void MyTest::registerType() {
  Reg("MyTest");
}

void MyTest::onEnable() { engine::Log::shared().info("Screen Enabled"); }

void MyTest::onDisable() { engine::Log::shared().info("Screen Disabled"); }
