import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { commands } from "@/bindings";
import { errorText, type Result } from "@/bridge";
import { Alert, Button, SettingContainer, type RowOptions } from "@/components";

/** Null until the back end has answered. */
function useDirectory(query: () => Promise<Result<string>>, fallbackError: string) {
  const [answer, setAnswer] = useState<Result<string> | null>(null);
  useEffect(() => {
    query().then(setAnswer, (error) =>
      setAnswer({ status: "error", error: errorText(error) || fallbackError }),
    );
  }, [query, fallbackError]);
  return answer;
}

function PathDisplay({ path, onOpen }: { path: string; onOpen: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="flex items-center gap-2">
      <p
        dir="ltr"
        className="min-w-0 grow cursor-text rounded-lg border border-mid-gray/25 bg-mid-gray/5 px-2.5 py-1.5 font-mono text-xs break-all select-text"
      >
        {path}
      </p>
      <Button
        variant="secondary"
        size="sm"
        className="shrink-0 px-3 py-1.5"
        disabled={!path}
        onClick={onOpen}
      >
        {t("common.open")}
      </Button>
    </div>
  );
}

const PLACEHOLDER = "rounded-lg bg-mid-gray/15 motion-safe:animate-pulse";

export function AppDataDirectoryRow(row: RowOptions) {
  const { t } = useTranslation();
  const directory = useDirectory(commands.getAppDirPath, "Failed to load app directory");
  const open = () =>
    commands
      .openAppDataDir()
      .catch((error) => console.error("Failed to open app data directory:", error));

  if (!directory) {
    return (
      <div className="space-y-2 px-4 py-3">
        <div className={`${PLACEHOLDER} h-5 w-1/3`} />
        <div className={`${PLACEHOLDER} h-7`} />
      </div>
    );
  }
  if (directory.status === "error")
    return <Alert contained>{t("errors.loadDirectory", { error: directory.error })}</Alert>;
  return (
    <SettingContainer
      layout="stacked"
      title={t("settings.about.appDataDirectory.title")}
      description={t("settings.about.appDataDirectory.description")}
      {...row}
    >
      <PathDisplay path={directory.data} onOpen={open} />
    </SettingContainer>
  );
}

export function LogDirectoryRow(row: RowOptions) {
  const { t } = useTranslation();
  const directory = useDirectory(commands.getLogDirPath, "Failed to load log directory");
  const open = () =>
    commands.openLogDir().catch((error) => console.error("Failed to open log directory:", error));

  return (
    <SettingContainer
      layout="stacked"
      title={t("settings.debug.logDirectory.title")}
      description={t("settings.debug.logDirectory.description")}
      {...row}
    >
      {!directory && <div className={`${PLACEHOLDER} h-7`} />}
      {directory?.status === "error" && (
        <Alert>{t("errors.loadDirectory", { error: directory.error })}</Alert>
      )}
      {directory?.status === "ok" && <PathDisplay path={directory.data} onOpen={open} />}
    </SettingContainer>
  );
}
