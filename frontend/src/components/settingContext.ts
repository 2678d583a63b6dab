import { createContext } from "react";

/** True inside a `SettingsGroup`, whose panel frames its rows. */
export const InGroupContext = createContext(false);

/** The title of the surrounding row, which is the accessible name of the row's control. */
export const RowTitleContext = createContext<string | undefined>(undefined);
