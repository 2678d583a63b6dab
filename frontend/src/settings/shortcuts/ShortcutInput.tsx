import { useSettings } from "@/hooks/useSettings";
import { GlobalShortcutInput } from "./GlobalShortcutInput";
import { QuenKeysShortcutInput } from "./QuenKeysShortcutInput";
import type { ShortcutInputProps } from "./ShortcutRow";

/** The row of one binding, with the editor that suits the active keyboard back end. */
export function ShortcutInput(props: ShortcutInputProps) {
  const usesHook = useSettings().settings?.keyboard_implementation === "quen_keys";
  return usesHook ? <QuenKeysShortcutInput {...props} /> : <GlobalShortcutInput {...props} />;
}
