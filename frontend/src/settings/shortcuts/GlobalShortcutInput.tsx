import { useRef, useState } from "react";
import { commands } from "@/bindings";
import { platform, unwrap } from "@/bridge";
import { joinShortcut, keyNameFromEvent } from "./keyNames";
import {
  RecordedKeys,
  ShortcutRow,
  type RecorderProps,
  type ShortcutInputProps,
} from "./ShortcutRow";
import { useCapturedKeys } from "./useCapturedKeys";
import type { CaptureBackend } from "./useShortcutCapture";

const backend: CaptureBackend = {
  async begin() {
    await commands.suspendAllBindings().then(unwrap).catch(console.error);
    return true;
  },
  async end() {
    await commands.resumeAllBindings().then(unwrap).catch(console.error);
  },
  endsBeforeRestoring: false,
};

/** Reads the new shortcut from the page's own key events while the shortcuts are suspended. */
export function GlobalShortcutInput(props: ShortcutInputProps) {
  return <ShortcutRow backend={backend} Recorder={PageKeyRecorder} {...props} />;
}

function PageKeyRecorder({ onCommit }: RecorderProps) {
  const keys = useRef({ down: new Set<string>(), recorded: new Set<string>() });
  const [shown, setShown] = useState("");

  useCapturedKeys((event) => {
    if (event.repeat) return;
    const { down, recorded } = keys.current;
    const name = keyNameFromEvent(event, platform());
    if (event.type === "keydown") {
      down.add(name);
      recorded.add(name);
      setShown([...recorded].join("+"));
    } else {
      down.delete(name);
      if (down.size === 0 && recorded.size > 0) onCommit(joinShortcut([...recorded]));
    }
  });

  return <RecordedKeys shortcut={shown} />;
}
