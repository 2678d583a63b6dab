#include "platform/linux/window_shape.h"

#include "platform/linux/glib.h"

namespace quenlix::platform {
namespace {

// Polled, because GTK sends no draw signal for the parts that the present shape hides.
constexpr guint kFollowIntervalMs = 33;

}  // namespace

WindowShape::WindowShape(GtkWidget* window, GtkWidget* content) : window_(window), content_(content) {
    connect_signal(window_, "show", this, [](GtkWidget*, WindowShape* self) { self->start_following(); });
    connect_signal(window_, "hide", this, [](GtkWidget*, WindowShape* self) { self->stop_following(); });
    stop_following();
}

WindowShape::~WindowShape() {
    g_signal_handlers_disconnect_by_data(window_, this);
    stop_following();
}

void WindowShape::start_following() {
    const auto follow = [](gpointer data) -> gboolean {
        auto* self = static_cast<WindowShape*>(data);
        self->apply(self->painted_region());
        return G_SOURCE_CONTINUE;
    };
    timer_ = g_timeout_add(kFollowIntervalMs, follow, this);
}

void WindowShape::stop_following() {
    if (timer_ != 0) g_source_remove(std::exchange(timer_, 0));
    apply(Region(cairo_region_create()));
}

WindowShape::Region WindowShape::painted_region() const {
    const Handle<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create(
        CAIRO_FORMAT_A8, gtk_widget_get_allocated_width(content_), gtk_widget_get_allocated_height(content_)));
    const Handle<cairo_t, cairo_destroy> painter(cairo_create(surface.get()));
    gtk_widget_draw(content_, painter.get());
    return Region(gdk_cairo_region_create_from_surface(surface.get()));
}

void WindowShape::apply(Region region) {
    // An empty shape would count as hidden, and the page would stop painting.
    const cairo_rectangle_int_t corner{0, 0, 1, 1};
    if (cairo_region_is_empty(region.get())) cairo_region_union_rectangle(region.get(), &corner);
    if (shape_ && cairo_region_equal(shape_.get(), region.get())) return;

    shape_ = std::move(region);
    gtk_widget_input_shape_combine_region(window_, shape_.get());
    const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(window_));
    gtk_widget_shape_combine_region(window_, composited ? nullptr : shape_.get());
}

}  // namespace quenlix::platform
