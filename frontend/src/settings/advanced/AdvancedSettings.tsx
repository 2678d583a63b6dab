import { useSettings } from "@/hooks/useSettings";
import { SettingsPage } from "@/components";
import { AppGroup } from "./AppGroup";
import { ExperimentalGroup } from "./ExperimentalGroup";
import { HistoryGroup } from "./HistoryGroup";
import { OutputGroup } from "./OutputGroup";
import { TranscriptionGroup } from "./TranscriptionGroup";

export function AdvancedSettings() {
  const { settings } = useSettings();
  return (
    <SettingsPage>
      <AppGroup />
      <OutputGroup />
      <TranscriptionGroup />
      <HistoryGroup />
      {settings?.experimental_enabled && <ExperimentalGroup />}
    </SettingsPage>
  );
}
