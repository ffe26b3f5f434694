.pragma library

// The status line of a download task.
function statusLine(status, progress, filePath, error) {
    switch (status) {
    case "queued":
        return "In coda";
    case "downloading":
        return progress > 0 ? percent(progress) + "%" : "Scaricamento in corso...";
    case "completed":
        return filePath;
    case "failed":
        return error !== "" ? error : "Errore download";
    }
    return "";
}

// progress × 100, clamped to 0…100, without decimals.
function percent(progress) {
    return Math.round(Math.max(0, Math.min(100, progress * 100)));
}
