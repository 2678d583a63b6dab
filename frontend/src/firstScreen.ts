// Both windows' pages run in one web process. The overlay's page, which nobody sees before a dictation, starts once
// the main window has drawn its first screen, so that the two do not share the process's time at start-up.

const CHANNEL = "quenlix-first-screen";

/** The wait of an overlay whose main window draws nothing, as one started hidden in the tray does. */
export const FIRST_SCREEN_PATIENCE_MS = 1500;

/** Tells the overlay's page, once the main page's first screen is on the screen. Main page only. */
export function announceFirstScreen(): void {
  requestAnimationFrame(() =>
    setTimeout(() => {
      const channel = new BroadcastChannel(CHANNEL);
      channel.postMessage("drawn");
      channel.close();
    }),
  );
}

/** Resolves once the main page has drawn its first screen, or after the patience if it does not. */
export function afterFirstScreen(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new BroadcastChannel(CHANNEL);
    const start = () => {
      clearTimeout(patience);
      channel.close();
      resolve();
    };
    const patience = setTimeout(start, FIRST_SCREEN_PATIENCE_MS);
    channel.onmessage = start;
  });
}
