.pragma library

// Texts of the detail screens.

// The non-empty parts joined with " · ".
function joinParts(parts) {
    return parts.map(part => (part === undefined || part === null ? "" : String(part).trim()))
                .filter(part => part !== "").join(" · ");
}

// "Visto" when seen, else the rounded percentage and "% visto"; "" without progress.
function watchedText(progress) {
    if (!progress || !(progress.fraction > 0))
        return "";
    return progress.seen ? "Visto" : Math.round(progress.fraction * 100) + "% visto";
}

function ratingPart(rating) {
    return rating && String(rating).trim() !== "" ? "★ " + String(rating).trim() : "";
}

function twoDigits(value) {
    return value < 10 ? "0" + value : String(value);
}

// The badge of an episode: [season part, episode part], each "" below 1.
function badgeParts(season, episode) {
    return [season >= 1 ? "S" + twoDigits(season) : "", episode >= 1 ? "E" + twoDigits(episode) : ""];
}

// The badge text: the parts on two lines (compact) or joined; "EP" when both are empty.
function badgeText(season, episode, compact) {
    const parts = badgeParts(season, episode).filter(part => part !== "");
    return parts.length === 0 ? "EP" : parts.join(compact ? "\n" : "");
}

// Duration, container and "Visto" or the percentage, those present.
function episodeSubtitle(episode) {
    const fraction = episode.fraction > 0 ? episode.fraction : 0;
    const progress = fraction <= 0 ? "" : (episode.seen ? "Visto" : Math.round(fraction * 100) + "%");
    return joinParts([episode.duration, episode.extension, progress]);
}

function plotOrNotice(plot) {
    const text = plot ? String(plot).trim() : "";
    return text !== "" ? text : "Nessuna descrizione disponibile dal provider.";
}
