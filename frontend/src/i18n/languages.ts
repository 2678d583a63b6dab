export interface Language {
  code: string;
  name: string;
  nativeName: string;
  /** The place in the language selector. */
  priority?: number;
  direction?: "rtl";
}

export const languages: readonly Language[] = [
  { code: "en", name: "English", nativeName: "English", priority: 1 },
  { code: "zh", name: "Simplified Chinese", nativeName: "简体中文", priority: 2 },
  { code: "zh-TW", name: "Traditional Chinese", nativeName: "繁體中文", priority: 3 },
  { code: "es", name: "Spanish", nativeName: "Español", priority: 4 },
  { code: "fr", name: "French", nativeName: "Français", priority: 5 },
  { code: "de", name: "German", nativeName: "Deutsch", priority: 6 },
  { code: "ja", name: "Japanese", nativeName: "日本語", priority: 7 },
  { code: "ko", name: "Korean", nativeName: "한국어", priority: 8 },
  { code: "vi", name: "Vietnamese", nativeName: "Tiếng Việt", priority: 9 },
  { code: "pl", name: "Polish", nativeName: "Polski", priority: 10 },
  { code: "it", name: "Italian", nativeName: "Italiano", priority: 11 },
  { code: "ru", name: "Russian", nativeName: "Русский", priority: 12 },
  { code: "uk", name: "Ukrainian", nativeName: "Українська", priority: 13 },
  { code: "pt", name: "Portuguese", nativeName: "Português", priority: 14 },
  { code: "cs", name: "Czech", nativeName: "Čeština", priority: 15 },
  { code: "tr", name: "Turkish", nativeName: "Türkçe", priority: 16 },
  { code: "ar", name: "Arabic", nativeName: "العربية", priority: 17, direction: "rtl" },
  { code: "he", name: "Hebrew", nativeName: "עברית", priority: 18, direction: "rtl" },
  { code: "sv", name: "Swedish", nativeName: "Svenska", priority: 19 },
  { code: "bg", name: "Bulgarian", nativeName: "Български", priority: 20 },
  { code: "nl", name: "Dutch", nativeName: "Nederlands", priority: 21 },
  { code: "ne", name: "Nepali", nativeName: "नेपाली", priority: 22 },
  { code: "hi", name: "Hindi", nativeName: "हिन्दी", priority: 23 },
  { code: "da", name: "Danish", nativeName: "Dansk", priority: 24 },
  { code: "ca", name: "Catalan", nativeName: "Català", priority: 25 },
  { code: "id", name: "Indonesian", nativeName: "Bahasa Indonesia", priority: 26 },
];

/** The rows for the given dictionary codes, in the order in which they are offered. */
export function describeLanguages(codes: readonly string[]): Language[] {
  const place = (language: Language) => language.priority ?? Number.MAX_SAFE_INTEGER;
  return codes
    .map(describeLanguage)
    .sort((a, b) => place(a) - place(b) || a.name.localeCompare(b.name));
}

function describeLanguage(code: string): Language {
  const row = languages.find((language) => language.code === code);
  if (!row) console.warn(`The dictionary "${code}" has no row in the language table`);
  return row ?? { code, name: code, nativeName: code };
}

/** The code among `offered` that suits a language tag such as "pt_BR" or "zh-Hant". */
export function matchLanguageAmong(
  offered: readonly Language[],
  tag: string | null | undefined,
): string | undefined {
  if (!tag) return undefined;
  const find = (code: string) => offered.find((row) => row.code.toLowerCase() === code)?.code;
  const normalised = tag.toLowerCase().replaceAll("_", "-");
  return find(normalised) ?? find(closestCode(normalised.split("-")));
}

function closestCode([base, ...subtags]: string[]): string {
  const simplified = subtags.includes("hans");
  if (base === "yue") return simplified ? "zh" : "zh-tw";
  const traditionalRegion = subtags.some((subtag) => ["tw", "hk", "mo"].includes(subtag));
  const traditional = subtags.includes("hant") || (traditionalRegion && !simplified);
  return base === "zh" && traditional ? "zh-tw" : base;
}

export function languageDirection(code: string): "rtl" | "ltr" {
  const base = code.split("-")[0].toLowerCase();
  return languages.find((language) => language.code === base)?.direction ?? "ltr";
}
