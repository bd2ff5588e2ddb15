#include "engine/platform/web/web_text_input.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

namespace engine {

namespace {

// The page side. The input is kept empty between events (insertions are taken and cancelled), so
// Backspace on it is always "delete before the caret" in the game's field, never in the input.
// Browsers show a phone's keyboard only for a focus given while handling a touch: when text input runs
// and the input lost the focus, the next touch on the page gives it back.
// clang-format off
EM_JS(void, PageTextStart, (float left, float top, float width, float height), {
  let t = Module["tagfieldText"];
  if (!t) {
    const input = document.createElement("input");
    input.id = "tagfield-text";
    input.type = "text";
    input.autocomplete = "off";
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("autocorrect", "off");
    input.spellcheck = false;
    input.setAttribute("aria-label", "text entry");
    // Invisible but focusable; 16px keeps phones from zooming the page on focus.
    input.style.cssText = "position:fixed;opacity:0;border:0;padding:0;margin:0;font-size:16px;" +
                          "background:transparent;color:transparent;caret-color:transparent;z-index:1";
    document.body.appendChild(input);
    t = Module["tagfieldText"] = {input: input, queue: [], wanted: false};
    const push = (e) => t.queue.push(e);
    input.addEventListener(
        "beforeinput", (e) => {
          if (e.isComposing || e.inputType === "insertCompositionText") return;  // composition events tell
          if (e.inputType === "insertText" || e.inputType === "insertReplacementText") {
            if (e.data) push([1, e.data, 0]);
          } else if (e.inputType === "deleteContentBackward") {
            push([3, "", 0]);
          } else if (e.inputType === "deleteContentForward") {
            push([3, "", 1]);
          } else if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") {
            push([3, "", 6]);
          } else if (e.inputType === "insertFromPaste" || e.inputType === "insertFromDrop") {
            return;  // the paste event below has the text
          }
          e.preventDefault();
        });
    input.addEventListener(
        "paste", (e) => {
          const text = e.clipboardData ? e.clipboardData.getData("text") : "";
          if (text) push([1, text, 0]);
          e.preventDefault();
        });
    input.addEventListener("compositionupdate",
                           (e) => push([2, e.data || "", Array.from(e.data || "").length]));
    input.addEventListener(
        "compositionend", (e) => {
          push([1, e.data || "", 0]);
          input.value = "";
        });
    input.addEventListener(
        "input", (e) => {
          if (!e.isComposing) input.value = "";  // whatever slipped past beforeinput was queued already
        });
    const keys = {Backspace : 0, Delete : 1, ArrowLeft : 2, ArrowRight : 3, Home : 4, End : 5, Enter : 6};
    input.addEventListener(
        "keydown", (e) => {
          if (e.isComposing || e.keyCode === 229 || !(e.key in keys)) return;
          // On an empty input Backspace and Delete raise no beforeinput: the key itself is the edit.
          push([ 3, "", keys[e.key] ]);
          e.preventDefault();
        });
    const refocus = () => {
      if (t.wanted && document.activeElement !== input) input.focus({preventScroll: true});
    };
    document.addEventListener("touchend", refocus, true);
    document.addEventListener("mouseup", refocus, true);
  }
  const canvas = document.getElementById("canvas");
  const box = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, height : window.innerHeight};
  const ratio = (canvas && canvas.height) ? box.height / canvas.height : 1 / (window.devicePixelRatio || 1);
  const s = t.input.style;
  s.left = (box.left + left * ratio) + "px";
  s.top = (box.top + box.height - (top + height) * ratio) + "px";
  s.width = Math.max(1, width * ratio) + "px";
  s.height = Math.max(1, height * ratio) + "px";
  if (!t.wanted) {
    t.wanted = true;
    t.input.value = "";
    t.input.focus({preventScroll: true});
  }
});
// clang-format on

// clang-format off
EM_JS(void, PageTextStop, (), {
  const t = Module["tagfieldText"];
  if (!t) return;
  t.wanted = false;
  t.queue.length = 0;
  t.input.blur();
});
// clang-format on

// Takes the oldest queued event: returns its kind (0 none, 1 text, 2 composition, 3 key), copies its
// text into `text` and its number (caret or key) into `*number`.
// clang-format off
EM_JS(int, PageTextNext, (char* text, int size, int* number), {
  const t = Module["tagfieldText"];
  if (!t || !t.queue.length) return 0;
  const e = t.queue.shift();
  stringToUTF8(e[1], text, size);
  HEAP32[number >> 2] = e[2];
  return e[0];
});
// clang-format on

constexpr std::array<EditKey, 7> kKeys = {EditKey::kBackspace, EditKey::kDelete, EditKey::kLeft,
                                          EditKey::kRight,     EditKey::kHome,   EditKey::kEnd,
                                          EditKey::kSubmit};

class WebTextInput final : public TextInputBackend {
 public:
  void Start(const ScreenRect& area) override {
    running_ = true;
    SetArea(area);
  }
  void SetArea(const ScreenRect& area) override {
    if (running_) PageTextStart(area.x, area.y, area.width, area.height);
  }
  void Stop() override {
    running_ = false;
    PageTextStop();
  }
  // A page cannot read the clipboard when it likes; pastes arrive as text through the paste event.
  std::string ClipboardText() override { return {}; }
  void Poll(TextEntry& entry) override {
    std::array<char, 1024> buffer;
    int number = 0;
    while (const int kind = PageTextNext(buffer.data(), static_cast<int>(buffer.size()), &number)) {
      const std::string text = buffer.data();
      if (kind == 1)
        entry.OnText(text);
      else if (kind == 2)
        entry.OnComposition(text, number);
      else if (kind == 3 && number >= 0 && number < static_cast<int>(kKeys.size()))
        entry.OnEditKey(kKeys[static_cast<std::size_t>(number)]);
    }
  }

 private:
  bool running_ = false;
};

}  // namespace

std::unique_ptr<TextInputBackend> MakeWebTextInput() { return std::make_unique<WebTextInput>(); }

}  // namespace engine
