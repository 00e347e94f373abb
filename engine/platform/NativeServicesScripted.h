#pragma once
// Native services for tests: every request is recorded, and answers come only when the test
// says so, either by hand (Answer) or by a rule that fires when a command arrives.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeServices.h"

namespace engine {

class ScriptedNativeServices : public NativeServices {
public:
    struct Request {
        std::string command;
        std::string parameter;
        bool operator==(const Request&) const = default;
    };
    /// Runs when a request with the rule's command arrives, after it is recorded.
    using Rule = std::function<void(ScriptedNativeServices&, const Request&)>;

    void Send(std::string_view command, std::string_view parameter) override;

    const std::vector<Request>& requests() const { return requests_; }
    /// Requests with this command, in order.
    std::vector<Request> RequestsOf(std::string_view command) const;
    int Count(std::string_view command) const;
    /// The newest request, or an empty one when there was none.
    Request Last() const { return requests_.empty() ? Request{} : requests_.back(); }
    void ClearRequests() { requests_.clear(); }

    /// Queues an answer, delivered on the next frame (or DeliverAnswers).
    void Answer(std::string method, std::string info) { Post(std::move(method), std::move(info)); }
    /// Answers every later request with `command` by `method` with `info`.
    void AnswerWith(std::string command, std::string method, std::string info);
    void When(std::string command, Rule rule);
    void ClearRules() { rules_.clear(); }

private:
    struct Entry {
        std::string command;
        Rule rule;
    };
    std::vector<Request> requests_;
    std::vector<Entry> rules_;
};

}  // namespace engine
