.pragma library

// The keys a remote (or keyboard) uses to activate the focused item: Select,
// Enter, the keypad's Enter and Space. Held keys repeat like presses.
function isActivation(event) {
    return event.key === Qt.Key_Select || event.key === Qt.Key_Enter || event.key === Qt.Key_Return
        || event.key === Qt.Key_Space;
}
