import "@/styles/shared.css";
import "@/styles/main.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { AppRoot } from "@/app/AppRoot";
import { firstSettings } from "@/app/firstSettings";
import { platform } from "@/bridge";
import { loadBundledFonts } from "@/fonts";
import { syncLanguageFromSettings } from "@/i18n";
import { decideFirstStep } from "@/onboarding/useOnboarding";
import { useModelStore } from "@/stores/modelStore";
import { useSettingsStore } from "@/stores/settingsStore";
import { applyTheme, readStoredTheme, syncThemeFromSettings } from "@/theme";

const settings = firstSettings();
void syncLanguageFromSettings(settings);

// The Markdown renderer relies on it, and older web views lack it.
Object.hasOwn ??= (object, key) => Object.prototype.hasOwnProperty.call(object, key);

document.documentElement.dataset.platform = platform();
applyTheme(readStoredTheme());
loadBundledFonts();
void syncThemeFromSettings(settings);
void useModelStore.getState().initialize();
void useSettingsStore.getState().initialize();

const markInactive = () =>
  document.documentElement.toggleAttribute("data-window-inactive", !document.hasFocus());
markInactive();
window.addEventListener("focus", markInactive);
window.addEventListener("blur", markInactive);

// The first render is that of the first screen: one that waited for the decision would cost a frame more.
void decideFirstStep(settings).then((first) =>
  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <AppRoot first={first} />
    </StrictMode>,
  ),
);
