#pragma once

#include "app/app_section.h"
#include "app/logical_key.h"
#include "domain/catalog_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace korvu {

class KorvuNativeShell;

// The selection that keys move inside the current screen in content mode:
// which items `selectionIndex` walks over in each section, how arrows move it,
// what OK does on each item, the label of the selected item, and the previews
// that follow a move. Screens only draw it.
class ContentSelection
{
public:
    explicit ContentSelection(KorvuNativeShell &shell);

    bool handleContentKey(LogicalKey key);
    int itemCount() const;
    QString label(int index) const;
    void move(int delta);
    QCoro::Task<> activate();

    int verticalStep() const;
    // The width beside the sidebar, and how many posters a grid screen lays
    // out in it, so that a vertical step lands on the item below.
    double contentViewportWidth() const;
    int catalogGridColumns() const;
    bool isCompactHomeLayout() const;
    QList<AppSection> homeTargets() const;

private:
    bool handleHomeContentKey(LogicalKey key);
    bool handleMovieBrowseContentKey(LogicalKey key);
    QStringList movieDetailActionLabels() const;
    QString settingsSelectionLabel(int index) const;
    QString listLabel(int index) const;
    static QCoro::Task<> activateMovieDetail(KorvuNativeShell *shell, VodMovie movie, int index, bool resumable);

    KorvuNativeShell &m_shell;
};

} // namespace korvu
