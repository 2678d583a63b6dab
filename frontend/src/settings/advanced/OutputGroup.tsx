import { useTranslation } from "react-i18next";
import { commands, type AutoSubmitKey, type PasteMethod, type TypingTool } from "@/bindings";
import { platform } from "@/bridge";
import { Dropdown, SettingsGroup, TextInput } from "@/components";
import { useAnswer } from "@/hooks/useAnswer";
import { useSettings } from "@/hooks/useSettings";
import { ChoiceRow, SettingRow, useOptions } from "../rows";

export function OutputGroup() {
  const { t } = useTranslation();
  const clipboard = "settings.advanced.clipboardHandling";
  const handlings = useOptions(`${clipboard}.options`, {
    dont_modify: "dontModify",
    copy_to_clipboard: "copyToClipboard",
  });
  return (
    <SettingsGroup title={t("settings.advanced.groups.output")}>
      <PasteMethodRow />
      {platform() === "linux" && <TypingToolRow />}
      <ChoiceRow
        setting="clipboard_handling"
        fallback="dont_modify"
        texts={clipboard}
        options={handlings}
      />
      <AutoSubmitRow />
    </SettingsGroup>
  );
}

function usePasteMethodOptions(stored: PasteMethod) {
  const os = platform();
  const available: Record<PasteMethod, boolean> = {
    ctrl_v: true,
    direct: os !== "macos",
    none: true,
    ctrl_shift_v: os === "windows" || os === "linux",
    shift_insert: os === "windows" || os === "linux",
    external_script: os === "linux",
  };
  const options = useOptions<PasteMethod>(
    "settings.advanced.pasteMethod.options",
    {
      ctrl_v: "clipboard",
      direct: "direct",
      none: "none",
      ctrl_shift_v: "clipboardCtrlShiftV",
      shift_insert: "clipboardShiftInsert",
      external_script: "externalScript",
    },
    { modifier: os === "macos" ? "Cmd" : "Ctrl" },
  );
  return options
    .filter(({ value }) => available[value] || (value === "direct" && stored === "direct"))
    .map((option) => ({ ...option, disabled: !available[option.value] }));
}

function PasteMethodRow() {
  const { t } = useTranslation();
  const { settings, isUpdating, updateSetting } = useSettings();
  const texts = "settings.advanced.pasteMethod";
  const method = settings?.paste_method ?? "ctrl_v";
  return (
    <SettingRow texts={texts} tooltipPosition="bottom">
      <Dropdown
        options={usePasteMethodOptions(method)}
        selectedValue={method}
        disabled={isUpdating("paste_method")}
        onSelect={(value) => updateSetting("paste_method", value)}
      />
      {method === "external_script" && (
        // Never locked: each keystroke is sent, and a disabled field loses the focus.
        <TextInput
          variant="compact"
          dir="ltr"
          spellCheck={false}
          className="mt-2 w-[200px]"
          aria-label={t(`${texts}.options.externalScript`)}
          placeholder={t(`${texts}.externalScriptPlaceholder`)}
          value={settings?.external_script_path ?? ""}
          onChange={(event) => updateSetting("external_script_path", event.target.value)}
        />
      )}
    </SettingRow>
  );
}

const listTypingTools = () => commands.getAvailableTypingTools().catch(() => undefined);

function TypingToolRow() {
  const { t } = useTranslation();
  const { settings } = useSettings();
  const tools = (useAnswer(listTypingTools) ?? ["auto"]) as TypingTool[];
  if (settings?.paste_method !== "direct") return null;

  const texts = "settings.advanced.typingTool";
  const options = tools.map((value) => ({
    value,
    label: value === "auto" ? t(`${texts}.options.auto`) : value,
  }));
  return (
    <ChoiceRow
      setting="typing_tool"
      fallback="auto"
      texts={texts}
      options={options}
      tooltipPosition="bottom"
    />
  );
}

function AutoSubmitRow() {
  const { settings, isUpdating, updateSetting } = useSettings();
  const texts = "settings.advanced.autoSubmit";
  const enabled = settings?.auto_submit ?? false;
  const options = useOptions(`${texts}.options`, {
    off: "off",
    enter: "enter",
    ctrl_enter: "ctrlEnter",
    cmd_enter: platform() === "macos" ? "cmdEnter" : "superEnter",
  });

  async function choose(choice: AutoSubmitKey | "off") {
    if (choice === "off") return updateSetting("auto_submit", false);
    await updateSetting("auto_submit_key", choice);
    if (!enabled) await updateSetting("auto_submit", true);
  }

  return (
    <SettingRow texts={texts}>
      <Dropdown
        options={options}
        selectedValue={enabled ? (settings?.auto_submit_key ?? "enter") : "off"}
        disabled={isUpdating("auto_submit") || isUpdating("auto_submit_key")}
        onSelect={choose}
      />
    </SettingRow>
  );
}
