import "@/styles/shared.css";
import "./card.css";
import "./controls.css";
import "./island.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import type { Theme } from "@/bindings";
import { listen } from "@/bridge";
import { syncLanguageFromSettings } from "@/i18n";
import { applyTheme, readStoredTheme, syncThemeFromSettings } from "@/theme";
import { RecordingOverlay } from "./RecordingOverlay";

void syncLanguageFromSettings();

applyTheme(readStoredTheme());
void syncThemeFromSettings();
void listen<Theme>("theme-changed", ({ payload }) => applyTheme(payload));

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <RecordingOverlay />
  </StrictMode>,
);
