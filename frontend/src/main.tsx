import "@/bindings";
