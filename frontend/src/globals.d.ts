/** The contents of the root VERSION file when the pages were built. */
declare const __APP_VERSION__: string;
