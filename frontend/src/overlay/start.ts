import { afterFirstScreen } from "@/firstScreen";

// The page's scripts are read only then: most of the start-up's cost is reading the shared module.
void afterFirstScreen().then(() => import("./main"));
