#pragma once

#include <memory>
#include <string>

#include "base/guarded.h"
#include "base/log.h"

namespace quenlix::testing {

/// Collects everything logged while it lives, a message to a line.
class CapturedLog {
public:
    CapturedLog() {
        set_log_sink([text = text_](const LogRecord& record) { text->lock()->append(record.message).append("\n"); });
    }
    ~CapturedLog() { set_log_sink(nullptr); }

    std::string text() const { return text_->copy(); }
    bool contains(std::string_view part) const { return text().find(part) != std::string::npos; }

private:
    std::shared_ptr<Guarded<std::string>> text_ = std::make_shared<Guarded<std::string>>();
};

}  // namespace quenlix::testing
