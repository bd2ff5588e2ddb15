#pragma once
// The name-entry panel: a text field with the keyboard and a submit button. The name is cleaned
// before it is stored and shown.
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/base/player_name.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class Object;
class TextField;
class TextMesh;
}  // namespace engine

namespace game {

class InputPlayerName : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Collider> SubmitButtColl;
  engine::Handle<engine::ClipPlayer> SubmitButtAnim;
  engine::Handle<engine::TextField>
      InputPlayerNameText;                          ///< the field; takes the keyboard when the panel opens
  engine::Handle<engine::TextMesh> DisplayNameObj;  ///< the main menu's name text
  engine::Handle<engine::TextMesh> FieldText;       ///< scene: draws what is typed, with the caret
  engine::Handle<engine::TextMesh> CounterText;     ///< scene: "5 / 16"
  /// Scene: shown for a few seconds when a character the game cannot draw was refused.
  engine::Handle<engine::Object> RefusedHint;
  float RefusedHintSeconds = 3.0f;

  /// Acts at once: stores the cleaned name under "PlayerName" (CleanPlayerName: trimmed, no control
  /// characters, only what the font draws, at most 16 characters; empty still means no name), shows
  /// it and closes the panel.
  void SavePlayerName();

 protected:
  void Update() override;

 private:
  void DrawField();
  std::uint32_t drawn_ = ~0u;  // the field revision last drawn
  float hintLeft_ = 0;         // seconds the refusal hint stays up
};

}  // namespace game
