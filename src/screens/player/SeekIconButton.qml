import QtQuick
import Korvu

// A compact jump button; its label ("-10s", "+10s") is its tooltip.
PlayerIconButton {
    property string label
    iconSize: 20
    tip: label
}
