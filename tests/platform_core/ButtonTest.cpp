/*
 * Loads small JSON scenes holding a Button and a Target, and checks what a click does with the
 * bindings listed under "onClick". Target is registered with the engine by name, so that a scene
 * can create it and a binding can find its methods. The tests then read Target's record of calls
 * or, where a binding is faulty, the single line the failed load leaves in the log.
 */
#include "EngineFixture.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

// Records what buttons ask of it.
class Target : public engine::Behaviour {
 public:
  // Holds one entry per call in the order made. Method and argument share the text, so one
  // comparison checks the choice of method, the value and the order.
  std::vector<std::string> calls;
  void plain() { calls.push_back("plain"); }
  void withBool(bool v) { calls.push_back(std::string("bool ") + (v ? "true" : "false")); }
  void withInt(int v) { calls.push_back("int " + std::to_string(v)); }
  // std::to_string prints six decimals, so 0.5 is recorded as "0.500000".
  void withFloat(float v) { calls.push_back("float " + std::to_string(v)); }
  void withText(const std::string& v) { calls.push_back("text " + v); }
};

namespace {
using Reg = engine::Registration<Target>;
// Being at namespace scope, this is constructed before main runs the tests, so the type is known
// by the time a scene asks for it.
const Reg registration("Target", {},
                       {Reg::method("plain", &Target::plain), Reg::method("withBool", &Target::withBool),
                        Reg::method("withInt", &Target::withInt), Reg::method("withFloat", &Target::withFloat),
                        Reg::method("withText", &Target::withText)});
}  // namespace

class ButtonTest : public EngineFixture {};

TEST_F(ButtonTest, ClickRunsTheBindingsOfTheSceneInOrderWithTheirArguments) {
  // The first binding writes its target as "T:Target" and the others as "T". Both forms must lead
  // to the same component, because one list is expected to hold five calls.
  writeScene("Ui", R"({"objects": [
    {"name": "T", "components": [{"type": "Target"}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [
      {"target": "T:Target", "method": "plain"},
      {"target": "T", "method": "withBool", "arg": true},
      {"target": "T", "method": "withInt", "arg": 7},
      {"target": "T", "method": "withFloat", "arg": 0.5},
      {"target": "T", "method": "withText", "arg": "hi"}]}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Ui"));
  auto* button = world().find("B")->getComponent<engine::Button>();
  button->click();
  EXPECT_EQ(world().find("T")->getComponent<Target>()->calls,
            (std::vector<std::string>{"plain", "bool true", "int 7", "float 0.500000", "text hi"}));
}

TEST_F(ButtonTest, HiddenOrNonInteractableButtonsDoNothingAndDestroyedTargetsAreSkipped) {
  writeScene("Ui", R"({"objects": [
    {"name": "T", "components": [{"type": "Target"}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "T", "method": "plain"}]}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Ui"));
  auto* button = world().find("B")->getComponent<engine::Button>();
  auto* target = world().find("T")->getComponent<Target>();
  // The two reasons to ignore a click are tried one at a time: first an inactive object, then an
  // active one that is not interactable.
  button->object().setActive(false);
  button->click();
  button->object().setActive(true);
  button->interactable = false;
  button->click();
  EXPECT_TRUE(target->calls.empty());
  button->interactable = true;
  // The step gives the world a frame to carry out the destruction, and `target` is not read
  // afterwards. What remains to check is the log, where the skipped binding must leave no error.
  world().destroy(target->object());
  world().step(kFrame);
  button->click();  // must not reach the destroyed target
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

struct BadBindingCase {
  const char* name;
  const char* binding;
  const char* message;
};

void PrintTo(const BadBindingCase& c, std::ostream* out) { *out << c.name; }

class BadBindingTest : public EngineFixture, public ::testing::WithParamInterface<BadBindingCase> {};

TEST_P(BadBindingTest, IsRefusedAtLoad) {
  // The binding is spliced in as the sole element of "onClick", which is why the expected message
  // always names entry 0.
  writeScene("Ui", std::string(R"({"objects": [{"name": "T", "components": [{"type": "Target"}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [)") + GetParam().binding + "]}]}]}");
  EXPECT_FALSE(world().loadSceneNow("Ui"));
  ASSERT_EQ(engine::Log::shared().lines().size(), 1u);
  EXPECT_TRUE(engine::Log::shared().lines()[0].text.ends_with(
      std::string("object 'B', component 'Button', field 'onClick': entry 0: ") + GetParam().message))
      << engine::Log::shared().lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadBindingTest,
    ::testing::Values(BadBindingCase{"UnknownMethod", R"({"target": "T", "method": "nope"})",
                                     "no method 'nope' on Target"},
                      BadBindingCase{"MissingArgument", R"({"target": "T", "method": "withInt"})",
                                     "method 'withInt' needs a int \"arg\""},
                      BadBindingCase{"WrongArgument", R"({"target": "T", "method": "withBool", "arg": 3})",
                                     "the method takes bool, the binding gives 3"},
                      BadBindingCase{"UnwantedArgument", R"({"target": "T", "method": "plain", "arg": 3})",
                                     "method 'plain' takes no argument"}),
    [](const auto& info) { return std::string(info.param.name); });
