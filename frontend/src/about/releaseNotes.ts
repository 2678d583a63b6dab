export interface ReleaseNote {
  version: string;
  markdown: string;
}

/** Major, minor and patch. Anything may follow them, as in "0.9.8-beta". */
export function parseReleaseVersion(text: string): number[] | undefined {
  return /^v?(\d+)\.(\d+)\.(\d+)/i.exec(text.trim())?.slice(1).map(Number);
}

/** Negative when `first` is older. A text without a version equals everything. */
export function compareReleaseVersions(first: string, second: string): number {
  const [left, right] = [first, second].map(parseReleaseVersion);
  if (!left || !right) return 0;
  return left.map((number, index) => number - right[index]).find(Boolean) ?? 0;
}

const files = import.meta.glob<string>("/content/release-notes/*.md", {
  query: "?raw",
  import: "default",
  eager: true,
});

/** Newest first. */
const releaseNotes: ReleaseNote[] = Object.entries(files)
  .map(([path, markdown]) => ({ version: path.replace(/^.*\/|\.md$/g, ""), markdown }))
  .filter((note) => parseReleaseVersion(note.version))
  .sort((first, second) => compareReleaseVersions(second.version, first.version));

export const latestReleaseNote = (): ReleaseNote | undefined => releaseNotes.at(0);

/** The newest note after the last one seen, up to the running version. */
export function selectWhatsNewNote({
  currentVersion,
  lastSeenVersion,
}: {
  currentVersion: string;
  lastSeenVersion: string;
}): ReleaseNote | undefined {
  if (!parseReleaseVersion(currentVersion)) return undefined;
  return releaseNotes.find(
    ({ version }) =>
      compareReleaseVersions(version, currentVersion) <= 0 &&
      (!parseReleaseVersion(lastSeenVersion) ||
        compareReleaseVersions(version, lastSeenVersion) > 0),
  );
}
