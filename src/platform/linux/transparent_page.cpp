/*
 * Shows a web page by way of snapshots. While the window is visible, a timer calls
 * request_frame(), whose answer goes to show_frame(), which keeps the picture, reshapes the window
 * and queues a draw that ends in paint(). Hiding the window stops the timer, cancels the request
 * and drops the picture.
 */
#include "platform/linux/transparent_page.h"

namespace quenlix::platform {
namespace {

// Polled, because GTK sends no draw signal for the parts that the present shape hides.
constexpr guint kFrameIntervalMs = 33;

// Without a compositor a translucent pixel shows against black. Painted over itself it turns opaque in its own colour.
constexpr int kCoatsWithoutCompositor = 5;

}  // namespace

TransparentPage::TransparentPage(GtkWidget* window, WebKitWebView* view) : window_(window), view_(view) {
    connect_signal(window_, "show", this, [](GtkWidget*, TransparentPage* self) { self->start_following(); });
    connect_signal(window_, "hide", this, [](GtkWidget*, TransparentPage* self) { self->stop_following(); });
    connect_signal(window_, "draw", this, [](GtkWidget*, cairo_t* painter, TransparentPage* self) -> gboolean {
        self->paint(painter);
        // Keeps GTK from going on to draw the window and the web view in it over the snapshot.
        return GDK_EVENT_STOP;
    });
    show_frame(nullptr);
}

TransparentPage::~TransparentPage() {
    g_signal_handlers_disconnect_by_data(window_, this);
    // Cancels a pending snapshot, whose callback holds a plain pointer to this object. It also
    // touches the window, which therefore has to exist still.
    stop_following();
}

void TransparentPage::start_following() {
    const auto follow = [](gpointer self) -> gboolean {
        static_cast<TransparentPage*>(self)->request_frame();
        return G_SOURCE_CONTINUE;
    };
    timer_ = g_timeout_add(kFrameIntervalMs, follow, this);
}

void TransparentPage::stop_following() {
    // The timer may be stopped already, as when the destructor follows a "hide", and zero is not a
    // valid source.
    if (timer_ != 0) g_source_remove(std::exchange(timer_, 0));
    g_cancellable_cancel(std::exchange(request_, nullptr).get());
    show_frame(nullptr);
}

void TransparentPage::request_frame() {
    // One snapshot at a time: if one takes 80 ms, the ticks at 33 and 66 ms after it do nothing
    // and the one at 99 ms asks again.
    if (request_) return;
    request_.reset(g_cancellable_new());
    const auto arrived = [](GObject* view, GAsyncResult* result, gpointer data) {
        GlibError error;
        Surface frame(webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
        // Must come before `data` is used, since the object may be gone. After a quick hide and
        // show, request_ may also belong to a newer snapshot, which must not be reset here. Other
        // errors go on with a null frame, and the next tick tries again.
        if (error.is(G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
        auto* self = static_cast<TransparentPage*>(data);
        self->request_.reset();
        self->show_frame(std::move(frame));
    };
    webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND,
                                 request_.get(), arrived, this);
}

void TransparentPage::show_frame(Surface frame) {
    frame_ = std::move(frame);
    // A snapshot is in device pixels, but does not say so.
    const int scale = gtk_widget_get_scale_factor(window_);
    // At scale 2 a snapshot of 800 by 600 pixels then covers 400 by 300 window units. Both the
    // outline taken below and paint() depend on this.
    if (frame_) cairo_surface_set_device_scale(frame_.get(), scale, scale);
    gtk_widget_queue_draw(window_);

    Region shape(frame_ ? gdk_cairo_region_create_from_surface(frame_.get()) : cairo_region_create());
    // An empty shape would count as hidden, and the page would stop its animations.
    const cairo_rectangle_int_t corner{0, 0, 1, 1};
    if (cairo_region_is_empty(shape.get())) cairo_region_union_rectangle(shape.get(), &corner);
    if (shape_ && cairo_region_equal(shape_.get(), shape.get())) return;

    shape_ = std::move(shape);
    gtk_widget_input_shape_combine_region(window_, shape_.get());
    // The outline holds only pixels that are more than half opaque, so with a compositor it would
    // cut off soft edges. Clicks follow it in both cases.
    gtk_widget_shape_combine_region(window_, is_composited() ? nullptr : shape_.get());
}

void TransparentPage::paint(cairo_t* painter) const {
    if (!frame_) return;
    cairo_set_source_surface(painter, frame_.get(), 0, 0);
    const int coats = is_composited() ? 1 : kCoatsWithoutCompositor;
    // A pixel of alpha 0.5 reaches 1 - 0.5^5, about 0.97, after five coats.
    for (int coat = 0; coat < coats; ++coat) cairo_paint(painter);
}

bool TransparentPage::is_composited() const {
    return gdk_screen_is_composited(gtk_widget_get_screen(window_));
}

}  // namespace quenlix::platform
