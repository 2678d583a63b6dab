import { render, screen, waitFor } from "@testing-library/react";
import user from "@testing-library/user-event";
import { expect, test, vi } from "vitest";
import { AboutPage } from "@/about/AboutPage";
import ReleaseNoteMarkdown from "@/about/ReleaseNoteMarkdown";
import { selectWhatsNewNote } from "@/about/releaseNotes";
import { WhatsNewHost } from "@/about/WhatsNewHost";
import { bridge } from "@tests/support/mockBridge";
import { loadSettings } from "@tests/support/settings";

test.each([
  ["0.9.8", "", "0.9.7"],
  ["0.9.8-beta", " V0.9.6", "0.9.7"],
  ["0.9.8", "0.9.7", undefined],
  ["0.9.8", "0.10.0", undefined],
  ["0.9.6", "never", "0.9.0"],
  ["nightly", "", undefined],
])("running %s, having seen '%s', shows the note %s", (currentVersion, lastSeenVersion, shown) => {
  expect(selectWhatsNewNote({ currentVersion, lastSeenVersion })?.version).toBe(shown);
});

test("a dismissed note stays closed even if that cannot be stored", async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  await loadSettings({ whats_new_last_seen_version: "0.9.0" });
  bridge.answer("plugin:app|version", "0.9.8");
  bridge.fail("change_whats_new_last_seen_version_setting", "read-only");
  render(<WhatsNewHost />);
  expect(await screen.findByRole("dialog", { name: "New in Quenlix v0.9.7" })).toHaveTextContent(
    "New Shortcut Behavior",
  );

  await user.click(screen.getByRole("button", { name: "Close" }));
  await waitFor(() => expect(bridge.callsOf("plugin:app|version")).toHaveLength(3));
  expect(bridge.callsOf("change_whats_new_last_seen_version_setting")).toEqual([
    { version: "0.9.7" },
  ]);
  expect(screen.queryByRole("dialog")).toBeNull();
});

test("a note keeps only safe links and its own pictures, and never navigates", async () => {
  bridge.distribution.links.issues = "https://issues.invalid";
  bridge.answer("plugin:opener|open_url");
  const markdown = [
    "[issues]({{links.issues}}) [absent]({{links.engine}}) [mail](mailto:a@b.invalid)",
    "[script](javascript:alert(1)) [ftp](ftp://a.invalid) [relative](/index.html)",
    "![own](/release-notes/1/a.png) ![up](/release-notes/../a.png) ![web](https://a.invalid/a.png)",
    "![backslash](/release-notes/a\\b.png) ![encoded](/release-notes/%2e%2e/a.png)",
    "#### hidden",
    "<div>hidden</div>",
  ].join("\n\n");
  const { container } = render(<ReleaseNoteMarkdown markdown={markdown} />);
  expect(container).toHaveTextContent(/^issues absent mail script ftp relative$/);
  expect(screen.getAllByRole("link").map((link) => link.textContent)).toEqual(["issues", "mail"]);
  expect(screen.getByRole("img")).toHaveAccessibleName("own");

  await user.click(screen.getByText("issues"));
  expect(bridge.callsOf("plugin:opener|open_url")).toMatchObject([
    { url: "https://issues.invalid" },
  ]);
});

test("the about page repaints before the theme is stored, and reports a missing folder", async () => {
  await loadSettings();
  bridge.answer("plugin:app|version", "1.2.3");
  bridge.answer("get_app_dir_path", "/data");
  bridge.fail("get_log_dir_path", "no home");
  bridge.hold("change_theme_setting");
  render(<AboutPage />);
  expect(await screen.findByRole("alert")).toHaveTextContent("Error loading directory: no home");
  expect(await screen.findByText("/data")).toBeVisible();

  await user.click(screen.getByRole("combobox", { name: "Application Theme" }));
  await user.click(screen.getByRole("option", { name: "Dark" }));
  expect(document.documentElement).toHaveAttribute("data-theme", "dark");
  expect(bridge.callsOf("change_theme_setting")).toEqual([{ theme: "dark" }]);
});
