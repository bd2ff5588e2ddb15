#include "game/agents/agent_script.h"

#include "engine/render/text_mesh.h"

namespace game {

void AgentScript::AssignNameAndRoute(int NewSeq, std::string NewName, std::vector<engine::Vec3> NewRoute) {
  ThisAgentSeq = NewSeq;
  if (engine::TextMesh* plate = ThisAgentName.Get()) plate->SetText(NewName);
  GetObject().SetName(std::move(NewName));
  RoutePointPositions = std::move(NewRoute);
}

}  // namespace game
