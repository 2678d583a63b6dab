import { expect, it } from "vitest";
import { applyTheme, readStoredTheme, syncThemeFromSettings } from "@/theme";
import { bridge } from "@tests/support/mockBridge";

it("remembers the theme, and lets the stored setting win when it can be read", async () => {
  localStorage.setItem("quenlix.theme", "sepia");
  expect(readStoredTheme()).toBe("system");

  applyTheme("dark");
  bridge.fail("get_app_settings", "unreadable");
  await syncThemeFromSettings();
  expect([document.documentElement.dataset.theme, readStoredTheme()]).toEqual(["dark", "dark"]);

  bridge.answer("get_app_settings", {});
  await syncThemeFromSettings();
  expect(document.documentElement).not.toHaveAttribute("data-theme");
  expect(readStoredTheme()).toBe("system");
});
