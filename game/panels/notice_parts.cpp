#include "game/panels/notice_parts.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"
#include "game/progress/storage_notice.h"

namespace game {

namespace {
using engine::Object;
using engine::Vec3;
using namespace menu_parts;

// Far from every map, the HUD and the advert: the notice is seen only through its own camera.
constexpr Vec3 kNoticeOrigin{0.0f, 2000.0f, 0.0f};
constexpr engine::Vec4 kNoticeColour{0.45f, 0.12f, 0.12f, 1.0f};
}  // namespace

void BuildStorageNotice(engine::Scene& s, Object& services) {
  Object& holder = s.CreateObject("StorageNotice", &services);
  holder.GetTransform().SetPosition(kNoticeOrigin);
  auto& notice = holder.AddComponent<StorageNotice>();
  Object& view = s.CreateObject("NoticeView", &holder);

  Object& camObject = s.CreateObject("NoticeCamera", &view);
  camObject.GetTransform().SetLocalPosition({0, 0, -10});
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.SetOrthographic(5.0f);
  cam.depth = 90;  // over every scene's cameras, under the advert's
  cam.clearFlags = engine::ClearFlags::DepthOnly;
  cam.cullingMask = engine::LayerBit(kLayerNotice);

  Plate(s, view, {0, 0, 0.1f}, {9.0f, 1.4f, 0.05f}, kNoticeColour);
  engine::TextMesh& words = Label(s, view, "Words", "", {0, 0, -0.05f}, 0.36f, kWhite);
  notice.View = view;
  notice.Words = words;
  // Below the middle: clear of the HUD's counters on top and of the start panel's words.
  PanelLayout& layout = menu_layout::For(view);
  layout.ClearTop = 0.55f;
  layout.Row().Add(words.GetObject(), false, {8.0f, 0.9f});
  SetLayerTree(view, kLayerNotice);
  view.SetActive(false);
}

}  // namespace game
