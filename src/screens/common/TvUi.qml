pragma Singleton
import QtQuick

// Whether a view lies inside the television frame, where screens use their
// television variant.
QtObject {
    function isActive(item) {
        for (let it = item; it; it = it.parent) {
            if (it.objectName === "tvUiScope")
                return true;
        }
        return false;
    }
}
