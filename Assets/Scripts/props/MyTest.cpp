#include "Assets/Scripts/props/MyTest.h"

#include "platform/core/Log.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<MyTest>;
const Reg registration("MyTest");
}  // namespace

void MyTest::onEnable() { engine::Log::shared().info("Screen Enabled"); }

void MyTest::onDisable() { engine::Log::shared().info("Screen Disabled"); }
