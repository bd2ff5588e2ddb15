// The `engine` library only bundles the per-folder module libraries; this unit keeps it non-empty.
namespace engine {
const char* EngineName() { return "tagfield-engine"; }
}  // namespace engine
