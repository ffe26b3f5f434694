.pragma library

// Texts of the guide screen. Times are milliseconds since the epoch, shown in
// local time; a guide day is 86400 seconds from local midnight, as the shell
// counts it.

const dayMs = 86400000;
// Indexed by Date.getDay(): Sunday first.
const weekdays = ["DOM", "LUN", "MAR", "MER", "GIO", "VEN", "SAB"];

function twoDigits(value) {
    return (value < 10 ? "0" : "") + value;
}

// Local midnight of the day `offset` days from the day of `nowMs`.
function guideDayStart(offset, nowMs) {
    const midnight = new Date(nowMs);
    midnight.setHours(0, 0, 0, 0);
    return midnight.getTime() + offset * dayMs;
}

// The chip of a day: "OGGI", "DOMANI", "IERI", else weekday and day ("LUN 3").
function formatGuideDayTab(offset, nowMs) {
    if (offset === 0)
        return "OGGI";
    if (offset === 1)
        return "DOMANI";
    if (offset === -1)
        return "IERI";
    const day = new Date(nowMs + offset * dayMs);
    return weekdays[day.getDay()] + " " + day.getDate();
}

// "Oggi", "Ieri", "Domani", else dd/mm/yyyy.
function formatGuideDayLabel(dayStartMs, nowMs) {
    const today = guideDayStart(0, nowMs);
    if (dayStartMs === today)
        return "Oggi";
    if (dayStartMs === today - dayMs)
        return "Ieri";
    if (dayStartMs === today + dayMs)
        return "Domani";
    const day = new Date(dayStartMs);
    return twoDigits(day.getDate()) + "/" + twoDigits(day.getMonth() + 1) + "/" + day.getFullYear();
}

// "HH:mm" of a time, "--:--" without one (0).
function formatGuideClock(ms) {
    if (!ms)
        return "--:--";
    const time = new Date(ms);
    return twoDigits(time.getHours()) + ":" + twoDigits(time.getMinutes());
}
