import { useEffect } from "react";
import { useSettingsStore } from "@/stores/settingsStore";

/**
 * Ctrl+Shift+D (or Cmd+Shift+D) toggles debug mode. The store is read at the key press: followed, each of its
 * changes would render the whole window again.
 */
export function useDebugShortcut(): void {
  useEffect(() => {
    const handleKey = (event: KeyboardEvent) => {
      const modifiersHeld = event.shiftKey && (event.ctrlKey || event.metaKey);
      if (!modifiersHeld || event.key.toLowerCase() !== "d") return;
      event.preventDefault();
      const { getSetting, updateSetting } = useSettingsStore.getState();
      if (!event.repeat) void updateSetting("debug_mode", !getSetting("debug_mode"));
    };
    document.addEventListener("keydown", handleKey);
    return () => document.removeEventListener("keydown", handleKey);
  }, []);
}
