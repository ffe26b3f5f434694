import QtQuick

// One title of the television browse row: the landscape picture, a darker
// shade and a white border while selected.
TvLandscapeCard {
    shade: 0.82
    cornerRadius: 0
}
