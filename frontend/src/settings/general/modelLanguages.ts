import type { ModelInfo } from "@/bindings";
import { baseLanguageCode, speechLanguages, supportsLanguage } from "@/speechLanguages";

export type LanguageSupport = Pick<
  ModelInfo,
  "supported_languages" | "supports_language_detection"
>;

/** The language that the model will work with when `stored` is the user's choice. */
export function effectiveLanguage(stored: string, model: LanguageSupport): string {
  const supported = model.supported_languages;
  if (supported.length === 0 || (stored !== "auto" && supportsLanguage(supported, stored))) {
    return baseLanguageCode(stored);
  }
  if (model.supports_language_detection) return "auto";
  return supportsLanguage(supported, "en") ? "en" : baseLanguageCode(supported[0]);
}

export function offeredLanguages(model: LanguageSupport) {
  const supported = model.supported_languages;
  if (supported.length === 0) return speechLanguages;
  return speechLanguages.filter(({ value }) =>
    value === "auto" ? model.supports_language_detection : supportsLanguage(supported, value),
  );
}
