#pragma once

#include "domain/xmltv_guide.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

namespace korvu {

// A downloaded XMLTV document, kept as UTF-8 (such documents run to a hundred
// megabytes and more), with its length in characters and the key its parsed
// guide is cached under, both computed once per download.
struct XmlTvDocument
{
    QByteArray utf8;
    qsizetype length = 0; // in UTF-16 units
    QString guideKey; // length and hash of the text

    static XmlTvDocument fromUtf8(QByteArray utf8);
};

// Work on a login's document or guide in progress (a download, a parse).
// Guide requests that arrive meanwhile wait for it instead of doing the same
// slow work on the same large document again.
class XmlTvPending : public QObject
{
    Q_OBJECT

public:
    std::exception_ptr error;

Q_SIGNALS:
    void finished();
};

struct XmlTvDownload : XmlTvPending
{
    std::optional<XmlTvDocument> document;
};

struct XmlTvGuideBuild : XmlTvPending
{
    std::shared_ptr<const XmlTvGuide> guide;
};

// The XMLTV documents downloaded per server and user, and the guides parsed
// from them, shared by every provider client of the process. A guide document
// is large and slow to fetch and parse, so it is fetched once per login and
// parsed once per document until the profile-scoped state is reset (clear).
class XmlTvGuideCache
{
public:
    static XmlTvGuideCache &shared();

    // The stored document for "baseUrl|username"; nothing when none or empty.
    std::optional<XmlTvDocument> document(const QString &loginKey) const;
    // Stores a new download (even an empty one) and drops every parsed guide,
    // unless the cache was cleared since `generation` was read: a download that
    // started before a reset must not outlive it.
    void storeDocument(const QString &loginKey, const XmlTvDocument &document, quint64 generation);
    // Counts the resets; read it before starting a download.
    quint64 generation() const { return m_generation; }
    // The guide parsed from the document with this guide key, if kept.
    std::shared_ptr<const XmlTvGuide> guide(const QString &guideKey) const;
    // Keeps a parsed guide, unless a document was stored or the cache cleared
    // since `guideGeneration` was read (the guide would outlive its turn).
    void storeGuide(const QString &guideKey, std::shared_ptr<const XmlTvGuide> guide, quint64 guideGeneration);
    // Counts the stores of documents and the resets; read it before parsing.
    quint64 guideGeneration() const { return m_guideGeneration; }

    // The download of `loginKey` and the parse of `guideKey` in progress, if
    // any; each emits finished once endDownload or endBuild has taken it out.
    QSharedPointer<XmlTvDownload> runningDownload(const QString &loginKey) const;
    QSharedPointer<XmlTvDownload> beginDownload(const QString &loginKey);
    void endDownload(const QString &loginKey, const QSharedPointer<XmlTvDownload> &download);
    QSharedPointer<XmlTvGuideBuild> runningBuild(const QString &guideKey) const;
    QSharedPointer<XmlTvGuideBuild> beginBuild(const QString &guideKey);
    void endBuild(const QString &guideKey, const QSharedPointer<XmlTvGuideBuild> &build);

    // Forgets documents, guides and running work (whose callers still get their result).
    void clear();

private:
    QHash<QString, XmlTvDocument> m_documents;
    QHash<QString, std::shared_ptr<const XmlTvGuide>> m_guides;
    QHash<QString, QSharedPointer<XmlTvDownload>> m_downloads;
    QHash<QString, QSharedPointer<XmlTvGuideBuild>> m_builds;
    quint64 m_generation = 0;
    quint64 m_guideGeneration = 0;
};

} // namespace korvu
