// Generated from the back end's command table. Do not edit.
import { invoke, invokeForResult, typedEvent, type Result } from "./bridge";

export type { Result };

export const commands = {
  changeBinding: (id: string, binding: string): Promise<Result<BindingResponse>> => invokeForResult("change_binding", { id, binding }),
  resetBinding: (id: string): Promise<Result<BindingResponse>> => invokeForResult("reset_binding", { id }),
  changeShortcutActivationSetting: (activation: ShortcutActivation): Promise<Result<null>> => invokeForResult("change_shortcut_activation_setting", { activation }),
  changeHoldThresholdMsSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_hold_threshold_ms_setting", { ms }),
  changeAudioFeedbackSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_audio_feedback_setting", { enabled }),
  changeAudioFeedbackVolumeSetting: (volume: number): Promise<Result<null>> => invokeForResult("change_audio_feedback_volume_setting", { volume }),
  changeSoundThemeSetting: (theme: string): Promise<Result<null>> => invokeForResult("change_sound_theme_setting", { theme }),
  changeThemeSetting: (theme: string): Promise<Result<null>> => invokeForResult("change_theme_setting", { theme }),
  changeStartHiddenSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_start_hidden_setting", { enabled }),
  changeAutostartSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_autostart_setting", { enabled }),
  changeTranslateToEnglishSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_translate_to_english_setting", { enabled }),
  changeSelectedLanguageSetting: (language: string): Promise<Result<null>> => invokeForResult("change_selected_language_setting", { language }),
  changeOverlayPositionSetting: (position: string): Promise<Result<null>> => invokeForResult("change_overlay_position_setting", { position }),
  changeOverlayStyleSetting: (style: string): Promise<Result<null>> => invokeForResult("change_overlay_style_setting", { style }),
  changeDebugModeSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_debug_mode_setting", { enabled }),
  changeWordCorrectionThresholdSetting: (threshold: number): Promise<Result<null>> => invokeForResult("change_word_correction_threshold_setting", { threshold }),
  changeExtraRecordingBufferSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_extra_recording_buffer_setting", { ms }),
  changePasteDelayMsSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_paste_delay_ms_setting", { ms }),
  changePasteDelayAfterMsSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_paste_delay_after_ms_setting", { ms }),
  changeReliablePasteSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_reliable_paste_setting", { enabled }),
  changePasteMethodSetting: (method: string): Promise<Result<null>> => invokeForResult("change_paste_method_setting", { method }),
  getAvailableTypingTools: (): Promise<string[]> => invoke("get_available_typing_tools"),
  changeTypingToolSetting: (tool: string): Promise<Result<null>> => invokeForResult("change_typing_tool_setting", { tool }),
  changeExternalScriptPathSetting: (path: string | null): Promise<Result<null>> => invokeForResult("change_external_script_path_setting", { path }),
  changeClipboardHandlingSetting: (handling: string): Promise<Result<null>> => invokeForResult("change_clipboard_handling_setting", { handling }),
  changeAutoSubmitSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_auto_submit_setting", { enabled }),
  changeAutoSubmitKeySetting: (key: string): Promise<Result<null>> => invokeForResult("change_auto_submit_key_setting", { key }),
  changePostProcessEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_post_process_enabled_setting", { enabled }),
  changeExperimentalEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_experimental_enabled_setting", { enabled }),
  changePostProcessBaseUrlSetting: (providerId: string, baseUrl: string): Promise<Result<null>> => invokeForResult("change_post_process_base_url_setting", { providerId, baseUrl }),
  changePostProcessApiKeySetting: (providerId: string, apiKey: string): Promise<Result<null>> => invokeForResult("change_post_process_api_key_setting", { providerId, apiKey }),
  changePostProcessModelSetting: (providerId: string, model: string): Promise<Result<null>> => invokeForResult("change_post_process_model_setting", { providerId, model }),
  setPostProcessProvider: (providerId: string): Promise<Result<null>> => invokeForResult("set_post_process_provider", { providerId }),
  fetchPostProcessModels: (providerId: string): Promise<Result<string[]>> => invokeForResult("fetch_post_process_models", { providerId }),
  addPostProcessPrompt: (name: string, prompt: string): Promise<Result<LLMPrompt>> => invokeForResult("add_post_process_prompt", { name, prompt }),
  updatePostProcessPrompt: (id: string, name: string, prompt: string): Promise<Result<null>> => invokeForResult("update_post_process_prompt", { id, name, prompt }),
  deletePostProcessPrompt: (id: string): Promise<Result<null>> => invokeForResult("delete_post_process_prompt", { id }),
  setPostProcessSelectedPrompt: (id: string): Promise<Result<null>> => invokeForResult("set_post_process_selected_prompt", { id }),
  updateCustomWords: (words: string[]): Promise<Result<null>> => invokeForResult("update_custom_words", { words }),
  suspendAllBindings: (): Promise<Result<null>> => invokeForResult("suspend_all_bindings"),
  resumeAllBindings: (): Promise<Result<null>> => invokeForResult("resume_all_bindings"),
  changeMuteWhileRecordingSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_mute_while_recording_setting", { enabled }),
  changeAppendTrailingSpaceSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_append_trailing_space_setting", { enabled }),
  changeLazyStreamCloseSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_lazy_stream_close_setting", { enabled }),
  changeVadEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_vad_enabled_setting", { enabled }),
  changeVadBackendSetting: (backend: VadBackend): Promise<Result<null>> => invokeForResult("change_vad_backend_setting", { backend }),
  changeFillerWordRemovalEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_filler_word_removal_enabled_setting", { enabled }),
  changeChineseScriptSetting: (script: ChineseScript): Promise<Result<null>> => invokeForResult("change_chinese_script_setting", { script }),
  changeAppLanguageSetting: (language: string): Promise<Result<null>> => invokeForResult("change_app_language_setting", { language }),
  changeUpdateChecksSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_update_checks_setting", { enabled }),
  changeShowWhatsNewOnUpdateSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_show_whats_new_on_update_setting", { enabled }),
  changeWhatsNewLastSeenVersionSetting: (version: string): Promise<Result<null>> => invokeForResult("change_whats_new_last_seen_version_setting", { version }),
  changeKeyboardImplementationSetting: (implementation: string): Promise<Result<ImplementationChangeResult>> => invokeForResult("change_keyboard_implementation_setting", { implementation }),
  getKeyboardImplementation: (): Promise<string> => invoke("get_keyboard_implementation"),
  changeShowTrayIconSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_show_tray_icon_setting", { enabled }),
  changeVocalithAcceleratorSetting: (accelerator: VocalithAcceleratorSetting): Promise<Result<null>> => invokeForResult("change_vocalith_accelerator_setting", { accelerator }),
  changeOrtAcceleratorSetting: (accelerator: OrtAcceleratorSetting): Promise<Result<null>> => invokeForResult("change_ort_accelerator_setting", { accelerator }),
  changeVocalithGpuDevice: (device: string | null): Promise<Result<null>> => invokeForResult("change_vocalith_gpu_device", { device }),
  getAvailableAccelerators: (): Promise<AvailableAccelerators> => invoke("get_available_accelerators"),
  startQuenKeysRecording: (bindingId: string): Promise<Result<null>> => invokeForResult("start_quen_keys_recording", { bindingId }),
  stopQuenKeysRecording: (): Promise<Result<null>> => invokeForResult("stop_quen_keys_recording"),
  getSecureInputStatus: (): Promise<SecureInputStatus> => invoke("get_secure_input_status"),
  runKeyboardDiagnostic: (durationSecs: number | null): Promise<Result<KeyboardDiagnosticReport>> => invokeForResult("run_keyboard_diagnostic", { durationSecs }),
  triggerUpdateCheck: (): Promise<Result<null>> => invokeForResult("trigger_update_check"),
  showMainWindowCommand: (): Promise<Result<null>> => invokeForResult("show_main_window_command"),
  async cancelOperation(): Promise<void> { await invoke("cancel_operation"); },
  isPortable: (): Promise<boolean> => invoke("is_portable"),
  isUpdateChecksLocked: (): Promise<boolean> => invoke("is_update_checks_locked"),
  getAppDirPath: (): Promise<Result<string>> => invokeForResult("get_app_dir_path"),
  getAppSettings: (): Promise<Result<AppSettings>> => invokeForResult("get_app_settings"),
  getDefaultSettings: (): Promise<Result<AppSettings>> => invokeForResult("get_default_settings"),
  getLogDirPath: (): Promise<Result<string>> => invokeForResult("get_log_dir_path"),
  setLogLevel: (level: LogLevel): Promise<Result<null>> => invokeForResult("set_log_level", { level }),
  openRecordingsFolder: (): Promise<Result<null>> => invokeForResult("open_recordings_folder"),
  openLogDir: (): Promise<Result<null>> => invokeForResult("open_log_dir"),
  openAppDataDir: (): Promise<Result<null>> => invokeForResult("open_app_data_dir"),
  checkAppleIntelligenceAvailable: (): Promise<boolean> => invoke("check_apple_intelligence_available"),
  initializeInputSimulator: (): Promise<Result<null>> => invokeForResult("initialize_input_simulator"),
  initializeShortcuts: (): Promise<Result<null>> => invokeForResult("initialize_shortcuts"),
  getAvailableModels: (): Promise<Result<ModelInfo[]>> => invokeForResult("get_available_models"),
  getModelInfo: (modelId: string): Promise<Result<ModelInfo | null>> => invokeForResult("get_model_info", { modelId }),
  downloadModel: (modelId: string): Promise<Result<null>> => invokeForResult("download_model", { modelId }),
  deleteModel: (modelId: string): Promise<Result<null>> => invokeForResult("delete_model", { modelId }),
  cancelDownload: (modelId: string): Promise<Result<null>> => invokeForResult("cancel_download", { modelId }),
  setActiveModel: (modelId: string): Promise<Result<null>> => invokeForResult("set_active_model", { modelId }),
  getCurrentModel: (): Promise<Result<string>> => invokeForResult("get_current_model"),
  getTranscriptionModelStatus: (): Promise<Result<string | null>> => invokeForResult("get_transcription_model_status"),
  isModelLoading: (): Promise<Result<boolean>> => invokeForResult("is_model_loading"),
  rescanLocalModels: (): Promise<Result<null>> => invokeForResult("rescan_local_models"),
  updateMicrophoneMode: (alwaysOn: boolean): Promise<Result<null>> => invokeForResult("update_microphone_mode", { alwaysOn }),
  getMicrophoneMode: (): Promise<Result<boolean>> => invokeForResult("get_microphone_mode"),
  getWindowsMicrophonePermissionStatus: (): Promise<WindowsMicrophonePermissionStatus> => invoke("get_windows_microphone_permission_status"),
  openMicrophonePrivacySettings: (): Promise<Result<null>> => invokeForResult("open_microphone_privacy_settings"),
  getAvailableMicrophones: (): Promise<Result<AudioDevice[]>> => invokeForResult("get_available_microphones"),
  setSelectedMicrophone: (deviceName: string): Promise<Result<null>> => invokeForResult("set_selected_microphone", { deviceName }),
  getSelectedMicrophone: (): Promise<Result<string>> => invokeForResult("get_selected_microphone"),
  getAvailableOutputDevices: (): Promise<Result<AudioDevice[]>> => invokeForResult("get_available_output_devices"),
  setSelectedOutputDevice: (deviceName: string): Promise<Result<null>> => invokeForResult("set_selected_output_device", { deviceName }),
  getSelectedOutputDevice: (): Promise<Result<string>> => invokeForResult("get_selected_output_device"),
  async playTestSound(soundType: string): Promise<void> { await invoke("play_test_sound", { soundType }); },
  checkCustomSounds: (): Promise<CustomSounds> => invoke("check_custom_sounds"),
  setClamshellMicrophone: (deviceName: string): Promise<Result<null>> => invokeForResult("set_clamshell_microphone", { deviceName }),
  getClamshellMicrophone: (): Promise<Result<string>> => invokeForResult("get_clamshell_microphone"),
  isRecording: (): Promise<boolean> => invoke("is_recording"),
  getMicrophoneChannels: (deviceName: string): Promise<Result<number>> => invokeForResult("get_microphone_channels", { deviceName }),
  setSelectedChannel: (channel: number | null): Promise<Result<null>> => invokeForResult("set_selected_channel", { channel }),
  async setModelUnloadTimeout(timeout: ModelUnloadTimeout): Promise<void> { await invoke("set_model_unload_timeout", { timeout }); },
  getModelLoadStatus: (): Promise<Result<ModelLoadStatus>> => invokeForResult("get_model_load_status"),
  unloadModelManually: (): Promise<Result<null>> => invokeForResult("unload_model_manually"),
  getHistoryEntries: (cursor: number | null, limit: number | null): Promise<Result<PaginatedHistory>> => invokeForResult("get_history_entries", { cursor, limit }),
  toggleHistoryEntrySaved: (id: number): Promise<Result<null>> => invokeForResult("toggle_history_entry_saved", { id }),
  getAudioFilePath: (fileName: string): Promise<Result<string>> => invokeForResult("get_audio_file_path", { fileName }),
  deleteHistoryEntry: (id: number): Promise<Result<null>> => invokeForResult("delete_history_entry", { id }),
  retryHistoryEntryTranscription: (id: number): Promise<Result<null>> => invokeForResult("retry_history_entry_transcription", { id }),
  updateHistoryLimit: (limit: number): Promise<Result<null>> => invokeForResult("update_history_limit", { limit }),
  updateRecordingRetentionPeriod: (period: string): Promise<Result<null>> => invokeForResult("update_recording_retention_period", { period }),
  isLaptop: (): Promise<Result<boolean>> => invokeForResult("is_laptop"),
};

export const events = {
  historyUpdatePayload: typedEvent<HistoryUpdatePayload>("history-update-payload"),
  streamPhaseEvent: typedEvent<StreamPhaseEvent>("stream-phase-event"),
  streamTextEvent: typedEvent<StreamTextEvent>("stream-text-event"),
};

export type StreamTextEvent = {
  committed: string;
  tentative: string;
};
export type StreamPhaseEvent = {
  phase: StreamPhase;
  kind?: StreamWorkKind | null;
};
export type HistoryEntry = {
  id: number;
  file_name: string;
  timestamp: number;
  saved: boolean;
  title: string;
  transcription_text: string;
  post_processed_text: string | null;
  post_process_prompt: string | null;
  post_process_requested: boolean;
};
export type PaginatedHistory = {
  entries: HistoryEntry[];
  has_more: boolean;
};
export type BindingResponse = {
  success: boolean;
  binding: ShortcutBinding | null;
  error: string | null;
};
export type ImplementationChangeResult = {
  success: boolean;
  reset_bindings: string[];
};
export type ModelInfo = {
  id: string;
  name: string;
  description: string;
  filename: string;
  source: ModelSource;
  size_mb: number;
  is_downloaded: boolean;
  is_downloading: boolean;
  partial_size: number;
  is_directory: boolean;
  engine_type: EngineType;
  accuracy_score: number;
  speed_score: number;
  supports_translation: boolean;
  is_recommended: boolean;
  supported_languages: string[];
  supports_language_selection: boolean;
  is_custom: boolean;
  supports_streaming: boolean;
  supports_language_detection: boolean;
};
export type ModelLoadStatus = {
  is_loaded: boolean;
  current_model: string | null;
};
export type AvailableAccelerators = {
  vocalith: string[];
  ort: string[];
  gpu_devices: GpuDeviceOption[];
};
export type GpuDeviceOption = {
  id: string;
  name: string;
  total_vram_mb: number;
};
export type AudioDevice = {
  index: string;
  name: string;
  is_default: boolean;
};
export type CustomSounds = {
  start: boolean;
  stop: boolean;
};
export type WindowsMicrophonePermissionStatus = {
  supported: boolean;
  overall_access: PermissionAccess;
  device_access: PermissionAccess;
  app_access: PermissionAccess;
  desktop_app_access: PermissionAccess;
};
export type SecureInputStatus = {
  enabled: boolean;
  sustained: boolean;
  culprit_pid: number | null;
  culprit_name: string | null;
  fallback_active: boolean;
  covered_bindings: string[];
  degraded_bindings: string[];
  uncovered_bindings: string[];
  recorder_blocked: boolean;
};
export type KeyboardDiagnosticReport = {
  secure_input_enabled: boolean;
  culprit_pid: number | null;
  culprit_name: string | null;
  key_down: number;
  key_up: number;
  flags_changed: number;
  mouse: number;
  duration_ms: number;
};
export type ShortcutBinding = {
  id: string;
  name: string;
  description: string;
  default_binding: string;
  current_binding: string;
};
export type PostProcessProvider = {
  id: string;
  label: string;
  base_url: string;
  allow_base_url_edit?: boolean;
  models_endpoint?: string | null;
  supports_structured_output?: boolean;
};
export type LLMPrompt = {
  id: string;
  name: string;
  prompt: string;
};
export type AppSettings = {
  settings_schema_version?: number;
  bindings?: Partial<Record<string, ShortcutBinding>>;
  shortcut_activation?: ShortcutActivation;
  hold_threshold_ms?: number;
  audio_feedback?: boolean;
  audio_feedback_volume?: number;
  sound_theme?: SoundTheme;
  start_hidden?: boolean;
  autostart_enabled?: boolean;
  update_checks_enabled?: boolean;
  show_whats_new_on_update?: boolean;
  whats_new_last_seen_version?: string;
  selected_model?: string;
  onboarding_completed?: boolean;
  always_on_microphone?: boolean;
  selected_microphone?: string | null;
  selected_channel?: number | null;
  clamshell_microphone?: string | null;
  selected_output_device?: string | null;
  translate_to_english?: boolean;
  selected_language?: string;
  overlay_position?: OverlayPosition;
  debug_mode?: boolean;
  log_level?: LogLevel;
  custom_words?: string[];
  model_unload_timeout?: ModelUnloadTimeout;
  word_correction_threshold?: number;
  history_limit?: number;
  recording_retention_period?: RecordingRetentionPeriod;
  paste_method?: PasteMethod;
  clipboard_handling?: ClipboardHandling;
  auto_submit?: boolean;
  auto_submit_key?: AutoSubmitKey;
  post_process_enabled?: boolean;
  post_process_provider_id?: string;
  post_process_providers?: PostProcessProvider[];
  post_process_api_keys?: SecretMap;
  post_process_models?: Partial<Record<string, string>>;
  post_process_prompts?: LLMPrompt[];
  post_process_selected_prompt_id?: string | null;
  mute_while_recording?: boolean;
  append_trailing_space?: boolean;
  app_language?: string;
  theme?: Theme;
  experimental_enabled?: boolean;
  lazy_stream_close?: boolean;
  keyboard_implementation?: KeyboardImplementation;
  show_tray_icon?: boolean;
  paste_delay_ms?: number;
  paste_delay_after_ms?: number;
  reliable_paste?: boolean;
  typing_tool?: TypingTool;
  external_script_path?: string | null;
  filler_word_removal_enabled?: boolean;
  custom_filler_words?: string[] | null;
  chinese_script?: ChineseScript;
  vocalith_accelerator?: VocalithAcceleratorSetting;
  ort_accelerator?: OrtAcceleratorSetting;
  vocalith_gpu_device?: string | null;
  extra_recording_buffer_ms?: number;
  vad_enabled?: boolean;
  vad_backend?: VadBackend;
  overlay_style?: OverlayStyle;
};
export type ShortcutActivation = "toggle" | "push_to_talk" | "hold_or_toggle";
export type SoundTheme = "marimba" | "pop" | "custom";
export type OverlayPosition = "top" | "bottom";
export type LogLevel = "trace" | "debug" | "info" | "warn" | "error";
export type ModelUnloadTimeout = "never" | "immediately" | "min2" | "min5" | "min10" | "min15" | "hour1" | "sec15";
export type RecordingRetentionPeriod = "never" | "preserve_limit" | "days3" | "weeks2" | "months3";
export type PasteMethod = "ctrl_v" | "direct" | "none" | "shift_insert" | "ctrl_shift_v" | "external_script";
export type ClipboardHandling = "dont_modify" | "copy_to_clipboard";
export type AutoSubmitKey = "enter" | "ctrl_enter" | "cmd_enter";
export type Theme = "system" | "light" | "dark";
export type KeyboardImplementation = "global_shortcut" | "quen_keys";
export type TypingTool = "auto" | "wtype" | "kwtype" | "dotool" | "ydotool" | "xdotool";
export type ChineseScript = "as_transcribed" | "simplified" | "traditional";
export type VocalithAcceleratorSetting = "auto" | "cpu" | "gpu";
export type OrtAcceleratorSetting = "auto" | "cpu" | "cuda" | "directml" | "rocm";
export type VadBackend = "silero" | "spectral";
export type OverlayStyle = "none" | "minimal" | "live";
export type EngineType = "Vocalith" | "Parakeet" | "Moonshine" | "MoonshineStreaming" | "SenseVoice" | "GigaAM" | "Canary" | "Cohere";
export type PermissionAccess = "allowed" | "denied" | "unknown";
export type StreamPhase = "listening" | "working";
export type StreamWorkKind = "transcribing" | "polishing";
export type SecretMap = Partial<Record<string, string>>;
export type ModelSource = { Url: { url: string; sha256: string | null } } | { HuggingFace: { repo_id: string; revision: string } } | "Local";
export type HistoryUpdatePayload = { action: "added"; entry: HistoryEntry } | { action: "updated"; entry: HistoryEntry } | { action: "deleted"; id: number } | { action: "toggled"; id: number };
