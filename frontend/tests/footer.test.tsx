import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { AppFooter } from "@/footer/AppFooter";
import { ModelSelector } from "@/footer/ModelSelector";
import { bridge } from "@tests/support/mockBridge";
import { loadModels, model } from "@tests/support/records";
import { serveSettings } from "@tests/support/settings";
import { elapse, send, withFakeClock } from "@tests/support/time";

withFakeClock();

async function press(name: string | RegExp, role = "button") {
  fireEvent.click(screen.getByRole(role, { name }));
  await elapse();
}

describe("the model selector", () => {
  const line = () => screen.getByRole("button", { name: /^Model status/ }).textContent;
  const progress = (model_id: string, percentage: number) =>
    send("model-download-progress", { model_id, percentage, downloaded: 0, total: 0 });

  beforeEach(async () => {
    const onDisk = { is_downloaded: true };
    await loadModels([model("A", onDisk), model("B", onDisk), model("C")], "A");
    bridge.answer("get_transcription_model_status", "A");
    render(<ModelSelector />);
    await elapse();
  });

  test("tells of verifying before downloading, and of both before the engine", async () => {
    expect(line()).toBe("A");
    await progress("C", 37.6);
    expect(line()).toBe("Downloading 38%");
    await progress("B", 1);
    expect(line()).toBe("Downloading 2 models...");
    await send("model-verification-started", "B");
    expect(line()).toBe("Verifying B...");
  });

  test("shows a switch as loading until it fails, and then the failure", async () => {
    const switching = bridge.hold("set_active_model");
    await press(/^Model status/);
    expect(screen.getAllByRole("menuitemradio")).toHaveLength(2);
    await press("B", "menuitemradio");
    expect(screen.queryByRole("menu")).toBeNull();

    bridge.answer("get_current_model", "B");
    await send("model-state-changed", { event_type: "loading_started" });
    expect(line()).toBe("Loading B...");
    await send("model-state-changed", { event_type: "loading_failed", error: "corrupt" });
    expect(line()).toBe("corrupt");

    bridge.answer("get_current_model", "A");
    switching.reject("corrupt");
    await elapse();
    expect(line()).toBe("Failed to switch model");
    await press(/^Model status/);
    expect(screen.getByRole("menuitemradio", { checked: true })).toHaveTextContent(/^A/);
  });

  test.each([
    [false, [{ modelId: "C" }]],
    [true, []],
  ])("selects a finished download unless recording (%s)", async (recording, selections) => {
    bridge.answer("is_recording", recording);
    bridge.answer("set_active_model");
    await send("model-download-complete", "C");
    await elapse(500);
    expect(bridge.callsOf("set_active_model")).toEqual(selections);
  });
});

describe("the update checker", () => {
  const installer = "https://downloads.invalid/setup.exe";
  const update = { rid: 7, rawJson: { platforms: { "windows-x86_64-nsis": { url: installer } } } };

  async function showFooter(answer: unknown, { locked = false, portable = false } = {}) {
    vi.spyOn(console, "error").mockImplementation(() => {});
    serveSettings({ update_checks_enabled: true });
    bridge.answer("is_update_checks_locked", locked);
    bridge.answer("is_portable", portable);
    bridge.answer("plugin:updater|check", answer);
    bridge.answer("plugin:resources|close");
    render(<AppFooter />);
    await elapse();
  }

  test("never checks while locked, and falls back to the build's version", async () => {
    await showFooter(update, { locked: true });
    await send("check-for-updates");
    expect(bridge.callsOf("plugin:updater|check")).toEqual([]);
    expect(screen.getByRole("contentinfo")).toHaveTextContent(
      `Update Checking Disabled•v${__APP_VERSION__}`,
    );
  });

  test("says that it is up to date only when asked, for three seconds", async () => {
    await showFooter(null);
    const answer = bridge.hold("plugin:updater|check");
    await press("Check for updates");
    await send("check-for-updates");
    answer.resolve(null);
    await elapse(2999);
    expect(bridge.callsOf("plugin:updater|check")).toHaveLength(2);
    expect(screen.getByRole("status")).toHaveTextContent("Up to date");
    await elapse(1);
    expect(screen.getByRole("button", { name: "Check for updates" })).toBeVisible();
  });

  test("shows the install's progress, and restarts only after one that succeeds", async () => {
    await showFooter(update);
    const install = bridge.hold("plugin:updater|download_and_install");
    await press("Update available");
    const channel = bridge.callsOf("plugin:updater|download_and_install")[0].onEvent as number;
    const textAfter = (event: string, data: object) => {
      act(() => bridge.send(channel, { event, data }));
      return screen.getByRole("status").textContent;
    };
    expect(textAfter("Started", { contentLength: 200 })).toBe("Preparing...");
    expect(textAfter("Progress", { chunkLength: 14 })).toBe("Downloading...   7%");
    expect(textAfter("Progress", { chunkLength: 186 })).toBe("Installing...");
    install.reject("bad signature");
    await elapse();
    expect(bridge.callsOf("plugin:process|restart")).toEqual([]);

    bridge.answer("plugin:updater|download_and_install");
    await press("Update available");
    expect(bridge.callsOf("plugin:process|restart")).toHaveLength(1);
  });

  test.each([
    [update, "Download installer", installer],
    [{ rid: 7, rawJson: { platforms: 3 } }, "Open GitHub Releases", "https://releases.invalid"],
  ])("sends a portable installation to the browser", async (answer, button, url) => {
    bridge.distribution.links.releases = "https://releases.invalid";
    await showFooter(answer, { portable: true });
    await press("Update available");
    await press(button);
    expect(bridge.callsOf("plugin:opener|open_url")).toMatchObject([{ url }]);
    expect(bridge.callsOf("plugin:updater|download_and_install")).toEqual([]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
