// What the program needs from each operating system before the user can dictate.
import { commands } from "@/bindings";
import { macosPermissions, platform, unwrap } from "@/bridge";

export type Permission = "accessibility" | "microphone";

export function platformKind(): "macos" | "windows" | "other" {
  const name = platform();
  return name === "macos" || name === "windows" ? name : "other";
}

/** A permission that the platform does not ask for counts as granted. */
export async function checkPermissions(): Promise<Record<Permission, boolean>> {
  switch (platformKind()) {
    case "macos": {
      const [accessibility, microphone] = await Promise.all([
        macosPermissions.checkAccessibility(),
        macosPermissions.checkMicrophone(),
      ]);
      return { accessibility, microphone };
    }
    case "windows": {
      const status = await commands.getWindowsMicrophonePermissionStatus();
      return {
        accessibility: true,
        microphone: !status.supported || status.overall_access !== "denied",
      };
    }
    case "other":
      return { accessibility: true, microphone: true };
  }
}

/** Has the system ask the user, or opens the settings in which the user can grant it. */
export async function requestPermission(permission: Permission): Promise<void> {
  if (permission === "accessibility") await macosPermissions.requestAccessibility();
  else if (platformKind() === "macos") await macosPermissions.requestMicrophone();
  else unwrap(await commands.openMicrophonePrivacySettings());
}

/** No shortcut is registered before this. The back end ignores a repetition. */
export const armDictation = () =>
  Promise.all([commands.initializeInputSimulator(), commands.initializeShortcuts()]);
