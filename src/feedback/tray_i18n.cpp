/*
 * Finds the tray's labels for the app's language in a table built at compile time. A tag is first
 * normalised, then tested for Chinese, where the script decides, and otherwise reduced to its
 * primary language, with English as the last resort. The reference returned points into the table,
 * so it stays valid for the whole run and callers need not copy it.
 */
#include "feedback/tray_i18n.h"

#include <algorithm>

#include "base/text.h"
#include "settings/defaults.h"

namespace quenlix {
namespace {

// One row of the table. Its views point at string literals, so nothing here owns memory.
struct Translation {
    std::string_view language;
    TrayLabels labels;
};

// The labels are filled in by position, in the order in which `TrayLabels` declares its fields:
// cancel, check for updates, copy, model, quit, settings, unload. Reordering those fields without
// reordering every row would still compile and put the wrong text on the items. The rows
// themselves may stand in any order, since the search is linear.
constexpr Translation kTrayLabels[] = {
    {"ar",
     {"إلغاء", "...التحقق من وجود تحديثات", "نسخ آخر نص تم تفريغه", "النموذج", "إنهاء", "...الإعدادات",
      "تفريغ النموذج"}},
    {"bg",
     {"Отказ", "Проверка за актуализации...", "Копиране на последния транскрипт", "Модел", "Изход", "Настройки...",
      "Разтоварване на модела"}},
    {"ca",
     {"Cancel·la", "Comprova si hi ha actualitzacions...", "Copia l'última transcripció", "Model", "Surt",
      "Configuració...", "Allibera el model de la memòria"}},
    {"cs",
     {"Zrušit", "Zkontrolovat aktualizace...", "Zkopírovat poslední přepis", "Model", "Ukončit", "Nastavení...",
      "Uvolnit model"}},
    {"da",
     {"Annuller", "Tjek for opdateringer...", "Kopiér seneste transskription", "Model", "Afslut", "Indstillinger...",
      "Frigør model"}},
    {"de",
     {"Abbrechen", "Nach Updates suchen...", "Letzte Transkription kopieren", "Modell", "Beenden", "Einstellungen...",
      "Modell entladen"}},
    {"en", {"Cancel", "Check for Updates...", "Copy Last Transcript", "Model", "Quit", "Settings...", "Unload Model"}},
    {"es",
     {"Cancelar", "Buscar actualizaciones...", "Copiar la última transcripción", "Modelo", "Salir", "Configuración...",
      "Descargar modelo"}},
    {"fr",
     {"Annuler", "Rechercher des mises à jour...", "Copier la dernière transcription", "Modèle", "Quitter",
      "Paramètres...", "Décharger le modèle"}},
    {"he", {"ביטול", "בדוק עדכונים...", "העתק את התמלול האחרון", "מודל", "יציאה", "הגדרות...", "פרוק מודל"}},
    {"hi", {"रद्द करें", "अपडेट जांचें...", "पिछला ट्रांसक्रिप्ट कॉपी करें", "मॉडल", "बाहर निकलें", "सेटिंग...", "मॉडल अनलोड करें"}},
    {"id",
     {"Batal", "Periksa Pembaruan...", "Salin Transkripsi Terakhir", "Model", "Keluar", "Pengaturan...",
      "Keluarkan Model dari Memori"}},
    {"it",
     {"Annulla", "Verifica aggiornamenti...", "Copia l'ultima trascrizione", "Modello", "Esci", "Impostazioni...",
      "Rilascia modello"}},
    {"ja",
     {"キャンセル", "アップデートを確認…", "最新の文字起こしをコピー", "モデル", "終了", "設定…",
      "モデルをアンロード"}},
    {"ko", {"취소", "업데이트 확인...", "마지막 녹음 내용 복사", "모델", "종료", "설정...", "모델 언로드"}},
    {"ne",
     {"रद्द गर्नुहोस्", "अपडेटहरू जाँच गर्नुहोस्...", "पछिल्लो ट्रान्सक्रिप्ट कपी गर्नुहोस्", "मोडेल", "बाहिर निस्कनुहोस्", "सेटिङहरू...",
      "मोडेल अनलोड गर्नुहोस्"}},
    {"nl",
     {"Annuleren", "Controleren op updates...", "Laatste transcriptie kopiëren", "Model", "Afsluiten",
      "Instellingen...", "Model ontladen"}},
    {"pl",
     {"Anuluj", "Sprawdź aktualizacje...", "Kopiuj ostatnią transkrypcję", "Model", "Zamknij", "Ustawienia...",
      "Zwolnij model"}},
    {"pt",
     {"Cancelar", "Verificar Atualizações...", "Copiar última transcrição", "Modelo", "Sair", "Configurações...",
      "Descarregar modelo"}},
    {"ru",
     {"Отмена", "Проверить обновления...", "Скопировать последнюю транскрипцию", "Модель", "Выход", "Настройки...",
      "Выгрузить модель"}},
    {"sv",
     {"Avbryt", "Sök efter uppdateringar...", "Kopiera senaste transkriptionen", "Modell", "Avsluta",
      "Inställningar...", "Avlasta modell"}},
    {"tr",
     {"İptal", "Güncellemeleri Kontrol Et...", "Son Transkripti Kopyala", "Model", "Çıkış", "Ayarlar...",
      "Modeli Boşalt"}},
    {"uk",
     {"Скасувати", "Перевірити оновлення...", "Скопіювати останню транскрипцію", "Модель", "Вийти", "Налаштування...",
      "Вивантажити модель"}},
    {"vi",
     {"Hủy", "Kiểm tra cập nhật...", "Sao chép bản chép lời mới nhất", "Mô hình", "Thoát", "Cài đặt...", "Dỡ mô hình"}},
    {"zh", {"取消", "检查更新...", "复制最新转录", "模型", "退出", "设置...", "卸载模型"}},
    {"zh-TW", {"取消", "檢查更新...", "複製最新轉錄", "模型", "結束", "設定...", "卸載模型"}},
};

}  // namespace

const TrayLabels& tray_labels_for_language(std::string_view language) {
    // Gives the end of the table when no row matches. The keys "en", "zh" and "zh-TW" are
    // dereferenced below without a test, so these three rows must stay in the table.
    const auto find = [](std::string_view key) { return std::ranges::find(kTrayLabels, key, &Translation::language); };

    // Makes the spellings of a tag alike before it is compared: "de_AT" and "de-AT" both become
    // "de-at".
    const std::string tag = replace_all(to_lower(language), "_", "-");
    // Has to come before the cut at the hyphen, which would turn "zh-hant" into "zh" and so lose
    // the script. It is also the only way to the "zh-TW" row: the tag is in lower case by now, and
    // a primary language contains no hyphen.
    if (const auto script = default_chinese_script_for_locale(tag)) {
        return find(script == ChineseScript::Traditional ? "zh-TW" : "zh")->labels;
    }
    // Only the part before the first hyphen counts, so "pt-br" finds "pt". The iterator points
    // into the table and does not depend on the temporary list that the split makes.
    const auto translation = find(split(tag, '-').front());
    return (translation != std::end(kTrayLabels) ? translation : find("en"))->labels;
}

}  // namespace quenlix
