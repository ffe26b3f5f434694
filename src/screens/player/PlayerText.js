.pragma library

// Texts and lists of the player controls, kept apart from the views so they
// can be checked on their own.

// "m:ss"-style clock of a duration in milliseconds: minutes and seconds
// always two digits, hours only when there are any ("3:02:05").
function formatDuration(ms) {
    const totalSeconds = Math.max(0, Math.floor(ms / 1000));
    const hours = Math.floor(totalSeconds / 3600);
    const minutes = Math.floor(totalSeconds / 60) % 60;
    const seconds = totalSeconds % 60;
    const mmss = String(minutes).padStart(2, "0") + ":" + String(seconds).padStart(2, "0");
    return hours === 0 ? mmss : hours + ":" + mmss;
}

// 1 reads "1.0x", 0.75 reads "0.75x".
function rateLabel(rate) {
    return (Number.isInteger(rate) ? rate.toFixed(1) : String(rate)) + "x";
}

function sameTrack(a, b) {
    return a.id === b.id && (a.title || "") === (b.title || "") && (a.language || "") === (b.language || "");
}

// The fixed choices (e.g. "auto", "no") followed by the reported tracks,
// each distinct entry once, in first-seen order.
function menuTracks(fixedIds, tracks) {
    const entries = [];
    const candidates = fixedIds.map(id => ({ id: id, title: "", language: "" })).concat(tracks || []);
    for (const track of candidates) {
        if (!entries.some(seen => sameTrack(seen, track)))
            entries.push(track);
    }
    return entries;
}

// The entry to mark: the current choice when listed, else the first.
function markedIndex(ids, currentId) {
    const index = ids.indexOf(currentId);
    return index >= 0 ? index : 0;
}
