// The shell's own services, which the pages call by their "plugin:" names.
import { invoke } from "./invoke";

export const getVersion = () => invoke<string>("plugin:app|version");

export const restart = () => invoke("plugin:process|restart");

/** Opens a link in the system's browser. */
export const openUrl = (url: string) => invoke("plugin:opener|open_url", { url, with: null });

/** The system's locale as a language tag, or null when it has none. */
export const systemLocale = () => invoke<string | null>("plugin:os|locale");

export interface AskOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  yesButtonLabel?: string;
  noButtonLabel?: string;
}

/** Shows a yes/no dialog; true when the user confirms. */
export const ask = (message: string, options: AskOptions = {}) =>
  invoke<boolean>("plugin:dialog|ask", { message, ...options });

export async function readFile(path: string): Promise<Uint8Array<ArrayBuffer>> {
  const binary = atob(await invoke<string>("plugin:fs|read_file", { path, options: {} }));
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

const macosPermission = (command: string) => () =>
  invoke<boolean>(`plugin:macos-permissions|${command}`);

export const macosPermissions = {
  checkAccessibility: macosPermission("check_accessibility_permission"),
  requestAccessibility: macosPermission("request_accessibility_permission"),
  checkMicrophone: macosPermission("check_microphone_permission"),
  requestMicrophone: macosPermission("request_microphone_permission"),
};
