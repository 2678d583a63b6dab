import { useRef, type ComponentType } from "react";
import { useTranslation } from "react-i18next";
import { ResetButton, SettingContainer, type RowOptions } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { bindingUpdateKey } from "@/stores/settings/bindingSlice";
import { formatShortcut } from "./keyNames";
import { useShortcutCapture, type CaptureBackend } from "./useShortcutCapture";

const TEXTS = "settings.general.shortcut";

export interface ShortcutInputProps extends RowOptions {
  shortcutId: string;
}

export interface RecorderProps {
  onCommit: (shortcut: string) => void;
}

interface ShortcutRowProps extends ShortcutInputProps {
  backend: CaptureBackend;
  /** Mounted inside the box for the length of one capture; collects and shows the keys. */
  Recorder: ComponentType<RecorderProps>;
}

export function ShortcutRow({ shortcutId, backend, Recorder, ...row }: ShortcutRowProps) {
  const { t } = useTranslation();
  const { settings, isLoading, isUpdating } = useSettings();
  const capture = useShortcutCapture(shortcutId, backend);
  const enterPressed = useRef(false);
  const bindings = settings?.bindings ?? {};
  const binding = bindings[shortcutId];

  if (isLoading || !binding) {
    const unknownId = !isLoading && Object.keys(bindings).length > 0;
    return (
      <SettingContainer
        title={t(`${TEXTS}.title`)}
        description={t(`${TEXTS}.${unknownId ? "notFound" : "description"}`)}
        {...row}
      >
        <span className="text-sm text-mid-gray">
          {t(`${TEXTS}.${isLoading ? "loading" : "none"}`)}
        </span>
      </SettingContainer>
    );
  }

  const title = t(`${TEXTS}.bindings.${shortcutId}.name`, binding.name);
  const description = t(`${TEXTS}.bindings.${shortcutId}.description`, binding.description);
  const highlight = capture.active ? "border-logo-primary bg-logo-primary/25" : "";
  return (
    <SettingContainer title={title} description={description} {...row}>
      <div className="flex items-center gap-1">
        <button
          ref={capture.box}
          type="button"
          aria-label={title}
          aria-description={formatShortcut(binding.current_binding)}
          aria-pressed={capture.active}
          disabled={row.disabled}
          className={`ql-field max-w-60 px-2.5 py-[5px] text-sm font-semibold ${highlight}`}
          onClick={capture.start}
          // Enter starts at its release, which a capture begun earlier would take for the shortcut.
          onKeyDown={(event) => {
            enterPressed.current = event.key === "Enter";
            if (enterPressed.current) event.preventDefault();
          }}
          onKeyUp={() => {
            if (enterPressed.current) void capture.start();
            enterPressed.current = false;
          }}
        >
          {capture.active ? (
            <Recorder onCommit={capture.commit} />
          ) : (
            <bdi>{formatShortcut(binding.current_binding)}</bdi>
          )}
        </button>
        <ResetButton disabled={isUpdating(bindingUpdateKey(shortcutId))} onClick={capture.reset} />
      </div>
    </SettingContainer>
  );
}

export function RecordedKeys({ shortcut }: { shortcut: string }) {
  const { t } = useTranslation();
  return <bdi>{formatShortcut(shortcut) || t(`${TEXTS}.pressKeys`)}</bdi>;
}
