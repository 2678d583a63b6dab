import { commands, type AppSettings, type Result } from "@/bindings";
import { resultOf } from "@/bridge";

declare global {
  interface Window {
    /** The main page document's own call of `get_app_settings`, made before the page's scripts arrived. */
    __QUENLIX_SETTINGS__?: Promise<AppSettings>;
  }
}

/**
 * The record that the main page starts with: the answer to the document's early call, which has usually come while
 * the scripts were read, or else that of a new call.
 */
export function firstSettings(): Promise<Result<AppSettings>> {
  const early = window.__QUENLIX_SETTINGS__;
  return early ? resultOf(early) : commands.getAppSettings();
}
