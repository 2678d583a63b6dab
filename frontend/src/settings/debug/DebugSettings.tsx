import { useTranslation } from "react-i18next";
import { WhatsNewPreviewRow } from "@/about/WhatsNewPreviewRow";
import { platform } from "@/bridge";
import { Button, SettingsGroup, SettingsPage } from "@/components";
import { SettingRow, SliderRow, ToggleRow } from "../rows";
import {
  ClamshellMicrophoneSelector,
  LogLevelSelector,
  SoundThemeSelector,
  UpdateChecksToggle,
} from "./debugRows";
import { KeyboardDiagnostic } from "./KeyboardDiagnostic";
import { LiveLogViewer } from "./LiveLogViewer";

export type PreviewStep = "accessibility" | "model";

export interface DebugSettingsProps {
  onPreviewOnboarding: (step: PreviewStep) => void;
}

const milliseconds = (value: number) => `${value}ms`;

export function DebugSettings({ onPreviewOnboarding }: DebugSettingsProps) {
  const { t } = useTranslation();
  const os = platform();
  return (
    <SettingsPage>
      <SettingsGroup title={t("settings.debug.title")}>
        <LogLevelSelector />
        <WhatsNewPreviewRow />
        <OnboardingPreview onPreviewOnboarding={onPreviewOnboarding} />
        <UpdateChecksToggle />
        <SoundThemeSelector />
        <SliderRow
          setting="word_correction_threshold"
          texts="settings.debug.wordCorrectionThreshold"
          fallback={0.18}
          min={0}
          max={1}
        />
        <PasteDelaySlider setting="paste_delay_ms" texts="settings.debug.pasteDelay" />
        <PasteDelaySlider setting="paste_delay_after_ms" texts="settings.debug.pasteDelayAfter" />
        {(os === "windows" || os === "macos") && (
          <ToggleRow setting="reliable_paste" texts="settings.debug.reliablePaste" />
        )}
        <SliderRow
          setting="hold_threshold_ms"
          texts="settings.debug.holdThreshold"
          fallback={300}
          min={100}
          max={1000}
          step={50}
          formatValue={milliseconds}
        />
        <SliderRow
          setting="extra_recording_buffer_ms"
          texts="settings.debug.recordingBuffer"
          fallback={0}
          min={0}
          max={1500}
          step={50}
          formatValue={milliseconds}
        />
        <ToggleRow setting="always_on_microphone" texts="settings.debug.alwaysOnMicrophone" />
        <ClamshellMicrophoneSelector />
        {os === "macos" && <KeyboardDiagnostic />}
        <LiveLogViewer />
      </SettingsGroup>
    </SettingsPage>
  );
}

function PasteDelaySlider(row: {
  setting: "paste_delay_ms" | "paste_delay_after_ms";
  texts: string;
}) {
  return (
    <SliderRow fallback={60} min={10} max={5000} step={10} formatValue={milliseconds} {...row} />
  );
}

function OnboardingPreview({ onPreviewOnboarding }: DebugSettingsProps) {
  const { t } = useTranslation();
  const texts = "settings.debug.onboardingPreview";
  return (
    <SettingRow texts={texts}>
      <div className="flex max-w-72 flex-wrap justify-end gap-2">
        <Button variant="secondary" onClick={() => onPreviewOnboarding("accessibility")}>
          {t(`${texts}.permissionsButton`)}
        </Button>
        <Button variant="secondary" onClick={() => onPreviewOnboarding("model")}>
          {t(`${texts}.modelsButton`)}
        </Button>
      </div>
    </SettingRow>
  );
}
