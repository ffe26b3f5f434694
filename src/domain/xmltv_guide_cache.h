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
    QString guideKey; // length and digest of the text

    static XmlTvDocument fromUtf8(QByteArray utf8);
};

// A download of one login's document in progress. Guide requests that arrive
// meanwhile wait for it instead of fetching the same large document again.
class XmlTvDownload : public QObject
{
    Q_OBJECT

public:
    std::optional<XmlTvDocument> document;
    std::exception_ptr error;

Q_SIGNALS:
    void finished();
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
    // The document's guide, parsed on first use. Throws like XmlTvGuide::parse.
    std::shared_ptr<const XmlTvGuide> guideFor(const XmlTvDocument &document);
    // The download of `loginKey` in progress, if any; it emits finished once
    // endDownload has taken it out.
    QSharedPointer<XmlTvDownload> runningDownload(const QString &loginKey) const;
    QSharedPointer<XmlTvDownload> beginDownload(const QString &loginKey);
    void endDownload(const QString &loginKey, const QSharedPointer<XmlTvDownload> &download);
    // Forgets documents, guides and running downloads (whose callers still get their result).
    void clear();

private:
    QHash<QString, XmlTvDocument> m_documents;
    QHash<QString, std::shared_ptr<const XmlTvGuide>> m_guides;
    QHash<QString, QSharedPointer<XmlTvDownload>> m_downloads;
    quint64 m_generation = 0;
};

} // namespace korvu
