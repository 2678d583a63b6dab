export * from "./events";
export * from "./host";
export * from "./invoke";
export * from "./payloads";
export * from "./plugins";
export * from "./updater";
