/*
 * Fits a panel's parts to the screen by searching for a scale, then writes positions and scales
 * straight into the scene objects. The building calls record each object's transform as its
 * design, and Layout always works from that record, so repeated layouts do not compound. Layout
 * measures the parts, steps the scale down until the wrapped rows fit, then places the parts and
 * what depends on them. The part states run parallel to the rows, one entry per part in the order
 * added, and Layout walks both with one running index.
 */
#include "game/camera/panel_layout.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/clip_camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/camera/hud_layout.h"
#include "game/camera/panel_flow.h"

namespace game {

namespace {

constexpr float kMarginOfShortSide = 0.03f;  // kept clear along every edge of the screen
constexpr float kGap = 0.25f;                // between items and lines, design units
constexpr float kPlatePad = 0.35f;           // the backdrop plate reaches this far past the items
constexpr float kScaleStep = 0.97f;          // the scale search's step
// Floor of the scale search; the legibility of the texts can only raise it.
constexpr float kLeastScale = 0.05f;
// The level HUD's bands, fractions of the short side: its timer along the top; its corner stacks
// (mini-map, counters) beside a panel on a wide screen, above it on a narrow one.
constexpr float kHudTimerBand = 0.16f;
constexpr float kHudCornerWidth = 0.37f;
constexpr float kHudCornerHeight = 0.45f;
constexpr float kWideScreen = 1.2f;  // width against height

using engine::Vec2;
using engine::Vec3;

// Never less than 1, so Measure can divide by it; a trailing line break counts as one more line.
int LineCount(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// A text on the part's own object is left out: Grow sets that object's scale itself, and a second
// write would undo the growth.
std::vector<PanelLayout::TextShape> PanelLayout::TextsOf(engine::Object& part) {
  std::vector<engine::TextMesh*> texts;
  part.GetComponentsInChildren(texts, true);
  std::vector<TextShape> out;
  for (engine::TextMesh* t : texts)
    if (&t->GetObject() != &part) out.push_back({t->GetObject(), t->GetObject().GetTransform().LocalScale()});
  return out;
}

// `part` stretched by `g` across and up; its words grow only by the lesser of the two, undistorted.
void PanelLayout::Grow(engine::Object& part, Vec3 designScale, const std::vector<TextShape>& texts, Vec2 g) {
  part.GetTransform().SetLocalScale({designScale.x * g.x, designScale.y * g.y, designScale.z});
  // With g = (1.5, 2) the lesser is 1.5: the part stretches by both, and the words' own scale is
  // multiplied by (1, 0.75), so they end up 1.5 times larger both ways. Neither side of g may be
  // zero.
  const float even = std::min(g.x, g.y);
  for (const TextShape& t : texts)
    if (engine::Object* o = t.object.Get())
      o->GetTransform().SetLocalScale(
          {t.designScale.x * even / g.x, t.designScale.y * even / g.y, t.designScale.z});
}

PanelLayout& PanelLayout::Row() {
  rows_.emplace_back();
  return *this;
}

PanelLayout& PanelLayout::Add(engine::Object& part, bool button, Vec2 least) {
  return Add(Item{{Part{part, button, least}}});
}

PanelLayout& PanelLayout::Add(Item item) {
  if (rows_.empty()) rows_.emplace_back();
  // As built: the design every layout starts from.
  for (const Part& p : item.parts) {
    PartState st;
    // A part whose object is gone still gets a state, since Layout finds states by counting parts.
    if (engine::Object* o = p.object.Get()) {
      st.designScale = o->GetTransform().LocalScale();
      st.designPosition = o->GetTransform().LocalPosition();
      if (p.button) st.texts = TextsOf(*o);
    }
    states_.emplace_back(p.object, st);
  }
  rows_.back().push_back(std::move(item));
  return *this;
}

// The offset is taken in world units as the two objects stand now, and Layout multiplies it by the
// leader's growth and the panel's scale. Pin them while both are still at their built places and
// sizes.
PanelLayout& PanelLayout::Pin(engine::Object& follower, engine::Object& leader) {
  pinned_.push_back({follower, leader, follower.GetTransform().LocalScale(),
                     follower.GetTransform().Position() - leader.GetTransform().Position(),
                     TextsOf(follower)});
  return *this;
}

// The window object must also be added as a part to take up room in the rows; this call only
// records how its clip, plate and content follow it. The design size is stored twice: one copy
// stays fixed, the other grows with the spare height.
PanelLayout& PanelLayout::Window(engine::ClipCamera& clip, engine::Object& window, Vec2 designSize,
                                 engine::Object& plate, engine::Object& content) {
  windows_.push_back({clip, window, plate, content, designSize, designSize, plate.GetTransform().LocalScale(),
                      content.GetTransform().LocalPosition()});
  return *this;
}

void PanelLayout::OnEnable() {
  if (!screen_) screen_ = engine::RenderSystem::Find(GetScene().GetEngine());
  // The listener captures this component, so OnDisable has to remove it; a listener_ of 0 means
  // none is registered.
  if (screen_ && !listener_) listener_ = screen_->AddScreenListener([this] { Layout(); });
  Layout();
}

void PanelLayout::Start() { Layout(); }

void PanelLayout::OnDisable() {
  if (screen_ && listener_) screen_->RemoveScreenListener(listener_);
  listener_ = 0;
}

// The pointer leads into states_, so a later Add may invalidate it.
PanelLayout::PartState* PanelLayout::StateOf(const engine::Object* o) {
  for (auto& [handle, state] : states_)
    if (handle.Get() == o) return &state;
  return nullptr;
}

void PanelLayout::TakeDesign() {
  // With neither a plate nor covers set yet, designTaken_ stays false and the next layout tries
  // again.
  if (!BackdropPlate.Get() && ScreenCovers.empty()) return;
  if (engine::Object* plate = BackdropPlate.Get()) plateDesignScale_ = plate->GetTransform().LocalScale();
  // A cover that is gone gets a placeholder scale, so that both lists keep the same indices.
  for (const auto& cover : ScreenCovers)
    coverDesignScales_.push_back(cover.Get() ? cover->GetTransform().LocalScale() : Vec3(1.0f));
  designTaken_ = true;
}

// Each part's box at its design size, in the panel's design units about the part's own origin.
void PanelLayout::Measure() {
  engine::Transform& panel = GetObject().GetTransform();
  // Renderer bounds come in world units; dividing by the panel's world scale turns them into
  // design units.
  const float panelScale = panel.LossyScale().x > 0 ? panel.LossyScale().x : 1.0f;
  for (auto& [handle, state] : states_) {
    engine::Object* o = handle.Get();
    if (!o) continue;
    // Undoes the growth of the last layout, which would otherwise be measured as part of the
    // design.
    Grow(*o, state.designScale, state.texts, Vec2(1.0f));
    // A list's window is as large as it was made, whatever scrolls behind it.
    const auto window = std::find_if(windows_.begin(), windows_.end(),
                                     [&](const WindowState& w) { return w.window.Get() == o; });
    if (window != windows_.end()) {
      state.boxCentre = Vec2(0.0f);
      state.boxSize = window->size;
      // Text inside a list's window does not raise the least scale.
      state.textHeight = 0;
      continue;
    }
    const Vec3 origin = o->GetTransform().Position();
    std::vector<engine::Renderer*> renderers;
    o->GetComponentsInChildren(renderers, true);
    // Starts inside out, so that the first bounds replace both corners; if nothing was measured,
    // lo stays above hi and the box becomes empty below.
    Vec2 lo(1e9f), hi(-1e9f);
    state.textHeight = 0;
    for (const engine::Renderer* r : renderers) {
      const auto* text = dynamic_cast<const engine::TextMesh*>(r);
      if (text && text->Text().empty()) continue;
      const engine::Bounds b = r->GetBounds();
      lo = glm::min(lo, (Vec2(b.Min()) - Vec2(origin)) / panelScale);
      hi = glm::max(hi, (Vec2(b.Max()) - Vec2(origin)) / panelScale);
      if (text) {
        // Bounds 1.2 units high around three lines give 0.4 a line; the lowest line in the part
        // decides.
        const float line = b.Size().y / panelScale / static_cast<float>(LineCount(text->Text()));
        if (line > 0 && (state.textHeight == 0 || line < state.textHeight)) state.textHeight = line;
      }
    }
    if (lo.x > hi.x) lo = hi = Vec2(0.0f);
    state.boxCentre = (lo + hi) * 0.5f;
    state.boxSize = hi - lo;
  }
}

void PanelLayout::Layout() {
  if (!screen_) screen_ = engine::RenderSystem::Find(GetScene().GetEngine());
  if (!screen_) return;
  const Vec2 screen = screen_->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  engine::Transform& panel = GetObject().GetTransform();
  // Has to come before the plate and covers are rescaled below, or a laid-out scale would be taken
  // for the design.
  if (!designTaken_) TakeDesign();
  // Measured at the design scale: a part's text may have changed since the last layout.
  for (WindowState& w : windows_) w.size = w.designSize;
  const engine::Transform* parent = panel.Parent();
  const float parentScale = parent && parent->LossyScale().x > 0 ? parent->LossyScale().x : 1.0f;
  panel.SetLocalScale(Vec3(1.0f / parentScale));  // depth is never scaled: the panels' order stays
  Measure();

  // On a 1920 by 1080 screen with a view 10 units high, a unit is 108 pixels, the short side 10
  // units and the margin 0.3.
  const float pixelsPerUnit = screen.y / ViewHeight;
  const float shortSide = std::min(screen.x, screen.y) / pixelsPerUnit;
  const float margin = kMarginOfShortSide * shortSide;
  const bool wide = screen.x > kWideScreen * screen.y;
  const float clearTop =
      ClearTop * ViewHeight + (ClearOfHud ? (wide ? kHudTimerBand : kHudCornerHeight) * shortSide : 0.0f);
  const float clearSides = ClearOfHud && wide ? kHudCornerWidth * shortSide : 0.0f;
  const float clearBottom = ClearBottom * shortSide;
  // On that screen, keeping clear of the HUD leaves 17.78 - 2 * (0.3 + 3.7) = 9.78 units across
  // and 10 - 0.6 - 1.6 = 7.8 down, with the middle 0.8 below the view's centre.
  const Vec2 room(screen.x / pixelsPerUnit - 2 * (margin + clearSides),
                  ViewHeight - 2 * margin - clearTop - clearBottom);
  const float centreY = (clearBottom - clearTop) * 0.5f;  // the middle of what is left, world units
  const float finger = FingerPixels(screen_->ScreenDensity()) / pixelsPerUnit;

  // The least scale at which every text is still legible.
  float least = kLeastScale;
  for (const auto& [handle, state] : states_)
    if (state.textHeight > 0) least = std::max(least, kLeastTextPixels / pixelsPerUnit / state.textHeight);

  // For a scale: each part's growth (a button never under a finger), each item's size, the flow.
  // A button grows along its short sides only; its words keep their shape (see Grow).
  std::vector<Vec2> grow(states_.size(), Vec2(1.0f));
  auto arrange = [&](float s, FlowResult& flow) {
    std::vector<std::vector<Vec2>> sizes(rows_.size());
    std::size_t k = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r)
      for (const Item& item : rows_[r]) {
        Vec2 size(0.0f);
        for (std::size_t p = 0; p < item.parts.size(); ++p, ++k) {
          const PartState& st = states_[k].second;
          const Vec2 box = glm::max(st.boxSize, item.parts[p].least);
          Vec2 g(1.0f);
          // With a finger of 0.5 units and s = 0.5, a button 2 by 0.5 keeps its width and doubles
          // its height. Buttons grow as s falls, so the flow has to be worked out afresh at each
          // step.
          if (item.parts[p].button && box.x > 0 && box.y > 0)
            g = glm::max(Vec2(1.0f), Vec2(finger / (s * box.x), finger / (s * box.y)));
          grow[k] = g;
          size.x = std::max(size.x, box.x * g.x);
          size.y += box.y * g.y + (p > 0 ? kGap : 0.0f);
        }
        sizes[r].push_back(size);
      }
    // The flow is in design units, so the room is divided by s here and the result multiplied back
    // for the test, with a little slack for rounding.
    flow = FlowRows(sizes, room.x / s, kGap);
    return flow.size.x * s <= room.x + 1e-3f && flow.size.y * s <= room.y + 1e-3f;
  };
  FlowResult flow;
  // The search ends at the first scale that fits, or at the last step not below the least one,
  // where the panel may overflow. Either way grow and flow belong to the final s.
  float s = MostScale;
  while (!arrange(s, flow) && s * kScaleStep >= least) s *= kScaleStep;
  scale_ = s;
  // The height left over goes to the lists.
  const float spare = room.y / s - flow.size.y;
  if (spare > 0 && !windows_.empty()) {
    // Each window gets an equal share: 3 spare units between two windows add 1.5 to each. The rows
    // are then arranged again, as the parts below a taller list move.
    for (WindowState& w : windows_) {
      w.size.y += spare / static_cast<float>(windows_.size());
      if (PartState* st = StateOf(w.window.Get())) st->boxSize = w.size;
    }
    arrange(s, flow);
  }

  panel.SetLocalScale({s / parentScale, s / parentScale, 1.0f / parentScale});
  const Vec3 panelAt = panel.Position();
  std::size_t k = 0;
  for (std::size_t r = 0; r < rows_.size(); ++r)
    for (std::size_t i = 0; i < rows_[r].size(); ++i) {
      const Item& item = rows_[r][i];
      const Vec2 centre = flow.centres[r][i];
      float height = 0;
      // Adds up the column as arrange did; k stays at the item's first part until the placing loop
      // moves it on.
      for (std::size_t p = 0; p < item.parts.size(); ++p)
        height += glm::max(states_[k + p].second.boxSize, item.parts[p].least).y * grow[k + p].y +
                  (p > 0 ? kGap : 0.0f);
      float top = centre.y + height * 0.5f;
      for (std::size_t p = 0; p < item.parts.size(); ++p, ++k) {
        const PartState& st = states_[k].second;
        engine::Object* o = states_[k].first.Get();
        const float h = glm::max(st.boxSize, item.parts[p].least).y * grow[k].y;
        // A part whose object is gone leaves its room empty; k and top still advance, so the
        // others keep their places.
        if (o) {
          engine::Transform& t = o->GetTransform();
          Grow(*o, st.designScale, st.texts, grow[k]);
          // Puts the middle of the part's box, not its origin, at the slot; the box's offset grows
          // with the part.
          const Vec2 at = Vec2(centre.x, top - h * 0.5f) - st.boxCentre * grow[k];
          const Vec3 world = t.Position();
          t.SetPosition({panelAt.x + at.x * s, panelAt.y + at.y * s + centreY, world.z});
        }
        top -= h + kGap;
      }
    }

  // Runs after the parts are placed, because it reads the leader's final position and scale. A
  // leader that is not a part of the panel gives a growth of 1.
  for (const Pinned& p : pinned_) {
    engine::Object* f = p.follower.Get();
    engine::Object* l = p.leader.Get();
    if (!f || !l) continue;
    const PartState* st = StateOf(l);
    Vec2 g(1.0f);
    if (st && st->designScale.x != 0 && st->designScale.y != 0)
      g = Vec2(l->GetTransform().LocalScale()) / Vec2(st->designScale);
    Grow(*f, p.designScale, p.texts, g);
    const Vec3 at = l->GetTransform().Position() + Vec3(p.offset.x * g.x, p.offset.y * g.y, 0) * s;
    f->GetTransform().SetPosition({at.x, at.y, f->GetTransform().Position().z});
  }

  if (engine::Object* plate = BackdropPlate.Get()) {
    engine::Transform& t = plate->GetTransform();
    // Sizes are divided by s because the panel's own scale multiplies them again.
    const Vec2 size = PlateCoversScreen ? Vec2(screen.x / pixelsPerUnit, ViewHeight) / s + Vec2(1.0f)
                                        : flow.size + Vec2(2 * kPlatePad);
    t.SetLocalScale({size.x, size.y, plateDesignScale_.z});
    t.SetLocalPosition({0, PlateCoversScreen ? 0.0f : centreY / s, t.LocalPosition().z});
  }
  for (std::size_t c = 0; c < ScreenCovers.size() && c < coverDesignScales_.size(); ++c)
    if (engine::Object* o = ScreenCovers[c].Get()) {
      // Cancels the panel's scale: at s = 0.5 the cover's local scale doubles, and its world size
      // stays as designed.
      const Vec3 d = coverDesignScales_[c];
      o->GetTransform().SetLocalScale({d.x / s, d.y / s, d.z});
    }
  for (const WindowState& w : windows_) {
    if (engine::Object* plate = w.plate.Get())
      plate->GetTransform().SetLocalScale(
          {w.plateDesignScale.x, w.plateDesignScale.y * w.size.y / w.designSize.y, w.plateDesignScale.z});
    // The window grows about its centre, so its top edge rises by half the growth and the content
    // rises with it.
    if (engine::Object* content = w.content.Get())
      content->GetTransform().SetLocalPosition(w.contentDesignPosition +
                                               Vec3(0, (w.size.y - w.designSize.y) * 0.5f, 0));
    engine::ClipCamera* clip = w.clip.Get();
    const engine::Object* window = w.window.Get();
    if (!clip || !window) continue;
    // Read after the window object has been placed above; both fields are set before the refresh.
    clip->WorldCentre = window->GetTransform().Position();
    clip->WorldSize = w.size * s;
    clip->Refresh();
  }

  // Panels inside this one (a dialog) follow its new scale.
  std::vector<PanelLayout*> inner;
  GetObject().GetComponentsInChildren(inner);
  // Skipping itself keeps this from recursing forever. The inner panels come last because they
  // divide by their parent's world scale, which was set above.
  for (PanelLayout* l : inner)
    if (l != this) l->Layout();
}

}  // namespace game
