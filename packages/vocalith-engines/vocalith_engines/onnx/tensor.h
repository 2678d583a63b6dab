#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vocalith_engines/error.h"

struct OrtValue;

namespace vocalith_engines {

using Shape = std::vector<std::int64_t>;

/// The element types that the engines read and write, by their ONNX numbers. A model's output may have any other.
enum class ElementType { Undefined = 0, Float = 1, Int32 = 6, Int64 = 7, Bool = 9 };

template <typename T>
constexpr ElementType kElementTypeOf = ElementType::Undefined;
template <>
inline constexpr ElementType kElementTypeOf<float> = ElementType::Float;
template <>
inline constexpr ElementType kElementTypeOf<std::int32_t> = ElementType::Int32;
template <>
inline constexpr ElementType kElementTypeOf<std::int64_t> = ElementType::Int64;
template <>
inline constexpr ElementType kElementTypeOf<bool> = ElementType::Bool;

std::string to_string(ElementType type);

/// "[1, 80]", for shapes and lists of token ids.
std::string list_text(std::span<const std::int64_t> numbers);

/// An immutable row-major array. Copies share their elements, so handing a cache to the next step copies none.
class Tensor {
public:
    /// Refers to `values`, which must outlive the tensor and fill the shape.
    template <typename T>
    static Tensor borrow(std::span<const T> values, Shape shape) {
        return Tensor(kElementTypeOf<T>, std::move(shape), values.data(), values.size(), nullptr);
    }

    /// A batch of one: shape [1, n].
    template <typename T>
    static Tensor borrow_row(std::span<const T> values) {
        return borrow(values, {1, std::ssize(values)});
    }

    template <typename T>
    static Tensor own(std::vector<T> values, Shape shape) {
        const auto owner = std::make_shared<const std::vector<T>>(std::move(values));
        return Tensor(kElementTypeOf<T>, std::move(shape), owner->data(), owner->size(), owner);
    }

    template <typename T>
    static Tensor single(T value, Shape shape = {1}) {
        const auto owner = std::make_shared<const T>(value);
        return Tensor(kElementTypeOf<T>, std::move(shape), owner.get(), 1, owner);
    }

    /// Floats. Shapes come from model files, so one that is negative or absurdly large is an error.
    static EngineResult<Tensor> zeros(Shape shape);

    const Shape& shape() const { return shape_; }

    template <typename T>
    EngineResult<std::span<const T>> values() const {
        RETURN_IF_ERROR(expect_type(kElementTypeOf<T>));
        return std::span(static_cast<const T*>(data_), count_);
    }

    EngineResult<void> expect_type(ElementType type) const;
    EngineResult<void> expect_rank(std::size_t rank) const;

    /// The first elements, seen in another shape; an error when there are too few.
    EngineResult<Tensor> leading(ElementType type, Shape shape) const;

private:
    friend class OnnxSession;

    Tensor(ElementType type, Shape shape, const void* data, std::size_t count, std::shared_ptr<const void> owner)
        : type_(type), shape_(std::move(shape)), data_(data), count_(count), owner_(std::move(owner)) {}

    ElementType type_;
    Shape shape_;
    const void* data_;
    std::size_t count_;
    std::shared_ptr<const void> owner_;
    /// Set in a model's output, which goes into the next model as it is, whatever its element type.
    const OrtValue* value_ = nullptr;
};

}  // namespace vocalith_engines
