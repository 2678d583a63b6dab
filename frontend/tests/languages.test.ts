import { describe, expect, it, vi } from "vitest";
import { i18n, languageDirection, supportedLanguages, syncLanguageFromSettings } from "@/i18n";
import { describeLanguages, languages, matchLanguageAmong } from "@/i18n/languages";
import { bridge } from "@tests/support/mockBridge";

it.each([
  ["en-US", "en"],
  ["pt_BR", "pt"],
  ["ZH-tw", "zh-TW"],
  ["zh-Hant", "zh-TW"],
  ["zh_HK", "zh-TW"],
  ["zh-Hans-HK", "zh"],
  ["zh-CN", "zh"],
  ["yue", "zh-TW"],
  ["yue-Hans", "zh"],
  ["nb-NO", undefined],
  ["", undefined],
])("matches the tag %j to %s", (tag, code) => {
  expect(matchLanguageAmong(languages, tag)).toBe(code);
});

it("writes Arabic and Hebrew from the right", () => {
  expect(["ar-EG", "he", "hi", ""].map(languageDirection)).toEqual(["rtl", "rtl", "ltr", "ltr"]);
});

it("offers a dictionary without a table row last", () => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  expect(describeLanguages(["xx", "de", "en"]).map(({ code }) => code)).toEqual(["en", "de", "xx"]);
});

it("loads every offered dictionary and falls back to English key by key", async () => {
  for (const { code } of supportedLanguages) {
    await i18n.changeLanguage(code);
    expect(i18n.getResource(code, "translation", "sidebar.general"), code).toBeTruthy();
    expect(i18n.t("home.stats.days", { count: 1 })).toBe(
      i18n.t("home.stats.days_one", { count: 1, lng: "en" }),
    );
    expect(document.documentElement).toMatchObject({ lang: code, dir: languageDirection(code) });
  }
});

it("finds keys with dots in a segment and leaves values unescaped", () => {
  expect(i18n.t("onboarding.models.parakeet-tdt-0.6b-v2.name", "")).toContain("Parakeet");
  expect(i18n.t("errors.recordingFailed", { error: "<a/b>" })).toContain("<a/b>");
});

describe("syncLanguageFromSettings", () => {
  it.each([
    ["en-GB", "de-DE", "en", 0],
    ["xx", "en-US", "hi", 0],
    ["", "en-US", "en", 1],
    ["", null, "hi", 1],
  ])("with %j stored and the locale %j goes from hi to %s", async (stored, locale, code, asked) => {
    await i18n.changeLanguage("hi");
    bridge.answer("get_app_settings", { app_language: stored });
    bridge.answer("plugin:os|locale", locale);
    await syncLanguageFromSettings();
    expect(i18n.language).toBe(code);
    expect(bridge.callsOf("plugin:os|locale")).toHaveLength(asked);
  });
});
