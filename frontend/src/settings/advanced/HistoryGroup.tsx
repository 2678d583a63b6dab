import { useState } from "react";
import { useTranslation } from "react-i18next";
import { SettingsGroup, TextInput } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { ChoiceRow, SettingRow, useOptions } from "../rows";

export function HistoryGroup() {
  const { t } = useTranslation();
  const limit = useSettings().settings?.history_limit ?? 5;
  return (
    <SettingsGroup title={t("settings.advanced.groups.history")}>
      <HistoryLimit limit={limit} />
      <RecordingRetentionPeriodSelector limit={limit} />
    </SettingsGroup>
  );
}

// Storing a limit deletes the recordings beyond it, so the "1" on the way to "100" is never sent.
function HistoryLimit({ limit }: { limit: number }) {
  const { t } = useTranslation();
  const { isUpdating, updateSetting } = useSettings();
  const [draft, setDraft] = useState<string | null>(null);

  function commit() {
    const entered = Number.parseInt(draft ?? "", 10);
    setDraft(null);
    if (entered >= 0 && entered !== limit) void updateSetting("history_limit", entered);
  }

  return (
    <SettingRow texts="settings.debug.historyLimit">
      <div className="flex items-center gap-2 text-sm">
        <TextInput
          type="number"
          variant="compact"
          className="w-20"
          min={0}
          max={1000}
          value={draft ?? limit}
          readOnly={isUpdating("history_limit")}
          onChange={(event) => setDraft(event.target.value)}
          onBlur={commit}
          onKeyDown={(event) => event.key === "Enter" && commit()}
        />
        {t("settings.debug.historyLimit.entries")}
      </div>
    </SettingRow>
  );
}

function RecordingRetentionPeriodSelector({ limit }: { limit: number }) {
  const { t } = useTranslation();
  const texts = "settings.debug.recordingRetention";
  const options = useOptions(
    texts,
    {
      never: "never",
      preserve_limit: "preserveLimit",
      days3: "days3",
      weeks2: "weeks2",
      months3: "months3",
    },
    { count: limit },
  );
  return (
    <ChoiceRow
      setting="recording_retention_period"
      fallback="never"
      texts={texts}
      options={options}
      placeholder={t(`${texts}.placeholder`)}
    />
  );
}
