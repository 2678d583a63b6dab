#include "platform/image.h"

#include "platform/windows/win32.h"

#include <wincodec.h>
#include <wrl/client.h>

namespace quenlix::platform {

Result<Image> load_png(const fs::path& path) {
    using Microsoft::WRL::ComPtr;
    constexpr UINT kBytesPerPixel = 4;

    const ComApartment apartment;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> picture;
    UINT width = 0;
    UINT height = 0;
    RETURN_IF_ERROR(to_result(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_PPV_ARGS(factory.GetAddressOf()))));
    RETURN_IF_ERROR(to_result(factory->CreateDecoderFromFilename(
        path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.GetAddressOf())));
    RETURN_IF_ERROR(to_result(decoder->GetFrame(0, frame.GetAddressOf())));
    RETURN_IF_ERROR(to_result(factory->CreateFormatConverter(picture.GetAddressOf())));
    RETURN_IF_ERROR(to_result(picture->Initialize(frame.Get(), GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone,
                                                  nullptr, 0, WICBitmapPaletteTypeCustom)));
    RETURN_IF_ERROR(to_result(picture->GetSize(&width, &height)));

    Image image{static_cast<int>(width), static_cast<int>(height)};
    image.pixels.resize(std::size_t{width} * height * kBytesPerPixel);
    RETURN_IF_ERROR(
        to_result(picture->CopyPixels(nullptr, width * kBytesPerPixel, image.pixels.size(), image.pixels.data())));
    return image;
}

}  // namespace quenlix::platform
