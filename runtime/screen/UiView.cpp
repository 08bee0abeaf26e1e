/*
 * Flattens the world's canvases into a list of draw items. build picks the outermost live
 * canvases, sorts them and walks each tree, and addItems turns one object's components into items.
 * The button ids it hands out live in ids_ and components_, which outlast each build, so trackers
 * and focus can refer to a button across frames.
 */
#include "runtime/screen/UiView.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

PixelRect toPixels(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

HorizontalAlign alignOf(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return HorizontalAlign::Left;
    case TextAlign::Centre: return HorizontalAlign::Centre;
    case TextAlign::Right: return HorizontalAlign::Right;
  }
  return HorizontalAlign::Centre;
}

// Where the object stands in the canvas's list of first focuses; -1 when not in it.
int focusPreference(const Canvas& canvas, const SceneObject& object) {
  const auto& list = canvas.firstFocus;
  const auto it = std::find(list.begin(), list.end(), &object);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

std::uint64_t UiView::buttonComponent(int uiId) const {
  // The range check also turns the ad overlay's high ids into 0, which callers take as no scene
  // button.
  return uiId >= 0 && static_cast<std::size_t>(uiId) < components_.size() ? components_[static_cast<std::size_t>(uiId)] : 0;
}

// The next free index is the new id: with two components known, a third gets id 2 and is stored at
// components_[2]. Entries are not removed, so an id is not reused for another component.
int UiView::idFor(std::uint64_t componentId) {
  const auto [it, added] = ids_.try_emplace(componentId, static_cast<int>(components_.size()));
  if (added) components_.push_back(componentId);
  return it->second;
}

void UiView::addItems(const SceneObject& o, const Canvas& canvas, glm::ivec2 window, std::vector<UiItem>& ui) {
  // An object without a UiRect draws nothing itself, yet build still visits its children.
  if (!o.getComponent<UiRect>()) return;
  const float w = static_cast<float>(window.x);
  const float h = static_cast<float>(window.y);
  const PixelRect rect = toPixels(layoutRect(o, w, h));
  // Fonts and corners follow the UI's own scale (a popping panel).
  const float scale = canvasScale(o, w, h) * uiScale(o).y;
  const Image* image = o.getComponent<Image>();
  const Text* text = o.getComponent<Text>();
  const Button* button = o.getComponent<Button>();
  // An enabled button absorbs the object's Image and Text into one item; otherwise they become
  // separate items, image first so the text lies over it.
  if (button && button->enabled()) {
    UiButton b;
    b.rect = rect;
    // A disabled Text gives up only its wording: its colour and size still apply, as does the
    // corner radius of a disabled Image.
    b.label = text && text->enabled() ? text->text : button->label;
    b.id = idFor(button->id());
    b.colour = button->colour;
    b.labelColour = text ? text->colour : button->labelColour;
    b.labelSizePx = (text ? text->fontSize : button->fontSize) * scale;
    b.cornerRadiusPx = (image ? image->cornerRadius : 12.0f) * scale;
    if (image && image->enabled()) b.sprite = image->sprite.name;
    b.interactable = button->interactable;
    // A button with no click action is skipped by the focus, though a pointer can still hold it.
    b.focusable = button->focusable && !button->onClick.empty();
    b.focusPreference = focusPreference(canvas, o);
    ui.emplace_back(b);
  } else {
    if (image && image->enabled()) {
      // Without a sprite name the image is a plain coloured panel, which has rounded corners but
      // does not take the object's roll.
      if (image->sprite.name.empty()) {
        ui.emplace_back(UiPanel{rect, image->colour, image->cornerRadius * scale, image->blocksPointer});
      } else {
        UiImage picture;
        picture.rect = rect;
        picture.sprite = image->sprite.name;
        picture.colour = image->colour;
    picture.blocksPointer = image->blocksPointer;
        // A UI object's roll is its clockwise turn on screen (the steering wheel).
        picture.rotationDegrees = o.transform().localEulerAngles().z;
        ui.emplace_back(picture);
      }
    }
    if (text && text->enabled()) {
      UiText t;
      t.rect = rect;
      t.text = text->text;
      t.sizePx = text->fontSize * scale;
      t.colour = text->colour;
      t.horizontalAlign = alignOf(text->align);
      t.verticalAlign = VerticalAlign::Middle;
      t.bold = text->bold;
      // Text standing alone gets a shadow; an Image on the same object, even a disabled one, turns
      // it off.
      t.shadow = !image;
      ui.emplace_back(t);
    }
  }
}

void UiView::build(World& world, glm::ivec2 window, std::vector<UiItem>& ui) {
  ui.clear();
  // The cached pointers are used only while the contents version matches, so the refresh comes
  // before any of them is followed.
  if (canvasesVersion_ != world.contentsVersion()) {
    canvasHolders_.clear();
    for (SceneObject* o : world.objects()) {
      if (o->getComponent<Canvas>()) canvasHolders_.push_back(o);
    }
    canvasesVersion_ = world.contentsVersion();
  }
  std::vector<SceneObject*> canvases;
  for (SceneObject* o : canvasHolders_) {
    // Activity is tested on each build, not cached with the holders. A canvas nested in another is
    // skipped here because its ancestor's walk reaches it, and listing it would draw it twice; its
    // own sort order therefore has no effect.
    if (o->activeInHierarchy() && !o->isBeingDestroyed() && !(o->parent() && o->parent()->getComponentInParent<Canvas>()))
      canvases.push_back(o);
  }
  // The sort is stable so that canvases of equal order keep their scene order and do not swap
  // between frames.
  std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
    return a->getComponent<Canvas>()->sortOrder < b->getComponent<Canvas>()->sortOrder;
  });
  // Depth first: children draw over their parents, later siblings over earlier ones.
  const Canvas* canvas = nullptr;
  auto visit = [&](auto&& self, SceneObject& o) -> void {
    // Checking the object's own flag is enough: the root is active in the hierarchy, and the walk
    // stops at the first inactive object, hiding its whole subtree.
    if (!o.activeSelf()) return;
    addItems(o, *canvas, window, ui);
    for (Transform* child : o.transform().children()) self(self, child->object());
  };
  for (SceneObject* root : canvases) {
    // The walk reads this variable by reference, so it must be set before each visit; nested
    // canvases use the root's list of first focuses.
    canvas = root->getComponent<Canvas>();
    visit(visit, *root);
  }
}

}  // namespace engine
