import { commands, type AppSettings, type Result, type Theme } from "@/bindings";

export const THEMES: readonly Theme[] = ["system", "light", "dark"];

const STORAGE_KEY = "quenlix.theme";

/** Repaints the page, and remembers the theme so that the next start shows it at once. */
export function applyTheme(theme: Theme): void {
  const { dataset } = document.documentElement;
  if (theme === "system") delete dataset.theme;
  else dataset.theme = theme;
  try {
    localStorage.setItem(STORAGE_KEY, theme);
  } catch {
    // Without storage the theme merely arrives a moment later, with the settings.
  }
}

export function readStoredTheme(): Theme {
  try {
    const stored = localStorage.getItem(STORAGE_KEY);
    return THEMES.find((theme) => theme === stored) ?? "system";
  } catch {
    return "system";
  }
}

export async function syncThemeFromSettings(
  settings: Promise<Result<AppSettings>> = commands.getAppSettings(),
): Promise<void> {
  try {
    const answer = await settings;
    if (answer.status === "ok") applyTheme(answer.data.theme ?? "system");
  } catch (error) {
    console.warn("Failed to sync theme from settings:", error);
  }
}
