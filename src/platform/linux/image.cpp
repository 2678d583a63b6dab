#include "platform/image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/linux/glib.h"

namespace quenlix::platform {

Result<Image> load_png(const fs::path& path) {
    GlibError error;
    const GObjectHandle<GdkPixbuf> decoded(gdk_pixbuf_new_from_file(path.c_str(), error.out()));
    if (!decoded) return error.failure();

    // The copy has four bytes to a pixel, so its rows need no padding.
    const GObjectHandle<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(decoded.get(), FALSE, 0, 0, 0));
    if (!rgba) return fail("the picture is too large");
    const std::uint8_t* pixels = gdk_pixbuf_read_pixels(rgba.get());
    return Image{.width = gdk_pixbuf_get_width(rgba.get()),
                 .height = gdk_pixbuf_get_height(rgba.get()),
                 .pixels = {pixels, pixels + gdk_pixbuf_get_byte_length(rgba.get())}};
}

}  // namespace quenlix::platform
