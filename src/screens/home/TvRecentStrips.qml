import QtQuick
import Korvu

// The television home's strips of what was watched last: channels, films
// and series. Choosing one opens it in its section.
Column {
    id: strips
    required property var shell

    spacing: 12

    HomeChannelStrip {
        objectName: "recentChannelsStrip"
        width: parent.width
        title: "Ultimi canali visti"
        emptyText: "Nessun canale visto di recente."
        source: strips.shell.recentLiveList
        limit: 16
        onChannelChosen: id => {
            strips.shell.changeSection(Sections.live);
            strips.shell.playLive(id);
        }
    }
    HomeMovieStrip {
        objectName: "recentMoviesStrip"
        width: parent.width
        tv: true
        title: "Ultimi film visti"
        emptyText: "Nessun film visto di recente."
        source: strips.shell.recentMovieList
        limit: 16
        onMovieChosen: id => strips.shell.openMovieById(id)
    }
    HomeSeriesStrip {
        objectName: "recentSeriesStrip"
        width: parent.width
        title: "Ultime serie viste"
        emptyText: "Nessuna serie vista di recente."
        source: strips.shell.recentSeriesList
        limit: 16
        onSeriesChosen: id => {
            strips.shell.changeSection(Sections.series);
            strips.shell.openSeriesById(id);
        }
    }
}
