import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";

export const dropdown = (name: string) => screen.getByRole("combobox", { name });

/** Opens the named dropdown and picks an option. */
export async function choose(name: string, option: string | RegExp): Promise<void> {
  await userEvent.click(dropdown(name));
  await userEvent.click(screen.getByRole("option", { name: option }));
}

/** The labels that the named dropdown offers; it is closed again afterwards. */
export async function optionsOf(name: string): Promise<string[]> {
  await userEvent.click(dropdown(name));
  const labels = screen.getAllByRole("option").map((option) => option.textContent);
  await userEvent.click(dropdown(name));
  return labels;
}
