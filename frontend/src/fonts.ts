// Every screen sets its text in these two families, and the web view lays the text out once they have arrived.
const BUNDLED_FONTS = ['1em "Inter Variable"', '1em "Plus Jakarta Sans Variable"'];

/**
 * Starts fetching and decoding the bundled fonts' Latin faces, so that this overlaps the settings' round trip and
 * the first render in place of following the first layout. Other scripts' faces still load when a text needs them.
 */
export function loadBundledFonts(): void {
  for (const font of BUNDLED_FONTS) {
    document.fonts?.load(font).catch((error) => console.warn("Failed to load a font:", error));
  }
}
