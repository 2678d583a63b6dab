import type { TFunction } from "i18next";
import type { ModelInfo } from "@/bindings";
import { distribution } from "@/bridge";
import { baseLanguageCode, speechLanguageLabel } from "@/speechLanguages";

/** The dictionaries know the built-in models only; the others bring their own texts. */
const translatedText = (model: ModelInfo, field: "name" | "description", t: TFunction): string =>
  t(`onboarding.models.${model.id}.${field}`, { defaultValue: "" }) || model[field];

export const getModelDisplayName = (model: ModelInfo, t: TFunction): string =>
  translatedText(model, "name", t);

export const getModelDisplayDescription = (model: ModelInfo, t: TFunction): string =>
  model.is_custom
    ? t("onboarding.customModelDescription")
    : translatedText(model, "description", t);

export function formatModelSize(megabytes: number | undefined): string {
  if (!megabytes || !Number.isFinite(megabytes) || megabytes < 0) return "Unknown size";
  const [size, unit, wholeFrom] =
    megabytes >= 1024 ? [megabytes / 1024, "GB", 10] : [megabytes, "MB", 100];
  const digits = size < wholeFrom ? 1 : 0;
  const number = size.toLocaleString(undefined, {
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
  });
  return `${number} ${unit}`;
}

/** "Q4_K_M" for "model-q4_k_m.gguf". */
export const getQuantizationTag = (filename: string): string | undefined =>
  /[._-](IQ\d+_\w+|Q\d+(?:_\w+)?|F16|BF16|F32)\.gguf$/i.exec(filename)?.[1].toUpperCase();

/** The built-in models, which are fetched from a plain address. */
export const isLegacyModel = ({ source }: ModelInfo): boolean =>
  typeof source === "object" && "Url" in source;

/** The one download that the distribution vouches for. */
export const isOnboardingModel = ({ id }: ModelInfo): boolean =>
  id === distribution().onboarding_model;

export const distinctLanguages = (codes: string[]): string[] => [
  ...new Set(codes.map(baseLanguageCode)),
];

export function summarizeLanguages(codes: string[], t: TFunction): string {
  const languages = distinctLanguages(codes);
  if (languages.length !== 1)
    return t("modelSelector.capabilities.languageCount", { total: languages.length });
  const language = speechLanguageLabel(languages[0]) ?? languages[0];
  return t("modelSelector.capabilities.languageOnly", { language });
}
