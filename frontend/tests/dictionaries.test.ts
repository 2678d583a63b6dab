import { describe, expect, test } from "vitest";
import { languages } from "@/i18n/languages";

interface Dictionary {
  [name: string]: string | Dictionary;
}

/** Keys, and whole groups of keys, for which every language shows the English text. */
const englishOnly = [
  "home",
  "sidebar.home",
  "onboarding.permissions.settingsHint",
  "onboarding.welcome",
  "onboarding.setup",
];

const isEnglishOnly = (key: string) => englishOnly.some((path) => `${key}.`.startsWith(`${path}.`));

function flatten(dictionary: Dictionary, prefix = ""): [key: string, text: string][] {
  return Object.entries(dictionary).flatMap(([name, value]) =>
    typeof value === "string" ? [[prefix + name, value]] : flatten(value, `${prefix}${name}.`),
  );
}

/** What a translation must carry over: {{placeholders}}, a prompt's ${output} and <tags>. */
const fixedParts = (text = "") => (text.match(/\{\{.*?\}\}|\$\{.*?\}|<\/?\w+>/g) ?? []).sort();

const files = import.meta.glob<Dictionary>("../src/i18n/locales/*/translation.json", {
  eager: true,
  import: "default",
});
const dictionaries = Object.fromEntries(
  Object.entries(files).map(([path, file]) => [path.split("/").at(-2)!, new Map(flatten(file))]),
);
const { en: english, ...translations } = dictionaries;

test("each of the 26 languages has a dictionary, and there is no other", () => {
  expect(languages).toHaveLength(26);
  expect(Object.keys(dictionaries).sort()).toEqual(languages.map(({ code }) => code).sort());
});

describe.each(Object.entries(translations))("the %s dictionary", (_code, texts) => {
  test("has a text for exactly the keys that are translated", () => {
    const expected = [...english.keys()].filter((key) => !isEnglishOnly(key));
    expect([...texts.keys()].sort()).toEqual(expected.sort());
    expect([...texts].filter(([, text]) => text.trim() === "")).toEqual([]);
  });

  test("keeps the placeholders and markup of the English texts", () => {
    for (const [key, text] of texts) {
      expect.soft(fixedParts(text), key).toEqual(fixedParts(english.get(key)));
    }
  });
});
