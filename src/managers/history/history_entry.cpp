/*
 * Turns a history change into the JSON that its action calls for, and a timestamp into a readable
 * title.
 */
#include "managers/history/history_entry.h"

#include <fmt/chrono.h>

#include "base/json_encode.h"

namespace quenlix {

Json encode_custom(const HistoryUpdatePayload& payload) {
    // The variant decides the shape, not the action's text, so whoever builds the payload must
    // pair them rightly.
    if (const auto* entry = std::get_if<HistoryEntry>(&payload.subject)) {
        return {{"action", payload.action}, {"entry", encode_json(*entry)}};
    }
    return {{"action", payload.action}, {"id", std::get<std::int64_t>(payload.subject)}};
}

std::string history_title(std::int64_t timestamp) try {
    static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    const std::tm time = fmt::localtime(static_cast<std::time_t>(timestamp));
    // Maps 0-23 to a 12-hour clock: 0 gives 11 % 12 + 1 = 12, 13 gives 24 % 12 + 1 = 1.
    const int hour = (time.tm_hour + 11) % 12 + 1;
    return fmt::format("{} {:2}, {:04} - {:2}:{:02}{}", kMonths[time.tm_mon], time.tm_mday, time.tm_year + 1900LL, hour,
                       time.tm_min, time.tm_hour < 12 ? "AM" : "PM");
} catch (const fmt::format_error&) {
    // A time that cannot be converted still gets a title, made of the raw number.
    return fmt::format("Recording {}", timestamp);
}

}  // namespace quenlix
