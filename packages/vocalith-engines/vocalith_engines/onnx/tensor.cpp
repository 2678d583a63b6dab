/*
 * Checks the types and shapes of tensors and makes zeroed tensors and reshaped views. Both `zeros`
 * and `leading` rely on `element_count`, with a fixed limit for new memory and the elements at
 * hand for a view.
 */
#include "vocalith_engines/onnx/tensor.h"

#include <algorithm>
#include <optional>

namespace vocalith_engines {
namespace {

// Eight times the largest state that an engine starts from, Cohere's cache.
constexpr std::size_t kMostZeros = 64 * 1024 * 1024;

/// None when a dimension is negative or the product exceeds `limit`.
std::optional<std::size_t> element_count(const Shape& shape, std::size_t limit) {
    // Must come before the loop, where a negative size would turn into a huge unsigned one.
    if (std::ranges::any_of(shape, [](std::int64_t size) { return size < 0; })) return std::nullopt;
    // An empty tensor is valid. Leaving here also keeps `count` from becoming 0 and being divided
    // by below.
    if (std::ranges::count(shape, 0) > 0) return 0;
    if (limit == 0) return std::nullopt;
    std::size_t count = 1;
    for (const std::size_t size : shape) {
        // Dividing avoids an overflow in the product. With a limit of 100, [3, 40] fails as 40 >
        // 100 / 3 = 33, while [4, 25] passes. An empty shape counts 1.
        if (size > limit / count) return std::nullopt;
        count *= size;
    }
    return count;
}

}  // namespace

std::string to_string(ElementType type) {
    switch (type) {
        case ElementType::Float: return "float32";
        case ElementType::Int32: return "int32";
        case ElementType::Int64: return "int64";
        case ElementType::Bool: return "bool";
        default: return fmt::format("ONNX type {}", static_cast<int>(type));
    }
}

std::string list_text(std::span<const std::int64_t> numbers) {
    return fmt::format("[{}]", fmt::join(numbers, ", "));
}

EngineResult<Tensor> Tensor::zeros(Shape shape) {
    const auto count = element_count(shape, kMostZeros);
    if (!count) return inference_error("Cannot make a tensor of shape {}", list_text(shape));
    return own(std::vector<float>(*count), std::move(shape));
}

EngineResult<void> Tensor::expect_type(ElementType type) const {
    if (type_ == type) return {};
    return failure(EngineError::Kind::OnnxRuntime,
                   fmt::format("Expected a tensor of {}, got one of {}", to_string(type), to_string(type_)));
}

EngineResult<void> Tensor::expect_rank(std::size_t rank) const {
    if (shape_.size() == rank) return {};
    return inference_error("Incompatible shape: expected {} dimensions, got {}", rank, list_text(shape_));
}

EngineResult<Tensor> Tensor::leading(ElementType type, Shape shape) const {
    RETURN_IF_ERROR(expect_type(type));
    if (shape == shape_) return *this;
    const auto count = element_count(shape, count_);
    if (!count) return inference_error("Incompatible shape: {} does not fill {}", list_text(shape_), list_text(shape));
    // The view shares memory and owner but leaves `value_` null, since the runtime value still has
    // the old shape; `run` wraps the view afresh. Of 12 elements in [2, 6], the shape [1, 6] sees
    // the first 6.
    return Tensor(type_, std::move(shape), data_, *count, owner_);
}

}  // namespace vocalith_engines
