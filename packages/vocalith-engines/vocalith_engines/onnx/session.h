#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocalith_engines/error.h"
#include "vocalith_engines/onnx/tensor.h"

namespace vocalith_engines {

/// An input or output as the model declares it.
struct Port {
    std::string name;
    std::string type_text;
    /// None unless it is a tensor. A dynamic dimension is -1.
    std::optional<Shape> shape;
};

/// Refers to its name and its tensor; made for the length of one `run`.
struct Input {
    const char* name;
    const Tensor& tensor;
};

/// What one run gave. Must not outlive its session.
class Outputs {
public:
    Outputs(std::span<const Port> ports, std::vector<Tensor> tensors) : ports_(ports), tensors_(std::move(tensors)) {}

    /// Null when the model has no such output.
    const Tensor* find(std::string_view name) const;

    /// The engines word the inference error for a missing output differently; `missing` takes the name.
    EngineResult<Tensor> get(std::string_view name,
                             fmt::format_string<std::string_view&> missing = "Missing output: {}") const;

    /// ONNX Runtime does not run a model that has no output.
    const Tensor& first() const { return tensors_.front(); }

private:
    std::span<const Port> ports_;
    std::vector<Tensor> tensors_;
};

/// One model file, loaded into ONNX Runtime.
class OnnxSession {
public:
    OnnxSession(OnnxSession&&) noexcept;
    OnnxSession& operator=(OnnxSession&&) noexcept;
    ~OnnxSession();

    const std::vector<Port>& inputs() const { return inputs_; }

    /// Null when the model declares no such input.
    const Port* find_input(std::string_view name) const;

    EngineResult<Outputs> run(std::span<const Input> inputs) const;
    EngineResult<Outputs> run(std::initializer_list<Input> inputs) const { return run(std::span(inputs)); }

private:
    friend EngineResult<OnnxSession> build_session(const fs::path&, unsigned);
    friend EngineResult<std::optional<std::string>> read_metadata_text(const OnnxSession&, const std::string&);

    struct Handles;

    OnnxSession();
    static EngineResult<Tensor> adopt(std::shared_ptr<OrtValue> value);

    std::unique_ptr<Handles> handles_;
    std::vector<Port> inputs_;
    std::vector<Port> outputs_;
};

/// A thread count of 0 leaves the choice to ONNX Runtime.
EngineResult<OnnxSession> build_session(const fs::path& model_file, unsigned intra_op_threads = 0);

/// An entry of the model's custom metadata. An empty one counts as absent.
EngineResult<std::optional<std::string>> read_metadata_text(const OnnxSession& session, const std::string& key);

}  // namespace vocalith_engines
