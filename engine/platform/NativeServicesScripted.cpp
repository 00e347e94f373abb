/*
 * Records each request, then runs the rules registered for its command in the order they were
 * added. AnswerWith is built on When, so a canned answer is an ordinary rule that queues its reply
 * through Answer.
 */
#include "engine/platform/NativeServicesScripted.h"

namespace engine {

void ScriptedNativeServices::Send(std::string_view command, std::string_view parameter) {
    requests_.push_back({std::string(command), std::string(parameter)});
    // A copy, because a rule may call Send or ClearRequests, and either could invalidate a
    // reference into requests_.
    const Request req = requests_.back();
    // Rules may add rules; run the ones that existed when the request came.
    const auto rules = rules_;
    for (const auto& e : rules)
        if (e.command == req.command) e.rule(*this, req);
}

std::vector<ScriptedNativeServices::Request> ScriptedNativeServices::RequestsOf(
    std::string_view command) const {
    std::vector<Request> out;
    for (const auto& r : requests_)
        if (r.command == command) out.push_back(r);
    return out;
}

int ScriptedNativeServices::Count(std::string_view command) const {
    int n = 0;
    for (const auto& r : requests_)
        if (r.command == command) ++n;
    return n;
}

void ScriptedNativeServices::AnswerWith(std::string command, std::string method, std::string info) {
    When(std::move(command), [method = std::move(method), info = std::move(info)](
                                 ScriptedNativeServices& s, const Request&) { s.Answer(method, info); });
}

void ScriptedNativeServices::When(std::string command, Rule rule) {
    // An empty rule is dropped here, since calling an empty std::function in Send would throw.
    if (rule) rules_.push_back({std::move(command), std::move(rule)});
}

}  // namespace engine
