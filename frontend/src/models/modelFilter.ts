import type { ModelInfo } from "@/bindings";
import { supportsLanguage } from "@/speechLanguages";
import { isLegacyModel, isOnboardingModel } from "./modelTexts";

export const ALL_LANGUAGES = "all";

export interface ModelFilter {
  search: string;
  streaming: boolean;
  translation: boolean;
  /** A language code, or `ALL_LANGUAGES`. */
  language: string;
}

export const NO_FILTER: ModelFilter = {
  search: "",
  streaming: false,
  translation: false,
  language: ALL_LANGUAGES,
};

/** Legacy models are no longer offered, except the one that onboarding installs. */
const isListed = (model: ModelInfo) =>
  model.is_downloaded || !isLegacyModel(model) || isOnboardingModel(model);

export function passesFilter(model: ModelInfo, filter: ModelFilter): boolean {
  const query = filter.search.trim().toLowerCase();
  return (
    isListed(model) &&
    (filter.language === ALL_LANGUAGES ||
      supportsLanguage(model.supported_languages, filter.language)) &&
    (model.supports_streaming || !filter.streaming) &&
    (model.supports_translation || !filter.translation) &&
    `${model.name} ${model.description}`.toLowerCase().includes(query)
  );
}
