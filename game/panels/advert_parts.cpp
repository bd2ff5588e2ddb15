/*
 * Assembles the advert side of the persistent services object. GameServicesTemplate starts from
 * the bare services root, adds the cooldown timer and the advert controller to it, then hangs the
 * advert screen, the coins panel and the storage notice below. The two builders here make the
 * parts, hand them to the component that drives them and then to the menu layout, and leave the
 * advert view and the coins panel inactive. AddCoinsMenuButton stands apart: it makes a button
 * under a parent the caller chooses.
 */
#include "game/panels/advert_parts.h"

#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ads_manager6.h"
#include "game/ads/ads_time_count6.h"
#include "game/ads/advert_screen.h"
#include "game/ads/coins_menu6.h"
#include "game/ads/coins_menu_button.h"
#include "game/menus/services_object.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"
#include "game/panels/notice_parts.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using namespace menu_parts;

constexpr Vec4 kWatchColour{0.85f, 0.55f, 0.1f, 1.0f};
// Far from every map and HUD: the advert is seen only through its own camera.
constexpr Vec3 kAdvertOrigin{0.0f, 1000.0f, 0.0f};

// The size goes into the object's own scale, so a child placed under a box would be stretched with
// it; texts are therefore made as siblings of the boxes.
Object& Box(Scene& s, Object& parent, const char* name, Vec3 local, Vec3 size, Vec4 colour) {
  Object& o = Part(s, parent, name, local);
  o.GetTransform().SetLocalScale(size);
  o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), engine::Material::Unlit(colour));
  return o;
}

// The AdvertScreen component sits on the outer object and only the view below it is switched off
// at the end, so the component's own object stays active while the advert is hidden.
void BuildAdvertScreen(Scene& s, Object& services) {
  Object& screen = s.CreateObject("AdvertScreen", &services);
  screen.GetTransform().SetPosition(kAdvertOrigin);
  auto& c = screen.AddComponent<AdvertScreen>();
  Object& view = s.CreateObject("AdvertView", &screen);

  Object& camObject = s.CreateObject("AdvertCamera", &view);
  camObject.GetTransform().SetLocalPosition({0, 0, -10});
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.SetOrthographic(5.0f);
  cam.depth = 100;  // over every camera of every scene
  cam.clearFlags = engine::ClearFlags::SolidColor;
  cam.backgroundColor = {0.04f, 0.06f, 0.1f, 1.0f};
  cam.cullingMask = engine::LayerBit(kLayerAdvert);

  Object& art = Part(s, view, "HouseAdvert", {0, 0, 0});
  Box(s, art, "Field", {0, -1.4f, 2.0f}, {13.0f, 2.6f, 0.1f}, {0.16f, 0.42f, 0.2f, 1.0f});
  Object& title = Part(s, art, "Title", {0, 2.6f, 0});
  Label(s, title, "Text", "TAGFIELD", {0, 0, 0}, 1.3f, kGold);
  Label(s, art, "Tagline", "Catch them all - or run for your life!", {0, 1.3f, 0}, 0.45f, kWhite);
  static constexpr Vec4 kFigureColours[] = {
      {0.25f, 0.55f, 0.95f, 1.0f}, {0.9f, 0.25f, 0.2f, 1.0f}, {0.95f, 0.45f, 0.15f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    // Index 0 is the runner, 1 and 2 the chasers. All three start on one spot, at depth 1 in front
    // of the field at depth 2, and the component receives them in that order.
    Object& f =
        Box(s, art, i == 0 ? "Runner" : "Chaser", {0, -1.6f, 1.0f}, {0.6f, 0.9f, 0.6f}, kFigureColours[i]);
    c.Figures.emplace_back(f);
  }
  c.Title = title;
  // Created empty, as is the skip text, so the layout below is told how much room to keep, 3.6 by
  // 0.4 each, instead of relying on their present size.
  c.CountdownText = Label(s, view, "Countdown", "", {-5.2f, 4.3f, 0}, 0.35f, kGrey);
  c.SkipInText = Label(s, view, "SkipIn", "", {5.4f, 4.3f, 0}, 0.35f, kGrey);
  Object& ended = Part(s, view, "Ended", {0, -3.6f, 0}, false);
  Label(s, ended, "Text", "Thanks for watching!", {0, 0, 0}, 0.45f, kGold);
  const Button skip = MakeButton(s, view, "SkipAdvertButt", {5.6f, 4.2f, -0.2f}, {2.2f, 0.8f},
                                 {0.3f, 0.3f, 0.4f, 1.0f}, "SKIP", 0.38f);
  const Button close =
      MakeButton(s, view, "CloseAdvertButt", {5.6f, 4.2f, -0.2f}, {2.2f, 0.8f}, kStopColour, "CLOSE", 0.38f);
  skip.object->SetActive(false);
  close.object->SetActive(false);

  c.AdvertView = view;
  c.AdvertCam = cam;
  c.LayerMask = engine::LayerBit(kLayerAdvert);
  c.SkipAdvertButt = *skip.object;
  c.SkipAdvertButtColl = skip.collider;
  c.CloseAdvertButt = *close.object;
  c.CloseAdvertButtColl = close.collider;
  c.Ended = ended;
  // The countdown and the skip/close button along the top, the house advert in the middle.
  menu_layout::For(view)
      .Row()
      .Add(c.CountdownText->GetObject(), false, {3.6f, 0.4f})
      .Add(*skip.object, true)
      .Add(c.SkipInText->GetObject(), false, {3.6f, 0.4f})
      .Row()
      .Add(art)
      .Row()
      .Add(ended)
      .Pin(*close.object, *skip.object);
  // Done once the parts exist: one added under the view later would keep its own layer, and the
  // advert camera, whose mask holds only kLayerAdvert, would not draw it.
  SetLayerTree(view, kLayerAdvert);
  view.SetActive(false);
}

// `timer` and `ads` live on the services root, outside this panel, so closing the panel does not
// deactivate them. The cooldown cover is shared: the timer and the menu both hold it.
void BuildCoinsPanel(Scene& s, Object& services, AdsManager6& ads, AdsTimeCount6& timer) {
  Object& panel = Part(s, services, "CoinsMenu6", {0, 0, 0});
  Backdrop(s, panel, {11.0f, 7.0f, 0.1f}, kPanelColour);
  engine::TextMesh& title = Label(s, panel, "Title", "Free coins", {0, 2.4f, 0}, 0.7f, kGold);
  engine::TextMesh& offer =
      Label(s, panel, "Offer", "Watch a short advert for 500 coins", {0, 1.2f, 0}, 0.42f, kWhite);
  const Button watch =
      MakeButton(s, panel, "WatchAdButt", {0, -0.4f, -0.2f}, {4.4f, 1.3f}, kWatchColour, "WATCH AD", 0.5f);
  const Button close =
      MakeButton(s, panel, "CloseButt", {0, -2.4f, -0.2f}, {2.6f, 0.9f}, kStopColour, "CLOSE", 0.4f);
  // In front of the watch button: while the cooldown runs the ray meets it, not the button.
  Object& cooldown = Part(s, panel, "WatchAdButtTimer", {0, -0.4f, -0.4f}, false);
  // The cover is larger than the 4.4 by 1.3 button, by 0.1 at each side and 0.05 above and below,
  // so the button's edges are covered as well.
  cooldown.AddComponent<engine::BoxCollider>().SetSize({4.6f, 1.4f, 0.1f});
  Box(s, cooldown, "Plate", {0, 0, 0.05f}, {4.6f, 1.4f, 0.05f}, {0.2f, 0.2f, 0.25f, 1.0f});
  Label(s, cooldown, "Next", "Next advert in", {0, 0.3f, -0.1f}, 0.28f, kGrey);
  engine::TextMesh& text = Label(s, cooldown, "TimerText", "", {0, -0.2f, -0.1f}, 0.45f, kWhite);

  // Two lines of room: what became of the last advert asked for.
  engine::TextMesh& note = Label(s, panel, "AdvertNote", "", {0, -1.5f, -0.2f}, 0.34f, kGold);
  timer.TimerTextAndColliderObj = cooldown;
  timer.TimerText = text;
  auto& menu = panel.AddComponent<CoinsMenu6>();
  menu.CoinsMenuObj = panel;
  menu.AdvertisementScript = ads;
  menu.WatchAdButtTimerObj = cooldown;
  menu.WatchAdButtTimerScript = timer;
  menu.WatchAdButtColl = watch.collider;
  menu.WatchAddButtAnim = watch.anim;
  menu.CloseButtColl = close.collider;
  menu.CloseButtAnim = close.anim;
  menu.AdvertNote = note;
  // The note is still empty, so its room is given as 6.4 by 0.9. The cooldown gets no row of its
  // own: it is pinned to the watch button, which it has to cover.
  menu_layout::For(panel)
      .Row()
      .Add(title.GetObject())
      .Row()
      .Add(offer.GetObject())
      .Row()
      .Add(*watch.object, true)
      .Row()
      .Add(note.GetObject(), false, {6.4f, 0.9f})
      .Row()
      .Add(*close.object, true)
      .Pin(cooldown, *watch.object);
  panel.SetActive(false);
}

}  // namespace

// Has the signature of ServicesMaker, so it can be given to EnsureServicesObject in place of the
// bare template.
Object& GameServicesTemplate(Scene& scene, Vec3 at) {
  Object& services = ServicesTemplate(scene, at);
  auto& timer = services.AddComponent<AdsTimeCount6>();
  auto& ads = services.AddComponent<AdsManager6>();
  if (SaveLoadData* store = services.GetComponent<SaveLoadData>()) ads.SaveLoadDataScript = *store;
  ads.WatchAdButtTimerScript = timer;
  BuildAdvertScreen(scene, services);
  BuildCoinsPanel(scene, services, ads, timer);
  BuildStorageNotice(scene, services);
  return services;
}

// The component goes on the button object itself, and a null `sound` leaves ButtonSound unset.
Object& AddCoinsMenuButton(Scene& scene, Object& parent, Vec3 local, engine::Camera& controlsCamera,
                           engine::AudioSource* sound) {
  const Button b =
      MakeButton(scene, parent, "CoinsMenuButton", local, {2.0f, 0.8f}, kWatchColour, "+ COINS", 0.32f);
  auto& button = b.object->AddComponent<CoinsMenuButton>();
  button.ControlsCam = controlsCamera;
  button.ThisButt = *b.object;
  button.ThisButtColl = b.collider;
  if (sound) button.ButtonSound = *sound;
  return *b.object;
}

}  // namespace game
