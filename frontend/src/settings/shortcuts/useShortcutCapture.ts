import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { usePageVisible } from "@/hooks/usePageVisible";
import { useSettingsStore } from "@/stores/settingsStore";

/** How one keyboard back end is put into capturing and out of it. Neither operation rejects. */
export interface CaptureBackend {
  /** False when capturing could not begin. */
  begin(bindingId: string): Promise<boolean>;
  /** Arms the shortcuts again. */
  end(): Promise<void>;
  /** Whether a cancelled capture ends before the previous shortcut is sent again, or after. */
  endsBeforeRestoring: boolean;
}

// One click can cancel a row's capture and start another's. The first must have armed the
// shortcuts again before the second suspends them, so all rows take their steps in turn.
let lastStep: Promise<void> = Promise.resolve();
const inTurn = (step: () => Promise<void>) => (lastStep = lastStep.then(step, step));

/** The life of a capture, whichever back end reports the keys: start, then commit or cancel. */
export function useShortcutCapture(bindingId: string, backend: CaptureBackend) {
  const { t } = useTranslation();
  const box = useRef<HTMLButtonElement>(null);
  const [active, setActive] = useState(false);
  // Set for as long as the back end is capturing for this row.
  const session = useRef<{ previous: string } | null>(null);

  const start = () =>
    inTurn(async () => {
      if (session.current) return;
      const previous = useSettingsStore.getState().settings?.bindings?.[bindingId]?.current_binding;
      if (!(await backend.begin(bindingId))) return;
      session.current = { previous: previous ?? "" };
      setActive(true);
    });

  const finish = useCallback(
    (conclude: (previous: string) => Promise<void>) =>
      inTurn(async () => {
        if (!session.current) return;
        await conclude(session.current.previous);
        session.current = null;
        setActive(false);
      }),
    [],
  );

  async function restore(previous: string, logText: string, toastKey: string) {
    try {
      if (previous) await useSettingsStore.getState().updateBinding(bindingId, previous);
    } catch (error) {
      console.error(logText, error);
      toast.error(t(`settings.general.shortcut.errors.${toastKey}`));
    }
  }

  const commit = (shortcut: string) =>
    finish(async (previous) => {
      try {
        await useSettingsStore.getState().updateBinding(bindingId, shortcut);
      } catch (error) {
        console.error("Failed to change binding:", error);
        toast.error(t("settings.general.shortcut.errors.set", { error: String(error) }));
        await restore(previous, "Failed to reset binding:", "reset");
      }
      await backend.end();
    });

  const cancel = () =>
    finish(async (previous) => {
      if (backend.endsBeforeRestoring) await backend.end();
      await restore(previous, "Failed to restore original binding:", "restore");
      if (!backend.endsBeforeRestoring) await backend.end();
    });

  const reset = () => inTurn(() => useSettingsStore.getState().resetBinding(bindingId));

  useEffect(() => {
    if (!active) return;
    const cancelOutside = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) void cancel();
    };
    window.addEventListener("click", cancelOutside, true);
    return () => window.removeEventListener("click", cancelOutside, true);
  });

  // Closing the window only hides it, and the next key typed anywhere would become the shortcut.
  const pageVisible = usePageVisible();
  useEffect(() => {
    if (active && !pageVisible) void cancel();
  }, [active, pageVisible]);

  // A row that goes away while capturing must not leave the shortcuts suspended.
  useEffect(() => () => void finish(() => backend.end()), [finish, backend]);

  return { box, active, start, commit, reset };
}
