/*
 * Transcribes stored recordings again and checks what becomes of their history entries. Each test
 * adds an entry with old texts, calls retry() on its id and reads the entry back; the newest entry
 * is at index 0. A success replaces the texts, while a failure must leave the entry untouched.
 */
#include "dictation/retranscription.h"

#include "dictation/dictation_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class RetranscriptionTest : public DictationTest {
protected:
    Result<void> retry(std::int64_t id) { return retranscribe_entry(id, *history, transcription, post_processor, {}); }

    HistoryEntry add_entry(const std::string& file_name, bool post_process_requested = false) {
        return must(history->save_transcription(file_name, {"old", "Old.", "prompt"}, post_process_requested));
    }

    // Initialized after the base class, whose history it needs. The tone lasts one second.
    const std::string recording = must(history->save_recording(sine(440, 0.3F, kSampleRate, kSampleRate)));
};

TEST_F(RetranscriptionTest, RewritesOnlyWhereTheEntryAskedForIt) {
    use_llm();
    HistoryEntry plain = add_entry(recording);
    must(retry(plain.id));
    plain.transcription_text = "batch text";
    // The old rewrite and its prompt belong to the old transcript, so they are cleared, even
    // though a language model is set up. Comparing the whole entry shows that nothing else
    // changed.
    plain.post_processed_text = plain.post_process_prompt = std::nullopt;
    EXPECT_EQ(entries().at(0), plain);

    must(retry(add_entry(recording, true).id));
    EXPECT_EQ(entries().at(0).transcription_text, "batch text");
    EXPECT_EQ(entries().at(0).post_processed_text, "Rewritten.");
    EXPECT_THAT(pasted.copy(), IsEmpty());
    EXPECT_THAT(indicators.overlay.copy(), IsEmpty());
}

TEST_F(RetranscriptionTest, AFailureLeavesTheEntryAsItWas) {
    const auto error_for = [&](const std::string& file_name) {
        const HistoryEntry entry = add_entry(file_name);
        const std::string error = error_of(retry(entry.id));
        EXPECT_EQ(entries().at(0), entry);
        return error;
    };
    EXPECT_EQ(error_of(retry(99)), "History entry 99 not found");
    EXPECT_THAT(error_for("missing.wav"), StartsWith("Failed to load audio: "));
    // The path leads to a recording that exists, but a name that steps out of the folder is
    // refused.
    EXPECT_EQ(error_for("../recordings/" + recording), "Failed to load audio: Invalid file path");
    EXPECT_EQ(error_for(must(history->save_recording({}))), "Recording has no audio samples");
    // The failures so far were found before the model was loaded.
    EXPECT_EQ(native.count("load"), 0U);

    // An empty transcript is an error here and does not overwrite the old text.
    native.text = "";
    EXPECT_EQ(error_for(recording), "Recording contains no speech");
    native.fail("run", VOCALITH_BACKEND_ERROR);
    EXPECT_THAT(error_for(recording), HasSubstr("transcription failed"));
}

}  // namespace
}  // namespace quenlix::testing
