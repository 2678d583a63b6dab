import { useState } from "react";
import { useTranslation } from "react-i18next";
import { commands, type KeyboardDiagnosticReport } from "@/bindings";
import { errorText, unwrap } from "@/bridge";
import { Button } from "@/components";
import { SettingRow } from "../rows";

const TEXTS = "settings.debug.keyboardDiagnostic";
const DURATION_SECONDS = 10;

interface Progress {
  running?: boolean;
  report?: KeyboardDiagnosticReport;
  error?: string;
}

export function KeyboardDiagnostic() {
  const { t } = useTranslation();
  const [{ running, report, error }, setProgress] = useState<Progress>({});

  async function run() {
    setProgress({ running: true });
    try {
      setProgress({ report: unwrap(await commands.runKeyboardDiagnostic(DURATION_SECONDS)) });
    } catch (failure) {
      setProgress({ error: errorText(failure) });
    }
  }

  return (
    <SettingRow texts={TEXTS} layout="stacked">
      <Button variant="secondary" disabled={running} onClick={run}>
        {t(`${TEXTS}.run`)}
      </Button>
      <div role="status" className="space-y-1 pt-2 text-sm empty:hidden">
        {running && <p className="text-mid-gray">{t(`${TEXTS}.running`)}</p>}
        {error && <p className="text-error">{t(`${TEXTS}.failed`, { error })}</p>}
        {report && <Report report={report} />}
      </div>
    </SettingRow>
  );
}

function verdictKey(report: KeyboardDiagnosticReport): string {
  if (report.key_down > 0) return "verdictOk";
  if (report.secure_input_enabled) return "verdictBlocked";
  if (report.flags_changed > 0) return "verdictSuspicious";
  return report.mouse === 0 ? "verdictNoEvents" : "verdictOk";
}

function Report({ report }: { report: KeyboardDiagnosticReport }) {
  const { t } = useTranslation();
  const holder = report.culprit_name
    ? t(`${TEXTS}.holder`, { name: report.culprit_name, pid: report.culprit_pid })
    : t(`${TEXTS}.holderUnknown`);
  const secureInput = report.secure_input_enabled
    ? `${t(`${TEXTS}.enabled`)}, ${holder}`
    : t(`${TEXTS}.disabled`);
  const counts = {
    keyDown: report.key_down,
    keyUp: report.key_up,
    flagsChanged: report.flags_changed,
    mouse: report.mouse,
  };
  return (
    <>
      <p>
        {t(`${TEXTS}.secureInputLabel`)}: {secureInput}
      </p>
      <p className="text-mid-gray">
        {Object.entries(counts)
          .map(([key, count]) => `${t(`${TEXTS}.${key}`)}: ${count}`)
          .join(" · ")}
      </p>
      <p className="font-medium">{t(`${TEXTS}.${verdictKey(report)}`)}</p>
    </>
  );
}
