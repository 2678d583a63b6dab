import { useRef, useState } from "react";
import { toast } from "sonner";
import { commands } from "@/bindings";
import { unwrap } from "@/bridge";
import { useEvent } from "@/hooks/useEvent";
import { i18n } from "@/i18n";
import { secureInputHelp } from "./secureInputHelp";
import {
  RecordedKeys,
  ShortcutRow,
  type RecorderProps,
  type ShortcutInputProps,
} from "./ShortcutRow";
import { useCapturedKeys } from "./useCapturedKeys";
import type { CaptureBackend } from "./useShortcutCapture";

interface QuenKeysEvent {
  /** Null while only modifiers are held. */
  key: string | null;
  is_key_down: boolean;
  /** Everything that is held, in the stored form; empty once all keys are released. */
  hotkey_string: string;
}

function reportRefusal(error: string) {
  if (!error.includes("secure-input-active")) {
    toast.error(i18n.t("settings.general.shortcut.errors.set", { error }));
    return;
  }
  const onClick = secureInputHelp();
  toast.error(i18n.t("secureInput.recorderBlocked"), {
    action: onClick && { label: i18n.t("secureInput.learnMore"), onClick },
  });
}

const backend: CaptureBackend = {
  async begin(bindingId) {
    try {
      const answer = await commands.startQuenKeysRecording(bindingId);
      if (answer.status === "ok") return true;
      reportRefusal(answer.error);
    } catch (error) {
      console.error("Failed to start recording:", error);
      reportRefusal(String(error));
    }
    return false;
  },
  async end() {
    await commands.stopQuenKeysRecording().then(unwrap).catch(console.error);
  },
  endsBeforeRestoring: true,
};

/** Lets the back end's keyboard hook report the new shortcut. */
export function QuenKeysShortcutInput(props: ShortcutInputProps) {
  return <ShortcutRow backend={backend} Recorder={HookKeyRecorder} {...props} />;
}

function HookKeyRecorder({ onCommit }: RecorderProps) {
  const last = useRef({ withMainKey: "", modifiersOnly: "" });
  const [shown, setShown] = useState("");

  // The page receives the keys too, and must neither scroll nor move its focus for them.
  useCapturedKeys();

  useEvent<QuenKeysEvent>("quen-keys-event", ({ key, is_key_down, hotkey_string: held }) => {
    const { withMainKey, modifiersOnly } = last.current;
    if (is_key_down) {
      if (!held) return;
      last.current[key ? "withMainKey" : "modifiersOnly"] = held;
      setShown(held);
    } else if (key) {
      if (withMainKey || held) onCommit(withMainKey || held);
    } else if (!held && !withMainKey && modifiersOnly) {
      onCommit(modifiersOnly);
    }
  });

  return <RecordedKeys shortcut={shown} />;
}
