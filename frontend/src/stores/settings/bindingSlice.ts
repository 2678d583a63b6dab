import { commands } from "@/bindings";
import { unwrap } from "@/bridge";
import type { Slice } from "./slice";

export interface BindingSlice {
  /** Unlike the store's other operations, this one rejects when the back end refuses. */
  updateBinding(id: string, shortcut: string): Promise<void>;
  resetBinding(id: string): Promise<void>;
}

export const bindingUpdateKey = (id: string) => `binding_${id}`;

export const bindingSlice: Slice<BindingSlice> = (_set, get) => {
  function showShortcut(id: string, shortcut: string) {
    const bindings = get().settings?.bindings;
    const binding = bindings?.[id];
    if (!binding) return;
    get().setLocalSetting("bindings", {
      ...bindings,
      [id]: { ...binding, current_binding: shortcut },
    });
  }

  return {
    updateBinding: (id, shortcut) =>
      get().whileUpdating(bindingUpdateKey(id), async () => {
        const previous = get().settings?.bindings?.[id]?.current_binding;
        showShortcut(id, shortcut);
        try {
          const response = unwrap(await commands.changeBinding(id, shortcut));
          if (!response.success) throw new Error(response.error || "Failed to update binding");
        } catch (error) {
          console.error(`Failed to update binding ${id}:`, error);
          if (previous) showShortcut(id, previous);
          throw error;
        }
      }),

    resetBinding: (id) =>
      get().whileUpdating(bindingUpdateKey(id), async () => {
        try {
          await commands.resetBinding(id);
          await get().refreshSettings();
        } catch (error) {
          console.error(`Failed to reset binding ${id}:`, error);
        }
      }),
  };
};
