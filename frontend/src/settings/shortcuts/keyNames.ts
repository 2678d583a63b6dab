const MODIFIERS = new Set(
  "ctrl control shift alt option meta command cmd super win windows".split(" "),
);

/** The physical keys whose name is not simply their code in lower case. */
const NAME_BY_CODE = new Map(
  Object.entries({
    Escape: "esc",
    ArrowUp: "up",
    ArrowDown: "down",
    ArrowLeft: "left",
    ArrowRight: "right",
    ContextMenu: "menu",
    NumpadMultiply: "numpad *",
    NumpadAdd: "numpad +",
    NumpadSubtract: "numpad -",
    NumpadDecimal: "numpad .",
    NumpadDivide: "numpad /",
    Semicolon: ";",
    Equal: "=",
    Comma: ",",
    Minus: "-",
    Period: ".",
    Slash: "/",
    Backquote: "`",
    BracketLeft: "[",
    Backslash: "\\",
    BracketRight: "]",
    Quote: "'",
  }),
);

const DISPLAY_BY_NAME = new Map(
  Object.entries({
    fn: "fn",
    capslock: "Caps Lock",
    numlock: "Num Lock",
    pageup: "Page Up",
    pagedown: "Page Down",
    printscreen: "Print Screen",
    scrolllock: "Scroll Lock",
  }),
);

function modifierName(modifier: string, platform: string): string {
  if (modifier === "Control") return "ctrl";
  if (modifier === "Shift") return "shift";
  if (modifier === "Alt") return platform === "macos" ? "option" : "alt";
  return platform === "macos" ? "command" : "super";
}

function nameFromCode(code: string, platform: string): string {
  const modifier = /^(Shift|Control|Alt|Meta|OS)(?:Left|Right)$/.exec(code);
  if (modifier) return modifierName(modifier[1], platform);
  return (
    NAME_BY_CODE.get(code) ??
    code
      .replace(/^(?:Key|Digit)(?=.$)/, "")
      .replace(/^Numpad(?=\d$)/, "numpad ")
      .toLowerCase()
  );
}

function nameFromValue(key: string, platform: string): string {
  if (platform === "windows" && (key === "Meta" || key === "OS")) return "win";
  if (/^(?:Shift|Control|Alt|Meta|OS)$/.test(key)) return modifierName(key, platform);
  if (key === " ") return "space";
  if (key === "Escape") return "esc";
  return key.replace(/^Arrow/, "").toLowerCase();
}

/** The name that a key has in a stored shortcut. */
export function keyNameFromEvent(
  { code, key, keyCode }: Partial<Pick<KeyboardEvent, "code" | "key" | "keyCode">>,
  platform: string,
): string {
  if (code) return nameFromCode(code, platform);
  if (key) return nameFromValue(key, platform).replace(/^(?:left|right) (?=\S+$)/, "");
  return `unknown-${keyCode ?? 0}`;
}

/** The stored form of the keys: modifiers first, otherwise in the order given. */
export function joinShortcut(keys: readonly string[]): string {
  const isModifier = (key: string) => MODIFIERS.has(key.toLowerCase());
  return [...keys.filter(isModifier), ...keys.filter((key) => !isModifier(key))].join("+");
}

function formatKey(name: string): string {
  if (name.endsWith("_left")) return `Left ${formatKey(name.slice(0, -"_left".length))}`;
  if (name.endsWith("_right")) return `Right ${formatKey(name.slice(0, -"_right".length))}`;
  return DISPLAY_BY_NAME.get(name) ?? name.replace(/(?<=^| )./gu, (first) => first.toUpperCase());
}

/** "ctrl_left+a" reads "Left Ctrl + A". */
export const formatShortcut = (shortcut: string): string =>
  shortcut
    .split("+")
    .map((part) => formatKey(part.trim()))
    .join(" + ");
