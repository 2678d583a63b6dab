import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import {
  Dropdown,
  ModalDialog,
  placeTooltip,
  RenderErrorBoundary,
  ToggleSwitch,
} from "@/components";
import { captureErrors } from "@tests/support/console";

describe("placeTooltip", () => {
  const view = { innerWidth: 680, innerHeight: 570 };
  it.each([
    ["above", 300, 300, "top", { above: true, top: 232, left: 208, arrowLeft: 100 }],
    ["below at the top edge", 79, 300, "top", { above: false, top: 103 }],
    ["above at the bottom edge", 480, 300, "bottom", { above: true, top: 412 }],
    ["inside the right edge", 300, 640, "top", { left: 468, arrowLeft: 180 }],
    ["inside the left edge", 300, 0, "top", { left: 12, arrowLeft: 12 }],
  ] as const)("places it %s", (_name, top, left, preferred, expected) => {
    const anchor = { top, bottom: top + 16, left, width: 16 };
    expect(placeTooltip(anchor, 60, preferred, view)).toMatchObject(expected);
  });
});

it("refreshes a dropdown only on opening, and closes it on a press outside", async () => {
  const onRefresh = vi.fn();
  render(<Dropdown options={[]} selectedValue="gone" onSelect={() => {}} onRefresh={onRefresh} />);
  await userEvent.click(screen.getByText("Select an option..."));
  expect(screen.getByText("No options found")).toBeInTheDocument();
  await userEvent.click(document.body);
  expect(screen.queryByText("No options found")).toBeNull();
  expect(onRefresh).toHaveBeenCalledOnce();
});

it("ignores an updating switch, whose description the keyboard still reaches", async () => {
  const onChange = vi.fn();
  render(
    <ToggleSwitch label="Tray" description="Shows it" checked isUpdating onChange={onChange} />,
  );
  await userEvent.click(screen.getByRole("switch", { name: "Tray" }));
  expect(onChange).not.toHaveBeenCalled();
  await userEvent.keyboard("{Shift>}{Tab}{/Shift}{Enter}");
  expect(screen.getByRole("tooltip")).toHaveTextContent("Shows it");
});

it("keeps the focus inside a dialog and gives it back on Escape", async () => {
  function Page() {
    const [open, setOpen] = useState(false);
    return (
      <>
        <button onClick={() => setOpen(true)}>Open</button>
        <ModalDialog open={open} onOpenChange={setOpen} title="News" closeLabel="Close">
          <button>Last</button>
          <button disabled>Off</button>
        </ModalDialog>
      </>
    );
  }
  render(<Page />);
  await userEvent.click(screen.getByText("Open"));
  await waitFor(() => expect(screen.getByRole("dialog", { name: "News" })).toHaveFocus());
  await userEvent.tab({ shift: true });
  expect(screen.getByText("Last")).toHaveFocus();
  await userEvent.tab();
  expect(screen.getByRole("button", { name: "Close" })).toHaveFocus();
  await userEvent.keyboard("{Escape}");
  expect(screen.getByText("Open")).toHaveFocus();
  expect(document.body.style.overflow).toBe("");
});

it("keeps the page alive around a piece that fails to render", () => {
  const errors = captureErrors();
  const Broken = () => {
    throw new Error("broken");
  };
  window.addEventListener("error", (event) => event.preventDefault());
  const { container } = render(
    <p>
      rest
      <RenderErrorBoundary context="News">
        <Broken />
      </RenderErrorBoundary>
    </p>,
  );
  expect(container).toHaveTextContent(/^rest$/);
  expect(errors.mock.calls.flat()).toContain("Error rendering News:");
});
