#pragma once

#include <gtk/gtk.h>

#include "base/handle.h"

namespace quenlix::platform {

/// Cuts a transparent window to the outline of what its content paints, for as long as it is on the screen.
/// Clicks beside the outline reach the window below, and without a compositor the rest is not a black box.
class WindowShape {
public:
    WindowShape(GtkWidget* window, GtkWidget* content);
    WindowShape(const WindowShape&) = delete;
    WindowShape& operator=(const WindowShape&) = delete;
    ~WindowShape();

private:
    using Region = Handle<cairo_region_t, cairo_region_destroy>;

    void start_following();
    void stop_following();
    Region painted_region() const;
    void apply(Region region);

    GtkWidget* window_;
    GtkWidget* content_;
    Region shape_;
    guint timer_ = 0;
};

}  // namespace quenlix::platform
