/*
 * Loads a model file into ONNX Runtime and runs it, with failures handed back as errors.
 * `build_session` checks the file, fills the handles, and reads the declared inputs and outputs
 * once. `run` then passes tensors in without copying their elements, asks for the outputs in
 * declared order, and has `adopt` turn them into tensors that own their runtime values. That
 * shared order is what lets `Outputs` find a tensor by the position of its port.
 */
#include "vocalith_engines/onnx/session.h"

#include <algorithm>

#include "base/file.h"
#include "base/log.h"
#include "base/text.h"
#include "vocalith_engines/accelerator.h"
#include "vocalith_engines/onnx/runtime.h"

namespace vocalith_engines {

using namespace runtime;

namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::session"};

// Only logs: the choice of accelerator changes nothing in the options. A choice without a case
// here passes silently.
void warn_of_missing_accelerator() {
    const auto warn = [](std::string_view name) {
        kLog.warn("{} was chosen, but its support is not part of this build; using the CPU instead", name);
    };
    switch (current_accelerator()) {
        case Accelerator::Cuda: return warn("CUDA");
        case Accelerator::DirectMl: return warn("DirectML");
        case Accelerator::Rocm: return warn("ROCm");
        default: return;
    }
}

EngineResult<Owned<OrtSessionOptions>> session_options(unsigned intra_op_threads) {
    ASSIGN_OR_RETURN(auto options, create<OrtSessionOptions>(api().CreateSessionOptions));
    RETURN_IF_ERROR(check(api().SetSessionGraphOptimizationLevel(options.get(), ORT_ENABLE_LAYOUT)));
    if (intra_op_threads != 0) {
        RETURN_IF_ERROR(check(api().SetIntraOpNumThreads(options.get(), static_cast<int>(intra_op_threads))));
    }
    // In parallel mode every run pays for scheduling the graph's branches on a second pool, which made a decoder
    // step of Moonshine more than twice as slow for the same output.
    RETURN_IF_ERROR(check(api().SetSessionExecutionMode(options.get(), ORT_SEQUENTIAL)));
    // Failures come back as errors, so they need not go to the standard error stream as well.
    RETURN_IF_ERROR(check(api().SetSessionLogSeverityLevel(options.get(), ORT_LOGGING_LEVEL_FATAL)));
    // No execution provider is added to these options, so the session runs on the CPU whatever was
    // chosen.
    warn_of_missing_accelerator();
    RETURN_IF_ERROR(check(api().EnableCpuMemArena(options.get())));
    return options;
}

// Serves both for what a model declares, where a size may be -1, and for what a run returned.
struct Layout {
    ElementType type;
    Shape shape;
};

EngineResult<Layout> read_layout(const OrtTensorTypeAndShapeInfo* info) {
    ASSIGN_OR_RETURN(const auto type, query<ONNXTensorElementDataType>(api().GetTensorElementType, info));
    ASSIGN_OR_RETURN(const auto rank, query<std::size_t>(api().GetDimensionsCount, info));
    // `GetDimensions` fills a buffer of the caller's, so the rank has to be known first. A scalar
    // has rank 0 and an empty shape.
    Shape shape(rank);
    RETURN_IF_ERROR(check(api().GetDimensions(info, shape.data(), rank)));
    // The cast keeps a number that `ElementType` does not name, so a model with such a port still
    // loads and the number shows in its text.
    return Layout{static_cast<ElementType>(type), std::move(shape)};
}

EngineResult<Port> describe_port(std::string name, const OrtTypeInfo* type) {
    // The cast gives null, not an error, for a type that is no tensor. `info` belongs to `type`
    // and must not be released on its own.
    ASSIGN_OR_RETURN(const auto* info, query<const OrtTensorTypeAndShapeInfo*>(api().CastTypeInfoToTensorInfo, type));
    if (info == nullptr) {
        ASSIGN_OR_RETURN(const auto kind, query<ONNXType>(api().GetOnnxTypeFromTypeInfo, type));
        const char* text = kind == ONNX_TYPE_SEQUENCE ? "Sequence" : kind == ONNX_TYPE_MAP ? "Map" : "Other";
        return Port{std::move(name), text, std::nullopt};
    }

    ASSIGN_OR_RETURN(Layout layout, read_layout(info));
    // The names belong to `info`; they are copied into `sizes` below. A float32 port of shape [-1,
    // 80] whose first axis is named "N" reads "Tensor<float32>(N, 80)", and without the name
    // "Tensor<float32>(-1, 80)".
    std::vector<const char*> symbols(layout.shape.size());
    RETURN_IF_ERROR(check(api().GetSymbolicDimensions(info, symbols.data(), symbols.size())));
    std::vector<std::string> sizes;
    for (std::size_t axis = 0; axis < symbols.size(); ++axis) {
        const bool is_named = symbols[axis] != nullptr && *symbols[axis] != '\0';
        sizes.push_back(is_named ? symbols[axis] : std::to_string(layout.shape[axis]));
    }
    return Port{std::move(name), fmt::format("Tensor<{}>({})", to_string(layout.type), fmt::join(sizes, ", ")),
                std::move(layout.shape)};
}

/// Inputs and outputs are read by twin sets of functions.
EngineResult<std::vector<Port>> read_ports(const OrtSession* session, auto get_count, auto get_name, auto get_type) {
    ASSIGN_OR_RETURN(const auto count, query<std::size_t>(get_count, session));
    std::vector<Port> ports;
    for (std::size_t index = 0; index < count; ++index) {
        // Fits the getter to the two arguments that `allocated_text` works with, by fixing the
        // session and the index.
        const auto read_name = [&](OrtAllocator* allocator, char** text) {
            return get_name(session, index, allocator, text);
        };
        ASSIGN_OR_RETURN(std::string name, allocated_text(read_name));
        ASSIGN_OR_RETURN(const auto type, create<OrtTypeInfo>(get_type, session, index));
        ASSIGN_OR_RETURN(ports.emplace_back(), describe_port(std::move(name), type.get()));
    }
    return ports;
}

// The 4 covers Float and Int32. A new element type of another width needs its own case, or `run`
// would state a wrong byte length.
std::size_t element_size(ElementType type) {
    return type == ElementType::Bool ? 1 : type == ElementType::Int64 ? 8 : 4;
}

}  // namespace

// Relies on `ports_` and `tensors_` having the same order and length: the port at position 2 names
// the tensor at position 2. The pointer is good only as long as this object.
const Tensor* Outputs::find(std::string_view name) const {
    const auto port = std::ranges::find(ports_, name, &Port::name);
    return port == ports_.end() ? nullptr : &tensors_[port - ports_.begin()];
}

EngineResult<Tensor> Outputs::get(std::string_view name, fmt::format_string<std::string_view&> missing) const {
    // The copy shares the elements and their owner, so it stays readable after this object is
    // gone.
    if (const Tensor* tensor = find(name)) return *tensor;
    return inference_error(missing, name);
}

// Members are destroyed in reverse order, so the session goes before the environment it was made
// in. `build_session` also unpacks them by position; a new order must be followed there.
struct OnnxSession::Handles {
    Owned<OrtEnv> environment;
    Owned<OrtMemoryInfo> cpu_memory;
    Owned<OrtSession> session;
};

// These are defined here because `Handles` is incomplete in the header, and its `unique_ptr` needs
// the full type to destroy it. A session that was moved from has no handles and must not be run.
OnnxSession::OnnxSession() : handles_(std::make_unique<Handles>()) {}
OnnxSession::OnnxSession(OnnxSession&&) noexcept = default;
OnnxSession& OnnxSession::operator=(OnnxSession&&) noexcept = default;
OnnxSession::~OnnxSession() = default;

const Port* OnnxSession::find_input(std::string_view name) const {
    const auto port = std::ranges::find(inputs_, name, &Port::name);
    return port == inputs_.end() ? nullptr : &*port;
}

EngineResult<Outputs> OnnxSession::run(std::span<const Input> inputs) const {
    std::vector<const char*> input_names;
    std::vector<const OrtValue*> input_values;
    // Keeps the values made for this call alive until `Run` returns, as `input_values` holds bare
    // pointers. Growing the vector moves the owners, not the values they point to.
    std::vector<Owned<OrtValue>> wrappers;
    for (const auto& [name, tensor] : inputs) {
        // An earlier run's output goes in as the value it already is. Other tensors are wrapped
        // around their own memory, which must therefore stay in place during the run. The length
        // is in bytes: 80 floats give 80 * 4 = 320.
        if (tensor.value_ == nullptr) {
            ASSIGN_OR_RETURN(
                wrappers.emplace_back(),
                create<OrtValue>(api().CreateTensorWithDataAsOrtValue, handles_->cpu_memory.get(),
                                 const_cast<void*>(tensor.data_), tensor.count_ * element_size(tensor.type_),
                                 tensor.shape_.data(), tensor.shape_.size(),
                                 static_cast<ONNXTensorElementDataType>(tensor.type_)));
        }
        input_names.push_back(name);
        input_values.push_back(tensor.value_ != nullptr ? tensor.value_ : wrappers.back().get());
    }

    std::vector<const char*> output_names;
    for (const Port& port : outputs_) output_names.push_back(port.name.c_str());
    // The entries start as null, which tells the runtime to allocate the outputs itself.
    std::vector<OrtValue*> output_values(outputs_.size());
    RETURN_IF_ERROR(check(api().Run(handles_->session.get(), nullptr, input_names.data(), input_values.data(),
                                    inputs.size(), output_names.data(), outputs_.size(), output_values.data())));

    // Takes ownership of all outputs before any is examined, so an early return from the loop
    // releases the rest.
    std::vector<Owned<OrtValue>> values(output_values.begin(), output_values.end());
    std::vector<Tensor> tensors;
    tensors.reserve(values.size());
    for (Owned<OrtValue>& value : values) {
        ASSIGN_OR_RETURN(Tensor tensor, adopt(std::move(value)));
        tensors.push_back(std::move(tensor));
    }
    return Outputs(outputs_, std::move(tensors));
}

EngineResult<Tensor> OnnxSession::adopt(std::shared_ptr<OrtValue> value) {
    // The tensor shares ownership of the runtime value from the start, so its copies keep the
    // elements alive.
    Tensor tensor(ElementType::Undefined, {}, nullptr, 0, value);
    tensor.value_ = value.get();
    // A sequence or a map is no error unless the engine reads it.
    ASSIGN_OR_RETURN(const int is_tensor, query<int>(api().IsTensor, value.get()));
    ASSIGN_OR_RETURN(const int has_value, query<int>(api().HasValue, value.get()));
    // Such a tensor stays Undefined with no elements, so reading it as floats or integers fails in
    // `expect_type`. It can still be fed to another run through `value_`.
    if (!is_tensor || !has_value) return tensor;

    ASSIGN_OR_RETURN(const auto info, create<OrtTensorTypeAndShapeInfo>(api().GetTensorTypeAndShape, value.get()));
    ASSIGN_OR_RETURN(Layout layout, read_layout(info.get()));
    ASSIGN_OR_RETURN(tensor.count_, query<std::size_t>(api().GetTensorShapeElementCount, info.get()));
    // Points into the runtime's own buffer; nothing is copied.
    ASSIGN_OR_RETURN(tensor.data_, query<void*>(api().GetTensorMutableData, value.get()));
    tensor.type_ = layout.type;
    tensor.shape_ = std::move(layout.shape);
    return tensor;
}

EngineResult<OnnxSession> build_session(const fs::path& model_file, unsigned intra_op_threads) {
    OnnxSession built;
    // The names refer to the members inside `built`, so what is assigned below is already in
    // place, and a failure on the way releases what was made so far.
    auto& [environment, cpu_memory, session] = *built.handles_;
    ASSIGN_OR_RETURN(environment, open_environment());
    ASSIGN_OR_RETURN(const auto options, session_options(intra_op_threads));
    if (!quenlix::path_exists(model_file)) {
        return failure(EngineError::Kind::OnnxRuntime, fmt::format("File at `{}` does not exist", model_file));
    }
    // The runtime would wait for ever to open a pipe, and read a device without end.
    if (!quenlix::is_file(model_file)) {
        return failure(EngineError::Kind::OnnxRuntime, fmt::format("File at `{}` is not a regular file", model_file));
    }
    // The path is passed in its native characters, which are wide on Windows, as the runtime
    // expects there.
    ASSIGN_OR_RETURN(session,
                     create<OrtSession>(api().CreateSession, environment.get(), model_file.c_str(), options.get()));
    // Tells the runtime that the buffers wrapped in `run` lie in ordinary CPU memory.
    ASSIGN_OR_RETURN(cpu_memory,
                     create<OrtMemoryInfo>(api().CreateCpuMemoryInfo, OrtDeviceAllocator, OrtMemTypeDefault));

    // `run` hands out pointers to the output names and `Outputs` refers to the list, so both lists
    // stay unchanged after loading.
    ASSIGN_OR_RETURN(built.inputs_, read_ports(session.get(), api().SessionGetInputCount, api().SessionGetInputName,
                                               api().SessionGetInputTypeInfo));
    ASSIGN_OR_RETURN(built.outputs_, read_ports(session.get(), api().SessionGetOutputCount, api().SessionGetOutputName,
                                                api().SessionGetOutputTypeInfo));
    for (const Port& port : built.inputs_) kLog.info("Model input: name={}, type={}", port.name, port.type_text);
    for (const Port& port : built.outputs_) kLog.info("Model output: name={}, type={}", port.name, port.type_text);
    return built;
}

EngineResult<std::optional<std::string>> read_metadata_text(const OnnxSession& session, const std::string& key) {
    // The lookup takes a C string, so a key of "ab", NUL, "c" would silently look up "ab".
    if (key.find('\0') != std::string::npos) return failure(EngineError::Kind::OnnxRuntime, "the key holds a NUL byte");
    ASSIGN_OR_RETURN(const auto metadata,
                     create<OrtModelMetadata>(api().SessionGetModelMetadata, session.handles_->session.get()));
    const auto look_up = [&](OrtAllocator* allocator, char** text) {
        return api().ModelMetadataLookupCustomMetadataMap(metadata.get(), allocator, key.c_str(), text);
    };
    ASSIGN_OR_RETURN(std::string value, allocated_text(look_up));
    if (value.empty()) return std::nullopt;
    // A model file can hold any bytes here; the check spares callers from text they could not
    // decode.
    if (!quenlix::is_valid_utf8(value)) return failure(EngineError::Kind::OnnxRuntime, "the value is not valid UTF-8");
    return value;
}

}  // namespace vocalith_engines
