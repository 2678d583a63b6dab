// Importing this module sets up the window's translations, with English active.
import i18n, { type BackendModule, type ResourceKey } from "i18next";
import { initReactI18next } from "react-i18next";
import { commands, type AppSettings, type Result } from "@/bindings";
import { systemLocale } from "@/bridge";
import { describeLanguages, languageDirection, matchLanguageAmong } from "./languages";
import english from "./locales/en/translation.json";

export { i18n, languageDirection };

// Each further dictionary is a script of its own, so that a window parses only the one it shows.
const loaders = new Map(
  Object.entries(
    import.meta.glob<ResourceKey>(["./locales/*/translation.json", "!./locales/en/*"], {
      import: "default",
    }),
  ).map(([path, load]) => [path.split("/")[2], load]),
);

const dictionaryLoader: BackendModule = {
  type: "backend",
  init() {},
  read(code, _namespace, done) {
    const dictionary = loaders.get(code)?.() ?? Promise.resolve({});
    dictionary.then(
      (texts) => done(null, texts),
      (error: Error) => done(error, false),
    );
  },
};

export const supportedLanguages = describeLanguages(["en", ...loaders.keys()]);

export const matchLanguage = (tag: string | null | undefined) =>
  matchLanguageAmong(supportedLanguages, tag);

export function applyDocumentLanguage(code: string): void {
  document.documentElement.dir = languageDirection(code);
  document.documentElement.lang = code;
}

/** Switches to the stored language or, when none is stored, to the system's. */
export async function syncLanguageFromSettings(
  settings: Promise<Result<AppSettings>> = commands.getAppSettings(),
): Promise<void> {
  try {
    const answer = await settings;
    const stored = answer.status === "ok" ? answer.data.app_language : undefined;
    const code = matchLanguage(stored || (await systemLocale()));
    if (code && code !== i18n.language) await i18n.changeLanguage(code);
  } catch (error) {
    console.warn("Failed to sync language from settings:", error);
  }
}

void i18n
  .use(dictionaryLoader)
  .use(initReactI18next)
  .init({
    resources: { en: { translation: english } },
    partialBundledLanguages: true,
    initAsync: false,
    lng: "en",
    fallbackLng: "en",
    // Traditional Chinese falls back to English, not to Simplified Chinese.
    load: "currentOnly",
    // Model ids are parts of keys and may hold a colon.
    nsSeparator: false,
    interpolation: { escapeValue: false },
    react: { useSuspense: false },
  });
i18n.on("languageChanged", applyDocumentLanguage);
