import { useEffect } from "react";
import { useSettingsStore } from "@/stores/settingsStore";

/** The whole settings store, which the first component to ask for it starts. */
export function useSettings() {
  const store = useSettingsStore();
  const { isLoading, initialize } = store;

  useEffect(() => {
    if (isLoading) void initialize();
  }, [isLoading, initialize]);

  return {
    ...store,
    isUpdating: store.isUpdatingKey,
    audioFeedbackEnabled: store.settings?.audio_feedback ?? false,
  };
}
