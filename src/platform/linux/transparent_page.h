#pragma once

#include <webkit2/webkit2.h>

#include "platform/linux/glib.h"

namespace quenlix::platform {

/// Paints a window's transparent page, and cuts the window to the page's outline: clicks beside it reach the window
/// below, and without a compositor the rest is not a black box.
///
/// It paints from snapshots. WebKit's software painting lays each frame over the last, so that on a transparent page
/// nothing ever goes away, and its accelerated painting needs seconds for the first frame where there is no GPU.
class TransparentPage {
public:
    TransparentPage(GtkWidget* window, WebKitWebView* view);
    TransparentPage(const TransparentPage&) = delete;
    TransparentPage& operator=(const TransparentPage&) = delete;
    ~TransparentPage();

private:
    using Surface = Handle<cairo_surface_t, cairo_surface_destroy>;
    using Region = Handle<cairo_region_t, cairo_region_destroy>;

    void start_following();
    void stop_following();
    void request_frame();
    /// Null shows nothing.
    void show_frame(Surface frame);
    void paint(cairo_t* painter) const;
    bool is_composited() const;

    GtkWidget* window_;
    WebKitWebView* view_;
    guint timer_ = 0;
    /// Set while a snapshot is on its way.
    GObjectHandle<GCancellable> request_;
    Surface frame_;
    Region shape_;
};

}  // namespace quenlix::platform
