pragma Singleton
import QtQuick
import Korvu

// The application's dark palette; every screen takes its colours from here.
QtObject {
    readonly property color background: "#081016"
    readonly property color surface: "#121A20"
    readonly property color raised: "#1F2B34"
    readonly property color accent: "#45C7F1"
    readonly property color fieldFill: "#172028"
    readonly property color outline: "#2D3A44"
    readonly property color text: "#F4F8FB"
    readonly property color mutedText: "#9AA8B3"
    readonly property string iconFont: IconFont.family
}
