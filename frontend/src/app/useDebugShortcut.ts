import { useEffect } from "react";
import { useSettings } from "@/hooks/useSettings";

/** Ctrl+Shift+D (or Cmd+Shift+D) toggles debug mode. */
export function useDebugShortcut(): void {
  const { getSetting, updateSetting } = useSettings();
  useEffect(() => {
    const handleKey = (event: KeyboardEvent) => {
      const modifiersHeld = event.shiftKey && (event.ctrlKey || event.metaKey);
      if (!modifiersHeld || event.key.toLowerCase() !== "d") return;
      event.preventDefault();
      if (!event.repeat) void updateSetting("debug_mode", !getSetting("debug_mode"));
    };
    document.addEventListener("keydown", handleKey);
    return () => document.removeEventListener("keydown", handleKey);
  }, [getSetting, updateSetting]);
}
