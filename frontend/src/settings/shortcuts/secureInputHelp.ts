import { distribution, openUrl } from "@/bridge";

/** Opens the troubleshooting page; undefined when this build names none. */
export function secureInputHelp(): (() => void) | undefined {
  const address = distribution().links.secure_input_help;
  return address ? () => void openUrl(address).catch(console.error) : undefined;
}
