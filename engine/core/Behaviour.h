#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

/// Identifies a running routine so that it can be stopped; 0 is "none".
using CoroutineId = unsigned long long;

/// A script component: a component that can run waiting routines and delayed calls.
/// Routines stop when the component is destroyed or its game object is deactivated;
/// disabling only the component leaves them running, as players of the editor expect.
/// Delayed calls (Invoke) survive deactivation and end only with the component.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    int runningCoroutines() const;

    /// Calls `fn` after `delay` seconds of game time.
    void Invoke(std::function<void()> fn, float delay, std::string key = {});
    /// Calls `fn` after `delay` seconds and then every `rate` seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string key = {});
    /// Cancels the delayed calls started with `key`, or all of them when the key is empty.
    void CancelInvoke(const std::string& key = {});
    bool IsInvoking(const std::string& key = {}) const;
};

}  // namespace engine
