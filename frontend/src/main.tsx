import "@/i18n";
import "@/styles/shared.css";
import "@/styles/main.css";
