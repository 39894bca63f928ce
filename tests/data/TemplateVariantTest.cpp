/*
 * Checks templates built on other templates, and the changes a scene lays over them. A change is
 * keyed by a path such as "Body/Holder[1]", which names an object or component inside the
 * instance, with an index from zero where names repeat. Good cases load a variant or a scene and
 * compare the objects with the base values; one shared check for the red kart runs on direct
 * instances, scene instances and copies. Bad cases must end in one error and leave no objects
 * behind.
 */
#include <gtest/gtest.h>

#include "data/DataTestTypes.h"
#include "platform/assets/SceneManager.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Divides by a float, since integer division would turn every value under 255 into 0. For example
// 0xd0 is 208 and gives about 0.816. Alpha is always 1.
Color Hex(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Throws instead of returning null, so a wrong path fails the test with the path and the parent's
// name, and callers can chain on the reference.
GameObject& Child(GameObject& parent, std::string_view path) {
  Transform* t = parent.transform().Find(path);
  if (!t) throw std::runtime_error("no child " + std::string(path) + " under " + parent.name);
  return t->gameObject();
}

// The children of the kart named "Wheel", in order.
std::vector<GameObject*> Wheels(GameObject& kart) {
  // Looks at direct children only. The order matters, as entry 1 here is the object that a change
  // calls "Wheel[1]".
  std::vector<GameObject*> out;
  for (Transform* t : kart.transform().children())
    if (t->gameObject().name == "Wheel") out.push_back(&t->gameObject());
  return out;
}

// Everything Prefabs/Variants/KartRed changes in its base, checked on any copy of it.
void ExpectRedKart(GameObject& kart, std::string_view bodyName = "Body") {
  // The body's name is a parameter because a scene may rename it while the variant's changes must
  // still hold.
  GameObject& body = Child(kart, bodyName);
  auto paints = body.GetComponents<Holder>();
  // A fatal check leaves only this function; the calling test carries on after it.
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0]->tint, Hex(0xd0, 0x30, 0x30));
  EXPECT_EQ(paints[0]->label, "paint");  // the fields not named keep the base's values
  EXPECT_EQ(paints[1]->tint, Hex(0x80, 0x18, 0x18));
  EXPECT_EQ(paints[1]->label, "red trim");
  EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.25f);
  auto wheels = Wheels(kart);
  ASSERT_EQ(wheels.size(), 2u);
  // Both wheels have speed 1 in the base. The variant changes just the second, so the first shows
  // that the index was respected.
  EXPECT_FLOAT_EQ(wheels[0]->GetComponent<Holder>()->speed, 1);
  EXPECT_FLOAT_EQ(wheels[1]->GetComponent<Holder>()->speed, 2);
  EXPECT_FALSE(Child(kart, "Shadow").activeSelf());
  GameObject& flag = Child(body, "Flag");
  ASSERT_NE(flag.GetComponent<Holder>(), nullptr);
  // Flag is added by the variant and Seat comes from the base, so the reference joins two layers
  // within one copy.
  EXPECT_EQ(flag.GetComponent<Holder>()->target.Get(), &Child(body, "Seat"));
  // The base's own reference still points inside this copy.
  EXPECT_EQ(kart.GetComponent<Holder>()->partner.Get(), paints[0]);
}

class TemplateVariantTest : public ::testing::Test {
 protected:
  TemplateVariantTest() { RegisterDataTestTypes(world); }

  // Returns null when the load was refused, as no Arena exists then. Callers check for that first
  // and print the logged error.
  GameObject* LoadScene(const char* text) {
    world.Scenes().RegisterScene("variants", text, "variants.json");
    world.Scenes().LoadScene("variants");
    world.StepFrames(1);
    return world.Find("Arena");
  }

  TestWorld world;
};

TEST_F(TemplateVariantTest, ColourVariantIsTheBaseWithItsChangesOnly) {
  auto red = world.Assets().Load<Prefab>("Prefabs/Variants/KartRed");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->name, "KartRed");
  GameObject* kart = world.Instantiate(*red);
  ASSERT_NE(kart, nullptr);
  EXPECT_EQ(kart->name, "KartRed(Clone)");
  ExpectRedKart(*kart);

  // The base is untouched by its variant.
  GameObject* base = world.Instantiate(*world.Assets().Load<Prefab>("Prefabs/Variants/Kart"));
  // Checked after the variant was loaded and instantiated, so a variant that wrote its changes
  // into a shared base would be caught here.
  auto paints = Child(*base, "Body").GetComponents<Holder>();
  EXPECT_EQ(paints[0]->tint, Hex(0x30, 0x50, 0xd0));
  EXPECT_EQ(paints[1]->label, "trim");
  EXPECT_FLOAT_EQ(Wheels(*base)[1]->GetComponent<Holder>()->speed, 1);
  EXPECT_TRUE(Child(*base, "Shadow").activeSelf());
  // Uses Find directly, because the Child helper throws on the missing object that is expected
  // here.
  EXPECT_EQ(base->transform().Find("Body/Flag"), nullptr);
  EXPECT_TRUE(world.LinesOf(LogType::Error).empty());
}

TEST_F(TemplateVariantTest, VariantOfAVariantKeepsEveryLayer) {
  auto fast = world.Assets().Load<Prefab>("Prefabs/Variants/KartRedFast");
  ASSERT_TRUE(fast);
  GameObject* kart = world.Instantiate(*fast);
  ASSERT_NE(kart, nullptr);
  EXPECT_EQ(kart->name, "KartRedFast(Clone)");
  auto paints = Child(*kart, "Body").GetComponents<Holder>();
  EXPECT_EQ(paints[0]->tint, Hex(0xd0, 0x30, 0x30));  // from the red layer
  // The red layer leaves this wheel at 1 and sets the other to 2, so 3 and 4 can come only from
  // the fast layer.
  EXPECT_EQ(Wheels(*kart)[0]->GetComponent<Holder>()->speed, 3);  // from the fast layer
  EXPECT_EQ(Wheels(*kart)[1]->GetComponent<Holder>()->speed, 4);  // fast wins over red
  EXPECT_NE(kart->transform().Find("Body/Flag"), nullptr);
}

TEST_F(TemplateVariantTest, SceneChangesLayerOnTopAndSurviveCopies) {
  // Body is renamed to Chassis, yet the next key still says "Body/Holder[1]" while its target says
  // "Chassis". "./Shadow" reaches the same child that the variant hides, and the bare "Holder" key
  // means the component on the instance's root.
  GameObject* arena = LoadScene(R"([{"name": "Arena", "children": [
    {"template": "Prefabs/Variants/KartRed", "name": "Red", "position": [4, 0],
     "Body": {"name": "Chassis"},
     "Body/Holder[1]": {"target": "Arena/Red/Chassis/Flag"},
     "./Shadow": {"tag": "Shade"},
     "Holder": {"count": 9}}
  ]}])");
  ASSERT_NE(arena, nullptr) << world.LinesOf(LogType::Error)[0];
  GameObject& red = Child(*arena, "Red");
  ExpectRedKart(red, "Chassis");
  EXPECT_FLOAT_EQ(red.transform().localPosition().x, 4);
  EXPECT_EQ(red.GetComponent<Holder>()->count, 9);
  EXPECT_EQ(Child(red, "Shadow").tag, "Shade");
  // A path is aimed before the rename, a reference after it (in the scene's own names).
  EXPECT_EQ(Child(red, "Chassis").GetComponents<Holder>()[1]->target.Get(), &Child(red, "Chassis/Flag"));

  // Copying the scene instance must keep all three layers, and its references must lead into the
  // copy, not back to red.
  GameObject* copy = world.Instantiate(red);
  ASSERT_NE(copy, nullptr);
  ExpectRedKart(*copy, "Chassis");
  EXPECT_EQ(copy->GetComponent<Holder>()->count, 9);
  EXPECT_EQ(Child(*copy, "Shadow").tag, "Shade");
  EXPECT_EQ(Child(*copy, "Chassis").GetComponents<Holder>()[1]->target.Get(), &Child(*copy, "Chassis/Flag"));
}

TEST_F(TemplateVariantTest, NestedPathsAndAddedChildrenUnderADescendant) {
  // Changes may be nested as well as written as one path: "Seat" inside "Body" means "Body/Seat",
  // and "Holder[1]" inside "Body" is that object's second Holder.
  GameObject* arena = LoadScene(R"([{"name": "Arena", "children": [
    {"template": "Prefabs/Variants/Kart", "name": "Car",
     "Body": {"Seat": {"position": [0, 1], "children": [{"name": "Dino", "components": [{"type": "Holder", "label": "dino"}]}]},
              "Holder[1]": {"enabled": false}},
     "Wheel[1]": {"components": [{"type": "Holder", "speed": 5}]}}
  ]}])");
  ASSERT_NE(arena, nullptr) << world.LinesOf(LogType::Error)[0];
  GameObject& car = Child(*arena, "Car");
  EXPECT_FLOAT_EQ(Child(car, "Body/Seat").transform().localPosition().y, 1);
  EXPECT_EQ(Child(car, "Body/Seat/Dino").GetComponent<Holder>()->label, "dino");
  EXPECT_FALSE(Child(car, "Body").GetComponents<Holder>()[1]->enabled());
  // The first Holder stays enabled, which shows that the index chose one component and not all of
  // that type.
  EXPECT_TRUE(Child(car, "Body").GetComponents<Holder>()[0]->enabled());
  // "components" on a descendant changes its first holder rather than adding one.
  ASSERT_EQ(Wheels(car)[1]->GetComponents<Holder>().size(), 1u);
  EXPECT_FLOAT_EQ(Wheels(car)[1]->GetComponent<Holder>()->speed, 5);
}

struct BadChange {
  const char* changes;  // keys added to an instance of Prefabs/Variants/Kart named "Car"
  const char* fragments[3];
};

TEST_F(TemplateVariantTest, ChangesThatMissAreOneErrorNamingFileInstanceAndPath) {
  // Indexes start at zero, so with two Holders on Body and two wheels, "Body/Holder[2]" and
  // "Wheel[2]" are the first ones past the end. Nested keys are reported as one joined path:
  // "Sat/Holder" under "Body" gives 'Body/Sat/Holder'.
  const BadChange cases[] = {
      {R"("Bdy/Holder": {"tint": "#ff0000"})", {"object 'Arena/Car'", "field 'Bdy/Holder'", "template 'Prefabs/Variants/Kart' has no object 'Bdy'"}},
      {R"("Body/Holder[2]": {})", {"object 'Arena/Car'", "has no component 'Body/Holder[2]'", ""}},
      {R"("Body/Seat/Holder": {})", {"has no component 'Body/Seat/Holder'", "", ""}},
      {R"("Wheel[2]/Holder": {})", {"has no object 'Wheel[2]'", "", ""}},
      {R"("Body/Holder[x]": {})", {"no valid path 'Body/Holder[x]'", "", ""}},
      {R"("Body": {"Sat/Holder": {}})", {"field 'Body/Sat/Holder'", "has no object 'Body/Sat'", ""}},
      {R"("positon": [1, 2])", {"has no object 'positon'", "", ""}},
      {R"("Body/Holder": {"cuont": 1})", {"object 'Arena/Car/Body'", "field 'Holder.cuont'", "unknown field"}},
      {R"("Body/Holder[1]": {"type": "Holder"})", {"field 'Holder[1].type'", "names the component already", ""}},
      {R"("Body": {"template": "Prefabs/Coin"})", {"object 'Arena/Car/Body'", "only a whole node", ""}},
      {R"("Body": 3)", {"field 'Body'", "expected an object of changes", ""}},
      {R"("Body/Holder": {"target": "Arena/Nowhere"})", {"field 'Holder.target'", "no object at path 'Arena/Nowhere'", ""}},
      {R"("Shadow": {"children": [{"name": "X", "components": [{"type": "Nope"}]}]})", {"object 'Arena/Car/Shadow/X'", "unknown component type 'Nope'", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changes);
    world.ClearLines();
    size_t before = world.ObjectCount();
    // The opening text stops after a comma inside Car's braces, so each case supplies plain keys.
    // The tail then closes Car, the children list, Arena and the scene, in that order.
    std::string text = std::string(R"([{"name": "Arena", "children": [{"template": "Prefabs/Variants/Kart", "name": "Car", )") +
                       c.changes + "}]}]";
    world.Scenes().RegisterScene("bad", text, "bad.json");
    auto op = world.Scenes().LoadSceneAsync("bad");
    world.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.ObjectCount(), before);  // nothing half-built is left
    auto errors = world.LinesOf(LogType::Error);
    // Exactly one message, so a path that misses may not also set off follow-up errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    for (const char* f : c.fragments)
      if (*f) {
        EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
      }
  }
}

}  // namespace
}  // namespace dino::test
