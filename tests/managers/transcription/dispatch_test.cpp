/*
 * Checks what a transcription asks of the loaded engine and what becomes of its answer. Tests set
 * the language settings, run `transcribe`, then compare the recorded library call, the returned
 * text and the logged evidence for the output language. Native models go through the scripted
 * library, while the ONNX ones run from fixture folders. The last tests call the language rules
 * directly, without a manager.
 */
#include "managers/transcription/output_language.h"
#include "transcription_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::StartsWith;

class Dispatch : public TranscriptionTest {
protected:
    void choose(std::string language, bool translate) {
        settings.set(&AppSettings::selected_language, std::move(language));
        settings.set(&AppSettings::translate_to_english, translate);
    }

    /// Of the latest transcription.
    std::string evidence() const {
        // The log keeps the evidence of earlier runs too, hence the search from the end. At least
        // one transcription must have logged the label before this is called.
        constexpr std::string_view kLabel = "Output language evidence: ";
        const std::string text = log.text();
        const std::size_t start = text.rfind(kLabel) + kLabel.size();
        return text.substr(start, text.find('\n', start) - start);
    }

    void load_onnx(const std::string& model_id, const std::string& fixture) {
        const fs::path folder = models.folder / "models" / models.info(model_id).filename;
        // The fixture is copied under the file name that the registry expects for the model. The
        // rescan after it is what makes the registry see the model as installed, without which the
        // load would be refused.
        if (!fs::exists(folder)) fs::copy(build_dir() / "fixtures" / fixture, folder, fs::copy_options::recursive);
        models.manager->rescan_models();
        must(manager.load_model(model_id));
    }
};

TEST_F(Dispatch, AsksANativeModelForWhatItCanDo) {
    struct Case {
        const char* selected;
        bool translate;
        bool model_translates;
        const char* request;
        const char* evidence;
    };
    // The scripted model knows en, de and zh. So "de-CH" is narrowed to "de", while "ko" is
    // dropped and the engine detects the language itself. Selected English with translation on
    // stays a plain transcription (task=0), as there is nothing to translate, and so does German
    // when the model cannot translate.
    const Case cases[] = {
        {"auto", false, true, "task=0 language=- target=-", "ModelDetected(\"fr\")"},
        {"de-CH", false, true, "task=0 language=de target=-", "UserSelected(\"de\")"},
        {"ko", false, true, "task=0 language=- target=-", "ModelDetected(\"fr\")"},
        {"auto", true, true, "task=1 language=- target=en", "TranslatedToEnglish"},
        {"en", true, true, "task=0 language=en target=-", "UserSelected(\"en\")"},
        {"de", true, false, "task=0 language=de target=-", "UserSelected(\"de\")"},
    };
    must(manager.load_model("first"));
    library.detected_language = "fr";
    // The model stays loaded through all cases while `translates` changes, so the ability has to
    // be asked for at each run and not remembered from the load.
    for (const Case& each : cases) {
        choose(each.selected, each.translate);
        library.translates = each.model_translates;
        transcribe();
        EXPECT_EQ(library.last("run"), fmt::format("run {} prompt=-", each.request));
        EXPECT_EQ(evidence(), each.evidence) << each.request;
    }
}

TEST_F(Dispatch, CustomWordsAreWhispersPromptAndEveryoneElsesCorrection) {
    settings.set(&AppSettings::custom_words, {"Quenlix", "Brovane"});
    // The outer spaces are trimmed in both halves. "quenlics" comes back untouched while the words
    // are sent as a prompt, and becomes "Quenlix" once the correction is in charge.
    library.text = " try  quenlics ";
    must(manager.load_model("first"));
    EXPECT_EQ(transcribe(), "try quenlics");
    EXPECT_EQ(library.last("run"), "run task=0 language=- target=- prompt=Quenlix, Brovane");

    // Changing the architecture takes effect without a reload. The words now leave the prompt
    // empty and are applied to the returned text instead.
    library.architecture = "parakeet";
    EXPECT_EQ(transcribe(), "try Quenlix");
    EXPECT_EQ(library.last("run"), "run task=0 language=- target=- prompt=-");
    EXPECT_FALSE(log.contains("try ")) << "a transcript is never logged";
}

TEST_F(Dispatch, AnErrorKeepsTheEngineAndAnExceptionUnloadsIt) {
    must(manager.load_model("first"));
    // The next call reaches "run" again and fails there with the exception, which shows that the
    // status error left the engine loaded.
    library.fail("run", VOCALITH_INPUT_TOO_LONG);
    EXPECT_EQ(transcribe(), "error: vocalith-binding transcription failed: input too long: run: scripted (status 17)");

    throw_in("run");
    EXPECT_EQ(
        transcribe(),
        "error: Transcription engine panicked: boom. The model has been unloaded and will reload on next attempt.");
    EXPECT_EQ(state_events().back(), "unloaded Engine panicked: boom");
    EXPECT_EQ(manager.current_model_id(), std::nullopt);
    EXPECT_EQ(transcribe(), "error: Model is not loaded for transcription.");
}

TEST_F(Dispatch, HandsOnnxEnginesTheirLanguages) {
    // Without script conversion the Chinese text is compared just as the engine gave it.
    settings.set(&AppSettings::chinese_script, ChineseScript::AsTranscribed);
    load_onnx("sense-voice-int8", "models/sense-voice-int8");
    choose("zh-Hant", false);
    EXPECT_EQ(transcribe(), "你好好。");
    // A language that does not fit this model does not fail the run. It leaves the evidence
    // "Unknown", not "UserSelected".
    choose("de", false);
    EXPECT_EQ(transcribe(), "Hello from Sense Voice.");
    EXPECT_EQ(evidence(), "Unknown");

    load_onnx("canary-180m-flash", "models/canary-180m-flash");
    choose("de", true);
    EXPECT_EQ(transcribe(), "Good morning.");
    EXPECT_EQ(evidence(), "TranslatedToEnglish");
    // With "auto" this model still yields English, and the evidence names the model as the reason,
    // not a detection.
    choose("auto", false);
    EXPECT_EQ(transcribe(), "Hello from Canary.");
    EXPECT_EQ(evidence(), "ModelConstrained(\"en\")");

    // This fixture loads but fails when it runs. The backend stays bound afterwards, so an ONNX
    // error keeps the engine as a native one does.
    load_onnx("parakeet-tdt-0.6b-v2", "engines/parakeet-no-state");
    EXPECT_THAT(transcribe(), StartsWith("error: Parakeet transcription failed: "));
    EXPECT_EQ(manager.bound_backend(), "onnx");
}

TEST(OutputLanguage, ResolvesTheSelectionAgainstTheModel) {
    struct Case {
        std::string selected;
        std::vector<std::string> languages;
        bool detects;
        std::string resolved;
    };
    // An exact or regional match wins: "en" finds "en-US" behind "de", and "nb" prefers "nb_NO" to
    // the related "no". "fil" and "tl" count as one language. Matching is case-sensitive, so "EN"
    // finds nothing and becomes "auto" where the model detects. Without detection English is
    // preferred, then the first language listed, reduced to its base: "zh-Hant" gives "zh". An
    // empty list leaves the selection as it is.
    const Case cases[] = {
        {"en", {"de", "en-US"}, true, "en-US"},    {"fil", {"en", "tl"}, true, "tl"},
        {"nb", {"no", "nb_NO"}, true, "nb_NO"},    {"EN", {"de", "en"}, true, "auto"},
        {"auto", {"de", "en-GB"}, false, "en-GB"}, {"fr", {"zh-Hant"}, false, "zh"},
        {"auto", {"ru", "de"}, false, "ru"},       {"xx", {}, false, "xx"},
    };
    for (const auto& [selected, languages, detects, resolved] : cases) {
        const ModelInfo model{.supported_languages = languages, .supports_language_detection = detects};
        EXPECT_EQ(resolve_language_for_model(selected, model), resolved) << selected;
    }
    EXPECT_EQ(resolve_language_for_model("de", std::nullopt), "de");
}

TEST(OutputLanguage, WeighsTheEvidence) {
    // Builds the evidence known before the run, then offers it the language that the engine
    // detected, which may only fill a gap.
    const auto weigh = [](const char* selected, std::optional<std::string> engine, std::vector<std::string> languages,
                          const char* detected) {
        const auto evidence = output_language_evidence(selected, engine, languages, false);
        return upgrade_evidence_with_detected_language(evidence, detected).debug_text();
    };
    // "nb" and "no" count as the same language, so the user's choice stands. When the engine was
    // given another language than the selected one, or the model has just one, the model decides,
    // and the detected "fr" changes nothing.
    EXPECT_EQ(weigh("nb", "no", {}, "fr"), "UserSelected(\"no\")");
    EXPECT_EQ(weigh("fr", "de", {}, "fr"), "ModelConstrained(\"de\")");
    EXPECT_EQ(weigh("en", std::nullopt, {"ja"}, "fr"), "ModelConstrained(\"ja\")");
    // With two possible languages nothing is constrained, and a detected "auto" names no language,
    // so the evidence stays unknown.
    EXPECT_EQ(weigh("auto", "auto", {"ja", "ko"}, "auto"), "Unknown");
}

}  // namespace
}  // namespace quenlix::testing
