#include "art/SkinnedModels.h"

#include "art/SkinLivery.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace contrail::art {

using namespace engine;

void SkinnedModels::Awake() { painted_ = SkinInUse(); }

void SkinnedModels::Add(GameObject* model, std::function<GameObject*()> build) {
    if (model && build) entries_.push_back({model, std::move(build)});
}

void SkinnedModels::Update() {
    if (SkinInUse() != painted_) Repaint();
}

void SkinnedModels::Repaint() {
    painted_ = SkinInUse();
    for (Entry& e : entries_) {
        GameObject* model = e.model.get();
        if (!model) continue;
        GameObject* fresh = e.build();
        if (!fresh) continue;
        fresh->SetActive(false);
        // The colours live in the meshes; the same builder makes the same parts in the same
        // order, so the fresh meshes take the old ones' places one for one.
        std::vector<MeshFilter*> to = model->GetComponentsInChildren<MeshFilter>(true);
        std::vector<MeshFilter*> from = fresh->GetComponentsInChildren<MeshFilter>(true);
        if (to.size() == from.size()) {
            for (size_t i = 0; i < to.size(); ++i) to[i]->sharedMesh = from[i]->sharedMesh;
        } else {
            Log::Warning("skins: " + model->name() + " could not be painted again (its parts changed)");
        }
        Object::Destroy(fresh);
    }
}

}  // namespace contrail::art
