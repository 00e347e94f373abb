#pragma once
// The scene's side of a combat mission: the enemy side with its pointer, the circuits the enemies
// fly and the missile sites, built for the running mission's script.

namespace engine {
class Transform;
}

namespace contrail {

class MissionSpecs;
struct CombatLayout;

/// Builds the enemy side (once) under `hud`, and `layout`'s circuits and sites under `script`.
void BuildBattlefield(MissionSpecs& script, const CombatLayout& layout, engine::Transform* hud);

}  // namespace contrail
