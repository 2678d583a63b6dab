#pragma once

#include <functional>
#include <string>

namespace quenlix {

/// Told of every press and release of a registered binding, in order, on a thread of the keyboard back end and with
/// no lock held. While it runs, later shortcuts wait; the keyboard itself does not.
using ShortcutHandler = std::function<void(const std::string& binding_id, const std::string& shortcut, bool pressed)>;

}  // namespace quenlix
