#pragma once

namespace engine {
class AudioListener;
class AudioSource;
class Behaviour;
class SceneObject;
class VehicleController;
class World;
}  // namespace engine

// What every part of a level run shares: the behaviour that runs it (for
// its world, its scheduled calls and its id) and the scene objects the
// scene handed it. The objects are references to the hub's own fields, so
// a field the scene or a test sets later is the one used; any may be null.
struct LevelRunScene {
  engine::Behaviour& hub;
  engine::SceneObject* const& player;
  engine::SceneObject* const& mainCanvas;
  engine::AudioSource* const& click;
  engine::AudioListener* const& listener;

  engine::World& world() const;
  // The controller of the player's car, if the car and it are there.
  engine::VehicleController* vehicle() const;
  void playClick() const;
  // Enables or disables the scene's listener, which silences the scene.
  void setListener(bool on) const;
};
