#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quenlix {

/// What a binding does. Actions keep no state, and may be called on any thread.
class BindingAction {
public:
    virtual ~BindingAction() = default;

    virtual void start(const std::string& binding_id, const std::string& shortcut) const = 0;
    virtual void stop(const std::string& binding_id, const std::string& shortcut) const = 0;
};

/// By binding id.
using ActionMap = std::map<std::string, std::shared_ptr<const BindingAction>>;

class CancelOperationAction final : public BindingAction {
public:
    explicit CancelOperationAction(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

    void start(const std::string& /*binding_id*/, const std::string& /*shortcut*/) const override { cancel_(); }
    void stop(const std::string& /*binding_id*/, const std::string& /*shortcut*/) const override {}

private:
    std::function<void()> cancel_;
};

/// Only logs, for trying a keyboard back end out.
class TestAction final : public BindingAction {
public:
    void start(const std::string& binding_id, const std::string& shortcut) const override;
    void stop(const std::string& binding_id, const std::string& shortcut) const override;
};

}  // namespace quenlix
