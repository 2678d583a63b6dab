import { toast } from "sonner";
import { commands, type AppSettings } from "@/bindings";
import { unwrap, type Result } from "@/bridge";

export type Settings = Required<AppSettings>;
export type SettingKey = keyof Settings;

/** What the pages call the system's default device; the back end says "default". */
export const DEFAULT_DEVICE_NAME = "Default";

export const deviceWireName = (device: string | null) =>
  device === null || device === DEFAULT_DEVICE_NAME ? "default" : device;

/**
 * The command that stores each key. An entry that throws has changed nothing, so its value is taken
 * back; after an error answer only the back end knows what is stored.
 */
export const settingCommands: {
  [Key in SettingKey]?: (value: Settings[Key]) => Promise<Result<null> | null>;
} = {
  always_on_microphone: commands.updateMicrophoneMode,
  audio_feedback: commands.changeAudioFeedbackSetting,
  audio_feedback_volume: commands.changeAudioFeedbackVolumeSetting,
  sound_theme: commands.changeSoundThemeSetting,
  start_hidden: commands.changeStartHiddenSetting,
  autostart_enabled: commands.changeAutostartSetting,
  update_checks_enabled: commands.changeUpdateChecksSetting,
  show_whats_new_on_update: commands.changeShowWhatsNewOnUpdateSetting,
  whats_new_last_seen_version: commands.changeWhatsNewLastSeenVersionSetting,
  shortcut_activation: commands.changeShortcutActivationSetting,
  hold_threshold_ms: commands.changeHoldThresholdMsSetting,
  selected_microphone: (device) => commands.setSelectedMicrophone(deviceWireName(device)),
  selected_channel: async (channel) => unwrap(await commands.setSelectedChannel(channel ?? null)),
  clamshell_microphone: (device) => commands.setClamshellMicrophone(deviceWireName(device)),
  selected_output_device: (device) => commands.setSelectedOutputDevice(deviceWireName(device)),
  recording_retention_period: commands.updateRecordingRetentionPeriod,
  translate_to_english: commands.changeTranslateToEnglishSetting,
  selected_language: commands.changeSelectedLanguageSetting,
  overlay_position: commands.changeOverlayPositionSetting,
  debug_mode: commands.changeDebugModeSetting,
  custom_words: commands.updateCustomWords,
  word_correction_threshold: commands.changeWordCorrectionThresholdSetting,
  paste_delay_ms: commands.changePasteDelayMsSetting,
  paste_delay_after_ms: commands.changePasteDelayAfterMsSetting,
  reliable_paste: commands.changeReliablePasteSetting,
  paste_method: commands.changePasteMethodSetting,
  typing_tool: commands.changeTypingToolSetting,
  external_script_path: commands.changeExternalScriptPathSetting,
  clipboard_handling: commands.changeClipboardHandlingSetting,
  auto_submit: commands.changeAutoSubmitSetting,
  auto_submit_key: commands.changeAutoSubmitKeySetting,
  history_limit: commands.updateHistoryLimit,
  post_process_enabled: commands.changePostProcessEnabledSetting,
  post_process_selected_prompt_id: (id) => commands.setPostProcessSelectedPrompt(id ?? ""),
  mute_while_recording: commands.changeMuteWhileRecordingSetting,
  append_trailing_space: commands.changeAppendTrailingSpaceSetting,
  log_level: commands.setLogLevel,
  app_language: commands.changeAppLanguageSetting,
  theme: commands.changeThemeSetting,
  experimental_enabled: commands.changeExperimentalEnabledSetting,
  lazy_stream_close: commands.changeLazyStreamCloseSetting,
  overlay_style: commands.changeOverlayStyleSetting,
  vad_enabled: commands.changeVadEnabledSetting,
  vad_backend: async (backend) => {
    const answer = await commands.changeVadBackendSetting(backend);
    if (answer.status === "error") toast.error(answer.error);
    return unwrap(answer);
  },
  filler_word_removal_enabled: commands.changeFillerWordRemovalEnabledSetting,
  chinese_script: commands.changeChineseScriptSetting,
  show_tray_icon: commands.changeShowTrayIconSetting,
  vocalith_accelerator: commands.changeVocalithAcceleratorSetting,
  ort_accelerator: commands.changeOrtAcceleratorSetting,
  vocalith_gpu_device: commands.changeVocalithGpuDevice,
  extra_recording_buffer_ms: commands.changeExtraRecordingBufferSetting,
};
