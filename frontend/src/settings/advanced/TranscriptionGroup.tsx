import { useTranslation } from "react-i18next";
import { SettingsGroup } from "@/components";
import { ChoiceRow, ToggleRow, useOptions } from "../rows";
import { CustomWords } from "./CustomWords";

export function TranscriptionGroup() {
  const { t } = useTranslation();
  const script = "settings.advanced.chineseScript";
  const scripts = useOptions(`${script}.options`, {
    as_transcribed: "asTranscribed",
    simplified: "simplified",
    traditional: "traditional",
  });
  return (
    <SettingsGroup title={t("settings.advanced.groups.transcription")}>
      <ToggleRow setting="vad_enabled" fallback texts="settings.advanced.voiceActivityDetection" />
      <ToggleRow
        setting="filler_word_removal_enabled"
        fallback
        texts="settings.advanced.fillerWordRemoval"
      />
      <ChoiceRow
        setting="chinese_script"
        fallback="as_transcribed"
        texts={script}
        options={scripts}
      />
      <CustomWords />
      <ToggleRow setting="append_trailing_space" texts="settings.debug.appendTrailingSpace" />
    </SettingsGroup>
  );
}
