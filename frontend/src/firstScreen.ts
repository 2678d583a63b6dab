import { emit } from "@/bridge";

// Both windows' pages run in one web process. The overlay's page, which nobody sees before a dictation, loads once
// the main window has drawn its first screen, so that the two do not share the process's time at start-up.

/**
 * Tells the program, once the main page's first screen is on the screen, and resolves then. Main page only.
 */
export function announceFirstScreen(): Promise<void> {
  return new Promise((drawn) =>
    requestAnimationFrame(() =>
      setTimeout(() => {
        emit("first-screen-drawn").catch((error) =>
          console.warn("Failed to announce the first screen:", error),
        );
        drawn();
      }),
    ),
  );
}
