#include "base/json.h"
#include "base/text.h"
#include "fuzz_input.h"
#include "post_process/provider_messages.h"

// The bodies that providers answer with: a chat completion, or a list of models.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = quenlix::fuzz::text_of(data, size);
    if (const auto completion = quenlix::ChatCompletionResponse::decode(body); completion && completion->content) {
        (void)quenlix::to_valid_utf8(*completion->content);
    }
    if (const auto answer = quenlix::parse_json(body)) (void)quenlix::model_names(*answer);
    return 0;
}
